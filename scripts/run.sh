#!/usr/bin/env bash
# Installs what is missing, builds the libraries, the programs and the
# sample database (no tests, no benchmarks: scripts/test.sh builds those),
# prepares a working folder run/ and starts the launcher there, whose banner
# starts the English or the French client in that folder.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEN_BUILD_TESTS=OFF
cmake --build "$BUILD" -j "$(nproc)"

# The sample database: the build's sample_database target makes it from
# data/sample into the programs' folder.
cmake --build "$BUILD" --target sample_database
DATABASE=$(realpath "$BUILD/bin/talvek.mdb")
PROGRAM=$(realpath "$BUILD/bin/Orven32")
echo "Sample database: $DATABASE"

# The client's engine reads orven.ini and writes server.log and trace.log in
# the current folder, which the launcher hands on to the client: run/ is that
# folder.
RUN_DIR=$(realpath -m run)
mkdir -p "$RUN_DIR"
case "$DATABASE" in
  *";"*) echo "The database path $DATABASE holds a ';', which the ODBC connection string cannot carry: move the checkout." >&2
         exit 1 ;;
esac
printf '[Server]\nDebug=0\nMDBFile=%s\n' "$DATABASE" > "$RUN_DIR/orven.ini"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): on a desktop, start the launcher by hand with: cd \"$RUN_DIR\" && \"$PROGRAM\"" >&2
  exit 1
fi
cd "$RUN_DIR"
exec "$PROGRAM"
