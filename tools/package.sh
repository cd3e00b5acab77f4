#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in build-deb/ (a tree of its own, configured for
# /usr as Debian installs) and checks it with lintian.
# Usage: tools/package.sh   → build-deb/vorin_VERSION_ARCH.deb
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/ensure-packages.sh" "$top/tools/packages.txt"
dir=$top/build-deb
"$top/tools/build.sh" build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
cd "$dir"
rm -f vorin_*.deb
cpack -G DEB >/dev/null
package=$(ls vorin_*.deb)
# Errors fail the build; warnings are shown.
lintian --fail-on error "$package"
echo "$dir/$package"
