#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's voice detector beside WebRTC's on the benchmark's films
# (bench/sync.sh makes them under bench/out/sync/): precision and recall of
# speech per 10 ms step against the spans the generator laid, and the time.
#
#     bench/sync_vad.sh [BUILD_DIR]        # default build-bench/
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-bench}
"$top/tools/ensure-packages.sh" "$top/bench/packages.txt"
[ -x "$build/bench/vorin-vad-compare" ] || cmake --build "$build" --target vorin-vad-compare >/dev/null
out=$top/bench/out/sync-vad
mkdir -p "$out"
for dir in "$top"/bench/out/sync/*/; do
  name=$(basename "$dir")
  film=$(ls "$dir"film.* 2>/dev/null | head -1) || continue
  [ -n "$film" ] || continue
  ffmpeg -y -loglevel error -i "$film" -vn -ac 1 -ar 8000 -f s16le "$out/$name.raw"
  python3 -c 'import json,sys
for s, e in json.load(open(sys.argv[1]))["speech"]: print(s, e)' "$dir/cases.json" >"$out/$name.txt"
  echo "== $name"
  "$build/bench/vorin-vad-compare" "$out/$name.raw" "$out/$name.txt"
  rm -f "$out/$name.raw"
done
