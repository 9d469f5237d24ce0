#!/usr/bin/env bash
# Start-up: from exec to the main menu's first frame, release program, /NOINTRO, offscreen (fresh
# user, registry and runtime folders, no sound). Every frame is written to a folder; the first is
# the no-acceleration box, answered by the script's Enter, so the second is the main menu's. Told:
# the wall time, the main thread's CPU time and its time waiting for a CPU (run queue), and the CPU
# time of all the program's threads (the offscreen device is made on one of its own, the frame
# files are compressed on another, and llvmpipe's rasterisers run on theirs).
# Usage: bench/start-up.sh [build folder ...]   RUNS=3
# Given several build folders (a before and an after), each run starts each program in turn.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || set -- "$root/build/rel-bench"
builds=()
for folder in "$@"; do
  build=$(cd "$folder" && pwd)
  [ -x "$build/Bin/quillon" ] || { echo "no program at $build/Bin/quillon: build the release first (docs/BENCHMARKS.md)" >&2; exit 2; }
  builds+=("$build")
done
ticks=$(getconf CLK_TCK)

for run in $(seq "${RUNS:-3}"); do
  for build in "${builds[@]}"; do
    work=$(mktemp -d)
    mkdir -p "$work/frames"
    printf 'key press Enter\n' >"$work/script.txt"
    export QUILLON_INSTALL_DIR="$build" QUILLON_USER_DIR="$work/user" QUILLON_REGISTRY_DIR="$work/registry" \
      QUILLON_RUNTIME_DIR="$work/runtime" QUILLON_AUDIO=none QUILLON_VIDEO=offscreen \
      QUILLON_INPUT_SCRIPT="$work/script.txt" QUILLON_FRAME_DIR="$work/frames"
    start=$(date +%s%N)
    "$build/Bin/quillon" /NOINTRO >"$work/out" 2>&1 &
    pid=$!
    # The second frame is complete once its file has its final name.
    while [ ! -e "$work/frames/frame-00002.png" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
    wall=$((($(date +%s%N) - start) / 1000000))
    cpu=$(awk '{print $14 + $15}' "/proc/$pid/task/$pid/stat" 2>/dev/null || echo 0)
    all=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)
    waited=$(awk '{print int($2 / 1000000)}' "/proc/$pid/task/$pid/schedstat" 2>/dev/null || echo 0)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    label=""
    [ ${#builds[@]} -gt 1 ] && label=" ($build)"
    awk -v r="$run" -v w="$wall" -v c="$cpu" -v a="$all" -v t="$ticks" -v q="$waited" -v l="$label" \
      'BEGIN {printf "run %d%s: first main-menu frame after %d ms; main thread CPU %d ms, waiting for a CPU %d ms; all threads CPU %d ms\n", r, l, w, 1000 * c / t, q, 1000 * a / t}'
    rm -rf "$work"
  done
done
