#!/usr/bin/env bash
# The main road's peak resident set: the program of a release build plays the scripted road
# (Tests/Game/Interface/app/road.txt: the opening, the set-up screens, a one-hole round, the
# results, the quit) offscreen on program time, and its highest resident set (VmHWM) is told.
# Usage: bench/road-peak.sh [build folder, default build/rel-bench]; RUNS=n plays it n times, one
# after the other (the spread between runs is wide), and tells each run's peak and the highest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/rel-bench}" && pwd)
program="$build/Bin/quillon"
[ -x "$program" ] || { echo "no program at $program: build the release first (docs/BENCHMARKS.md)" >&2; exit 2; }
runs=${RUNS:-1}
highest=0
for run in $(seq "$runs"); do
  work=$(mktemp -d)
  export QUILLON_INSTALL_DIR="$build" QUILLON_USER_DIR="$work/user" QUILLON_REGISTRY_DIR="$work/registry" \
    QUILLON_RUNTIME_DIR="$work/runtime" QUILLON_AUDIO=none QUILLON_VIDEO=offscreen QUILLON_FRAME_MS=50 \
    QUILLON_SCREEN=800x600 QUILLON_INPUT_SCRIPT="$root/Tests/Game/Interface/app/road.txt"
  start=$(date +%s)
  "$program" 2>"$work/stderr" &
  pid=$!
  peak=0
  # VmHWM is the process's own high-water mark: the last reading before it ends is its peak.
  while [ -r "/proc/$pid/status" ]; do
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$hwm" ] && peak=$hwm
    sleep 0.2
  done
  status=0
  wait "$pid" || status=$?
  echo "main road, run $run: exit code $status, peak resident set $((peak / 1024)) MB, $(($(date +%s) - start)) s"
  if [ "$status" -ne 1 ]; then
    tail -20 "$work/stderr" >&2
    rm -rf "$work"
    exit 1
  fi
  rm -rf "$work"
  [ "$peak" -gt "$highest" ] && highest=$peak
done
[ "$runs" -gt 1 ] && echo "main road: highest peak of $runs runs $((highest / 1024)) MB"
exit 0
