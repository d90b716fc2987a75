#!/usr/bin/env bash
# Installs what is missing and builds the libraries, the programs and the
# sample database (no tests, no benchmarks: scripts/test.sh builds those).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEN_BUILD_TESTS=OFF
cmake --build "$BUILD" -j "$(nproc)"

# The sample database: the build's sample_database target makes it from
# data/sample into the programs' folder, where the engine's default MDBFile
# (talvek.mdb in the current directory) finds it when run from there.
cmake --build "$BUILD" --target sample_database
echo "Sample database: $BUILD/bin/talvek.mdb"
