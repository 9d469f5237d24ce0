#!/usr/bin/env bash
# A flood that comes back, against the release program as a host in play: two copies of the program
# play the network road's direct-IP hole (Tests/Support/RoadScripts.h: the host "Hosty" and its
# client "Kid" with Nell Ashby), a member of the room stays in the lobby, and once the hole is under
# way two connections of another loopback address (127.0.0.2) flood the host with 200-character chat
# lines for SECONDS (default 40), coming back under a new name the moment they are cut off
# (bench/flood/NetFloodPeers.cpp). Told: the host's resident set at rest (the flood's start) and
# its peak during the flood and the 5 s after it, its processor time in the 5 s before and after the
# flood, the flood's connections, and whether the member, the client and the round came through.
# Usage: bench/net-flood.sh [build folder, default build/rel-bench]; it needs the program and the
# flood's peers built there: cmake --build build/rel-bench --target quillon quillon_net_flood.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/rel-bench}" && pwd)
program="$build/Bin/quillon"
peers="$build/bench/quillon_net_flood"
for needed in "$program" "$peers"; do
  [ -x "$needed" ] || { echo "no $needed: build the release first (docs/BENCHMARKS.md)" >&2; exit 2; }
done
seconds=${SECONDS_OF_FLOOD:-40}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# An install that is the build's, with a Quillon.ini whose port is free.
port=$("$peers" port)
mkdir -p "$work/install/Bin"
for entry in "$build"/*; do
  [ "$(basename "$entry")" = Bin ] || ln -s "$entry" "$work/install/$(basename "$entry")"
done
for entry in "$build"/Bin/*; do
  [ "$(basename "$entry")" = Quillon.ini ] || ln -s "$entry" "$work/install/Bin/$(basename "$entry")"
done
sed -e "s/^Port=.*/Port=$port/" "$build/Bin/Quillon.ini" >"$work/install/Bin/Quillon.ini"
"$peers" scripts "$work"

# One copy: its own folders, its script, headless at a player's pace, the round trace on stderr.
copy() {
  local name=$1
  mkdir -p "$work/$name"
  QUILLON_INSTALL_DIR="$work/install" QUILLON_USER_DIR="$work/$name/user" QUILLON_REGISTRY_DIR="$work/$name/registry" \
    QUILLON_RUNTIME_DIR="$work/$name/runtime" QUILLON_INPUT_SCRIPT="$work/$name.txt" QUILLON_VIDEO=headless \
    QUILLON_SCREEN=800x600 QUILLON_AUDIO=none QUILLON_DEBUG_OUTPUT=1 QUILLON_FRAME_PACE=30 \
    "$program" /NOINTRO >"$work/$name.out" 2>"$work/$name.err" &
}
copy host
host=$!
for _ in $(seq 600); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.2
done
copy client
client=$!
"$peers" peers "$port" "$seconds" "$work" >"$work/peers.out" 2>&1 &
member=$!

# The host's resident set (kB) and processor time (clock ticks) now.
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$host/status" 2>/dev/null || echo 0; }
cpu() { awk '{print $14 + $15}' "/proc/$host/stat" 2>/dev/null || echo 0; }
ticks=$(getconf CLK_TCK)

# The flood starts once both golfers have swung: the hole is under way.
until [ "$(grep -c ' plays a stroke' "$work/host.err" 2>/dev/null || true)" -ge 2 ]; do
  kill -0 "$host" 2>/dev/null || { echo "the host ended before the hole was under way" >&2; tail "$work/host.err" >&2; exit 1; }
  sleep 0.5
done
before=$(cpu)
sleep 5
rest=$(rss)
cpuBefore=$(($(cpu) - before))
touch "$work/go"
until [ -e "$work/flood-started" ]; do sleep 0.05; done
peak=$rest
while [ ! -e "$work/flood-ended" ]; do
  now=$(rss)
  [ "$now" -gt "$peak" ] && peak=$now
  sleep 0.2
done
after=$(cpu)
for _ in $(seq 25); do
  now=$(rss)
  [ "$now" -gt "$peak" ] && peak=$now
  sleep 0.2
done
cpuAfter=$(($(cpu) - after))

memberKept=0
wait "$member" || memberKept=$?
hostEnded=0
clientEnded=0
wait "$host" || hostEnded=$?
wait "$client" || clientEnded=$?
cat "$work/peers.out"
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
echo "host: resident set at rest $(mb "$rest") MB, peak $(mb "$peak") MB during the flood and the 5 s after" \
  "(+$(mb $((peak - rest))) MB)"
echo "host: processor time $(awk -v t="$cpuBefore" -v c="$ticks" 'BEGIN {printf "%.2f", t / c}') s in the 5 s before" \
  "the flood, $(awk -v t="$cpuAfter" -v c="$ticks" 'BEGIN {printf "%.2f", t / c}') s in the 5 s after it"
echo "host: cut off $(grep -c 'Network peer cut off' "$work/host.err" || true) connections," \
  "$(grep -c 'Network relay dropped' "$work/host.err" || true) relays dropped"
echo "round: host $(grep -c 'Game 0 finished hole' "$work/host.err" || true) hole(s) finished," \
  "client $(grep -c 'Game 0 finished hole' "$work/client.err" || true); exit codes host $hostEnded, client" \
  "$clientEnded (1: the player quit), member $memberKept (0: it kept its host)"
