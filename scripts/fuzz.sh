#!/usr/bin/env bash
# Fuzzes every harness (or those named) for MINUTES minutes each, JOBS at a time,
# then minimizes what each found into fuzz/regressions/<harness>/.
#   scripts/fuzz.sh [MINUTES] [JOBS] [harness...]
# With RUNS=N in the environment a harness stops once it has run N inputs in
# all (its earlier runs count: build/fuzz-long/work/<harness>/executed keeps one
# line per run), so a run cut short by a finding can be resumed after the mend.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
jobs=${2:-2}
shift $(( $# < 2 ? $# : 2 ))
runs=${RUNS:-0}
# An optimized build of its own: -O2 runs the harnesses several times faster
# than the test build's -O0, with the same sanitizers and assertions (no NDEBUG).
fuzz="$root/build/fuzz-long"
"$root/scripts/install-deps.sh"
CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O2 -g" \
  -DQUILLON_FUZZ=ON >/dev/null
cmake --build "$fuzz" --target fuzz -j "$jobs"
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for d in "$root"/fuzz/regressions/*/; do harnesses+=("$(basename "$d")"); done
fi
# Longest input per harness where long inputs only slow the fuzzer down: a
# text's meaning lies in its lines, and longer seeds are cut to this length.
# Binary formats whose seeds are whole files keep them whole, since a cut
# file is only refused.
max_len() {
  case $1 in
    id_table|input_script|script|golfer|course_text|command_line) echo 4096 ;;
    # Their round trips grow with the square of the length (a key's full path on
    # each of its subkeys' lines, a lookup per key over every line), so 4 KB ran
    # some 20 times slower than 1 KB, which still holds every kind of line.
    ini|registry) echo 1024 ;;
    # Besides, the profile harness reads back every key it finds.
    profile) echo 512 ;;
    # The small course and the 64 KB one stay whole; the largest seed is left to the replays.
    course_file) echo 65536 ;;
    *) echo 0 ;;
  esac
}
executed() { awk '{ n += $1 } END { print n + 0 }' "$fuzz/work/$1/executed" 2>/dev/null || echo 0; }
run() {
  local h=$1 work="$fuzz/work/$1" dict=() limit=()
  mkdir -p "$work/corpus" "$work/crashes"
  if [ -f "$root/fuzz/dictionaries/$h.dict" ]; then dict=(-dict="$root/fuzz/dictionaries/$h.dict"); fi
  if [ "$runs" -gt 0 ]; then
    local left=$(( runs - $(executed "$h") ))
    if [ "$left" -le 0 ]; then echo "$h: $(executed "$h") executions in all (done)"; return; fi
    limit=(-runs="$left")
  fi
  "$fuzz/fuzz/fuzz_$h" -max_total_time=$((minutes * 60)) -max_len="$(max_len "$h")" -print_final_stats=1 \
    "${dict[@]}" "${limit[@]}" -artifact_prefix="$work/crashes/" "$work/corpus" "$fuzz/fuzz/corpus/$h" \
    "$root/fuzz/regressions/$h" >"$work/log" 2>&1 || true
  # A run stopped by a finding may print no final figures: its last status line counts.
  local n
  n=$(grep -h 'stat::number_of_executed_units' "$work/log" | tail -1 | awk '{ print $2 }')
  [ -n "$n" ] || n=$(grep -ohE '^#[0-9]+' "$work/log" | tail -1 | tr -d '#')
  echo "${n:-0}" >>"$work/executed"
  # Findings kept as regressions, each the smallest input that still fails.
  # Slow inputs are not findings; crashes, leaks, time-outs and running out of memory are.
  for crash in "$work"/crashes/{crash,leak,timeout,oom}-*; do
    [ -e "$crash" ] || continue
    "$fuzz/fuzz/fuzz_$h" -minimize_crash=1 -runs=10000 -exact_artifact_path="$root/fuzz/regressions/$h/$(basename "$crash")" "$crash" >/dev/null 2>&1 || true
    [ -e "$root/fuzz/regressions/$h/$(basename "$crash")" ] || cp "$crash" "$root/fuzz/regressions/$h/"
    rm "$crash"
    echo "$h: finding kept as fuzz/regressions/$h/$(basename "$crash")"
  done
  echo "$h: $(executed "$h") executions in all, $(grep -h 'stat::average_exec_per_sec' "$work/log" | tail -1 | awk '{ print $2 }') a second in this run"
}
# A smaller quarantine than ASan's 256 MB: freed memory still stays poisoned
# far longer than one input lives, so a use after free is caught as before,
# but the harnesses that make players or courses no longer spend most of
# their time faulting in fresh pages (the golfer harness runs 2.5 times faster).
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64}
export -f run executed max_len
export root fuzz minutes runs
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
