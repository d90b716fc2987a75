#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then the
# whole suite again under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, then every fuzz target for a bounded time.
#   FUZZ_SECONDS  seconds per fuzz target (default 60; 0 skips the fuzzing)
#   JOBS          parallel build and test jobs (default: all cores)
#   BUILD_DIR, ASAN_BUILD_DIR, FUZZ_BUILD_DIR  the three build folders
# Exits non-zero on any failing test, sanitizer report or fuzz finding.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
declare -a TIMES=()
stage_start() { STAGE_NAME=$1; STAGE_T0=$SECONDS; echo "=== $1"; }
stage_end() { TIMES+=("$(printf '%-28s %5d s' "$STAGE_NAME" $((SECONDS - STAGE_T0)))"); }
report_times() {
    echo "=== stage times"
    for t in "${TIMES[@]}"; do echo "  $t"; done
    echo "  total                        $SECONDS s"
}
trap report_times EXIT

stage_start "install, build, test"
./scripts/install-deps.sh

BUILD=${BUILD_DIR:-build}
# Tests on explicitly: run.sh may have configured the same folder without them.
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEN_BUILD_TESTS=ON
cmake --build "$BUILD" -j "$JOBS"
(cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS")
stage_end

# ---- The same suite under the sanitizers -------------------------------
# Every report ends its process with a failure (-fno-sanitize-recover=all,
# abort_on_error, LeakSanitizer's exit code), and the whole test log is
# searched for reports as well, so that one from a child process counts too.
# Only leaks inside third-party libraries are suppressed (scripts/lsan.supp).
stage_start "sanitizers: build"
ASAN_BUILD=$(realpath -m "${ASAN_BUILD_DIR:-build-asan}")
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S . -B "$ASAN_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEN_SANITIZE=ON \
      -DORVEN_BUILD_BENCH=OFF
cmake --build "$ASAN_BUILD" -j "$JOBS"
stage_end

stage_start "sanitizers: test"
# Runs ctest in the sanitizer build with the given extra arguments, then
# searches its whole log for reports.
asan_ctest() {
    (cd "$ASAN_BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS" "$@")
    if grep -n -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer' \
            "$ASAN_BUILD/Testing/Temporary/LastTest.log"; then
        echo "sanitizer report in the test log: $ASAN_BUILD/Testing/Temporary/LastTest.log" >&2
        exit 1
    fi
}
# The client loads libqoradapt.so by file name through its RUNPATH $ORIGIN.
# Under the sanitizers dlopen() is called from the sanitizer runtime, whose
# own run path then applies instead, so the client's tests (core, windows and
# the screen check) get the folder in LD_LIBRARY_PATH; every other test runs
# without it (it would hide how the adapter finds the engine beside itself).
client_tests=$(cd "$ASAN_BUILD" && ctest -N -V | awk '
    match($0, /^[0-9]+: Test command: [^ ]+/) {
        n = $1; sub(/:$/, "", n); exe = $4; sub(/.*\//, "", exe); program[n] = exe }
    match($0, /^ *Test +#[0-9]+: /) {
        n = $2; sub(/^#/, "", n); sub(/:$/, "", n); name = $0; sub(/^ *Test +#[0-9]+: /, "", name)
        if (program[n] ~ /^(client_|windows_|screen_check_)/) print name }' |
    sed 's/[][\\.^$*+?(){}|]/\\&/g' | paste -sd '|' -)
[ -z "$client_tests" ] || client_tests="^($client_tests)\$"
if [ -n "$client_tests" ]; then
    asan_ctest -E "$client_tests"
    LD_LIBRARY_PATH="$ASAN_BUILD/bin${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
        asan_ctest -R "$client_tests"
else
    asan_ctest
fi
stage_end

# ---- Fuzzing -----------------------------------------------------------
if [ "$FUZZ_SECONDS" -gt 0 ]; then
    stage_start "fuzz: build"
    FUZZ_BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
    # Only the fuzz targets are built here: they compile the code under test
    # themselves, with coverage instrumentation and the sanitizers.
    cmake -S . -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
          -DORVEN_FUZZ=ON -DORVEN_BUILD_BENCH=OFF
    cmake --build "$FUZZ_BUILD" -j "$JOBS" --target fuzz_all
    stage_end

    stage_start "fuzz: ${FUZZ_SECONDS} s per target"
    targets=()
    for f in "$FUZZ_BUILD"/bin/fuzz_*; do
        [ -x "$f" ] && targets+=("${f##*/fuzz_}")
    done
    [ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets were built" >&2; exit 1; }
    # Each target runs on one core; they run side by side.
    unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS  # run.sh sets its own
    fuzz_status=0
    printf '%s\n' "${targets[@]}" |
        xargs -P "$JOBS" -I{} ./tests/fuzz/run.sh {} "$FUZZ_SECONDS" "$FUZZ_BUILD" ||
        fuzz_status=$?
    stage_end
    if [ "$fuzz_status" -ne 0 ]; then
        # The targets' logs are interleaved above: each finding again, whole.
        echo "=== fuzz findings (the inputs stay in $FUZZ_BUILD/fuzz-work/)" >&2
        for t in "${targets[@]}"; do
            [ -f "$FUZZ_BUILD/fuzz-work/$t/finding.txt" ] && cat "$FUZZ_BUILD/fuzz-work/$t/finding.txt" >&2
        done
        exit 1
    fi
fi
