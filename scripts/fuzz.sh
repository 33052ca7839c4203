#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs one of them.
#   scripts/fuzz.sh TARGET [SECONDS]     (default 60 seconds)
# Targets: listfile ini layout language skin bmp png registry keptfile hostscript, and
# one per page plug-in (ScreenSaverView, ...). The corpus grows in
# build-fuzz/fuzz/corpus/TARGET/ from the seeds fuzz/make-seeds.sh makes; an
# input that fails is written to fuzz/crashes/TARGET/, where the regular test
# suite replays it once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-60}

# Only fuzzing needs clang and its fuzzer run-time.
scripts/deps.sh clang libclang-rt-dev

# Several targets may run at once: one of them builds, the others wait.
mkdir -p build-fuzz
exec 9>build-fuzz/.build-lock
flock 9
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake -S . -B build-fuzz -G Ninja -DKVT_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVT_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target kvt_fuzz
seeds=build-fuzz/fuzz/seeds
bash fuzz/make-seeds.sh build-fuzz "$seeds" docs/demo.kvts
flock -u 9
seed_dir=$seeds/$target
[ -d "$seed_dir" ] || seed_dir=$seeds/page
corpus=build-fuzz/fuzz/corpus/$target
mkdir -p "$corpus" "fuzz/crashes/$target"

# The modules share the program's sanitizer run-time, which need not be loaded first.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:verify_asan_link_order=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export KVT_MODULE_DIR=$PWD/build-fuzz/modules
exec "build-fuzz/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="fuzz/crashes/$target/" "$corpus" "$seed_dir"
