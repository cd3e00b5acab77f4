# SPDX-License-Identifier: GPL-3.0-or-later
# What the benchmarks that time vorin-cli at several sizes share. Sourced as
#   . "$(dirname "$0")/common.sh" "$@"
# it sets here and top (the bench folder and the checkout), build (the first
# argument, a build folder under the checkout, build-bench unless named),
# sizes (the other arguments, 100000 and 1000000 blocks unless named), runs
# (RUNS, 7) and cpu (CPU, the core the timed commands are pinned to, 2);
# bench_build TARGET... configures that build once and builds the targets.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
build=${1:-build-bench}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000)
runs=${RUNS:-7}
cpu=${CPU:-2}

bench_build() {
  [ -f "$top/$build/build.ninja" ] ||
    cmake -S "$top" -B "$top/$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$top/$build" --target "$@" -- --quiet
}
