#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the checks of .clang-tidy over the layers below the
# window (core, the page operations and the batch, sync, media, vorin-cli, translations)
# and fails on any finding. The window (ui/), the tests and the fuzz targets
# are left out: Qt's and GoogleTest's headers make each of those files many
# times slower to check, and CI has two cores. Uses the compile commands of
# build/, configured and built first when they are not there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
if ! command -v clang-tidy >/dev/null 2>&1; then
  echo "tidy: clang-tidy is not installed" >&2
  exit 1
fi
# The generated headers (Version.h, the English table) come with the build.
# The compiler's own warnings are the build's to judge (CI makes them errors
# there), not the checks'.
[ -f build/compile_commands.json ] || tools/build.sh build
status=0
git ls-files -z 'core/*.cpp' 'convert/*.cpp' 'correct/*.cpp' 'joinsplit/*.cpp' 'batch/*.cpp' 'sync/*.cpp' 'media/*.cpp' \
  'cli/*.cpp' 'translations/*.cpp' |
  xargs -0 -P "$(nproc)" -n 4 clang-tidy -p build --quiet --extra-arg=-Wno-error 2> >(grep -v ' warnings\? generated\.$' >&2) || status=$?
if [ "$status" -ne 0 ]; then
  echo "tidy: findings above (checks in .clang-tidy)" >&2
  exit 1
fi
echo "tidy: clean"
