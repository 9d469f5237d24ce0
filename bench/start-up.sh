#!/usr/bin/env bash
# Start-up: from exec to the main menu's first frame, release program, /NOINTRO, offscreen (fresh
# user, registry and runtime folders, no sound). Every frame is written to a folder; the first is
# the no-acceleration box, answered by the script's Enter, so the second is the main menu's. Told:
# the wall time, the main thread's CPU time and its time waiting for a CPU (run queue).
# Usage: bench/start-up.sh [build folder, default build/rel-bench]   RUNS=3
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/rel-bench}" && pwd)
program="$build/Bin/quillon"
[ -x "$program" ] || { echo "no program at $program: build the release first (docs/BENCHMARKS.md)" >&2; exit 2; }
ticks=$(getconf CLK_TCK)

for run in $(seq "${RUNS:-3}"); do
  work=$(mktemp -d)
  mkdir -p "$work/frames"
  printf 'key press Enter\n' >"$work/script.txt"
  export QUILLON_INSTALL_DIR="$build" QUILLON_USER_DIR="$work/user" QUILLON_REGISTRY_DIR="$work/registry" \
    QUILLON_RUNTIME_DIR="$work/runtime" QUILLON_AUDIO=none QUILLON_VIDEO=offscreen \
    QUILLON_INPUT_SCRIPT="$work/script.txt" QUILLON_FRAME_DIR="$work/frames"
  start=$(date +%s%N)
  "$program" /NOINTRO >"$work/out" 2>&1 &
  pid=$!
  # The second frame is complete once its file has its final name.
  while [ ! -e "$work/frames/frame-00002.png" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
  wall=$((($(date +%s%N) - start) / 1000000))
  cpu=$(awk '{print $14 + $15}' "/proc/$pid/task/$pid/stat" 2>/dev/null || echo 0)
  waited=$(awk '{print int($2 / 1000000)}' "/proc/$pid/task/$pid/schedstat" 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v r="$run" -v w="$wall" -v c="$cpu" -v t="$ticks" -v q="$waited" \
    'BEGIN {printf "run %d: first main-menu frame after %d ms; main thread CPU %d ms, waiting for a CPU %d ms\n", r, w, 1000 * c / t, q}'
  rm -rf "$work"
done
