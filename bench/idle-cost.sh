#!/usr/bin/env bash
# What the program costs while nobody touches it: the release program started with /NOINTRO (fresh
# user, registry and runtime folders, no sound) is left alone at the main menu, in the direct-IP
# lobby (hosting, nobody joins) and with a message box open, on each video backend. Its CPU
# (user + system, from /proc/<pid>/stat) and resident set are read at second FROM and second TO;
# the figure is the CPU used between them as a share of one core.
# Usage: bench/idle-cost.sh [build folder, default build/release]
#   SCENES="menu lobby box"  VIDEOS="headless offscreen window"  FROM=10 TO=70
# "window" runs under xvfb-run (a virtual display: no vertical blank).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
program="$build/Bin/quillon"
[ -x "$program" ] || { echo "no program at $program: build the release first (docs/BENCHMARKS.md)" >&2; exit 2; }
from=${FROM:-10}
to=${TO:-70}
ticks=$(getconf CLK_TCK)

# Every script first answers the box a display without 3-D acceleration brings at start-up. Each
# step waits its time after the one before was taken: a loaded machine that builds a screen late
# still gets the clicks on it, not on the screen before.
script_for() {
  case "$1" in
    # The main menu (a fresh user has the default profile, so no box stands over it).
    menu) printf 'key press Enter\n' ;;
    # The login screen's Next with no name: its box is left standing.
    box) printf '%s\n' 'key press Enter' 'at 5000 mouse click left 185 287' 'after 1000 mouse click left 420 287' \
      'after 3000 mouse click left 738 575' ;;
    # Multiplayer, Direct IP, host, a name, Next: the lobby waits for peers.
    lobby)
      printf '%s\n' 'key press Enter' 'at 5000 mouse click left 185 287' 'after 1000 mouse click left 420 287' \
        'after 3000 mouse click left 545 181' 'after 500 mouse click left 553 303' 'after 500 mouse click left 438 218' \
        'type Idle' 'after 1000 mouse click left 738 575'
      ;;
    *) echo "no scene $1" >&2; exit 2 ;;
  esac
}

# CPU ticks (user + system) and resident set (kB) of a process.
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_of() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

measure() {
  local scene=$1 video=$2 work pid launcher=()
  work=$(mktemp -d)
  script_for "$scene" >"$work/script.txt"
  export QUILLON_INSTALL_DIR="$build" QUILLON_USER_DIR="$work/user" QUILLON_REGISTRY_DIR="$work/registry" \
    QUILLON_RUNTIME_DIR="$work/runtime" QUILLON_AUDIO=none QUILLON_INPUT_SCRIPT="$work/script.txt" \
    QUILLON_VIDEO="$video"
  [ "$video" = window ] && launcher=(xvfb-run -a -s "-screen 0 1024x768x24")
  # The program tells its own process id (under xvfb-run it is a descendant of the runner).
  "${launcher[@]}" bash -c 'echo $$ >"$1"; exec "$2" /NOINTRO' idle "$work/pid" "$program" >"$work/out" 2>&1 &
  local runner=$!
  for _ in $(seq 100); do
    [ -s "$work/pid" ] && break
    sleep 0.1
  done
  pid=$(cat "$work/pid")
  sleep "$from"
  local cpu0 rss0 cpu1 rss1
  cpu0=$(cpu_of "$pid")
  rss0=$(rss_of "$pid")
  sleep $((to - from))
  cpu1=$(cpu_of "$pid")
  rss1=$(rss_of "$pid")
  # In a window the signal becomes a close request, which a screen may answer with a question.
  kill "$pid" 2>/dev/null || true
  sleep 1
  kill -KILL "$pid" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
  awk -v s="$scene" -v v="$video" -v c=$((cpu1 - cpu0)) -v t="$ticks" -v d=$((to - from)) -v r0="$rss0" -v r1="$rss1" \
    'BEGIN {printf "%-6s %-10s %6.1f %% of a core   resident %d -> %d MB\n", s, v, 100 * c / t / d, r0 / 1024, r1 / 1024}'
  rm -rf "$work"
}

for scene in ${SCENES:-menu lobby box}; do
  for video in ${VIDEOS:-headless offscreen window}; do measure "$scene" "$video"; done
done
