#!/usr/bin/env bash
# Checks, syntax only, every source the unit and the fuzz build compile (the
# libraries, the plug-ins, the host and the fuzz targets; no test or
# benchmark) with the other compiler than the one a built tree (default
# build-asan) was made with, with its flags, on every core it may use. The
# sanitizer build is clang's (scripts/test.sh), the unit's g++'s
# (scripts/run.sh), and each refuses some of what the other lets through
# (clang a lambda capturing a structured binding): such code is caught where
# it is written.
#   scripts/syntax-check.sh [BUILD_TREE]
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build-asan}
ninja -C "$tree" -t compdb | python3 -c '
import json, os, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

top = os.getcwd()
tree = os.path.abspath(sys.argv[1])
sources = {}
for entry in json.load(sys.stdin):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    relative = os.path.relpath(path, top)
    parts = relative.split(os.sep)
    # A source the build writes is no part of the unit or the fuzz build.
    if (not path.endswith(".cpp") or parts[0] == ".." or path.startswith(tree + os.sep) or "tests" in parts
            or "bench" in parts):
        continue
    words = shlex.split(entry["command"])
    compiler = next(i for i, w in enumerate(words) if os.path.basename(w) in ("c++", "g++", "clang++"))
    other = "g++" if os.path.basename(words[compiler]) == "clang++" else "clang++"
    flags, skip = [], False
    for w in words[compiler + 1:]:
        if skip:
            skip = False
        elif w in ("-o", "-MT", "-MF"):
            skip = True
        elif w not in ("-c", "-MD", path, entry["file"]) and not w.startswith("-fsanitize"):
            flags.append(w)
    sources.setdefault(relative, (entry["directory"], flags))

# A source passed stays passed while its flags and every file it includes
# (the dependencies clang lists) are as they were.
stamps = os.path.join(tree, "syntax-check")
os.makedirs(stamps, exist_ok=True)

def up_to_date(deps, flags, line):
    try:
        with open(flags) as f:
            if f.read() != line:
                return False
        with open(deps) as f:
            files = f.read().replace("\\\n", " ").split(":", 1)[1].split()
        checked = os.path.getmtime(deps)
        return all(os.path.getmtime(name) <= checked for name in files)
    except (OSError, IndexError):
        return False

def check(item):
    relative, (directory, flags) = item
    stamp = os.path.join(stamps, relative.replace(os.sep, "%"))
    line = " ".join(flags)
    if up_to_date(stamp + ".d", stamp + ".flags", line):
        return relative, 0, "", False
    run = subprocess.run([other, "-fsyntax-only", "-w", "-MD", "-MF", stamp + ".d", *flags,
                          os.path.join(top, relative)], cwd=directory, capture_output=True, text=True)
    with open(stamp + ".flags", "w") as f:
        f.write(line if run.returncode == 0 else "")
    return relative, run.returncode, run.stderr, True

with ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
    results = list(pool.map(check, sorted(sources.items())))
failed = [r for r in results if r[1] != 0]
for relative, _, errors, _ in failed:
    sys.stderr.write(errors)
print(other + " syntax check: %d sources (%d checked again), %d refused%s" %
      (len(sources), sum(r[3] for r in results), len(failed), "".join("\n  " + r[0] for r in failed)))
sys.exit(1 if failed else 0)
' "$tree"
