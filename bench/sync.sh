#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The automatic synchronisation benchmark: generates its films and their truth
# (bench/sync_films.py, kept under bench/out/sync/ and made again only when the
# generator changes), runs `vorin-cli autosync` on every case pinned to two
# cores (taskset -c 0,1) under /usr/bin/time -v, and scores the results against
# the truth (bench/sync_score.py), printing Markdown tables: a row per case,
# then each goal and whether it is met.
#
# Usage: bench/sync.sh [--films NAMES] [--cases REGEX] [BUILD_DIR]
#   BUILD_DIR   a configured tree with vorin-cli (default build-bench, built here)
#   --films     a comma-separated subset of the films (sync_films.py names them)
#   --cases     only the cases whose name matches the extended regular expression
# Results and the commands' summaries are left in bench/out/sync-results/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
films=
filter=
build=build-bench
while [ $# -gt 0 ]; do
  case $1 in
    --films) films=$2; shift 2 ;;
    --cases) filter=$2; shift 2 ;;
    *) build=$1; shift ;;
  esac
done

"$top/tools/ensure-packages.sh" "$here/packages.txt"
if [ "$build" = build-bench ]; then
  [ -f "$top/$build/build.ninja" ] ||
    cmake -S "$top" -B "$top/$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$top/$build" --target vorin-cli -- --quiet
fi
case $build in /*) cli=$build/vorin-cli ;; *) cli=$top/$build/vorin-cli ;; esac

out=$here/out/sync
results=$here/out/sync-results
mkdir -p "$out"
python3 "$here/sync_films.py" "$out" ${films:+--films "$films"} >&2
rm -rf "$results"
mkdir -p "$results"

cases=$results/cases.tsv
if [ -n "$filter" ]; then
  grep -E "^[^	]*($filter)" "$out/cases.tsv" >"$cases" || { echo "no case matches $filter" >&2; exit 2; }
else
  cp "$out/cases.tsv" "$cases"
fi

while IFS=$'\t' read -r name kind film ref input truth expect ratio fmt fps; do
  args=(autosync)
  if [ "$ref" = - ]; then args+=(--video "$film"); else args+=(--ref "$ref"); fi
  [ "$fmt" = mdvd ] && [ "$ref" != - ] && args+=(--fps "$fps")
  args+=("$input" -o "$results/$name.out")
  echo "$name" >&2
  rc=0
  taskset -c 0,1 /usr/bin/time -v -o "$results/$name.time" "$cli" "${args[@]}" \
    >"$results/$name.summary" 2>"$results/$name.err" </dev/null || rc=$?
  echo "$rc" >"$results/$name.rc"
done <"$cases"

python3 "$here/sync_score.py" "$cases" "$results"
