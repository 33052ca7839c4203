#!/usr/bin/env bash
# Builds Release (build-release/), runs every benchmark binary (build-release/
# bin/*_bench) with 5 repetitions, the repetitions of all its benchmarks run in
# a random interleaved order (a slow minute of a shared machine then falls on
# one repetition of several rows, not on every repetition of one), and prints
# one table: each benchmark's median
# as a multiple of the memcpy floor measured in the same binary's run, as a
# multiple of a plain frame copy (BM_FrameCopy of the same binary, else of
# the composition benchmark), in milliseconds, and its goal
# (scripts/bench-goals.txt). Arguments go to every benchmark binary (e.g.
# --benchmark_filter=Compose); with a filter, binaries none of whose
# benchmarks it names are left out. KVT_JOBS limits the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVT_BENCHMARKS=ON >/dev/null
cmake --build build-release -j "${KVT_JOBS:-$(nproc)}" >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A filter also runs the floor and the frame copy, the units of the table; a
# binary none of whose benchmarks the filter names is left out.
args=()
for arg in "$@"; do
  case "$arg" in
  --benchmark_filter=*) args+=("$arg|^BM_MemcpyFloor\$|^BM_FrameCopy\$") ;;
  *) args+=("$arg") ;;
  esac
done
for bench in build-release/bin/*_bench; do
  export KVT_MODULE_DIR="$PWD/build-release/testmodules"
  if [ -z "$("$bench" --benchmark_list_tests=true "$@" 2>/dev/null)" ]; then
    echo "$(basename "$bench"): no benchmark asked for" >&2
    continue
  fi
  echo "running $(basename "$bench")" >&2
  "$bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_format=json \
    "${args[@]}" >"$out/$(basename "$bench").json"
done
if ! compgen -G "$out/*.json" >/dev/null; then
  echo "no benchmark matches $*" >&2
  exit 1
fi
python3 - scripts/bench-goals.txt "$out"/*.json <<'PY'
import json, sys

goals = {}  # a name, or a family "BM_OpenPage/*": (goal, scene)
for line in open(sys.argv[1]):
    if line.strip() and not line.startswith("#"):
        name, goal, scene = line.split(None, 2)
        goals[name] = (goal, scene.strip())


def goal_of(name, binary):
    if name in goals:
        return goals[name]
    families = [g for g in goals if g.endswith("*") and name.startswith(g[:-1])]
    return goals[max(families, key=len)] if families else ("-", binary)


scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
rows = []  # (binary, benchmark, multiple of the floor, microseconds)
for path in sys.argv[2:]:
    medians = {}
    # In the order the benchmarks were registered: the repetitions ran interleaved.
    runs = sorted((b for b in json.load(open(path))["benchmarks"] if b.get("aggregate_name") == "median"),
                  key=lambda b: (b.get("family_index", 0), b.get("per_family_instance_index", 0)))
    for b in runs:
        medians[b["run_name"]] = b["real_time"] * scale[b["time_unit"]]
    floor = medians.pop("BM_MemcpyFloor", None)
    binary = path.rsplit("/", 1)[-1][: -len(".json")]
    if not floor:
        print(f"{binary}: no BM_MemcpyFloor, skipped", file=sys.stderr)
        continue
    print(f"{binary}: floor {floor:.1f} us", file=sys.stderr)
    rows += [(binary, name, t / floor, t) for name, t in medians.items()]

# Plain frame copies: the binary's own BM_FrameCopy, else the first one run.
frames = {b: m for b, n, m, _ in reversed(rows) if n == "BM_FrameCopy"}
first = frames.get("skinmanager_bench", next(iter(frames.values()), None))
print(f"{'benchmark':<28} {'x floor':>9} {'x frame':>9} {'ms':>9} {'goal':>6}  {'met':<4} scene")
for binary, name, multiple, micros in rows:
    goal, scene = goal_of(name, binary)
    frame = frames.get(binary, first)
    in_frames = f"{multiple / frame:9.2f}" if frame else f"{'-':>9}"
    met = "-"
    # A goal is a multiple of the floor, of frame copies ("20f") or a time ("150ms").
    if goal.endswith("ms"):
        met = "yes" if micros / 1e3 <= float(goal[:-2]) else "NO"
    elif goal != "-" and (frame or not goal.endswith("f")):
        figure = multiple / frame if goal.endswith("f") else multiple
        met = "yes" if figure <= float(goal.rstrip("f")) else "NO"
    print(f"{name:<28} {multiple:9.2f} {in_frames} {micros / 1e3:9.3f} {goal:>6}  {met:<4} {scene}")
PY
