#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from the source package (debian/), the way a
# Debian build machine does: dpkg-buildpackage in a clean copy of the tree.
# It builds twice, in two copies at different paths, and checks that both
# give the same bytes; then lintian checks the source and the packages.
# Usage: tools/package.sh   → build-deb/ holds the .dsc, the .debs and the .changes
# DEB_BUILD_OPTIONS=nocheck skips the tests in both builds.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/ensure-packages.sh" "$top/tools/packages.txt"
out=$top/build-deb
rm -rf "$out"
mkdir -p "$out"
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)

# The tree as git sees it (tracked files and new ones not ignored), edits
# included, and nothing built.
copy_tree() {
  mkdir -p "$1"
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -xf - -C "$1"
}

jobs=$(( ($(nproc) + 1) / 2 ))
for run in 1 2; do
  copy_tree "$out/run$run/vorin-$version"
  (cd "$out/run$run/vorin-$version" &&
    DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc >../build.log 2>&1) &
done
status=0
for job in $(jobs -p); do wait "$job" || status=1; done
if [ "$status" -ne 0 ]; then
  echo "dpkg-buildpackage failed; the end of its log:" >&2
  for run in 1 2; do tail -n 30 "$out/run$run/build.log" >&2; done
  exit 1
fi

# Reproducible: every package the same bytes from both builds.
for deb in "$out"/run1/*.deb; do
  name=$(basename "$deb")
  if ! cmp -s "$deb" "$out/run2/$name"; then
    echo "Not reproducible: $name differs between the two builds (diffoscope shows how)." >&2
    exit 1
  fi
done
cp "$out"/run1/*.deb "$out"/run1/*.dsc "$out"/run1/*.tar.* "$out"/run1/*.changes "$out"/run1/*.buildinfo "$out"/
rm -rf "$out/run2"

# Clean, pedantic tags included, but for the one every first upload has.
changes=$(ls "$out"/*.changes)
lintian --pedantic --info --display-experimental --fail-on error,warning,info,pedantic \
  --suppress-tags initial-upload-closes-no-bugs "$changes"

for deb in "$out"/*.deb; do
  echo "$deb: $(dpkg-deb --field "$deb" Installed-Size) KiB installed"
done
