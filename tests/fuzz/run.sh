#!/usr/bin/env bash
# Runs one fuzz target for a bounded time:
#   tests/fuzz/run.sh <target> [seconds] [build dir]
# e.g. tests/fuzz/run.sh searchbad 3600 build-fuzz  (target = fuzz_<target>).
# Starts from the committed seeds (tests/fuzz/corpus/<target>/) and the inputs
# earlier runs found (<build dir>/fuzz-work/<target>/corpus/, which is where
# new ones go: the committed seeds are never written). A finding is written
# as <build dir>/fuzz-work/<target>/crash-* (or leak-*, timeout-*, oom-*),
# where it stays; replay it with: <build dir>/bin/fuzz_<target> <that file>.
# The finding's kind, file and replay command are printed and kept in
# <build dir>/fuzz-work/<target>/finding.txt.
# Exit status: 0 when the time ran out without a finding, else non-zero.
# Extra libFuzzer flags can be given in FUZZ_FLAGS.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

target=${1:?usage: tests/fuzz/run.sh <target> [seconds] [build dir]}
seconds=${2:-60}
build=${3:-build-fuzz}
case "$build" in /*) ;; *) build="$root/$build" ;; esac

binary="$build/bin/fuzz_$target"
seeds="$root/tests/fuzz/corpus/$target"
work="$build/fuzz-work/$target"
[ -x "$binary" ] || { echo "no $binary: build the target fuzz_all first" >&2; exit 2; }
mkdir -p "$work/corpus" "$seeds"
log="$work/last-run.log"

# Leaks count as findings; only third-party leaks are suppressed.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

summary="$work/finding.txt"  # what the last run found, for scripts/test.sh
rm -f "$summary"

start=$SECONDS
status=0
# shellcheck disable=SC2086
"$binary" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$work/" ${FUZZ_FLAGS:-} \
    "$work/corpus" "$seeds" >"$log" 2>&1 || status=$?

runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
if [ "$status" -eq 0 ]; then
    echo "fuzz_$target: no finding in $((SECONDS - start)) s, ${runs:-?} inputs"
    exit 0
fi

# The kind is libFuzzer's, a sanitizer's or the target's own check; the
# reproducing input is the file libFuzzer says it wrote.
kind=$(grep -o -m1 -E 'FUZZ FINDING [^ ]+: .*|ERROR: libFuzzer: [a-z -]+|ERROR: (AddressSanitizer|LeakSanitizer): [A-Za-z-]+|runtime error: .*' "$log" || true)
input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
{
    echo "fuzz_$target: FINDING (exit $status) after $((SECONDS - start)) s"
    echo "  kind:   ${kind:-unknown, see the log}"
    if [ -n "$input" ]; then
        echo "  input:  ${input#"$root"/}"
        echo "  replay: ${binary#"$root"/} ${input#"$root"/}"
    else
        echo "  input:  none written (the target failed before running an input)"
    fi
    echo "  log:    ${log#"$root"/}"
} >"$summary"
grep -v -E '^\s*NEW_FUNC|^#[0-9]+' "$log" | tail -n 60 >&2
cat "$summary" >&2
exit "$status"
