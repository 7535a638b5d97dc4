#!/bin/sh
# The editing-entry ledger of the cash account as a user waits for it, timed from outside the real
# program: a program folder with a company made by the benchmarks' own generator, the program
# started under Xvfb (a fresh process each run), the company entered, Reports > Editing Entry >
# Ledger chosen, the cash account picked in the selection list, and Enter pressed on "Editing
# Entry"; the clock runs from that key until the program and the X server have rested (the window
# built, fitted, shown and painted). Beside it, the bare query of the same lines with their running
# balance, in a fresh process too (bench_program_company --raw-query).
#   bench/outside-editing-ledger.sh [build folder] [benchmark filter]
# Goals: under 300 ms at 100,000 lines, under 1 s at 500,000 (OUTSIDE_SIZES="vouchers:goal ms ...",
# OUTSIDE_RUNS runs of each, the median judged). Exits non-zero when a goal is missed or a run
# fails; prints why and exits 0 when Xvfb or xdotool is not installed. OUTSIDE_KEEP=folder keeps
# the companies (made once there, used again) and a screenshot of each size's last run;
# OUTSIDE_PROGRAM names another build's program to time on the same companies.
set -eu

build=${1:-build}
filter=${2:-.}
name=EditingLedgerOutside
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

sizes=${OUTSIDE_SIZES:-"100000:300 500000:1000"}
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
cleanup() {
    [ -s "$scratch/program.pid" ] && kill "$(cat "$scratch/program.pid")" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    if [ -n "${OUTSIDE_KEEP:-}" ]; then rm -rf "$scratch"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM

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

# Waits until the program and the X server have rested for 150 ms after the keys (or none).
settle() {
    "$wait_for" 150 60000 "$takabooks,$xvfb" xdotool "$@" >/dev/null
}

# One run on the program folder $1: prints "<wall ms> <processor ms>" of the timed key.
run_once() {
    home=$1
    user="$scratch/user"
    rm -rf "$user"
    mkdir -p "$user"
    HOME="$user" XDG_CONFIG_HOME="$user/.config" XDG_DATA_HOME="$user/.local" TAKABOOKS_HOME="$home" \
        "$program" >"$scratch/program.log" 2>&1 &
    takabooks=$!
    echo "$takabooks" >"$scratch/program.pid"
    main=$(xdotool search --sync --name '^TakaBooks [0-9]' | head -1)
    # No window manager: the main window is sized as a maximised one and given the keyboard.
    xdotool windowsize "$main" 1600 1000 windowfocus "$main" 2>/dev/null
    settle sleep 0
    settle key alt+e # Enter on the company list
    settle key alt+r e l # Reports > Editing Entry > Ledger (Editing Entry)
    # The account's selection list, timed too: it sums every account's balance.
    list=$("$wait_for" 150 60000 "$takabooks,$xvfb" xdotool key Return)
    settle type CASH
    settle key Down Return # the cash account chosen; From, then To
    settle key Return
    settle key Return # "Editing Entry" has the focus
    ledger=$("$wait_for" 150 60000 "$takabooks,$xvfb" xdotool key Return)
    if [ -n "${OUTSIDE_KEEP:-}" ] && command -v import >/dev/null 2>&1; then
        import -window root "$work/shot-$(basename "$home").png" 2>/dev/null || true
    fi
    kill "$takabooks"
    wait "$takabooks" 2>/dev/null || true
    rm -f "$scratch/program.pid"
    echo "$ledger $list"
}

median() {
    tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# One row: what, lines, goal, then "wall cpu" pairs of the runs.
row() {
    what=$1
    lines=$2
    goal=$3
    shift 3
    walls=""
    cpus=""
    while [ $# -ge 2 ]; do
        walls="$walls $1"
        cpus="$cpus $2"
        shift 2
    done
    wall=$(echo $walls | median)
    verdict=""
    if [ "$goal" != watched ]; then
        verdict=ok
        if [ "$wall" = "-" ] || [ "$wall" -ge "$goal" ]; then
            verdict=MISSED
            status=1
        fi
        goal="< $goal ms"
    fi
    printf "%-26s %-8s %-10s %-12s %-30s %s\n" "$what" "$lines" "$goal" "$wall ($(echo $cpus | median))" \
        "$(echo $walls | tr ' ' ',')" "$verdict"
}

status=0
# Each figure in ms: the median of the wall clock, then in brackets the processor time of the
# program's main thread (of the query's thread); on a busy machine the wall clock also waits for a
# core. The runs' wall clocks follow.
printf "%-26s %-8s %-10s %-12s %-30s %s\n" "what" "lines" "goal" "median (cpu)" "runs" ""
for size in $sizes; do
    vouchers=${size%%:*}
    goal=${size##*:}
    home="$work/company-$vouchers"
    if [ ! -f "$home/BENCH/DATA.Zorb" ]; then
        rm -rf "$home"
        "$make_company" "$home" "$vouchers"
    fi
    ledgers=""
    lists=""
    raws=""
    for _ in $(seq "$runs"); do
        if ! figure=$(run_once "$home"); then
            echo "$name: a run at $vouchers lines failed" >&2
            tail -5 "$scratch/program.log" >&2
            status=1
            continue
        fi
        set -- $figure
        ledgers="$ledgers $1 $2"
        lists="$lists $3 $4"
        raws="$raws $("$make_company" --raw-query "$home")"
    done
    row "$name" "$vouchers" "$goal" $ledgers
    row "  the bare query" "$vouchers" watched $raws
    row "  the selection list" "$vouchers" watched $lists
done
exit $status
