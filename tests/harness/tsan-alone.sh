#!/bin/sh
# make tsan-test (scripts/run-tsan-tests.sh) on a program of its own that dies as the sanitizer
# ends a process starting a thread after it started a program: each test of a suite named
# ...StartingAProgram runs in a process of its own, whatever the number of shards, and every
# test runs once.
#   tsan-alone.sh <scripts/run-tsan-tests.sh>
set -eu
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# A test program's stand-in: its tests, gtest's filter and shards, and each process's tests
# written to runs, one line a process.
cat >"$work/bin/fake_tsan" <<'SCRIPT'
#!/bin/sh
set -f
tests="Plain.One Plain.Two DiskStartingAProgram.Full DiskStartingAProgram.Fuller Late.Three Skipped.Four"
filter='*'
list=0
for arg in "$@"; do
    case $arg in
    --gtest_filter=*) filter=${arg#--gtest_filter=} ;;
    --gtest_list_tests) list=1 ;;
    esac
done
positive=${filter%%-*}
negative=""
case $filter in *-*) negative=${filter#*-} ;; esac
matches() {
    old=$IFS
    IFS=:
    for pattern in $2; do
        IFS=$old
        case $1 in $pattern) return 0 ;; esac
    done
    IFS=$old
    return 1
}
chosen=""
index=0
for t in $tests; do
    matches "$t" "$positive" || continue
    [ -n "$negative" ] && matches "$t" "$negative" && continue
    if [ -n "${GTEST_TOTAL_SHARDS:-}" ]; then
        [ $((index % GTEST_TOTAL_SHARDS)) -eq "$GTEST_SHARD_INDEX" ] || { index=$((index + 1)); continue; }
    fi
    index=$((index + 1))
    chosen="$chosen $t"
done
if [ "$list" = 1 ]; then
    suite=""
    for t in $chosen; do
        [ "${t%%.*}." = "$suite" ] || { suite="${t%%.*}."; echo "$suite"; }
        echo "  ${t#*.}"
    done
    exit 0
fi
echo "$chosen" >>"$(dirname "$0")/../runs"
forked=0
for t in $chosen; do
    if [ "$forked" = 1 ]; then
        echo "ThreadSanitizer: starting new threads after multi-threaded fork is not supported. Dying"
        exit 66
    fi
    case $t in *StartingAProgram.*) forked=1 ;; esac
done
exit 0
SCRIPT
chmod +x "$work/bin/fake_tsan"

fail() {
    echo "tsan-alone.sh: $1" >&2
    cat "$work/out" "$work/runs" >&2
    exit 1
}
for shards in 1 3; do
    rm -f "$work/runs"
    sh "$runner" "$work" "$shards" 'Skipped.*' fake >"$work/out" 2>&1 || fail "$shards shards failed"
    for starter in DiskStartingAProgram.Full DiskStartingAProgram.Fuller; do
        grep -qx " $starter" "$work/runs" || fail "$starter did not run alone with $shards shards"
    done
    ran=$(tr ' ' '\n' <"$work/runs" | sed '/^$/d' | sort | tr '\n' ' ')
    [ "$ran" = "DiskStartingAProgram.Full DiskStartingAProgram.Fuller Late.Three Plain.One Plain.Two " ] ||
        fail "the tests run with $shards shards are $ran"
done
echo "tsan-alone.sh: passed"
