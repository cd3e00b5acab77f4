#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures a build tree once and builds it incrementally afterwards.
# Usage: tools/build.sh DIR [extra cmake arguments, used at the first configure]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$top/$1; shift
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
cmake --build "$dir" -- -j"$(nproc)" --quiet
