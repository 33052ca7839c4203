#!/usr/bin/env bash
# Sets up the project on a fresh Debian machine (sudo when not root), builds
# on every core what the head unit needs (the kvt_unit target: no test, fuzz
# program or benchmark) and runs it: the host program with every page
# plug-in, on simulated devices, on the unit root the build prepared
# (build/unit). With a display it opens the unit's 800 x 480 screen in a
# window (mouse presses are touches); without one it runs headless and
# writes a screenshot to kvthost.png (or the file given as the first
# argument). Further arguments go to kvthost (e.g. --page 240, --script
# FILE); relative paths among them are taken from the checkout's root.
#
# A script is played on a fresh copy of the unit root, in build/session/,
# where its screenshots land (the final one too, unless named): every run
# finds the unit as the build made it, and the checkout stays clean.
#
# KVT_BUILD_DIR names a build tree that is built already (the tests' own):
# nothing is installed or built then.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
build=${KVT_BUILD_DIR:-$top/build}
if [ -z "${KVT_BUILD_DIR:-}" ]; then
  scripts/deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)" --target kvt_unit
fi

absolute() { case "$1" in /*) echo "$1" ;; *) echo "$top/$1" ;; esac; }

screenshot=""
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  screenshot=$(absolute "$1")
  shift
fi
args=()
script=""
while [ $# -gt 0 ]; do
  case "$1" in
    --script | --screenshot | --root | --modules | --page | --idle)
      # An option's value forgotten: kvthost says so, as when run alone
      # (nothing is appended after the option to be taken as its value).
      [ $# -gt 1 ] || exec "$build/bin/kvthost" "${args[@]}" "$1"
      case "$1" in
        --screenshot) screenshot=$(absolute "$2") ;;
        --page | --idle) args+=("$1" "$2") ;;
        *)
          [ "$1" != --script ] || script=$2
          args+=("$1" "$(absolute "$2")")
          ;;
      esac
      shift 2
      ;;
    *)
      args+=("$1")
      shift
      ;;
  esac
done

root=$build/unit
if [ -n "$script" ]; then
  session=$build/session
  rm -rf "$session"
  mkdir -p "$session"
  cp -a "$build/unit" "$session/unit"
  root=$session/unit
  cd "$session"
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  args+=(--headless --screenshot "${screenshot:-$PWD/kvthost.png}")
elif [ -n "$screenshot" ]; then
  args+=(--screenshot "$screenshot")
fi
exec "$build/bin/kvthost" --root "$root" --modules "$build/modules" "${args[@]}"
