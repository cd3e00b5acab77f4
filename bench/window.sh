#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's read and convert beside vorin-cli, and vorin-cli -o beside the
# least a safe save costs, each figure with its yardstick from the same run:
#
#   1. the window (the real one, offscreen, bench/window_main.cpp) opening a
#      generated SR file (UTF-8, CR LF) beside `vorin-cli detect` of it, and
#      converting it to MDVD at 25 fps beside `vorin-cli convert --to mdvd
#      --fps 25 FILE > out`;
#   2. `vorin-cli convert --to sr -o out` of a TM and of an MPL2 file (outputs
#      larger than their inputs) beside bench/savefloor_main.cpp writing as
#      many bytes as the output holds (write, fsync, rename, fsync of the
#      folder), and beside the same conversion to /dev/null (the work without
#      the save);
#   3. instructions under callgrind at CALLGRIND_SIZE blocks, which do not
#      wander on a shared machine: the window's open and convert handlers and
#      the whole vorin-cli commands (the kernel's work, most of a save, is not
#      counted there, so the floor has no row: -o beside /dev/null shows what
#      the save path costs in the program itself).
#
# Every command is pinned to one core (taskset), the commands of a row run in
# turn (A B A B ...), and a row gives the medians and the median of the
# runs' ratios. The -o outputs are compared byte for byte with standard
# output's, and with the old build's when OLD is given.
#
# Usage: bench/window.sh [BUILD_DIR] [SIZES...]
#   BUILD_DIR defaults to build-bench (built here), SIZES to "100000 1000000"
#   (a size of 0 times nothing, for the instructions alone).
#   From the environment: RUNS (default 7), CPU (default 2), CALLGRIND_SIZE
#   (default 200000, 0 skips it), OLD (another build directory, the one before
#   a change, measured in the same turns: its columns come first).
set -euo pipefail
. "$(dirname "$0")/common.sh" "$@"
cg_size=${CALLGRIND_SIZE:-200000}
old=${OLD:-}

"$top/tools/ensure-packages.sh" "$here/packages.txt"
bench_build vorin-cli vorin-bench-gen vorin-window-bench vorin-bench-savefloor
new=$top/$build
gen=$new/bench/vorin-bench-gen
floor=$new/bench/vorin-bench-savefloor
builds=("$new")
if [ -n "$old" ]; then
  old=$(cd "$old" && pwd)
  builds=("$old" "$new")
fi
out=$here/out
mkdir -p "$out"
trap 'rm -f "$out"/win-*' EXIT
export QT_QPA_PLATFORM=offscreen

make_files() {  # $1 blocks
  local n=$1
  [ -f "$out/win-sr-$n" ] || "$gen" sr "$n" "$out/win-sr-$n" --utf8
  [ -f "$out/win-tm-$n" ] || "$gen" tm "$n" "$out/win-tm-$n"
  [ -f "$out/win-mpl2-$n" ] || {
    "$gen" sr "$n" "$out/win-mpl2src-$n"
    "$new/vorin-cli" convert --to mpl2 "$out/win-mpl2src-$n" >"$out/win-mpl2-$n"
    rm -f "$out/win-mpl2src-$n"
  }
}

ms() {  # command line: its wall time in microseconds, pinned
  local t0 t1
  t0=$(date +%s%N)
  taskset -c "$cpu" bash -c "$1" >/dev/null 2>&1 || { echo "failed: $1" >&2; exit 1; }
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
list_median() { printf '%s\n' "$@" | median; }
div() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
fmt_ms() { awk -v u="$1" 'BEGIN { printf "%.1f", u / 1000 }'; }

commit_of() { local c; c=$(git -C "$1" rev-parse --short HEAD); git -C "$1" diff --quiet HEAD -- || c+="+changes"; echo "$c"; }
echo "builds: $(for b in "${builds[@]}"; do printf '%s (%s) ' "$b" "$(commit_of "$b")"; done)"
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), core $cpu, $runs runs in turn"

# ---- 3. Instructions ----
instructions() {  # [--callgrind-option] command...: instructions collected under callgrind
  local options=()
  [[ $1 != --* ]] || { options=("$1"); shift; }
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "${options[@]}" "$@" 2>&1 >/dev/null |
    awk '/Collected :/ { print $NF }'
}
if [ "$cg_size" != 0 ] && command -v valgrind >/dev/null; then
  make_files "$cg_size"
  n=$cg_size
  echo
  echo "Instructions per block at $n blocks (callgrind; the window's handlers alone, vorin-cli whole):"
  echo
  echo "| build | window open | cli detect | open ÷ detect | window convert | cli convert | convert ÷ cli | TM to SR -o | to /dev/null | MPL2 to SR -o | to /dev/null |"
  echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
  for b in "${builds[@]}"; do
    wo=$(instructions "--toggle-collect=vorin::ConvertPage::openChosenFile*" "$b/bench/vorin-window-bench" "$out/win-sr-$n")
    wc=$(instructions "--toggle-collect=vorin::ConvertPage::confirmMovieData*" "$b/bench/vorin-window-bench" "$out/win-sr-$n")
    cd_=$(instructions "$b/vorin-cli" detect "$out/win-sr-$n")
    cc=$(instructions "$b/vorin-cli" convert --to mdvd --fps 25 "$out/win-sr-$n")
    rm -f "$out/win-o"
    ot=$(instructions "$b/vorin-cli" convert --to sr "$out/win-tm-$n" -o "$out/win-o")
    nt=$(instructions "$b/vorin-cli" convert --to sr "$out/win-tm-$n")
    rm -f "$out/win-o"
    om=$(instructions "$b/vorin-cli" convert --to sr "$out/win-mpl2-$n" -o "$out/win-o")
    nm=$(instructions "$b/vorin-cli" convert --to sr "$out/win-mpl2-$n")
    awk -v b="$(commit_of "$b")" -v n="$n" -v wo="$wo" -v cd="$cd_" -v wc="$wc" -v cc="$cc" \
      -v ot="$ot" -v nt="$nt" -v om="$om" -v nm="$nm" 'BEGIN {
      printf "| %s | %.0f | %.0f | %.2f | %.0f | %.0f | %.2f | %.0f | %.0f | %.0f | %.0f |\n",
        b, wo / n, cd / n, wo / cd, wc / n, cc / n, wc / cc, ot / n, nt / n, om / n, nm / n }'
  done
fi

for n in "${sizes[@]}"; do
  [ "$n" != 0 ] || continue
  make_files "$n"
  for f in "$out"/win-*-"$n"; do cat "$f" >/dev/null; done
  src=$out/win-sr-$n
  # The -o outputs: the same bytes as standard output's, in every build.
  for kind in tm mpl2; do
    "$new/vorin-cli" convert --to sr "$out/win-$kind-$n" >"$out/win-like-$kind"
    for b in "${builds[@]}"; do
      rm -f "$out/win-o"
      "$b/vorin-cli" convert --to sr "$out/win-$kind-$n" -o "$out/win-o"
      cmp -s "$out/win-o" "$out/win-like-$kind" || { echo "$b: -o of $kind differs at $n blocks" >&2; exit 1; }
    done
  done

  # ---- 1. The window beside vorin-cli ----
  declare -A open conv det cli ro rc
  for b in "${builds[@]}"; do open[$b]="" conv[$b]="" det[$b]="" cli[$b]="" ro[$b]="" rc[$b]=""; done
  for ((i = 0; i < runs; i++)); do
    for b in "${builds[@]}"; do
      read -r wo wc _ < <(taskset -c "$cpu" "$b/bench/vorin-window-bench" "$src" 2>/dev/null)
      td=$(ms "'$b/vorin-cli' detect '$src'")
      rm -f "$out/win-mdvd"
      tc=$(ms "'$b/vorin-cli' convert --to mdvd --fps 25 '$src' > '$out/win-mdvd'")
      wo=$(awk -v m="$wo" 'BEGIN { print m * 1000 }')
      wc=$(awk -v m="$wc" 'BEGIN { print m * 1000 }')
      open[$b]+=" $wo" conv[$b]+=" $wc" det[$b]+=" $td" cli[$b]+=" $tc"
      ro[$b]+=" $(div "$wo" "$td")" rc[$b]+=" $(div "$wc" "$tc")"
    done
  done
  echo
  echo "The window at $n blocks ($(awk -v s="$(stat -c %s "$src")" 'BEGIN { printf "%.1f", s / 1048576 }') MB), wall ms, medians of $runs runs (load $(cut -d' ' -f1 /proc/loadavg)):"
  echo
  echo "| build | window open | cli detect | open ÷ detect | window convert | cli convert --to mdvd | convert ÷ cli |"
  echo "|---|---:|---:|---:|---:|---:|---:|"
  for b in "${builds[@]}"; do
    # shellcheck disable=SC2086
    printf '| %s | %s | %s | %.2f | %s | %s | %.2f |\n' "$(commit_of "$b")" \
      "$(fmt_ms "$(list_median ${open[$b]})")" "$(fmt_ms "$(list_median ${det[$b]})")" "$(list_median ${ro[$b]})" \
      "$(fmt_ms "$(list_median ${conv[$b]})")" "$(fmt_ms "$(list_median ${cli[$b]})")" "$(list_median ${rc[$b]})"
  done

  # ---- 2. -o beside the floor of the output's size ----
  echo
  echo "vorin-cli convert --to sr -o at $n blocks, wall ms, medians of $runs runs (load $(cut -d' ' -f1 /proc/loadavg)):"
  echo
  echo "| build | source | output (MB) | -o | floor of the output | -o ÷ floor | to /dev/null | /dev/null ÷ floor |"
  echo "|---|---|---:|---:|---:|---:|---:|---:|"
  for kind in tm mpl2; do
    like=$out/win-like-$kind
    "$new/vorin-cli" convert --to sr "$out/win-$kind-$n" >"$like"
    declare -A so sf sn rf rn
    for b in "${builds[@]}"; do so[$b]="" sf[$b]="" sn[$b]="" rf[$b]="" rn[$b]=""; done
    for ((i = 0; i < runs; i++)); do
      for b in "${builds[@]}"; do
        rm -f "$out/win-o"
        to=$(ms "'$b/vorin-cli' convert --to sr '$out/win-$kind-$n' -o '$out/win-o'")
        rm -f "$out/win-o"
        tf=$(ms "'$floor' '$like' '$out/win-o'")
        tn=$(ms "'$b/vorin-cli' convert --to sr '$out/win-$kind-$n' > /dev/null")
        so[$b]+=" $to" sf[$b]+=" $tf" sn[$b]+=" $tn" rf[$b]+=" $(div "$to" "$tf")" rn[$b]+=" $(div "$tn" "$tf")"
      done
    done
    for b in "${builds[@]}"; do
      # shellcheck disable=SC2086
      printf '| %s | %s | %s | %s | %s | %.2f | %s | %.2f |\n' "$(commit_of "$b")" "${kind^^}" \
        "$(awk -v s="$(stat -c %s "$like")" 'BEGIN { printf "%.1f", s / 1048576 }')" \
        "$(fmt_ms "$(list_median ${so[$b]})")" "$(fmt_ms "$(list_median ${sf[$b]})")" "$(list_median ${rf[$b]})" \
        "$(fmt_ms "$(list_median ${sn[$b]})")" "$(list_median ${rn[$b]})"
    done
  done
done
