#!/usr/bin/env bash
# Sets up the project on a fresh Debian machine, builds what the head unit
# needs (the kvt_unit target: no test, fuzz program or benchmark) and runs
# it: the host program with every page plug-in, on simulated devices, on the
# unit root the build prepared (build/unit). With a display it opens the
# unit's 800 x 480 screen in a window (mouse presses are touches); without one
# it runs headless and writes a screenshot to kvthost.png (or the file given
# as the first argument). Further arguments go to kvthost (e.g. --page 240,
# --script FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target kvt_unit
screenshot="kvthost.png"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  screenshot="$1"
  shift
fi
args=(--root build/unit --modules build/modules "$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  args+=(--headless --screenshot "$screenshot")
fi
exec build/bin/kvthost "${args[@]}"
