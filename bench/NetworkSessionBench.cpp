#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "AppShell.h"
#include "BenchInstall.h"
#include "Engine/KernelState.h"
#include "Engine/NetRecords.h"
#include "GameShell.h"
#include "Host/Clock.h"
#include "Host/Video.h"
#include "SessionShell.h"
#include "Support/BootedProgram.h"
#include "Support/ClubProsRound.h"
#include "Utils/Utils.h"
#include "Win32/Windowing.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/MessageManager.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/RemotePlayer.h"
#include "model/players/SwingInfo.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "round/GameLevelShell.h"
#include "round/InRoundPackets.h"
#include "round/PlayerControlShell.h"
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

// A booted program whose direct-IP session hosts a round of Gorsebeck Heath,
// the second golfer of its watched pairing a peer's (client 2's), the hole
// under way.
class HostedRound {
 public:
  HostedRound() {
    Bench::UseBuildAsInstall("quillon-bench-network-round");
    std::string problem;
    Platform::Video::StartKind(Platform::Video::Kind::Headless, problem);
    const std::string saved =
        (std::filesystem::temp_directory_path() / "quillon-bench-network-round" / "pair.tsg").string();
    if (!Support::WriteClubProsRound(saved, 2, 2, 0)) return;
    UnregisterClassA("QL Wnd Class", nullptr);
    Support::ForgetUserData();
    Utils::ResetProcessState();
    program = std::make_unique<Support::BootedProgram>(saved.c_str());
    if (!program->started || !program->RunRootUntil(APPSHELL_RESUME_ROUND, 5)) return;
    NetworkKernel::Settings loopback;
    loopback.port = 0;
    loopback.discoveryPort = 0;
    loopback.listenAddress = "127.0.0.1";
    loopback.discoveryAddress = "127.0.0.1";
    Engine::StateOf(CGolfKernel::GetKernel())->network.Configure(loopback);
    CreateRegEntry(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\Network")
        .SetValue("HostIPAddress", "", 1, REG_SZ);
    CGameSettings& settings = *CSystemCommand().GetGameSettings();
    settings.GameType(PLAYGOLF_DIRECT_IP);
    PlayerRefArray& selected = *settings.GetSelectedPlayers();
    std::unique_ptr<CPlayer> peers = MakeRemotePlayer(selected[1]->GetPlayer()->Clone());
    peers->SetRemoteID(Engine::NetPlayerId(kPeer, 0));
    remote = peers.get();
    PlayerReference* local = selected.GetAt(1);
    selected.SetAt(1, new PlayerReference(peers.release()));
    local->DeletePlayer();
    delete local;
    CAppShell& root = program->Root();
    root.FindCommand(APPSHELL_RESUME_ROUND, true);
    root.CreateSessionShell();
    root.PostCommandFront(APPSHELL_RESUME_ROUND);
    for (int i = 0; i < kPassesToTheTee && Session() && !Control(); ++i) {
      clock->Advance(kFrameMs);
      root.Tick();
    }
  }
  ~HostedRound() {
    program.reset();
    Support::ForgetUserData();
    Utils::ResetProcessState();
  }

  // The root's network session, read afresh: the tree may end the one it had
  // and start another, so no pointer to it is kept.
  NetworkSessionShell* Session() {
    return program ? dynamic_cast<NetworkSessionShell*>(program->Root().sessionShell) : nullptr;
  }

  // The remote golfer's controller once the round is under way, else null.
  PlayerControlShell* Control() {
    NetworkSessionShell* session = Session();
    GameLevelShell* level = session ? session->level : nullptr;
    GameShell* game = level ? level->GetGameShell(0) : nullptr;
    if (!game || game->GetState() != GAMESHELL_PLAY_HOLE) return nullptr;
    return game->FindPlayerControl(CGameCommand(0).GetPlayerId(remote));
  }

  static constexpr int kPeer = 2;
  static constexpr int kFrameMs = 16;
  static constexpr int kPassesToTheTee = 20000;
  Platform::ScopedFakeClock clock;
  std::unique_ptr<Support::BootedProgram> program;
  CPlayer* remote = nullptr;
};

// Goal: one received swing packet of a peer through the gate into the tree,
// up to the remote golfer's controller that queues it, takes at most 20 us.
void BM_ReceivedSwingThroughTheGateIntoTheTree(benchmark::State& state) {
  HostedRound round;
  PlayerControlShell* control = round.Control();
  if (!control) {
    state.SkipWithError("the hosted round did not get under way");
    return;
  }
  const PacketPtr packet = BuildSwingPacket(SWINGINFO_MSG{}, 0, control->GetPlayerIndex());
  packet->SetSender(HostedRound::kPeer);
  const MessageInput message{0, PACKET_SWING, 1, reinterpret_cast<LPARAM>(packet.get())};
  NetworkSessionShell* session = round.Session();
  if (!session->DeliverNetworkMessage(message) || control->FindCommand(PLAYERCONTROL_WAIT_REMOTE_SWING, false) == -1) {
    state.SkipWithError("the swing did not reach the remote golfer's controller");
    return;
  }
  std::int64_t queued = 0;
  for (auto _ : state) {
    session->DeliverNetworkMessage(message);
    // The queued swings go now and then, so that the queue stays short.
    if (++queued % 1024 == 0) {
      state.PauseTiming();
      control->ResetStates();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ReceivedSwingThroughTheGateIntoTheTree)->Unit(benchmark::kMicrosecond);

}  // namespace
