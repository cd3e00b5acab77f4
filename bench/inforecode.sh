#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vorin-cli info beside detect, and recode beside cat, on generated files of
# Polish dialogue (SR in windows-1250 and UTF-8, TM and MDVD; CR LF):
#
#   - info FILE against detect FILE, which reads and recognises the same file;
#   - recode --to ENC FILE > out (and -o out) against cat FILE > out;
#
# Wall time pinned to one core (taskset), the command and its yardstick in
# turn (A B A B ...), the median of each and the median of the pairs' ratios;
# the peak resident set of one run of each (GNU time) against the file's size.
# Each recoding's bytes are first compared with a second build's when OLD
# names one (a vorin-cli built before a change), and the script stops if
# they differ.
#
# Usage: bench/inforecode.sh [BUILD_DIR] [SIZES...]
#   BUILD_DIR defaults to build-bench (built here), SIZES to "100000 1000000".
#   RUNS (default 7) and CPU (default 2) come from the environment; CLI names
#   another vorin-cli to measure, OLD one to compare the bytes with.
set -euo pipefail
. "$(dirname "$0")/common.sh" "$@"

"$top/tools/ensure-packages.sh" "$here/packages.txt"
bench_build vorin-cli vorin-bench-gen
cli=${CLI:-$top/$build/vorin-cli}
old=${OLD:-}
gen=$top/$build/bench/vorin-bench-gen
out=$here/out
mkdir -p "$out"
trap 'rm -f "$out"/ir-*' EXIT

# name, source (1250 or utf8), the command's arguments, the yardstick
cases=("info 1250 info|detect"
       "info-tm tm info|detect"
       "info-mdvd mdvd info|detect"
       "recode-utf8 1250 recode --to utf-8|cat"
       "recode-utf8-o 1250 recode --to utf-8 -o OUT|cat"
       "recode-1250 utf8 recode --to windows-1250|cat"
       "recode-iso 1250 recode --to iso-8859-2|cat"
       "recode-utf16 1250 recode --to utf-16le|cat")

wall_us() {  # command line, its output sent to a file
  local t0 t1
  t0=$(date +%s%N)
  taskset -c "$cpu" bash -c "$1" >/dev/null
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}
peak_kb() { /usr/bin/time -f %M bash -c "exec $1" 2>&1 >/dev/null | tail -1; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The command line of a case: vorin-cli, its arguments, the file, the output.
line_of() {
  local program=$1 args=$2 file=$3 to=$4
  if [[ $args == *"-o OUT"* ]]; then
    echo "'$program' ${args/-o OUT/} '$file' -o '$to'"
  else
    echo "'$program' $args '$file' > '$to'"
  fi
}
yard_of() {  # yardstick file output
  if [ "$1" = detect ]; then echo "'$cli' detect '$2' > '$3'"; else echo "cat '$2' > '$3'"; fi
}

echo "$cli (the tree at commit $(git -C "$top" rev-parse --short HEAD)), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for n in "${sizes[@]}"; do
  "$gen" sr "$n" "$out/ir-1250-$n"
  "$gen" sr "$n" "$out/ir-utf8-$n" --utf8
  "$gen" tm "$n" "$out/ir-tm-$n"
  "$gen" mdvd "$n" "$out/ir-mdvd-$n"
  if [ -n "$old" ]; then
    for c in "${cases[@]}"; do
      spec=${c%%|*}
      set -- $spec
      name=$1 kind=$2
      shift 2
      args=$*
      f=$out/ir-$kind-$n
      bash -c "$(line_of "$old" "$args" "$f" "$out/ir-old")" 2>"$out/ir-old.err" || true
      bash -c "$(line_of "$cli" "$args" "$f" "$out/ir-new")" 2>"$out/ir-new.err" || true
      cmp -s "$out/ir-old" "$out/ir-new" && cmp -s "$out/ir-old.err" "$out/ir-new.err" ||
        { echo "$name differs from $old at $n blocks" >&2; exit 1; }
    done
  fi
  cat "$out/ir-"*"-$n" >/dev/null
  echo
  echo "$n blocks, pinned to core $cpu, $runs pairs in turn, medians (load $(cut -d' ' -f1 /proc/loadavg)):"
  echo
  echo "| command | yardstick | file (MB) | command (ms) | yardstick (ms) | median of ratios | peak (MB) | peak ÷ file | yardstick's peak (MB) |"
  echo "|---|---|---:|---:|---:|---:|---:|---:|---:|"
  for c in "${cases[@]}"; do
    spec=${c%%|*} yard=${c##*|}
    set -- $spec
    kind=$2
    shift 2
    args=$*
    f=$out/ir-$kind-$n
    a=() b=() r=()
    for ((i = 0; i < runs; i++)); do
      ta=$(wall_us "$(line_of "$cli" "$args" "$f" "$out/ir-a")")
      tb=$(wall_us "$(yard_of "$yard" "$f" "$out/ir-b")")
      a+=("$ta") b+=("$tb") r+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN { print a / b }')")
    done
    pa=$(peak_kb "$(line_of "$cli" "$args" "$f" "$out/ir-a")")
    pb=$(peak_kb "$(yard_of "$yard" "$f" "$out/ir-b")")
    case $kind in 1250) source=windows-1250 ;; utf8) source=UTF-8 ;; *) source=$kind ;; esac
    if [[ $args == *"-o OUT"* ]]; then
      shown="${args/ -o OUT/} ($source) -o out"
    elif [[ $args == recode* ]]; then
      shown="$args ($source) > out"
    else
      shown="$args ($source)"
    fi
    [ "$yard" = cat ] && yshown="cat > out" || yshown=$yard
    awk -v c="$shown" -v y="$yshown" -v s="$(stat -c %s "$f")" -v a="$(printf '%s\n' "${a[@]}" | median)" \
      -v b="$(printf '%s\n' "${b[@]}" | median)" -v r="$(printf '%s\n' "${r[@]}" | median)" -v pa="$pa" -v pb="$pb" \
      'BEGIN { printf "| %s | %s | %.1f | %.1f | %.1f | %.2f | %.1f | %.2f | %.1f |\n",
               c, y, s / 1048576, a / 1000, b / 1000, r, pa / 1024, pa * 1024 / s, pb / 1024 }'
  done
done
