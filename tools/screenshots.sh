#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of the window's three pages for the README: starts a virtual X
# display with a window manager, runs the built window with small sample files
# and writes docs/screenshots/{convert,joinsplit,correction,check,autosync,formatting,batch,batch-results}.png.
#
# Usage: tools/screenshots.sh [OUTPUT_FOLDER]
# The desktop is the same on every run: a fixed screen at 96 dpi, a fresh home
# folder with no settings of the user's, the window at a fixed size. Set
# QT_SCALE_FACTOR to picture it scaled.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

"$top/tools/ensure-packages.sh" "$top/tools/packages.txt" "$top/tools/packages-screenshots.txt"
"$top/tools/build.sh" build
program=$top/build/vorin-screenshots

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"

# Xvfb takes a display number nobody uses and says which (-displayfd): looked
# for and taken in one step, so a run never lands on another one's display.
env -i PATH="$PATH" Xvfb -displayfd 3 -screen 0 1600x1000x24 -dpi 96 -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
display=
for _ in $(seq 100); do
  display=$(tr -dc 0-9 <"$work/display")
  [ -n "$display" ] && [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

desktop=(env -i PATH="$PATH" DISPLAY=":$display" HOME="$work/home" XDG_CONFIG_HOME="$work/config"
         XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 LC_ALL=C.UTF-8)
"${desktop[@]}" openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager is up once it names its check window on the root.
for _ in $(seq 100); do
  "${desktop[@]}" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

"${desktop[@]}" QT_QPA_PLATFORM=xcb ${QT_SCALE_FACTOR:+QT_SCALE_FACTOR=$QT_SCALE_FACTOR} "$program" "$out"
