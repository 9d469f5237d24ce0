#include <benchmark/benchmark.h>

#include "Win32/Windows.h"

// The main loop reads the tick count every pass.
static void BM_GetTickCount(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GetTickCount());
}
BENCHMARK(BM_GetTickCount);
