#!/usr/bin/env bash
# Builds everything with ThreadSanitizer in build-tsan/ and runs every test
# program of the suite shuffled and repeated (--gtest_repeat=5
# --gtest_shuffle). Any data race, or any failing test, fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake -S . -B build-tsan -G Ninja -DKVT_TSAN=ON -DCMAKE_BUILD_TYPE=Debug -DKVT_BENCHMARKS=OFF >/dev/null
cmake --build build-tsan -j "$jobs"

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
# Tests load their modules from the test module folder, as CTest runs them.
export KVT_MODULE_DIR=$PWD/build-tsan/testmodules
logs=build-tsan/tsan-logs
rm -rf "$logs"
mkdir -p "$logs"
run() {
  local program=$1 log=$logs/$(basename "$1").log
  if "$program" --gtest_repeat=5 --gtest_shuffle --gtest_brief=1 >"$log" 2>&1; then
    echo "clean: $(basename "$program")"
  else
    echo "FAILED: $(basename "$program") (see $log)"
    return 1
  fi
}
export -f run
export logs
# The whole-unit crawl is left out: it runs a host over every page for about
# ten CPU-minutes under AddressSanitizer in the suite, and five shuffled runs
# of it under ThreadSanitizer take hours; the threads it meets (the picture
# searches, the timer thread, the devices') run here in their own tests.
ls build-tsan/bin/*_tests | grep -v '/host_crawl_tests$' | xargs -P "$jobs" -I{} bash -c 'run {}'
