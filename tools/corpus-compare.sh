#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every vorin-cli operation over the shared corpus with two builds and
# shows where their results differ: what a change did to real files, byte for
# byte. Nothing differs for a change that must leave the formats as they were.
# A build older than a command or a format shows its refusals as differences.
#
# Usage: tools/corpus-compare.sh OLD_VORIN_CLI NEW_VORIN_CLI [CORPUS]
# (CORPUS defaults to the shared corpus beside the checkout.)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Absolute, since the split runs inside a folder of its own.
old=$(realpath "$1") new=$(realpath "$2")
corpus=${3:-$top/../shared/corpus}
[ -d "$corpus" ] || { echo "no corpus at $corpus" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_all() {
  local cli=$1 out=$2
  mkdir -p "$out"
  local b
  # Each result keeps the command's output, its messages and its exit status.
  run() { local name=$1; shift; { "$cli" "$@" 2>&1; echo "exit $?"; } >"$out/$b.$name" || true; }
  while IFS= read -r -d '' f; do
    b=$(basename "$f")
    run detect detect "$f"
    run info info "$f"
    for to in tm mdvd sr mpl2 vtt ass; do
      run "$to" convert --to "$to" --fps 25 "$f"
      run "$to.norate" convert --to "$to" "$f"
    done
    run shift-forward shift --by 0:0:5,250 --fps 23,976 "$f"
    run shift-back shift --by -0:1:2,500 --fps 25 "$f"
    run retime retime --from 23,976 --to 25 "$f"
    run sync sync --at 1=0:0:10 --at 5=0:1:0,500 --fps 25 "$f"
    run recode recode --to utf-8 "$f"
    run check check --fps 25 "$f"
    run check-sort check --repair --sort --fps 25 "$f"
    run join join --length 61000 "$f" "$f"
    mkdir -p "$out/$b.split"
    (cd "$out/$b.split" && { "$cli" split --length 30000 --length 60000 "$f" -o "part%d" 2>&1; echo "exit $?"; } >list || true)
  done < <(find "$corpus" -type f ! -name '*.md' -print0 | sort -z)
}

run_all "$old" "$work/old"
run_all "$new" "$work/new"
if diff -r "$work/old" "$work/new" >"$work/diff"; then
  echo "corpus-compare: every result is the same"
else
  diff -rq "$work/old" "$work/new" | sed "s|$work/||g"
  exit 1
fi
