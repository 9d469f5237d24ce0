#include <benchmark/benchmark.h>

#include <memory>

#include "BenchInstall.h"
#include "model/GolfKernel.h"
#include "model/MessageManager.h"
#include "model/NetworkPacket.h"
#include "model/SwingInfo.h"
#include "round/InRoundPackets.h"
#include "round/SessionShells.h"

namespace {

// A booted kernel and a direct-IP session that is not connected: the pump
// finds nothing to take.
struct IdleSession {
  IdleSession() {
    Bench::UseBuildAsInstall("quillon-bench-network");
    kernel.BootStrap(&sink);
  }
  CMessageManager sink;
  CGolfKernel kernel;
  DirectIPSessionShell session;
};

// Goal: a pump tick with nothing received takes at most 1 us.
void BM_PumpTickWithNothingReceived(benchmark::State& state) {
  IdleSession idle;
  for (auto _ : state) idle.session.SessionPump();
}
BENCHMARK(BM_PumpTickWithNothingReceived);

// The gate's cost for a peer's swing record when there is no round to take
// it: its checks of size and sender, without the tree.
void BM_GateOfAReceivedSwing(benchmark::State& state) {
  IdleSession idle;
  const unsigned char swing[SWINGINFO_MSG::kSize] = {};
  NetworkPacket packet(PACKET_SWING, 0, sizeof swing, swing);
  packet.SetSender(2);
  const MessageInput message{0, PACKET_SWING, 1, reinterpret_cast<LPARAM>(&packet)};
  for (auto _ : state) benchmark::DoNotOptimize(GateNetworkMessage(message, NetGateView{1, 1, nullptr}));
}
BENCHMARK(BM_GateOfAReceivedSwing);

}  // namespace
