#!/usr/bin/env bash
# A new player's first round: the release program, offscreen at 800x600 on the real clock (the
# frame rate is the machine's, paced as a player's is), with fresh user, registry and runtime
# folders and an empty shader cache. Its input script answers the no-acceleration box, chooses a
# Quick Game from the main menu (the profile's golfer, Guest, on the course the setup offers; a
# fresh user's /QUICKSTART has no golfer to play), and plays: a swing every few seconds, started by
# a click on the golfer and made by a mouse stroke (as Tests/Game/Interface/app/road.txt swings),
# and a click where the box that offers to concede a hole beyond saving has its Yes. The program tells on its debugger output what is read here:
#   - the level the memory rows chose ("Render defaults for new hardware": when the main menu first
#     shows on a machine whose memory and graphics card the registry does not know),
#   - each hole's speed test, with the target frame rate in force ("Speed test of hole": with the
#     still cameras a new machine starts with it measures nothing and keeps the level),
#   - each hole's frames a second, from the end of its speed test to the next hole's start.
# The run ends once hole 2's rate is told (about three minutes).
# Usage: bench/first-round.sh [build folder, default build/rel-bench]; RUNS=n plays it n times, one
# after the other.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/rel-bench}" && pwd)
program="$build/Bin/quillon"
[ -x "$program" ] || { echo "no program at $program: build the release first (docs/BENCHMARKS.md)" >&2; exit 2; }
runs=${RUNS:-1}

# The script's times are milliseconds of the real clock from the start: Play, Quick Game, Next,
# Guest (a double click), Next, Start Game, then the swings.
write_script() {
  printf 'key press Enter\nat 3000 mouse click left 186 152\nat 4000 mouse click left 361 288\n'
  printf 'at 7000 mouse click left 738 575\nat 10000 mouse dblclick left 100 129\n'
  printf 'at 12000 mouse click left 738 575\nat 16000 mouse click left 738 575\n'
  local swing
  for swing in $(seq 28000 8000 500000); do
    printf 'at %d mouse click left 338 375\nmouse down left 500 250\nmouse move 500 330\nmouse move 500 410\n' "$swing"
    printf 'mouse move 500 240\nmouse up left 500 240\nat %d mouse click left 474 408\n' $((swing + 6500))
  done
  echo "at 510000 quit"
}

for run in $(seq "$runs"); do
  work=$(mktemp -d)
  write_script >"$work/script.txt"
  export QUILLON_INSTALL_DIR="$build" QUILLON_USER_DIR="$work/user" QUILLON_REGISTRY_DIR="$work/registry" \
    QUILLON_RUNTIME_DIR="$work/runtime" QUILLON_AUDIO=none QUILLON_VIDEO=offscreen QUILLON_SCREEN=800x600 \
    QUILLON_INPUT_SCRIPT="$work/script.txt" QUILLON_DEBUG_OUTPUT=1 MESA_SHADER_CACHE_DIR="$work/shaders"
  start=$(date +%s)
  "$program" /NOINTRO >"$work/out" 2>"$work/told" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null && ! grep -q '^Hole 2:' "$work/told"; do sleep 1; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "first round, run $run: $(($(date +%s) - start)) s, load $(cut -d' ' -f1-3 /proc/loadavg)"
  awk '
    /^Render defaults for new hardware/ { sub(/^Render defaults for new hardware /, ""); print "  memory rows " $0 }
    /^Speed test of hole [12]:/ { print "  " $0; target = $9 }
    /finished hole [12]:/ { print "  " $0 }
    /^Hole [12]:/ {
      fps = $(NF - 3)
      print "  " $0 (target == "" ? "" : (fps >= target ? ": at or above" : ": below") " the target of " target)
    }' "$work/told"
  played=$(grep -c '^Hole [12]:' "$work/told" || true)
  if [ "$played" -lt 2 ]; then
    echo "  holes 1 and 2 were not played to their end" >&2
    grep -v 'cannot be read' "$work/told" | tail -20 >&2
    rm -rf "$work"
    exit 1
  fi
  rm -rf "$work"
done
