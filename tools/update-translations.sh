#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gathers the texts marked QT_TRANSLATE_NOOP in the window and in vorin-cli
# into translations/vorin_en.ts, keeping every translation it already has and
# dropping those whose text is gone. New texts come in unfinished: translate
# them with Qt Linguist (linguist translations/vorin_en.ts) or in the file,
# and take off type="unfinished". The build makes the rest from the file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/ensure-packages.sh" "$top/tools/packages.txt"
cd "$top"
/usr/lib/qt6/bin/lupdate -silent -locations none -no-obsolete -source-language pl_PL -target-language en \
  main.cpp ui cli core -ts translations/vorin_en.ts
unfinished=$(grep -c 'type="unfinished"' translations/vorin_en.ts || true)
echo "translations/vorin_en.ts: $unfinished texts to translate"
