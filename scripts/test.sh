#!/usr/bin/env bash
# Checks the layers and the format, builds everything with the sanitizers (tests and benchmarks),
# runs every test while g++ compiles the program's sources too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# Every #include keeps the layers before anything is built.
"$root/scripts/check-layers.sh" "$root"
# Every C++ file is as .clang-format has it.
"$root/scripts/check-format.sh" "$root"
build="$root/build/test"
# Each test program runs as a few shards of its cases (one process each), its
# whole-program suites as entries of their own that start first, and each
# fuzz harness replays its seeds and saved findings once (no timed fuzzing here).
# Line tables are all the sanitizers' reports need, and they keep the build small.
# clang compiles this debug, sanitized build far faster than g++; a unity build (sources of a
# folder compiled a few to a unit) saves about 40 % of its compile time.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DQUILLON_TESTS=ON -DQUILLON_SANITIZE=ON -DQUILLON_WERROR=ON -DQUILLON_TEST_SHARDS=8 -DQUILLON_UNITY=ON
cmake --build "$build" -j "$(nproc)"
# The leak checker's own record of dynamic thread-local blocks (kept by intercepting
# __tls_get_addr) can hold a stale block of the GL driver's libraries at exit, and its tracer faults
# reading it ("Tracer caught signal 11"): it is not kept. Leaks are still looked for.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa's software rasteriser draws on the test's own thread: LeakSanitizer's tracer can fault at exit
# reading the dynamic thread-local storage of its worker threads.
export LP_NUM_THREADS=0
# Both compilers keep building the program: g++ checks every source of Source/ with -Werror
# (syntax and semantics only; the test sources, each alone, only with QUILLON_GCC_TESTS=1: see the
# script). It runs beside the tests at the lowest priority, so it takes only what they leave idle
# (the network roads wait on the real clock) until they end.
gcc_log="$build/check-gcc.log"
nice -n 19 "$root/scripts/check-gcc.sh" "$root" "$root/build/gcc-syntax" >"$gcc_log" 2>&1 &
gcc=$!
# One entry more than the cores: the two-copy network roads spend most of their time waiting on the
# real clock for the other copy, and a core they leave idle runs another entry meanwhile.
tests=0
ctest --test-dir "$build" --output-on-failure -j "$(($(nproc) + 1))" || tests=$?
checked=0
wait "$gcc" || checked=$?
cat "$gcc_log"
[ "$tests" -eq 0 ] && [ "$checked" -eq 0 ]
