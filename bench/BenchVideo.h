#pragma once
// The offscreen video device on the build's install, for the benchmarks that draw.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchInstall.h"
#include "Host/Video.h"

namespace Bench {

// A machine without the offscreen device skips the benchmark with the reason.
inline bool StartOffscreenVideo(benchmark::State& state) {
  UseBuildAsInstall();
  std::string problem;
  if (Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem)) return true;
  state.SkipWithError(problem.c_str());
  return false;
}

}  // namespace Bench
