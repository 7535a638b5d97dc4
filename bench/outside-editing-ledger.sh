#!/bin/sh
# The editing-entry ledger of the cash account as a user waits for it, timed from outside the real
# program: a program folder with a company made by the benchmarks' own generator, the program
# started under Xvfb (a fresh process each run), the company entered, Reports > Editing Entry >
# Ledger chosen, the cash account picked in the selection list, and Enter pressed on "Editing
# Entry"; the clock runs from that key until the program and the X server have rested (the window
# built, its first rows read, fitted, shown and painted). The lines are counted on a thread of the
# window's own meanwhile and join the grid a few times a second (the time to every line counted is
# the in-process benchmark's counted_ms: the status bar's clock wakes the program every second, so
# that no rest from outside tells it). Once every thread has rested, Ctrl+End is timed to the last
# line painted, and the peak memory is the program's (VmHWM). Beside them, the bare query of the
# same lines with their running balance, in a fresh process too (bench_program_company
# --raw-query).
#   bench/outside-editing-ledger.sh [build folder] [benchmark filter]
# Goals: the first rows under 300 ms and the memory under 300 MB at every length
# (OUTSIDE_SIZES="vouchers:goal ms:goal MB ...", OUTSIDE_RUNS runs of each, the median judged).
# Exits non-zero when a goal is missed or a run fails; prints why and exits 0 when Xvfb or
# xdotool is not installed. OUTSIDE_KEEP=folder keeps the companies (made once there, used again)
# and a screenshot of each size's last run; OUTSIDE_PROGRAM names another build's program to time
# on the same companies.
set -eu

build=${1:-build}
filter=${2:-.}
name=EditingLedgerOutside
sizes=${OUTSIDE_SIZES:-"100000:300:300 500000:300:300 1000000:300:300"}
. "$(dirname "$0")/outside-common.sh"

# One run on the program folder $1: prints "<wall ms> <processor ms>" of the first rows, of the
# selection list and of Ctrl+End, then the peak MB.
run_once() {
    start_program "$1" || return 1
    settle key alt+r e l # Reports > Editing Entry > Ledger (Editing Entry)
    # The account's selection list, timed too: it sums every account's balance.
    list=$(timed xdotool key Return)
    settle type CASH
    settle key Down Return # the cash account chosen; From, then To
    settle key Return
    settle key Return # "Editing Entry" has the focus
    ledger=$(timed xdotool key Return)
    rest_all
    end=$(timed xdotool key ctrl+End)
    rest_all
    peak=$(peak_mb)
    stop_program "$1"
    echo "$ledger $list $end $peak"
}

# Each figure in ms: the median of the wall clock, then in brackets the processor time of the
# program's main thread (of the query's thread); on a busy machine the wall clock also waits for a
# core. The runs' wall clocks follow.
header
for size in $sizes; do
    set -- $(echo "$size" | tr ':' ' ')
    vouchers=$1
    goal=$2
    mb=$3
    home=$(company "$vouchers")
    ledgers=""
    lists=""
    ends=""
    peaks=""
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
        ends="$ends $5 $6"
        peaks="$peaks $7 -"
        raws="$raws $("$make_company" --raw-query "$home")"
    done
    row "$name" "$vouchers" "$goal ms" $ledgers
    row "  then Ctrl+End" "$vouchers" watched $ends
    row "  its peak memory (MB)" "$vouchers" "$mb MB" $peaks
    row "  the bare query" "$vouchers" watched $raws
    row "  the selection list" "$vouchers" watched $lists
done
exit $status
