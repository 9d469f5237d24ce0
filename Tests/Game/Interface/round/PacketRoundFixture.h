#pragma once
// A loaded round of one game, Ann playing here and Rex on a peer, viewed on
// Ann: for tests of the packets and menu commands the level applies.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/Interface/round/RoundShellFixture.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/GameCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/RemotePlayer.h"
#include "presentation/CameraShell.h"
#include "round/InRoundPackets.h"
#include "round/PlayerControlShell.h"

// What a child of the level hears: the message ids, and the packets built here.
class PacketTap : public CGolfShell {
 public:
  struct Heard {
    DWORD type;
    DWORD subType;
    DWORD game;
    DWORD player;
    std::vector<unsigned char> payload;
  };
  bool OnShellMessage(const ShellMessage& message) override {
    ids.push_back(message.id);
    if (message.id == GM_SENDPACKET && message.param) {
      const auto* packet = reinterpret_cast<const NetworkPacket*>(message.param);
      const unsigned char* data = packet->GetData();
      sent.push_back({packet->GetType(), packet->GetSubType(), packet->GetGameID(), packet->GetPlayerID(),
                      std::vector<unsigned char>(data, data + packet->GetDataSize())});
    }
    return false;
  }
  std::vector<int> ids;
  std::vector<Heard> sent;
};

// A level that records the mouse events it is given.
class MouseLevel : public RecreationalLevelShell {
 public:
  using RecreationalLevelShell::RecreationalLevelShell;
  bool OnMouse(const ShellMouseEvent& event) override {
    mice.push_back(event.message);
    return GameLevelShell::OnMouse(event);
  }
  std::vector<UINT> mice;
};

class PacketRoundTest : public RoundShellTest {
 protected:
  // Ann plays here, Rex on a peer, in one game viewed on Ann; with a
  // computer, Cal plays here too.
  void LoadRound(bool withComputer = false) {
    LoadHeath();
    ann = Select("Ann", 0);
    rex = SelectRemote("Rex", 0);
    if (withComputer) cal = Select<AIGolfer>("Cal", 0);
    level = AddLevel<MouseLevel>();
    ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
    game = level->GetGames().front();
    gameId = game->GetGameId();
    CGameCommand kernel(gameId);
    annIndex = kernel.GetPlayerId(ann);
    rexIndex = kernel.GetPlayerId(rex);
    if (cal) calIndex = kernel.GetPlayerId(cal);
    hud = level->GetInterfaceControl();
    ASSERT_NE(hud, nullptr);
    hud->onExecute = [this](int code) { hudCommands.push_back(code); };
    ASSERT_EQ(hud->GetPlayerIndex(), annIndex);
    camera = level->GetCameras().front();
    tap = new PacketTap;
    level->AddChild(tap);
    Clear();
  }

  template <class Golfer = HumanPlayer>
  CPlayer* SelectRemote(const char* name, int pairing) {
    auto player = MakeRemotePlayer(std::make_unique<Golfer>(name));
    CPlayer* raw = player.get();
    raw->Pairing(pairing);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(player));
    return raw;
  }

  PlayerControlShell* Control(int index) { return game->FindPlayerControl(index); }

  // Every queue the packets post to, emptied.
  void Clear() {
    hud->ClearCommands();
    hudCommands.clear();
    camera->ClearCommands();
    game->ClearCommands();
    for (PlayerControlShell* control : game->GetControllers()) control->ClearCommands();
    tap->ids.clear();
    tap->sent.clear();
  }

  // A packet built here, as the session hands it on.
  bool Local(const PacketPtr& packet) {
    return level->OnShellMessage(ShellMessage{0, GM_SENDPACKET, 0, reinterpret_cast<LPARAM>(packet.get())});
  }
  // A peer's packet, as the session's pump gives it to the tree.
  bool Received(const PacketPtr& packet) {
    return level->OnShellMessage(
        ShellMessage{0, static_cast<int>(packet->GetType()), 0, reinterpret_cast<LPARAM>(packet.get())});
  }

  MouseLevel* level = nullptr;
  GameShell* game = nullptr;
  int gameId = -1;
  CPlayer* ann = nullptr;
  CPlayer* rex = nullptr;
  int annIndex = -1;
  int rexIndex = -1;
  CPlayer* cal = nullptr;
  int calIndex = -1;
  InterfaceControlShell* hud = nullptr;
  // The commands the HUD executed at once, in order.
  std::vector<int> hudCommands;
  CameraShell* camera = nullptr;
  PacketTap* tap = nullptr;
};
