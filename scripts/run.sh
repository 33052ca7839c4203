#!/usr/bin/env bash
# Sets up the project on a fresh Debian machine, builds it and runs the head
# unit: the host program with every plug-in, on simulated devices.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
echo "Built modules:"
ls build/modules
