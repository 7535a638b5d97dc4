#!/bin/sh
# The ledger report as a user waits for it, timed from outside the real program: a program folder
# with a company made by the benchmarks' own generator, the program started under Xvfb (a fresh
# process each run), the company entered, Reports > Transactions Reports > Ledger opened (Ctrl+L),
# and the report started by its keys:
#   cash        the cash account ticked in its list, Enter on "Reports" (80.rpt);
#   allparties  "All Parties" chosen (Tab round to "Select Sorting", Down), back to the group and
#               Enter on to "Reports" (80.rpt, every account);
#   daywise     the cash account ticked, "Date Wise New Page" Yes (Shift+Tab from "Reports" round
#               to it, Up), Tab back and Enter on "Reports" (82.rpt, a page a date).
# The clock runs from that key until the program and the X server have rested (page 1 of the
# preview laid out, shown and painted; the rest of the report is laid out on a thread of its own
# and keeps no window waiting). Its memory is the program's peak once every thread has rested,
# the whole report laid out. Where a PDF goal is given, the preview's Export PDF (Ctrl+E) follows
# and the file name it proposes is taken: the clock runs from Enter in the file dialog until the
# file is there and the program has rested, its processor time that of every thread of the
# program from Enter until then. The PDF is then exported again as the machine is kept busy with
# one spinning process a core (the "at load" rows): under 3 s, and under 4 s of processor time
# over all the program's threads. Beside them, the bare query of the report's lines
# with their running balance, in a fresh process too (bench_program_company --raw-query: the cash
# account's lines, for every account's report those of every account), and the machine's load
# (the 1-minute average) as the size's runs began.
#   bench/outside-ledger-report.sh [build folder] [benchmark filter]
# Sizes: OUTSIDE_SIZES="vouchers:page 1 ms:MB[:PDF ms or -[:reports]] ...", the reports a comma list
# of the above (cash alone when none is given). By default page 1 under 1 s and 300 MB for the three
# reports at 100,000 and 500,000 vouchers and for the cash account at 1,000,000, the PDF of the cash
# account's 100,000 lines (3,637 pages) under 3 s, quiet and at a load of one busy process a core,
# with under 4 s of processor time.
# Exits non-zero when a goal is missed or a run fails; prints why and exits 0 when Xvfb or xdotool
# is not installed. OUTSIDE_KEEP, OUTSIDE_PROGRAM and OUTSIDE_RUNS as bench/outside-common.sh says.
set -eu

build=${1:-build}
filter=${2:-.}
name=LedgerReportOutside
sizes=${OUTSIDE_SIZES:-"100000:1000:300:3000:cash,allparties,daywise 500000:1000:300:-:cash,allparties,daywise 1000000:1000:300"}
. "$(dirname "$0")/outside-common.sh"

# The processor ticks every thread of the program has used.
program_ticks() {
    awk '{ sub(/.*\) /, ""); split($0, f, " "); print f[12] + f[13] }' "/proc/$takabooks/stat"
}

# One spinning process a core, for the runs "at load"; stopped by stop_load (and on the way out).
loaders=""
start_load() {
    for _ in $(seq "$(nproc)"); do
        sh -c 'while :; do :; done' &
        loaders="$loaders $!"
    done
}
stop_load() {
    [ -n "$loaders" ] && kill $loaders 2>/dev/null
    loaders=""
}
trap 'stop_load; cleanup' EXIT

# One run of the report $2 on the program folder $1, the PDF exported when $3 is "pdf": prints
# "<wall ms> <processor ms>" of page 1, the peak MB, then "<wall ms> <processor ms>" of the export
# (or "- -") and the export's processor ms over every thread (or "-").
run_once() {
    start_program "$1" || return 1
    settle key ctrl+l # Reports > Transactions Reports > Ledger
    case $2 in
    allparties)
        # From the filter Tab goes to the list, "Report On", Reports, Exit, the group, then
        # "Select Sorting".
        settle key Tab Tab Tab Tab Tab Tab
        settle key Down      # "All Parties"
        settle key shift+Tab # back to the group
        settle key Return Return Return Return Return # the filter, the list, From, To, then "Reports"
        first=$(timed xdotool key Return)
        file=80
        ;;
    daywise)
        settle type CASH  # the list narrowed to the cash account
        settle key Return space # ticked
        settle key Return Return Return # From, To, then "Reports" has the focus
        # Shift+Tab past "Report On", the list and the filter to "Date Wise New Page", Up for Yes,
        # and Tab the same way back to "Reports".
        settle key shift+Tab shift+Tab shift+Tab shift+Tab Up Tab Tab Tab Tab
        first=$(timed xdotool key Return)
        file=82
        ;;
    *)
        settle type CASH  # the list narrowed to the cash account
        settle key Return space # ticked
        settle key Return Return Return # From, To, then "Reports" has the focus
        first=$(timed xdotool key Return)
        file=80
        ;;
    esac
    rest_all
    peak=$(peak_mb)
    # The report asked for, no other.
    if ! preview=$(window "^Ledger Reports \\( $file\\.rpt \\)"); then
        stop_program "$1"
        return 1
    fi
    pdf="- -"
    pdfcpu="-"
    if [ "$3" = pdf ]; then
        # No window manager: the preview is given the keyboard.
        xdotool windowsize "$preview" 1600 1000 windowfocus "$preview" 2>/dev/null
        settle sleep 0
        settle key ctrl+e
        window '^Export PDF$' >/dev/null || return 1
        settle sleep 0
        # The name proposed: the report's title in the user's folder.
        rm -f "$user"/*.pdf
        before=$(program_ticks)
        pdf=$(timed --file "$user/Ledger.pdf" xdotool key Return)
        rest_all
        pdfcpu=$((($(program_ticks) - before) * 1000 / $(getconf CLK_TCK)))
    fi
    stop_program "$1"
    echo "$first $peak $pdf $pdfcpu"
}

# Each figure in ms: the median of the wall clock, then in brackets the processor time of the
# program's main thread (of the query's thread); on a busy machine the wall clock also waits for a
# core. The runs' figures follow.
header
for size in $sizes; do
    set -- $(echo "$size" | tr ':' ' ')
    vouchers=$1
    pagegoal=$2
    mbgoal=$3
    pdfgoal=${4:-}
    [ "$pdfgoal" = - ] && pdfgoal=""
    reports=$(echo "${5:-cash}" | tr ',' ' ')
    home=$(company "$vouchers")
    echo "load $(cut -d' ' -f1 /proc/loadavg) at $vouchers vouchers"
    for report in $reports; do
        firsts=""
        peaks=""
        pdfs=""
        pdfcpus=""
        raws=""
        pdfhere=""
        [ "$report" = cash ] && pdfhere=$pdfgoal
        every=""
        [ "$report" = allparties ] && every=all
        for _ in $(seq "$runs"); do
            if ! figure=$(run_once "$home" "$report" "${pdfhere:+pdf}"); then
                echo "$name: a run of $report at $vouchers vouchers failed" >&2
                tail -5 "$scratch/program.log" >&2
                status=1
                continue
            fi
            set -- $figure
            firsts="$firsts $1 $2"
            peaks="$peaks $3 -"
            pdfs="$pdfs $4 $5"
            pdfcpus="$pdfcpus $6 -"
            raws="$raws $("$make_company" --raw-query "$home" $every)"
        done
        row "page 1, $report" "$vouchers" "$pagegoal ms" $firsts
        row "  its peak memory (MB)" "$vouchers" "$mbgoal MB" $peaks
        if [ -n "$pdfhere" ]; then
            row "  PDF export" "$vouchers" "$pdfhere ms" $pdfs
            row "  its processor time (ms)" "$vouchers" "4000 ms" $pdfcpus
            # Again with every core kept busy.
            loadnow=$(cut -d' ' -f1 /proc/loadavg)
            start_load
            sleep 2
            loaded=""
            loadedcpus=""
            for _ in $(seq "$runs"); do
                if ! figure=$(run_once "$home" "$report" pdf); then
                    echo "$name: a run of the PDF at load at $vouchers vouchers failed" >&2
                    status=1
                    continue
                fi
                set -- $figure
                loaded="$loaded $4 $5"
                loadedcpus="$loadedcpus $6 -"
            done
            stop_load
            echo "load $loadnow, and one busy process a core added ($(nproc))"
            row "  PDF export at load" "$vouchers" "$pdfhere ms" $loaded
            row "  its processor time (ms)" "$vouchers" "4000 ms" $loadedcpus
        fi
        row "  the bare query" "$vouchers" watched $raws
    done
done
exit $status
