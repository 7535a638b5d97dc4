#!/bin/sh
# Runs the ThreadSanitizer twins of test programs (make tsan-test), each split into shards run side
# by side; a race the sanitizer finds, or a failing test, fails the run.
#   scripts/run-tsan-tests.sh <build folder> <shards> <suites left out, as a gtest filter> <program>...
# A program given as program=Suite.*:Other.* runs only those suites of it.
set -u
build=$1
shards=$2
skip=$3
shift 3
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for test in "$@"; do
    program=${test%%=*}
    only='*'
    case $test in *=*) only=${test#*=} ;; esac
    shard=0
    while [ "$shard" -lt "$shards" ]; do
        (
            TSAN_OPTIONS="suppressions=$here/tests/tsan.supp:second_deadlock_stack=1" \
                QT_QPA_PLATFORM=offscreen TAKABOOKS_TEST=1 GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
                "$build/bin/${program}_tsan" --gtest_filter="$only-$skip" > "$out/$program.$shard.log" 2>&1
            echo $? > "$out/$program.$shard.rc"
        ) &
        shard=$((shard + 1))
    done
done
wait

passed=0
failed=0
for rc in "$out"/*.rc; do
    log=${rc%.rc}.log
    if [ "$(cat "$rc")" -eq 0 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "== $(basename "${rc%.rc}") exited $(cat "$rc")"
        cat "$log"
    fi
done
echo "tsan shards: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
