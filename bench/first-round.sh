#!/usr/bin/env bash
# A new player's first round: the release program, offscreen on a screen of SCREEN (default 800x600)
# on the real clock (the frame rate is the machine's, paced as a player's is), with fresh user,
# registry and runtime folders and an empty shader cache. Its input script answers the
# no-acceleration box, chooses a Quick Game from the main menu (the profile's golfer, Guest, on the
# course the setup offers; a fresh user's /QUICKSTART has no golfer to play), and plays with the
# cameras, mode and level the first start chose: a swing every few seconds, started by the space
# bar and made by a mouse stroke (as Tests/Game/Interface/app/road.txt swings), and a click where
# the box that offers to concede a hole beyond saving has its Yes in each mode the screen may have.
# The program tells on its debugger output what is read here:
#   - the level the memory rows chose ("Render defaults for new hardware": when the main menu first
#     shows on a machine whose memory and graphics card the registry does not know),
#   - what the hardware speed test measured there and chose ("Hardware speed test": the cameras, the
#     mode and the level),
#   - each hole's speed test, with the target frame rate in force ("Speed test of hole": with still
#     cameras it measures nothing and keeps the level),
#   - each hole's frames a second, from the end of its speed test to the next hole's start.
# The run ends once hole 2's rate is told (three to nine minutes).
# Usage: bench/first-round.sh [build folder, default build/rel-bench]; SCREEN=WxH the offscreen
# screen; RUNS=n plays it n times, one after the other; CAMERAS=moving first chooses the moving
# cameras on the options screen, whose automatic detail has each hole's speed test find the level
# that holds the target (without it the first start's choice stands).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/rel-bench}" && pwd)
program="$build/Bin/quillon"
[ -x "$program" ] || { echo "no program at $program: build the release first (docs/BENCHMARKS.md)" >&2; exit 2; }
runs=${RUNS:-1}
cameras=${CAMERAS:-chosen}
[ "$cameras" = chosen ] || [ "$cameras" = moving ] || { echo "CAMERAS is moving or unset" >&2; exit 2; }
screen=${SCREEN:-800x600}
[[ "$screen" =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "SCREEN is WxH, e.g. 1920x1080" >&2; exit 2; }
width=${BASH_REMATCH[1]}
height=${BASH_REMATCH[2]}
# Where the concede box's Yes stands in each offered mode the screen holds: the box is centred.
yes_clicks=""
for mode in 800x600 1152x864 1280x1024 1600x1200; do
  w=${mode%x*}
  h=${mode#*x}
  [ "$w" -le "$width" ] && [ "$h" -le "$height" ] || continue
  yes_clicks+=" $((474 + (w - 800) / 2)),$((408 + (h - 600) / 2))"
done

# The script's times are milliseconds of the real clock from the start: with CAMERAS=moving first
# Options, Video, the camera mode's list, Dynamic Cameras, Graphics Detail, OK (as a player who
# wants the moving cameras chooses them); then Play, Quick Game, Next, Guest (a double click),
# Next, Start Game, then the swings.
write_script() {
  # The main menu's first showing measures the machine for up to 5 s (and loads a course for it),
  # and the please-wait box drops the clicks made meanwhile: the first click comes after it.
  local at=8000
  printf 'key press Enter\n'
  if [ "$cameras" = moving ]; then
    printf 'at %d mouse click left 186 377\nat %d mouse click left 95 150\n' $((at + 3000)) $((at + 5000))
    printf 'at %d mouse click left 517 329\nat %d mouse click left 480 333\n' $((at + 6000)) $((at + 7000))
    printf 'at %d mouse click left 95 208\nat %d mouse click left 618 575\n' $((at + 8000)) $((at + 9500))
    at=$((at + 9000))
  fi
  printf 'at %d mouse click left 186 152\nat %d mouse click left 361 288\n' $((at + 3000)) $((at + 4000))
  printf 'at %d mouse click left 738 575\nat %d mouse dblclick left 100 129\n' $((at + 7000)) $((at + 10000))
  printf 'at %d mouse click left 738 575\nat %d mouse click left 738 575\n' $((at + 12000)) $((at + 16000))
  # The space bar starts the swing whatever the camera shows of the golfer.
  local swing yes when quit=$((at + 510000))
  for swing in $(seq $((at + 28000)) 8000 $((quit - 10000))); do
    printf 'at %d key press Space\nmouse down left 500 250\nmouse move 500 330\nmouse move 500 410\n' "$swing"
    printf 'mouse move 500 240\nmouse up left 500 240\n'
    when="at $((swing + 6500)) "
    for yes in $yes_clicks; do
      printf '%smouse click left %s %s\n' "$when" "${yes%,*}" "${yes#*,}"
      when=""
    done
  done
  # A second hole that these swings do not play out (the moving cameras' ran 330 s and more) is
  # ended by the quit, and its rate is told of the frames until then.
  echo "at $quit quit"
}

for run in $(seq "$runs"); do
  work=$(mktemp -d)
  write_script >"$work/script.txt"
  export QUILLON_INSTALL_DIR="$build" QUILLON_USER_DIR="$work/user" QUILLON_REGISTRY_DIR="$work/registry" \
    QUILLON_RUNTIME_DIR="$work/runtime" QUILLON_AUDIO=none QUILLON_VIDEO=offscreen QUILLON_SCREEN="$screen" \
    QUILLON_INPUT_SCRIPT="$work/script.txt" QUILLON_DEBUG_OUTPUT=1 MESA_SHADER_CACHE_DIR="$work/shaders"
  start=$(date +%s)
  "$program" /NOINTRO >"$work/out" 2>"$work/told" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null && ! grep -q '^Hole 2:' "$work/told"; do sleep 1; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "first round ($cameras cameras, screen $screen), run $run: $(($(date +%s) - start)) s, load $(cut -d' ' -f1-3 /proc/loadavg)"
  awk '
    /^Render defaults for new hardware/ { sub(/^Render defaults for new hardware /, ""); print "  memory rows " $0 }
    /^Hardware speed test/ { print "  " $0 }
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
