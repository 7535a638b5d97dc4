#!/bin/sh
# make test (scripts/run-tests.sh) on a small project of its own: a failing run on the X server
# (label xcb) runs once more and is named when it passes then; any other failing test fails the
# run having run once.
#   second-run.sh <scripts/run-tests.sh>
set -eu
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# count.sh <name> <failures>: fails its first <failures> runs.
cat >"$work/count.sh" <<'SCRIPT'
runs=$(cat "$1.runs" 2>/dev/null || echo 0)
runs=$((runs + 1))
echo "$runs" >"$1.runs"
[ "$runs" -gt "$2" ]
SCRIPT
mkdir "$work/src"
{
    echo 'cmake_minimum_required(VERSION 3.16)'
    echo 'project(harness NONE)'
    echo 'enable_testing()'
    for test in p.Steady:0: p.Steady.xcb:0:xcb p.Unsteady.xcb:1:xcb p.Broken.xcb:9:xcb p.Once:1:; do
        name=${test%%:*}
        rest=${test#*:}
        echo "add_test(NAME $name COMMAND sh $work/count.sh $work/$name ${rest%%:*})"
        [ -n "${rest#*:}" ] && echo "set_tests_properties($name PROPERTIES LABELS ${rest#*:})"
    done
} >"$work/src/CMakeLists.txt"
cmake -S "$work/src" -B "$work/build" >/dev/null

fail() {
    echo "second-run.sh: $1" >&2
    cat "$work/out" >&2
    exit 1
}
runs() { cat "$work/$1.runs"; }
section() { sed -n "/^$1/,/^[^ ]/p" "$work/out" | sed -n 's/^  //p' | sort | tr '\n' ' '; }

if sh "$runner" "$work/build" 2 >"$work/out" 2>&1; then
    fail "a broken test and one that failed off the X server passed the run"
fi
[ "$(section 'Passed only on their second run')" = "p.Unsteady.xcb " ] || fail "the unsteady run is not named"
[ "$(section 'Failed:')" = "p.Broken.xcb p.Once " ] || fail "the failures are not named"
[ "$(runs p.Once)" = 1 ] || fail "a test off the X server ran again"
[ "$(runs p.Broken.xcb)" = 2 ] || fail "a failing run on the X server did not run once more"
[ "$(runs p.Steady.xcb)" = 1 ] || fail "a passing test ran again"

rm -f "$work"/*.runs
sh "$runner" "$work/build" 2 -E 'Broken|Once' >"$work/out" 2>&1 || fail "a run that passed the second time failed"
[ "$(section 'Passed only on their second run')" = "p.Unsteady.xcb " ] || fail "the unsteady run is not named"
[ "$(runs p.Unsteady.xcb)" = 2 ] || fail "the unsteady run did not run twice"
echo "second-run.sh: passed"
