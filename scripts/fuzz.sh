#!/usr/bin/env bash
# Fuzzes every harness (or those named) for MINUTES minutes each, JOBS at a time,
# then minimizes what each found into fuzz/regressions/<harness>/.
#   scripts/fuzz.sh [MINUTES] [JOBS] [harness...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
jobs=${2:-2}
shift $(( $# < 2 ? $# : 2 ))
fuzz="$root/build/fuzz"
"$root/scripts/install-deps.sh" fuzz
CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLON_FUZZ=ON
cmake --build "$fuzz" --target fuzz -j "$jobs"
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for d in "$root"/fuzz/regressions/*/; do harnesses+=("$(basename "$d")"); done
fi
run() {
  local h=$1 work="$fuzz/work/$1" dict=()
  mkdir -p "$work/corpus" "$work/crashes"
  if [ -f "$root/fuzz/dictionaries/$h.dict" ]; then dict=(-dict="$root/fuzz/dictionaries/$h.dict"); fi
  "$fuzz/fuzz/fuzz_$h" -max_total_time=$((minutes * 60)) -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$work/crashes/" "$work/corpus" "$fuzz/fuzz/corpus/$h" \
    "$root/fuzz/regressions/$h" >"$work/log" 2>&1 || true
  # Findings kept as regressions, each the smallest input that still fails.
  # Slow inputs are not findings; crashes, leaks, time-outs and running out of memory are.
  for crash in "$work"/crashes/{crash,leak,timeout,oom}-*; do
    [ -e "$crash" ] || continue
    "$fuzz/fuzz/fuzz_$h" -minimize_crash=1 -runs=10000 -exact_artifact_path="$root/fuzz/regressions/$h/$(basename "$crash")" "$crash" >/dev/null 2>&1 || true
    [ -e "$root/fuzz/regressions/$h/$(basename "$crash")" ] || cp "$crash" "$root/fuzz/regressions/$h/"
  done
  echo "$h: $(grep -h 'stat::number_of_executed_units' "$work/log" | tail -1)"
}
export -f run
export root fuzz minutes
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
