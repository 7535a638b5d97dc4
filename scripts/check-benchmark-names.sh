#!/bin/sh
# Checks that a benchmark program holds the benchmarks bench/README.md gives goals for, name for
# name: a benchmark renamed, added or removed without its row fails here, in the tests, instead
# of leaving `make bench` red with a goal "GONE" and a figure "not in README".
#   scripts/check-benchmark-names.sh <benchmark program> [README]
set -eu

program=$1
here=$(cd "$(dirname "$0")/.." && pwd)
readme=${2:-"$here/bench/README.md"}
name=$(basename "$program")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$here/scripts/benchmark-goals.sh" "$readme" | awk -F'\t' -v name="$name" '$1 == name { print $2 }' \
    | sort -u > "$out/listed"
if ! "$program" --benchmark_list_tests=true > "$out/list" 2> "$out/errors"; then
    echo "$name: its benchmarks cannot be listed:" >&2
    tail -5 "$out/errors" >&2
    exit 1
fi
sort -u "$out/list" > "$out/held"
status=0
for gone in $(comm -23 "$out/listed" "$out/held"); do
    echo "$name: $gone has a goal in $readme but is not in the program (renamed or removed?)" >&2
    status=1
done
for unlisted in $(comm -13 "$out/listed" "$out/held"); do
    echo "$name: $unlisted has no row in $readme (give it a goal, or \"watched\")" >&2
    status=1
done
exit $status
