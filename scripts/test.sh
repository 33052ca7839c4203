#!/usr/bin/env bash
# Builds everything on every core with AddressSanitizer and
# UndefinedBehaviorSanitizer in a tree of its own (build-asan/), has clang
# check the syntax of every source the fuzz build compiles
# (scripts/clang-check.sh), and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang lld
jobs=$(nproc)
# CI, which builds from nothing on as few as 2 cores, compiles the tests with
# a precompiled gtest header (docs/build-and-test.md).
pch=OFF
[ -z "${CI:-}" ] || pch=ON
cmake -S . -B build-asan -G Ninja -DKVT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DKVT_BENCHMARKS=OFF -DKVT_TEST_PCH=$pch >/dev/null
cmake --build build-asan -j "$jobs"
scripts/clang-check.sh build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 300
