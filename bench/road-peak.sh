#!/usr/bin/env bash
# The main road's peak resident set: the program of a release build plays the scripted road
# (Tests/Game/Interface/app/road.txt: the opening, the set-up screens, a one-hole round, the
# results, the quit) offscreen on program time, and its highest resident set (VmHWM) is told, with
# the largest holders at the highest reading taken: anonymous and file-backed memory, the
# libraries and heap mappings that hold most, and the program's threads.
# Usage: bench/road-peak.sh [build folder, default build/rel-bench]; RUNS=n plays it n times, one
# after the other (the spread between runs is wide), and tells each run's peak and the highest.
# HEAPTRACK=1 attaches heaptrack (when installed, with gdb) once the program runs and tells the
# heap's peak holders; from the start its peak would be the start-up's memory probe, a block
# reserved and never touched.
# HOLDERS=0 leaves the holders out.
# Each run starts with an empty shader cache of its own (Mesa's llvmpipe keeps the machine code of
# the shaders it compiled in a cache on disk, by default the user's, and a later run only loads
# it): a player's first run. PLAYS=2 plays the road a second time on the run's filled cache and
# tells that peak too (a player's later runs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/rel-bench}" && pwd)
program="$build/Bin/quillon"
[ -x "$program" ] || { echo "no program at $program: build the release first (docs/BENCHMARKS.md)" >&2; exit 2; }
runs=${RUNS:-1}
holders=${HOLDERS:-1}
if [ "${HEAPTRACK:-0}" = 1 ]; then
  command -v heaptrack >/dev/null && command -v gdb >/dev/null ||
    { echo "HEAPTRACK=1 needs heaptrack and gdb installed" >&2; exit 2; }
fi

# The holders in a copy of /proc/<pid>/smaps: the totals, then each backing's resident MB, largest first.
summarise() {
  awk '/^Rss:/ {t += $2} /^Anonymous:/ {a += $2}
    END {printf "  %d MB anonymous, %d MB file-backed\n", a / 1024, (t - a) / 1024}' "$1"
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / {
      name = (NF >= 6) ? $6 : "anonymous mappings (thread heaps, large blocks)"
      if (name ~ /\/Bin\/quillon$/) name = "the program"
      else if (name !~ /^\[/) { n = split(name, part, "/"); name = part[n] }
      next
    }
    /^Rss:/ { rss[name] += $2 }
    END { for (n in rss) if (rss[n] >= 1024) printf "%d %s\n", rss[n], n }' "$1" |
    sort -rn | head -"${TOP:-10}" | awk '{kb = $1; $1 = ""; printf "  %7.1f MB %s\n", kb / 1024, $0}'
}

highest=0
plays=${PLAYS:-1}
for run in $(seq "$runs"); do
  shaders=$(mktemp -d)
  for play in $(seq "$plays"); do
    work=$(mktemp -d)
    export QUILLON_INSTALL_DIR="$build" QUILLON_USER_DIR="$work/user" QUILLON_REGISTRY_DIR="$work/registry" \
      QUILLON_RUNTIME_DIR="$work/runtime" QUILLON_AUDIO=none QUILLON_VIDEO=offscreen QUILLON_FRAME_MS=50 \
      QUILLON_SCREEN=800x600 QUILLON_INPUT_SCRIPT="$root/Tests/Game/Interface/app/road.txt" \
      MESA_SHADER_CACHE_DIR="$shaders"
    start=$(date +%s)
    # The program tells its own process id.
    bash -c 'echo $$ >"$1"; exec "$2"' road "$work/pid" "$program" >"$work/out" 2>"$work/stderr" &
    runner=$!
    for _ in $(seq 100); do
      [ -s "$work/pid" ] && break
      sleep 0.05
    done
    pid=$(cat "$work/pid")
    tracer=
    if [ "${HEAPTRACK:-0}" = 1 ]; then
      sleep 1
      heaptrack -o "$work/heap" -p "$pid" >"$work/heaptrack.log" 2>&1 &
      tracer=$!
    fi
    peak=0
    most=0
    # VmHWM is the process's own high-water mark: the last reading before it ends is its peak. The
    # mappings are copied at the highest resident set read (the peak itself may fall between reads).
    while [ -r "/proc/$pid/status" ]; do
      read -r hwm rss threads < <(awk '/^VmHWM:/ {h = $2} /^VmRSS:/ {r = $2} /^Threads:/ {t = $2} END {print h + 0, r + 0, t + 0}' \
        "/proc/$pid/status" 2>/dev/null || echo "0 0 0")
      [ "$hwm" -gt 0 ] && peak=$hwm
      if [ "$holders" = 1 ] && [ "$rss" -gt "$most" ] && cp "/proc/$pid/smaps" "$work/smaps.new" 2>/dev/null; then
        most=$rss
        mv "$work/smaps.new" "$work/smaps"
        echo "$threads" >"$work/threads"
        echo $(($(date +%s) - start)) >"$work/when"
      fi
      sleep 0.2
    done
    status=0
    wait "$runner" || status=$?
    [ -n "$tracer" ] && wait "$tracer"
    what="run $run"
    [ "$plays" -gt 1 ] && what="run $run, play $play ($([ "$play" = 1 ] && echo empty || echo filled) shader cache)"
    echo "main road, $what: exit code $status, peak resident set $((peak / 1024)) MB, $(($(date +%s) - start)) s"
    if [ "$status" -ne 1 ]; then
      tail -20 "$work/stderr" >&2
      rm -rf "$work" "$shaders"
      exit 1
    fi
    if [ -s "$work/smaps" ]; then
      echo "  highest reading $((most / 1024)) MB at second $(cat "$work/when"), $(cat "$work/threads") threads"
      summarise "$work/smaps"
    fi
    if [ "${HEAPTRACK:-0}" = 1 ]; then
      # Each holder with the call that made it and the first of our own functions under it.
      heaptrack_print --print-peaks 1 --print-allocators 0 --print-temporary 0 --print-leaks 0 --peak-limit "${TOP:-10}" \
        -s 1 "$work"/heap*.zst 2>/dev/null | grep -v '^ *in \|^ *at ' | sed -n '/PEAK MEMORY CONSUMERS/,$p' |
        awk '/peak memory consumed/ {n = 0; print "  " $0; next} /^ / && n < 3 && !/consumed over/ {n++; print "    " $1} /^total|^peak heap/ {print "  " $0}' || true
    fi
    rm -rf "$work"
    [ "$peak" -gt "$highest" ] && highest=$peak
  done
  rm -rf "$shaders"
done
[ "$runs" -gt 1 ] || [ "$plays" -gt 1 ] && echo "main road: highest peak of $runs runs, $plays plays each, $((highest / 1024)) MB"
exit 0
