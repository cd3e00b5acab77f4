#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Big files, each figure beside its floor in one run, on generated SR files of
# 100k and 1M blocks of Polish dialogue in UTF-8 with CR LF:
#
#   1. the window (the real one, offscreen, driven by bench/window_main.cpp):
#      open (the open dialog answered -> the text shown) against
#      `vorin-cli detect`, which reads and recognises the same file, and
#      convert to MDVD (the panel's OK at 25 fps -> "Zapisz" offered) against
#      `vorin-cli convert --to mdvd > out`; its peak memory against the file;
#   2. vorin-cli convert to standard output against `cat FILE > out`, and with
#      -o (the safe save) against `cat FILE > tmp; sync tmp; mv tmp out`;
#   3. the peak memory of every command against the size of its input, and
#      the growth of its time from 100k to 1M (linear is about 10).
#
# Times are wall clock, the median of 5 runs (3 for the window); memory is
# the peak resident set. Every command writes a new file under bench/out/.
#
# Usage: bench/big.sh [BUILD_DIR]   (default build-bench, built here)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
build=${1:-build-bench}
runs=5
window_runs=3

"$top/tools/ensure-packages.sh" "$here/packages.txt"
# Only the programs run here: the rest of the tree may be mid-change.
[ -f "$top/$build/build.ninja" ] ||
  cmake -S "$top" -B "$top/$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/$build" --target vorin-cli vorin-bench-gen vorin-window-bench -- --quiet

out=$here/out
mkdir -p "$out"
trap 'rm -f "$out"/big-*' EXIT
cli=$top/$build/vorin-cli
window=$top/$build/bench/vorin-window-bench

# shellcheck source=bench/measure.sh
. "$here/measure.sh"

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] }'; }
mb() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }

declare -A size ms mem
for n in 100000 1000000; do
  "$top/$build/bench/vorin-bench-gen" sr "$n" "$out/big-$n.srt" --utf8
  size[$n]=$(stat -c %s "$out/big-$n.srt")
  cat "$out/big-$n.srt" >/dev/null
done

# ---- 1. The window against vorin-cli ----
for n in 100000 1000000; do
  echo "timing: window at $n" >&2
  : >"$out/big-window"
  for ((r = 0; r < window_runs; r++)); do
    QT_QPA_PLATFORM=offscreen "$window" "$out/big-$n.srt" 2>/dev/null >>"$out/big-window"
  done
  ms[window-open-$n]=$(awk '{ print $1 }' "$out/big-window" | median)
  ms[window-convert-$n]=$(awk '{ print $2 }' "$out/big-window" | median)
  mem[window-$n]=$(awk '{ if ($3 > m) m = $3 } END { print m }' "$out/big-window")
done

# ---- 2 and 3. Every command at both sizes ----
names=(detect "convert --to tm" "convert --to mdvd" "convert --to mdvd -o" shift join split
       cat "cat, sync, mv")
# How many times the file is the input: join reads it twice.
inputs=(1 1 1 1 1 2 1 1 1)
command_line() {  # $1 index, $2 file
  local f=$2
  case $1 in
    0) echo "'$cli' detect '$f'" ;;
    1) echo "'$cli' convert --to tm '$f' > '$out/big-out'" ;;
    2) echo "'$cli' convert --to mdvd --fps 25 '$f' > '$out/big-out'" ;;
    3) echo "'$cli' convert --to mdvd --fps 25 '$f' -o '$out/big-out'" ;;
    4) echo "'$cli' shift --by 0:00:01,500 '$f' > '$out/big-out'" ;;
    5) echo "'$cli' join --length 5400000 '$f' '$f' > '$out/big-out'" ;;
    6) echo "'$cli' split --length 1800000 --length 1800000 '$f' -o '$out/big-out-%d.srt'" ;;
    7) echo "cat '$f' > '$out/big-out'" ;;
    8) echo "cat '$f' > '$out/big-out-tmp' && sync '$out/big-out-tmp' && mv '$out/big-out-tmp' '$out/big-out'" ;;
  esac
}
for n in 100000 1000000; do
  for k in "${!names[@]}"; do
    echo "timing: ${names[$k]} at $n" >&2
    measure big "$(command_line "$k" "$out/big-$n.srt")"
    ms[$k-$n]=$median_ms
    mem[$k-$n]=$peak_kb
  done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
memratio() { awk -v kb="$1" -v b="$2" 'BEGIN { printf "%.2f", kb * 1024 / b }'; }

echo
echo "### The window against vorin-cli"
echo
echo "| step | blocks | file (MB) | window (ms) | vorin-cli (ms) | window ÷ vorin-cli | window peak (MB) | peak ÷ file |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|"
for n in 100000 1000000; do
  echo "| open ↔ detect | $n | $(mb "${size[$n]}") | ${ms[window-open-$n]} | ${ms[0-$n]} | $(ratio "${ms[window-open-$n]}" "${ms[0-$n]}") | $(mb $((mem[window-$n] * 1024))) | $(memratio "${mem[window-$n]}" "${size[$n]}") |"
  echo "| convert to MDVD ↔ convert --to mdvd | $n | $(mb "${size[$n]}") | ${ms[window-convert-$n]} | ${ms[2-$n]} | $(ratio "${ms[window-convert-$n]}" "${ms[2-$n]}") | | |"
done

echo
echo "### vorin-cli convert against its floors, 1M blocks ($(mb "${size[1000000]}") MB)"
echo
echo "| command | time (ms) | floor | floor (ms) | time ÷ floor |"
echo "|---|---:|---|---:|---:|"
for k in 1 2; do
  echo "| ${names[$k]} > out | ${ms[$k-1000000]} | cat > out | ${ms[7-1000000]} | $(ratio "${ms[$k-1000000]}" "${ms[7-1000000]}") |"
done
echo "| ${names[3]} | ${ms[3-1000000]} | cat, sync, mv | ${ms[8-1000000]} | $(ratio "${ms[3-1000000]}" "${ms[8-1000000]}") |"

echo
echo "### Every command: peak memory and growth"
echo
echo "| command | 100k (ms) | 1M (ms) | growth | input at 1M (MB) | peak at 1M (MB) | peak ÷ input |"
echo "|---|---:|---:|---:|---:|---:|---:|"
for k in "${!names[@]}"; do
  input=$((size[1000000] * inputs[k]))
  echo "| ${names[$k]} | ${ms[$k-100000]} | ${ms[$k-1000000]} | $(ratio "${ms[$k-1000000]}" "${ms[$k-100000]}") | $(mb "$input") | $(mb $((mem[$k-1000000] * 1024))) | $(memratio "${mem[$k-1000000]}" "$input") |"
done
