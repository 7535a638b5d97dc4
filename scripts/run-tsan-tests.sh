#!/bin/sh
# Runs the ThreadSanitizer twins of test programs (make tsan-test), each split into shards run side
# by side; a race the sanitizer finds, or a failing test, fails the run.
#   scripts/run-tsan-tests.sh <build folder> <shards> <suites left out, as a gtest filter> <program>...
# A program given as program=Suite.*:Other.* runs only those suites of it.
# A process that started a program while it ran threads may start no thread after it (the
# sanitizer ends it): each test of a suite whose name ends in StartingAProgram runs in a process of
# its own, whatever the number of shards, and the shards run the rest.
set -u
build=$1
shards=$2
skip=$3
shift 3
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
starting=StartingAProgram

# run <log name> <program> <gtest filter> [shard]: one process, its log and exit code in $out.
run() {
    (
        if [ $# -gt 3 ]; then
            GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$4
            export GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX
        fi
        TSAN_OPTIONS="suppressions=$here/tests/tsan.supp:second_deadlock_stack=1" \
            QT_QPA_PLATFORM=offscreen TAKABOOKS_TEST=1 \
            "$build/bin/$2_tsan" --gtest_filter="$3" > "$out/$1.log" 2>&1
        echo $? > "$out/$1.rc"
    ) &
}

for test in "$@"; do
    program=${test%%=*}
    only='*'
    case $test in *=*) only=${test#*=} ;; esac
    # The program's own list of its tests that start a program: "Suite." lines, each followed by
    # its tests indented.
    starters=$(QT_QPA_PLATFORM=offscreen TAKABOOKS_TEST=1 "$build/bin/${program}_tsan" --gtest_list_tests \
        --gtest_filter="$only-${skip:+$skip:}" 2>/dev/null |
        awk -v starting="$starting." '/^[^ ]/ { suite = $1; next }
            substr(suite, length(suite) - length(starting) + 1) == starting { print suite $1 }')
    for name in $starters; do
        run "$program.$name" "$program" "$name"
    done
    shard=0
    while [ "$shard" -lt "$shards" ]; do
        run "$program.$shard" "$program" "$only-${skip:+$skip:}*$starting.*" "$shard"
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
echo "tsan runs: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
