#!/bin/sh
# The rows of the goals table in bench/README.md, one a line: program, benchmark and goal,
# separated by tabs (backquotes and the cells' spaces taken off).
#   scripts/benchmark-goals.sh [README]
set -eu

readme=${1:-"$(cd "$(dirname "$0")/.." && pwd)/bench/README.md"}
awk -F'|' '/^\| *bench_/ {
    for (i = 2; i <= 4; i++) { gsub(/^ +| +$/, "", $i); gsub(/`/, "", $i) }
    print $2 "\t" $3 "\t" $4
}' "$readme"
