#!/bin/sh
# Checks that a benchmark program's run (bench/BenchRuns.cpp) keeps the format asked for with
# --benchmark_format (console, csv or json: people compare runs with them) and still fails when a
# benchmark reports an error, in every format. The program is bench_runs_check, whose BM_Measures
# measures and BM_CannotMeasure reports an error.
#   bench/check-runs.sh <bench_runs_check>
set -u

program=$1
status=0
fail() {
    echo "$*" >&2
    status=1
}
# The output of a run, its exit status in $rc.
run() {
    out=$("$program" --benchmark_min_time=0.001 "$@" 2>/dev/null)
    rc=$?
}

run --benchmark_filter=BM_Measures --benchmark_format=json
[ "$rc" = 0 ] || fail "json: exit status $rc where the benchmark measured"
printf '%s\n' "$out" | head -1 | grep -qx '{' || fail "json: the output is not JSON: $(printf '%s\n' "$out" | head -3)"
printf '%s\n' "$out" | grep -q '"name": "BM_Measures"' || fail "json: BM_Measures is not reported"

run --benchmark_filter=BM_Measures --benchmark_format=csv
[ "$rc" = 0 ] || fail "csv: exit status $rc where the benchmark measured"
printf '%s\n' "$out" | head -1 | grep -q '^name,iterations,real_time,cpu_time,' \
    || fail "csv: the output is not CSV: $(printf '%s\n' "$out" | head -3)"
printf '%s\n' "$out" | grep -q '^"BM_Measures",' || fail "csv: BM_Measures is not reported"

run --benchmark_filter=BM_Measures --benchmark_format=console
[ "$rc" = 0 ] || fail "console: exit status $rc where the benchmark measured"
printf '%s\n' "$out" | grep -q '^BM_Measures ' || fail "console: BM_Measures is not reported"

for format in console csv json; do
    run --benchmark_format=$format
    [ "$rc" = 1 ] || fail "$format: exit status $rc where a benchmark reported an error"
    printf '%s\n' "$out" | grep -q 'nothing to measure' || fail "$format: the error is not reported"
done
exit $status
