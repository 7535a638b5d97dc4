#!/bin/sh
# Runs every benchmark program of a build and prints each figure beside its goal, as the table
# of bench/README.md gives them. Exits non-zero when a goal is missed, a listed benchmark is
# gone or reports an error, or a program fails.
#   scripts/run-benchmarks.sh [build folder] [benchmark filter]
set -eu

build=${1:-build}
filter=${2:-.}
here=$(cd "$(dirname "$0")/.." && pwd)
readme="$here/bench/README.md"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$here/scripts/benchmark-goals.sh" "$readme" > "$out/goals"

status=0
for program in $(cut -f1 "$out/goals" | sort -u); do
    if [ ! -x "$build/bench/$program" ]; then
        echo "$program: not built in $build/bench" >&2
        status=1
        continue
    fi
    # JSON, not CSV: the CSV writer gives up when benchmarks of one program count different things.
    if ! "$build/bench/$program" --benchmark_filter="$filter" --benchmark_out="$out/$program.json" \
        --benchmark_out_format=json > "$out/$program.log" 2>&1; then
        echo "$program failed:" >&2
        tail -5 "$out/$program.log" >&2
        status=1
    fi
    [ -f "$out/$program.json" ] || continue
    # One line a run: program, name, iterations, real_time, cpu_time, time_unit, items_per_second,
    # peak_mb, and "error" for a run that reported one.
    awk -v program="$program" '
    function text(line) { sub(/^[^:]*: */, "", line); sub(/,? *$/, "", line); gsub(/"/, "", line); return line }
    function flush() {
        if (name != "") print program "," name "," iterations "," real "," cpu "," unit "," rate "," peak "," (failed ? "error" : "")
        name = ""; failed = 0; rate = 0; peak = ""
    }
    /^ *"name":/ { flush(); name = text($0) }
    /^ *"iterations":/ { iterations = text($0) }
    /^ *"real_time":/ { real = text($0) }
    /^ *"cpu_time":/ { cpu = text($0) }
    /^ *"time_unit":/ { unit = text($0) }
    /^ *"items_per_second":/ { rate = text($0) }
    /^ *"peak_mb":/ { peak = text($0) }
    /^ *"error_occurred": *true/ { failed = 1 }
    END { flush() }' "$out/$program.json" >> "$out/figures"
done
[ -f "$out/figures" ] || touch "$out/figures"

# Goals: "< 5 ms" (real time an iteration), "< 5 ms cpu" (processor time), "> 50000 /s" (items a
# second), "< 1.3 x BM_Other" (real time beside another benchmark of the program), "< 250 MB peak"
# (the benchmark's counter peak_mb), "watched".
awk -F'\t' -v figures="$out/figures" -v filter="$filter" '
function ns(value, unit) {
    return value * (unit == "s" ? 1e9 : unit == "ms" ? 1e6 : unit == "us" ? 1e3 : 1)
}
function shown(value) {
    if (value >= 1e9) return sprintf("%.3g s", value / 1e9)
    if (value >= 1e6) return sprintf("%.3g ms", value / 1e6)
    if (value >= 1e3) return sprintf("%.3g us", value / 1e3)
    return sprintf("%.3g ns", value)
}
BEGIN {
    while ((getline line < figures) > 0) {
        split(line, f, ",")
        key = f[1] "\t" f[2]
        real[key] = ns(f[4], f[6]); cpu[key] = ns(f[5], f[6]); rate[key] = f[7]; peak[key] = f[8]
        failed[key] = (f[9] == "error")
        seen[key] = 1; order[++count] = key
    }
    missed = 0; gone = 0; errors = 0
    printf "%-20s %-50s %-30s %-52s %s\n", "program", "benchmark", "figure", "goal", ""
}
{
    key = $1 "\t" $2; listed[key] = 1
    if (!(key in seen)) {
        if ($2 ~ filter) { printf "%-20s %-50s %-30s %-52s %s\n", $1, $2, "-", $3, "GONE"; gone++ }
        next
    }
    if (failed[key]) {
        printf "%-20s %-50s %-30s %-52s %s\n", $1, $2, "-", $3, "ERROR"
        errors++
        next
    }
    n = split($3, g, " ")
    verdict = ""; figure = shown(real[key])
    if (g[1] == "<" && g[3] == "x") {
        base = $1 "\t" g[4]
        ratio = (base in real && real[base] > 0) ? real[key] / real[base] : 0
        # The figure and its raw figure of the same run beside the ratio.
        figure = sprintf("%.2f x (%s / %s)", ratio, shown(real[key]), (base in real) ? shown(real[base]) : "-")
        verdict = (ratio > 0 && ratio < g[2]) ? "ok" : "MISSED"
        # A pair run only when asked for (the 5,000,000 lines) gives nothing at all otherwise.
        if (real[key] == 0 && (base in real) && real[base] == 0) { figure = "not run"; verdict = "" }
    } else if (g[1] == "<" && g[3] == "MB") {
        figure = (peak[key] == "") ? "-" : sprintf("%.0f MB", peak[key])
        verdict = (peak[key] != "" && peak[key] + 0 < g[2]) ? "ok" : "MISSED"
        if (peak[key] == "" && real[key] == 0) { figure = "not run"; verdict = "" }
    } else if (g[1] == "<") {
        value = (g[4] == "cpu") ? cpu[key] : real[key]
        figure = shown(value) (g[4] == "cpu" ? " cpu" : "")
        verdict = value < ns(g[2], g[3]) ? "ok" : "MISSED"
    } else if (g[1] == ">") {
        figure = sprintf("%.0f /s", rate[key])
        verdict = rate[key] > g[2] ? "ok" : "MISSED"
    }
    if (verdict == "MISSED") missed++
    printf "%-20s %-50s %-30s %-52s %s\n", $1, $2, figure, $3, verdict
}
END {
    for (i = 1; i <= count; i++)
        if (!(order[i] in listed)) {
            split(order[i], k, "\t")
            if (failed[order[i]]) errors++
            printf "%-20s %-50s %-30s %-52s %s\n", k[1], k[2], failed[order[i]] ? "-" : shown(real[order[i]]),
                "not in README", failed[order[i]] ? "ERROR" : ""
        }
    if (missed + gone + errors > 0) {
        printf "\n%d goal(s) missed, %d benchmark(s) gone, %d reported an error\n", missed, gone, errors
        exit 1
    }
}' "$out/goals" || status=1

exit $status
