// Resident memory the offscreen device costs before the program draws anything: an empty GL
// context on the machine's driver and our device on it. This is the floor under every offscreen
// figure; the main road's own peak is measured by bench/road-peak.sh.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "D3D/EglContext.h"
#include "D3D/GlDevice.h"

namespace {

// The process's resident set in kB (VmRSS), 0 when it cannot be read.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace

// Measured in a fresh child, so that a driver the benchmarks before it loaded does not hide its share.
static void BM_EmptyGlContextResidentSet(benchmark::State& state) {
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      const long before = ResidentKb();
      std::string problem;
      auto context = Platform::D3D::EglContext::Create(problem);
      auto device = context ? Platform::D3D::GlDevice::Create(problem) : nullptr;
      const long grown = device ? ResidentKb() - before : -1;
      const bool written = write(fds[1], &grown, sizeof grown) == static_cast<ssize_t>(sizeof grown);
      _exit(written ? 0 : 1);
    }
    close(fds[1]);
    long grown = -1;
    const bool read = child > 0 && ::read(fds[0], &grown, sizeof grown) == static_cast<ssize_t>(sizeof grown);
    close(fds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (!read || grown < 0) {
      state.SkipWithError("the offscreen GL device cannot start here");
      return;
    }
    state.counters["context_MB"] = static_cast<double>(grown) / 1024.0;
  }
}
BENCHMARK(BM_EmptyGlContextResidentSet)->Iterations(1)->Unit(benchmark::kMillisecond);
