#!/bin/sh
# Runs every test of a build once (make test). A window suite's run on the X server (label xcb)
# that fails runs once more: there the window system, not the test, decides the moment a window
# is active. Nothing else runs twice: a thread, kill or race test that fails once in ten is a
# fault, not a timing. The run ends by naming every test that passed only on its second run, so
# that an unsteady test is seen and mended rather than hidden.
#   scripts/run-tests.sh <build folder> <jobs> [more ctest arguments...]
set -u
build=$1
jobs=$2
shift 2
cd "$build" || exit 1
failedLog=Testing/Temporary/LastTestsFailed.log
rm -f "$failedLog"

if ctest --output-on-failure -j "$jobs" "$@"; then
    exit 0
fi
if [ ! -s "$failedLog" ]; then
    echo "run-tests.sh: ctest failed and named no failing test" >&2
    exit 1
fi
# Its lines are "<number>:<name>".
xcb=$(sed -n 's/^[0-9]*:\(.*\.xcb\)$/\1/p' "$failedLog")
failed=$(sed -n '/\.xcb$/!s/^[0-9]*:\(.*\)$/\1/p' "$failedLog")

passedAgain=""
if [ -n "$xcb" ]; then
    # Exactly those tests: the regular expression of their names, each escaped and anchored.
    only=$(printf '%s\n' "$xcb" | sed 's/[][\\.^$*+?()|]/\\&/g' | paste -sd '|' -)
    echo
    echo "Running once more on the X server:"
    printf '  %s\n' $xcb
    rm -f "$failedLog"
    if ctest --output-on-failure -j "$jobs" -R "^($only)\$" "$@"; then
        passedAgain=$xcb
    elif [ ! -s "$failedLog" ]; then
        failed=$(printf '%s\n%s\n' "$failed" "$xcb" | sed '/^$/d')
    else
        twice=$(sed -n 's/^[0-9]*:\(.*\)$/\1/p' "$failedLog")
        failed=$(printf '%s\n%s\n' "$failed" "$twice" | sed '/^$/d')
        for name in $xcb; do
            printf '%s\n' "$twice" | grep -qxF "$name" || passedAgain="$passedAgain $name"
        done
    fi
fi

echo
if [ -n "$passedAgain" ]; then
    echo "Passed only on their second run (unsteady: mend them):"
    printf '  %s\n' $passedAgain
fi
if [ -n "$failed" ]; then
    echo "Failed:"
    printf '  %s\n' $failed
    exit 1
fi
exit 0
