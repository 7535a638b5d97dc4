#!/bin/sh
# Runs a test program on a virtual X server (Xvfb) through Qt's xcb platform, where keys, shortcuts
# and focus act as on a user's desktop.
#   on-x-server.sh <pool folder> <shown file> <program> [arguments...]
# The shown file is what the suite's run offscreen left (tests/support/TestMain.cpp): 0 when it
# showed no window, and then it does not run again here. An empty name, or no file, runs it.
# A test has a server to itself while it runs: on a shared one, each test's window would take the
# keyboard from the others'. Servers are kept in the pool folder, one per test running at a time,
# each with a lock: a test takes a free one, or starts one when all are taken, so that a run of
# hundreds of tests starts only as many servers as it runs at once. A start, and a reset when the
# last program leaves a server, costs about 0.3 s of processor time (compiling the keyboard map):
# the servers never reset. A server ends with the run (the parent process) that started it.
# Each server runs a window manager (openbox), as a user's desktop does: it, not Qt, decides
# which window is active and when, and a test that types before its window has the keys fails here.
set -eu
pool=$1
shown=$2
shift 2
if [ -n "$shown" ] && [ "$(cat "$shown" 2>/dev/null)" = 0 ]; then
    echo "on-x-server.sh: the suite showed no window offscreen; not run again on the X server"
    exit 0
fi
mkdir -p "$pool"
run=$PPID

# The first free place of the pool; its lock is held (descriptor 9) until the program ends.
slot=0
while :; do
    exec 9>>"$pool/$slot.lock"
    flock -n 9 && break
    exec 9>&-
    slot=$((slot + 1))
done

# "<display> <server id> <run>" of the server of this place.
info="$pool/$slot.server"
display=""
if [ -s "$info" ]; then
    read -r display server owner <"$info" || true
    if [ "$owner" != "$run" ] || ! kill -0 "$server" 2>/dev/null; then
        kill "$server" 2>/dev/null || true
        display=""
    fi
fi
if [ -z "$display" ]; then
    rm -f "$info"
    # The server picks a free display number and writes it when it takes connections.
    ready="$pool/$slot.ready"
    rm -f "$ready"
    mkfifo "$ready"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$ready" 9>&- >"$pool/$slot.log" 2>&1 &
    server=$!
    read -r display <"$ready" || true
    rm -f "$ready"
    if [ -z "$display" ]; then
        echo "on-x-server.sh: Xvfb did not start (see $pool/$slot.log)" >&2
        exit 1
    fi
    # The window manager has taken the display once it runs its startup command. Its settings are
    # the package's own, not the user's.
    wm="$pool/$slot.wm"
    rm -f "$wm"
    mkdir -p "$pool/wm-home"
    DISPLAY=":$display" HOME="$pool/wm-home" XDG_CONFIG_HOME="$pool/wm-home" XDG_CACHE_HOME="$pool/wm-home" \
        openbox --sm-disable --startup "touch '$wm'" 9>&- >"$pool/$slot.wm.log" 2>&1 &
    manager=$!
    while [ ! -e "$wm" ]; do
        if ! kill -0 "$manager" 2>/dev/null; then
            echo "on-x-server.sh: openbox did not start (see $pool/$slot.wm.log)" >&2
            kill "$server" 2>/dev/null
            exit 1
        fi
        sleep 0.02
    done
    echo "$display $server $run" >"$info"
    # The server goes when the run does.
    (
        while kill -0 "$run" 2>/dev/null && kill -0 "$server" 2>/dev/null; do
            sleep 1
        done
        kill "$server" 2>/dev/null
    ) 9>&- >/dev/null 2>&1 &
fi

DISPLAY=":$display"
QT_QPA_PLATFORM=xcb
export DISPLAY QT_QPA_PLATFORM
exec "$@"
