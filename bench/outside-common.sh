# What the scripts that time the real program from outside share; sourced by them, after they set
# `name` (the figure's name, matched against the benchmark filter), `build` and `filter`.
# It checks the tools, makes the scratch folders, starts an X server of its own and, on every way
# out, stops the program and the X server and removes what it made (OUTSIDE_KEEP=folder keeps the
# companies there, made once and used again, and a screenshot of each size's last run).
# OUTSIDE_PROGRAM names another build's program to time on the same companies, OUTSIDE_RUNS the
# runs of each size (the median judged).

if ! echo "$name" | grep -Eq -- "$filter"; then
    exit 0
fi
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$name: skipped, $tool is not installed (make bench-deps installs it)"
        exit 0
    fi
done
build=$(cd "$build" && pwd)
program=${OUTSIDE_PROGRAM:-"$build/bin/takabooks"}
make_company="$build/bench/bench_program_company"
wait_for="$build/bench/bench_window_wait"
for f in "$program" "$make_company" "$wait_for"; do
    if [ ! -x "$f" ]; then
        echo "$name: $f is not built" >&2
        exit 1
    fi
done
runs=${OUTSIDE_RUNS:-5}

if [ -n "${OUTSIDE_KEEP:-}" ]; then
    mkdir -p "$OUTSIDE_KEEP"
    work=$(cd "$OUTSIDE_KEEP" && pwd)
    scratch=$(mktemp -d)
else
    work=$(mktemp -d)
    scratch=$work
fi
xvfb=""
takabooks=""
# The runs are timed in subshells: the program's id is left in a file for the way out.
cleanup() {
    [ -s "$scratch/program.pid" ] && kill "$(cat "$scratch/program.pid")" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    if [ -n "${OUTSIDE_KEEP:-}" ]; then rm -rf "$scratch"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# A display of our own: the X server picks a free number and writes it.
displayfile="$scratch/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$displayfile" >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$displayfile" ] && break
    sleep 0.1
done
if [ ! -s "$displayfile" ]; then
    echo "$name: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=:$(head -1 "$displayfile")
export DISPLAY

# The program folder of a company of $1 cash vouchers, made by the benchmarks' generator unless
# it is there.
company() {
    home="$work/company-$1"
    if [ ! -f "$home/BENCH/DATA.Zorb" ]; then
        rm -rf "$home"
        "$make_company" "$home" "$1" >&2
    fi
    echo "$home"
}

# Sends the keys (or none) and waits until the program and the X server have rested for 150 ms.
settle() {
    "$wait_for" 150 60000 "$takabooks,$xvfb" xdotool "$@" >/dev/null
}

# Sends the keys and prints "<wall ms> <processor ms>" of the wait until both have rested.
timed() {
    "$wait_for" 150 120000 "$takabooks,$xvfb" "$@"
}

# The first window whose name matches $1, waited for up to 60 s; fails when none comes.
window() {
    for _ in $(seq 600); do
        found=$(xdotool search --name "$1" 2>/dev/null | head -1)
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        kill -0 "$takabooks" 2>/dev/null || break
        sleep 0.1
    done
    echo "$name: no window named $1" >&2
    return 1
}

# Waits until every thread of the program has rested for half a second (a report laid out on a
# thread of its own).
rest_all() {
    last=""
    quiet=0
    while [ "$quiet" -lt 5 ]; do
        now=$(awk '{ sub(/.*\) /, ""); split($0, f, " "); print f[12] + f[13] }' "/proc/$takabooks/stat" 2>/dev/null) || return 1
        [ -n "$now" ] || return 1
        if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; fi
        last=$now
        sleep 0.1
    done
}

# The program's peak memory so far, in MB.
peak_mb() {
    awk '/^VmHWM:/ { printf "%d", $2 / 1024 }' "/proc/$takabooks/status"
}

# Starts the program on the program folder $1, a user of its own, the company entered (a fresh
# process each run).
start_program() {
    user="$scratch/user"
    rm -rf "$user"
    mkdir -p "$user"
    HOME="$user" XDG_CONFIG_HOME="$user/.config" XDG_DATA_HOME="$user/.local" TAKABOOKS_HOME="$1" \
        "$program" >"$scratch/program.log" 2>&1 &
    takabooks=$!
    echo "$takabooks" >"$scratch/program.pid"
    main=$(window '^TakaBooks [0-9]') || return 1
    # No window manager: the main window is sized as a maximised one and given the keyboard.
    xdotool windowsize "$main" 1600 1000 windowfocus "$main" 2>/dev/null
    settle sleep 0
    settle key alt+e # Enter on the company list
}

stop_program() {
    if [ -n "${OUTSIDE_KEEP:-}" ] && command -v import >/dev/null 2>&1; then
        import -window root "$work/shot-$name-$(basename "$1").png" 2>/dev/null || true
    fi
    kill "$takabooks" 2>/dev/null
    wait "$takabooks" 2>/dev/null || true
    rm -f "$scratch/program.pid"
    takabooks=""
}

median() {
    tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

status=0
header() {
    printf "%-26s %-8s %-10s %-12s %-30s %s\n" "what" "lines" "goal" "median (cpu)" "runs" ""
}

# One row: what, lines, goal ("watched", or a number and its unit: "300 ms", "300 MB"), then
# "figure cpu" pairs of the runs (cpu "-" where there is none).
row() {
    what=$1
    lines=$2
    goal=$3
    shift 3
    figures=""
    cpus=""
    while [ $# -ge 2 ]; do
        figures="$figures $1"
        [ "$2" != "-" ] && cpus="$cpus $2"
        shift 2
    done
    figure=$(echo $figures | median)
    verdict=""
    if [ "$goal" != watched ]; then
        verdict=ok
        if [ "$figure" = "-" ] || [ "$figure" -ge "${goal% *}" ]; then
            verdict=MISSED
            status=1
        fi
        goal="< $goal"
    fi
    shown=$figure
    [ -n "$cpus" ] && shown="$figure ($(echo $cpus | median))"
    printf "%-26s %-8s %-10s %-12s %-30s %s\n" "$what" "$lines" "$goal" "$shown" \
        "$(echo $figures | tr ' ' ',')" "$verdict"
}
