# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts. measure PREFIX COMMAND_LINE runs the command
# line `runs` times (a variable of the script) through bash and sets
# `median_ms` (wall clock) and `peak_kb` (the largest resident size of the
# runs, the command's children included). Files named "$out/PREFIX-out*" are
# removed before each run: every command writes a new file, since truncating
# the last run's output would be timed too. A failing run ends the script.
measure() {
  local prefix=$1 times=() peak=0 t0 t1 kb
  for ((r = 0; r < runs; r++)); do
    rm -f "$out/$prefix"-out*
    t0=$(date +%s%N)
    /usr/bin/time -f %M -o "$out/$prefix-mem" bash -c "$2" >/dev/null 2>"$out/$prefix-err" || {
      echo "failed: $2" >&2; cat "$out/$prefix-err" >&2; exit 1; }
    t1=$(date +%s%N)
    times+=($(((t1 - t0) / 1000)))
    kb=$(tail -n 1 "$out/$prefix-mem")
    ((kb > peak)) && peak=$kb
  done
  median_ms=$(printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" 'NR == int((n + 1) / 2) { printf "%.1f", $1 / 1000 }')
  peak_kb=$peak
}
