#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page operations on generated files of 100k and 1M subtitles, and what
# `vorin-cli convert` of the 1M-block SR file costs against `cat`.
#
# First table: bench/ops_bench (Google Benchmark), the median of 5 repetitions
# of each operation on lines already in memory, in CPU time of the process
# (which other work on a shared machine disturbs less than wall time); MB/s
# counts the source file's bytes, growth is the time at 1M over the time at
# 100k (linear is about 10).
# Second table: the whole command on the 1M-block SR file (windows-1250,
# about 83 MB): load, recognise, convert, write to standard output, median of 5
# runs beside `cat FILE > OUT` of the same bytes, with the peak resident memory.
#
# Usage: bench/ops.sh [BUILD_DIR]   (default build-bench, built here)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
build=${1:-build-bench}
runs=5

"$top/tools/ensure-packages.sh" "$here/packages.txt"
# Only the programs run here: the rest of the tree may be mid-change.
[ -f "$top/$build/build.ninja" ] ||
  cmake -S "$top" -B "$top/$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/$build" --target ops_bench vorin-cli vorin-bench-gen -- --quiet

out=$here/out
mkdir -p "$out"
trap 'rm -f "$out"/ops-*' EXIT

# One process per operation, so that none runs on a heap the others left.
: >"$out/ops-bench.csv"
for op in $("$top/$build/bench/ops_bench" --benchmark_list_tests | cut -d/ -f1 | uniq); do
  echo "timing: $op" >&2
  "$top/$build/bench/ops_bench" --benchmark_filter="^$op/" --benchmark_format=csv \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    if [ -s "$out/ops-bench.csv" ]; then tail -n +2; else cat; fi >>"$out/ops-bench.csv"
done

echo
echo "| operation | source at 100k (MB) | 100k: CPU ms | 100k: MB/s | source at 1M (MB) | 1M: CPU ms | 1M: MB/s | growth 100k -> 1M |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|"
awk -F, '
  NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); col[$i] = i }; next }
  {
    name = $1; gsub(/"/, "", name)
    if (name !~ /_median$/) next
    split(name, part, "/")
    op = part[1]; n = part[2]
    if (!(op in seen)) { seen[op] = 1; order[++count] = op }
    ms[op, n] = $col["cpu_time"]; mb[op, n] = $col["MB"]; rate[op, n] = mb[op, n] / (ms[op, n] / 1000)
  }
  END {
    for (k = 1; k <= count; k++) {
      op = order[k]; label = op; gsub(/_/, " ", label)
      printf "| %s | %.1f | %.1f | %.0f | %.1f | %.1f | %.0f | %.1f |\n", label,
        mb[op, 100000], ms[op, 100000], rate[op, 100000], mb[op, 1000000], ms[op, 1000000],
        rate[op, 1000000], ms[op, 1000000] / ms[op, 100000]
    }
  }' "$out/ops-bench.csv"

# shellcheck source=bench/measure.sh
. "$here/measure.sh"

srt=$out/ops-1m.srt
"$top/$build/bench/vorin-bench-gen" sr 1000000 "$srt"
size=$(stat -c %s "$srt")
cat "$srt" >/dev/null
cli=$top/$build/vorin-cli
names=("vorin-cli convert --to mdvd --fps 25" "vorin-cli convert --to tm" "cat")
cmds=("'$cli' convert --to mdvd --fps 25 '$srt' > '$out/ops-out'"
      "'$cli' convert --to tm '$srt' > '$out/ops-out'"
      "cat '$srt' > '$out/ops-out'")
declare -a ms mem
for k in "${!cmds[@]}"; do
  echo "timing: ${names[$k]}" >&2
  measure ops "${cmds[$k]}"
  ms[$k]=$median_ms
  mem[$k]=$peak_kb
done

echo
echo "The 1M-block SR file, $(awk -v b="$size" 'BEGIN { printf "%.1f", b / 1e6 }') MB, median of $runs runs"
echo
echo "| command | time (ms) | time ÷ cat | peak memory (MB) | peak ÷ file size |"
echo "|---|---:|---:|---:|---:|"
for k in "${!names[@]}"; do
  awk -v name="${names[$k]}" -v t="${ms[$k]}" -v c="${ms[2]}" -v kb="${mem[$k]}" -v b="$size" 'BEGIN {
    printf "| %s | %.1f | %.2f | %.1f | %.2f |\n", name, t, t / c, kb / 1024, kb * 1024 / b }'
done
