#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Side by side: `vorin-cli convert --to mdvd --fps 25` of a large SR file
# against the tools a user would reach for instead, on the same generated files
# (100k and 1M blocks of Polish dialogue), each run 5 times; the median time,
# the ratios and the peak memory are printed as Markdown tables.
#
#   ffmpeg SR pass   ffmpeg cannot write MDVD from SR at all; reading and
#                    writing SR is its nearest whole job.
#   ffmpeg MDVD copy its MDVD side: an MDVD file of as many lines, read and
#                    written again.
#   subsrt           the npm package converting srt to sub at 25 fps. Its
#                    frames come out wrong (it multiplies milliseconds by the
#                    rate), so it counts for speed only.
#   cat              copying the same bytes: the floor.
#
# Every tool reads the file from the page cache and writes to a file in
# bench/out/ through its standard output or its own output option; vorin-cli
# writes to standard output like cat. One more row shows vorin-cli writing with
# -o, the safe save that flushes the file to disk before renaming it.
#
# The files are UTF-8: ffmpeg refuses every SR block whose text is not UTF-8,
# and subsrt reads UTF-8 only, so windows-1250 text would measure nothing.
#
# Usage: bench/compare.sh [BUILD_DIR]   (default build-bench, built here)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
build=${1:-build-bench}
runs=5

"$top/tools/ensure-packages.sh" "$here/packages.txt"
command -v npm >/dev/null || "$top/tools/ensure-packages.sh" "$here/packages-node.txt"
if [ ! -x "$here/node_modules/.bin/subsrt" ]; then
  # Only under bench/ (git-ignored), without touching any package file.
  (cd "$here" && npm install --prefix "$here" --no-save --no-package-lock --no-audit --no-fund --ignore-scripts \
    --loglevel=error subsrt@1.1.1 >/dev/null)
fi
# Only the two programs timed here: the rest of the tree may be mid-change.
[ -f "$top/$build/build.ninja" ] ||
  cmake -S "$top" -B "$top/$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/$build" --target vorin-cli vorin-bench-gen -- --quiet
cli=$top/$build/vorin-cli
gen=$top/$build/bench/vorin-bench-gen
subsrt=$here/node_modules/.bin/subsrt

out=$here/out
mkdir -p "$out"
trap 'rm -f "$out"/cmp-*' EXIT

# shellcheck source=bench/measure.sh
. "$here/measure.sh"

names=("vorin-cli convert --to mdvd" "vorin-cli convert --to mdvd -o (safe save)"
       "ffmpeg SR pass" "ffmpeg MDVD copy" "subsrt srt to sub (frames wrong)" "cat")
declare -A ms mem size

for count in 100000 1000000; do
  srt=$out/cmp-$count.srt
  txt=$out/cmp-$count.txt
  "$gen" sr "$count" "$srt" --utf8
  "$gen" mdvd "$count" "$txt" --utf8
  size[$count]=$(stat -c %s "$srt")
  size[$count.txt]=$(stat -c %s "$txt")
  cat "$srt" "$txt" >/dev/null  # into the page cache
  cmds=(
    "'$cli' convert --to mdvd --fps 25 '$srt' > '$out/cmp-out.txt'"
    "'$cli' convert --to mdvd --fps 25 '$srt' -o '$out/cmp-out.txt'"
    "ffmpeg -y -loglevel error -i '$srt' -c:s srt '$out/cmp-out.srt'"
    "ffmpeg -y -subfps 25 -i '$txt' -c:s copy -f microdvd '$out/cmp-out.sub'"
    "'$subsrt' convert '$srt' '$out/cmp-out.sub' --fps 25"
    "cat '$srt' > '$out/cmp-out.srt'"
  )
  for k in "${!cmds[@]}"; do
    echo "timing $count blocks: ${names[$k]}" >&2
    measure cmp "${cmds[$k]}"
    ms[$count.$k]=$median_ms
    mem[$count.$k]=$peak_kb
  done
  rm -f "$out"/cmp-out.*
done

cat_k=$((${#names[@]} - 1))
for count in 100000 1000000; do
  mb=$(awk -v b="${size[$count]}" 'BEGIN { printf "%.1f", b / 1e6 }')
  echo
  echo "SR file of $count blocks, $mb MB (the MDVD file for ffmpeg's copy: $(awk -v b="${size[$count.txt]}" 'BEGIN { printf "%.1f", b / 1e6 }') MB); median of $runs runs"
  echo
  echo "| tool | time (ms) | MB/s | time ÷ cat | time ÷ vorin-cli | peak memory (MB) | peak ÷ file size |"
  echo "|---|---:|---:|---:|---:|---:|---:|"
  for k in "${!names[@]}"; do
    bytes=${size[$count]}
    [ "$k" -eq 3 ] && bytes=${size[$count.txt]}
    awk -v name="${names[$k]}" -v t="${ms[$count.$k]}" -v c="${ms[$count.$cat_k]}" -v v="${ms[$count.0]}" \
        -v kb="${mem[$count.$k]}" -v b="$bytes" 'BEGIN {
      printf "| %s | %.1f | %.0f | %.2f | %.2f | %.1f | %.2f |\n", name, t, b / 1e3 / t, t / c, t / v, kb / 1024, kb * 1024 / b }'
  done
done

echo
echo "Growth from 100k to 1M blocks (time at 1M ÷ time at 100k; linear is about 10)"
echo
echo "| tool | 100k (ms) | 1M (ms) | growth |"
echo "|---|---:|---:|---:|"
for k in "${!names[@]}"; do
  awk -v name="${names[$k]}" -v a="${ms[100000.$k]}" -v b="${ms[1000000.$k]}" 'BEGIN {
    printf "| %s | %.1f | %.1f | %.1f |\n", name, a, b, b / a }'
done

echo
awk -v v="${ms[1000000.0]}" -v c="${ms[1000000.$cat_k]}" -v f="${ms[1000000.2]}" \
    -v kb="${mem[1000000.0]}" -v b="${size[1000000]}" -v a="${ms[100000.0]}" 'BEGIN {
  printf "Goals at 1M blocks: within 3x of cat: %.2fx (%s); faster than ffmpeg SR pass by more than 40x: %.1fx (%s);\n",
    v / c, (v / c <= 3 ? "met" : "missed"), f / v, (f / v > 40 ? "met" : "missed")
  printf "peak memory under 3x the file size: %.2fx (%s); linear growth: %.1f (%s)\n",
    kb * 1024 / b, (kb * 1024 / b < 3 ? "met" : "missed"), v / a, (v / a <= 12 ? "met" : "missed") }'
