#!/usr/bin/env bash
# Builds everything on every core with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in a tree of its own (build-asan/), has g++
# check the syntax of every source the unit compiles
# (scripts/syntax-check.sh), and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang lld
jobs=$(nproc)
# clang compiles the sanitizer build in about half the time g++ takes, which
# matters to CI building from nothing on as few as 2 cores
# (docs/build-and-test.md).
# A tree an earlier run made with g++ is configured afresh.
if [ -f build-asan/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' build-asan/CMakeCache.txt; then
  rm -rf build-asan/CMakeCache.txt build-asan/CMakeFiles
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKVT_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug -DKVT_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
scripts/syntax-check.sh build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 300
