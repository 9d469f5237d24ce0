#pragma once
// The player controller's fixture on the real kernel: a round with its controllers, their
// queues and the messages they post, and a controller kind whose handlers run one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Game/Interface/round/MessageTap.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/ByteOrder.h"
#include "Support/ShellQueries.h"
#include "Win32/Cursor.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/Hole.h"
#include "model/kernel/NetworkPacket.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/AIGolfer.h"
#include "model/players/Golfer.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "round/InRoundPackets.h"
#include "round/PlayerControlShell.h"
#include "round/PlayerControls.h"
#include "scene/course/Camera.h"

namespace PlayerControlTesting {

// A controller whose swing is the kernel's own shot for the golfer, handed
// off as every controller's swing is.
class KernelSwingController : public PlayerControlShell {
 public:
  KernelSwingController(int game, int player) : PlayerControlShell(game, player) {}

  ControlType GetControlType() override { return kControlComputer; }
  void Swing() override {
    Engine::RoundGame* round = Engine::StateOf(CGolfKernel::GetKernel())->FindRound(gameId);
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->PlayShot(playerIndex));
    PlayerControlShell::Swing();
  }

  // The drops are not built yet: a required drop is left to the kernel's shot.
  void ShowDropZone() override { SetUpShot(); }

  using PlayerControlShell::RunHandler;
  void SetPendingReplay(int replay) { pendingReplay = replay; }
  void SetRedropCount(int count) { redropCount = count; }
  void SetAddressed(bool on) { addressed = on ? 1 : 0; }
  std::size_t QueuedMotions() const { return motionQueue.size(); }
  std::size_t QueuedAims() const { return aimQueue.size(); }
};

// A controller kind whose handlers a test runs one by one.
template <class Kind>
class Exposed : public Kind {
 public:
  using Kind::Kind;
  using Kind::RunHandler;
};

class PlayerControlTest : public RoundShellTest {
 protected:
  PlayerControlTest() : PlayerControlTest(false) {}
  // Two computer golfers, or with `humanSecond` a computer and a human.
  explicit PlayerControlTest(bool humanSecond) {
    PlayerControlShell::ResetFirstView();
    LoadHeath();
    Select<AIGolfer>("Ada", 0);
    if (humanSecond)
      Select<HumanPlayer>("Bo", 0);
    else
      Select<AIGolfer>("Bo", 0);
    gameId = CGameCommand().Create(0);
    CGameCommand game(gameId);
    EXPECT_TRUE(game.StartGame(nullptr));
    EXPECT_TRUE(game.StartHole());
    rootTap = new MessageTap;
    root.AddChild(rootTap);
    sessionTap = new MessageTap;
    session->AddChild(sessionTap);
    State().scriptEvents.clear();
  }
  ~PlayerControlTest() override {
    owner.RemoveAllChildren();
    CSystemCommand().GetRenderSettings()->SetHSTLowest(false);
    PlayerControlShell::ResetFirstView();
  }

  // A started controller whose first (empty) tick has passed.
  KernelSwingController* Add(int player) {
    auto* controller = new KernelSwingController(gameId, player);
    owner.AddChild(controller);
    Tick(controller);
    return controller;
  }
  // One tick as the game shell gives it: the next code, then Process.
  static int Tick(PlayerControlShell* controller) {
    CGolfShell* parent = static_cast<CGolfShell*>(controller->GetParent());
    parent->ProcessChild(controller);
    return controller->GetState();
  }
  void Advance(std::uint64_t ms) { clock->Advance(ms); }

  PlayerCommand Player(int index) {
    PlayerCommand player;
    EXPECT_TRUE(player.Select(gameId, index));
    return player;
  }
  // The motion-script events of that name given so far.
  int Events(const std::string& name) {
    return static_cast<int>(std::count_if(State().scriptEvents.begin(), State().scriptEvents.end(),
                                          [&](const auto& event) { return event.name == name; }));
  }
  // The codes of a shell's queue, which empties it.
  static std::vector<int> Queued(CShell* shell) { return Support::DrainQueue(*shell); }

  int gameId = -1;
  CGolfShell owner;
  MessageTap* rootTap = nullptr;
  MessageTap* sessionTap = nullptr;
};

}  // namespace PlayerControlTesting
