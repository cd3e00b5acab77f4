#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vorin-cli convert beside the least a converter of the same pair does
# (bench/floor_main.cpp), on generated windows-1250 files:
#
#   1. each floor's output is compared byte for byte with vorin-cli's first;
#   2. instructions per block under callgrind (stable on a busy machine),
#      both programs, at the callgrind size (200k blocks by default);
#   3. wall time pinned to one core (taskset), the two commands in turn
#      (A B A B ...), the median of each and the median of the pairs' ratios.
#
# Usage: bench/floors.sh [BUILD_DIR] [SIZES...]
#   BUILD_DIR defaults to build-bench (built here), SIZES to "100000 1000000".
#   RUNS (default 7), CPU (default 2) and CALLGRIND_SIZE (default 200000, 0 to
#   skip) come from the environment; CLI names another vorin-cli to measure
#   (an older build, say), and a size of 0 times nothing.
set -euo pipefail
. "$(dirname "$0")/common.sh" "$@"
cg_size=${CALLGRIND_SIZE:-200000}

bench_build vorin-cli vorin-bench-gen vorin-bench-floor
cli=${CLI:-$top/$build/vorin-cli}
gen=$top/$build/bench/vorin-bench-gen
floor=$top/$build/bench/vorin-bench-floor
out=$here/out
mkdir -p "$out"
trap 'rm -f "$out"/floor-*' EXIT

# pair, source kind, vorin-cli's arguments
pairs=("sr-mdvd sr --to mdvd --fps 25" "sr-tm sr --to tm" "tm-sr tm --to sr"
       "tm-mdvd tm --to mdvd --fps 25" "mdvd-sr mdvd --to sr --fps 25")

make_files() {  # $1 blocks
  for kind in sr tm mdvd; do
    [ -f "$out/floor-$kind-$1" ] || "$gen" "$kind" "$1" "$out/floor-$kind-$1"
  done
}

check() {  # $1 blocks
  local n=$1 pair kind
  for p in "${pairs[@]}"; do
    set -- $p
    pair=$1 kind=$2
    shift 2
    "$cli" convert "$@" "$out/floor-$kind-$n" >"$out/floor-cli"
    "$floor" "$pair" "$out/floor-$kind-$n" >"$out/floor-min"
    cmp -s "$out/floor-cli" "$out/floor-min" || { echo "floor $pair differs from vorin-cli at $n blocks" >&2; exit 1; }
  done
}

instructions() {  # command...: instructions of the whole run under callgrind
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    awk '/Collected :/ { print $NF }'
}

wall_ms() {  # command line, output to a file
  local t0 t1
  t0=$(date +%s%N)
  taskset -c "$cpu" bash -c "$1" >/dev/null
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "$cli of commit $(git -C "$top" rev-parse --short HEAD), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$cg_size" != 0 ] && command -v valgrind >/dev/null; then
  make_files "$cg_size"
  check "$cg_size"
  echo
  echo "Instructions per block at $cg_size blocks (callgrind, whole process):"
  echo
  echo "| pair | vorin-cli | floor | vorin-cli ÷ floor |"
  echo "|---|---:|---:|---:|"
  for p in "${pairs[@]}"; do
    set -- $p
    pair=$1 kind=$2
    shift 2
    a=$(instructions "$cli" convert "$@" "$out/floor-$kind-$cg_size")
    b=$(instructions "$floor" "$pair" "$out/floor-$kind-$cg_size")
    awk -v p="$pair" -v a="$a" -v b="$b" -v n="$cg_size" \
      'BEGIN { printf "| %s | %.0f | %.0f | %.2f |\n", p, a / n, b / n, a / b }'
  done
fi

for n in "${sizes[@]}"; do
  [ "$n" != 0 ] || continue
  make_files "$n"
  check "$n"
  for kind in sr tm mdvd; do cat "$out/floor-$kind-$n" >/dev/null; done
  echo
  echo "Wall time at $n blocks, pinned to core $cpu, $runs pairs in turn, medians (load $(cut -d' ' -f1 /proc/loadavg)):"
  echo
  echo "| pair | source (MB) | vorin-cli (ms) | floor (ms) | median of ratios |"
  echo "|---|---:|---:|---:|---:|"
  for p in "${pairs[@]}"; do
    set -- $p
    pair=$1 kind=$2
    shift 2
    f=$out/floor-$kind-$n
    a=() b=() r=()
    for ((i = 0; i < runs; i++)); do
      ta=$(wall_ms "'$cli' convert $* '$f' > '$out/floor-a'")
      tb=$(wall_ms "'$floor' $pair '$f' > '$out/floor-b'")
      a+=("$ta") b+=("$tb") r+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN { print a / b }')")
    done
    awk -v p="$pair" -v s="$(stat -c %s "$f")" -v a="$(printf '%s\n' "${a[@]}" | median)" \
      -v b="$(printf '%s\n' "${b[@]}" | median)" -v r="$(printf '%s\n' "${r[@]}" | median)" \
      'BEGIN { printf "| %s | %.1f | %.1f | %.1f | %.2f |\n", p, s / 1048576, a / 1000, b / 1000, r }'
  done
done
