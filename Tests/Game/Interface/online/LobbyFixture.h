#pragma once
// The lobby on the real kernel's network layer: a lobby whose lists, boxes and session a
// test looks into, over a loopback peer in this process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Game/Interface/round/MessageTap.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/Backend.h"
#include "Host/ByteOrder.h"
#include "Image/Image.h"
#include "Support/ChildProcess.h"
#include "Support/ScopedEnv.h"
#include "Win32/DebugOutput.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/ExpandListBoxShell.h"
#include "controls/GraphicListBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/NetworkCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "model/settings/RegEntry.h"
#include "online/ChatListShell.h"
#include "online/LobbyShells.h"
#include "round/NetworkSessionShell.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ShellRegistry.h"

namespace LobbyTesting {

constexpr const char* kNetworkKey = "Software\\Halvane\\Brackenfall\\Network";
constexpr const char* kUsersKey = "Software\\Halvane\\Brackenfall\\Users";

using PacketPtr = std::unique_ptr<NetworkPacket>;

// An event record as the network layer hands it out: two int32 and a text.
inline PacketPtr Event(DWORD id, int clientId, const std::string& text, int sender, bool withText = true) {
  std::string data(8, '\0');
  Platform::StoreLE<std::uint32_t>(reinterpret_cast<unsigned char*>(data.data()) + 4,
                                   static_cast<std::uint32_t>(clientId));
  if (withText) {
    data += text;
    data.push_back('\0');
  }
  auto packet = std::make_unique<NetworkPacket>(id, 0, static_cast<DWORD>(data.size()), data.data());
  packet->SetSender(sender);
  return packet;
}

inline ShellMessage MessageOf(const PacketPtr& packet) {
  return ShellMessage{0, static_cast<int>(packet->GetType()), 0, reinterpret_cast<LPARAM>(packet.get())};
}

// A lobby of our own: four buttons and a tree of the network's games with
// their players, plus the extra games a test names.
class TestLobby : public CLobbyShell {
 public:
  TestLobby() : CLobbyShell(27375) {}
  ~TestLobby() override {
    for (CButtonShell* button : {mJoinButton, mCreateOrLeaveButton, mExitButton, mStartButton}) delete button;
  }
  int End() override {
    for (CButtonShell* button : {mJoinButton, mCreateOrLeaveButton, mExitButton, mStartButton})
      if (button && button->IsShown()) RemoveControl(button, false);
    return CLobbyShell::End();
  }
  void CreateButtons() override {
    mJoinButton = Button(LOBBY_JOIN, CRect(354, 274, 472, 299));
    mCreateOrLeaveButton = Button(LOBBY_CREATE_OR_LEAVE, CRect(354, 234, 472, 259));
    mExitButton = Button(LOBBY_EXIT, CRect(569, 562, 687, 587));
    mStartButton = Button(LOBBY_START, CRect(679, 562, 797, 587));
  }
  void ShowLobbyControls() override {
    CLobbyShell::ShowLobbyControls();
    for (CButtonShell* button : {mJoinButton, mCreateOrLeaveButton, mExitButton, mStartButton})
      if (button) AddControl(button);
    EnableButton(LOBBY_JOIN, false);
    EnableButton(LOBBY_START, false);
  }
  void RefreshGameList() override {
    ++refreshes;
    if (!mGameTree) return;
    mRowKeys.RemoveAll();
    mGameTree->Clear("");
    for (int i = 0; i < mNetwork.GetNumberOfGames(); ++i) {
      char game[NetworkCommand::kGameNameBuffer] = {};
      if (!mNetwork.GetGameName(game, i) || !AddGameLine(game)) continue;
      for (int j = 0; j < mNetwork.GetNumberOfPlayersInGame(game); ++j) {
        char player[NetworkCommand::kPlayerNameBuffer] = {};
        if (mNetwork.GetPlayerNameInGame(player, game, j)) AddPlayerLine(game, player);
      }
    }
    for (const auto& [game, player] : extra) {
      AddGameLine(game.c_str());
      if (!player.empty()) AddPlayerLine(game.c_str(), player.c_str());
    }
    for (ExpandListNode* node = mGameTree->GetRoot(); node; node = node->nextSibling)
      if (node->HasChildren()) node->state = ExpandListNode::kOpen;
    mGameTree->Rebuild();
    mGameTree->RefreshIcons();
  }
  void OnJoin() override {
    if (mGameTree && mGameTree->GetSelection(0) >= 0 && JoinGame()) PostCommand(LOBBY_IN_GAME);
  }
  bool JoinEnabled() const { return IsButtonEnabled(LOBBY_JOIN); }
  bool StartEnabled() const { return IsButtonEnabled(LOBBY_START); }
  // Selects a tree line as a click would and runs the selection's handler.
  void SelectLine(int line) {
    mGameTree->SetSelection(line, true);
    OnGameListSelect();
  }

  int refreshes = 0;
  std::vector<std::pair<std::string, std::string>> extra;

 private:
  CButtonShell* Button(int id, const CRect& at) {
    auto* caption =
        new TextInfo(static_cast<DWORD>(id), CRect(0, 0, at.Width(), at.Height()), 12, 37, 0xFFFFFF, CLR_NONE, true);
    auto* info = new ButtonInfo(GetBmpInstance(), id, CPoint(at.left, at.top), CRect(0, 0, at.Width(), at.Height()),
                                1430, 1429, 0, BUTTONSTATE_NORMAL);
    return new CHighlightBtnShell(this, info, nullptr, caption, true, 1.0f, 0);
  }
};

inline void ConfigureLoopback(Engine::KernelState& state) {
  NetworkKernel::Settings settings;
  settings.port = 0;
  settings.discoveryPort = 0;
  settings.listenAddress = "127.0.0.1";
  settings.discoveryAddress = "127.0.0.1";
  state.network.Configure(settings);
}

// A direct-IP client of the host at the port, in a child process, logged in
// under the alias; it runs the script once in, then stays until told 'x'.
// Its exit code is the script's (0 when it has none).
inline std::unique_ptr<Support::ChildProcess> Peer(const char* alias, std::uint16_t port,
                                                   std::function<int(NetworkCommand&)> script = {}) {
  return std::make_unique<Support::ChildProcess>([=](Support::ChildProcess& self) {
    NetworkCommand layer;
    const std::string address = "127.0.0.1:" + std::to_string(port);
    if (!layer.CreateConnection(NETSERVICE_DIRECT_IP) || !layer.Connect(address.c_str(), 0) ||
        !layer.Login(alias, "", 0))
      return 1;
    for (int i = 0; i < 10000 && !layer.IsAuthenticated(); ++i) {
      layer.HasMsg();
      usleep(1000);
    }
    if (!layer.IsAuthenticated() || !self.Send('r')) return 2;
    const int result = script ? script(layer) : 0;
    for (int i = 0; i < 30000; ++i) {
      MessageInput message{};
      if (layer.HasMsg() && layer.GetMsg(message)) NetworkCommand::ReleaseMsg(message);
      char order = 0;
      if (self.Receive(order, 1) && order == 'x') return result;
    }
    return 3;
  });
}

// Waits in the peer's script for the first of the two events: 10 for the first, 20 for the second.
inline int AwaitEither(NetworkCommand& layer, int first, int second) {
  for (int i = 0; i < 10000; ++i) {
    MessageInput message{};
    if (layer.HasMsg() && layer.GetMsg(message)) {
      const int id = message.id;
      NetworkCommand::ReleaseMsg(message);
      if (id == first) return 10;
      if (id == second) return 20;
    }
    usleep(1000);
  }
  return 4;
}

// Waits in real time for what another process does: each pass takes a step
// (a tick, the peer's turn) and then lets the other side run for a moment, until
// the condition holds. The bound only keeps a broken build from hanging; it lies
// far beyond what the slowest, busiest machine takes.
template <class Done, class Step>
inline bool AwaitInRealTime(Done done, Step step) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    step();
    usleep(1000);
  }
  return true;
}

class LobbyTest : public RoundShellTest {
 protected:
  // A direct-IP session to the address ("": this machine hosts), logged in,
  // with our lobby in place of the one the session made.
  void OpenLobby(const std::string& hostAddress, const char* login) {
    ConfigureLoopback(State());
    CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey)
        .SetValue("HostIPAddress", hostAddress.c_str(), static_cast<DWORD>(hostAddress.size() + 1), REG_SZ);
    CreateRegEntry(HKEY_CURRENT_USER, kUsersKey).SetValue("DEFAULTGAME", "Pair", 5, REG_SZ);
    Settings().GameType(PLAYGOLF_DIRECT_IP);
    Settings().Login(login);
    root.CreateSessionShell();
    session = nullptr;
    net = dynamic_cast<NetworkSessionShell*>(root.sessionShell);
    ASSERT_NE(net, nullptr);
    tap = new MessageTap;
    root.AddChild(tap);
    if (hostAddress.empty()) {
      for (int i = 0; i < 5000 && net->GetState() != NETSESSION_LOBBY; ++i) Tick();
    } else {
      AwaitInRealTime([&] { return net->GetState() == NETSESSION_LOBBY; }, [&] { Tick(); });
    }
    ASSERT_EQ(net->GetState(), NETSESSION_LOBBY);
    for (DirectIPLobbyShell* least : Support::ChildrenOf<DirectIPLobbyShell>(*net)) net->RemoveChild(least);
    lobby = new TestLobby;
    net->AddChild(lobby);
    Queue();
  }
  void HostWithGame() {
    OpenLobby("", "Hosty");
    net->OnShellMessage(ShellMessage{0, GM_COURSESETTINGSDONE, 0, 0});
    // The session stays where it is: its lobby is ours.
    net->ClearCommands();
  }
  void Tick() {
    if (alsoEachTick) alsoEachTick();
    root.ProcessChild(net);
  }
  // Ticks, in real time too, until the peer says it is in.
  bool TickUntilReady(Support::ChildProcess& peer) {
    char ready = 0;
    for (int i = 0; i < 10000; ++i) {
      Tick();
      if (peer.Receive(ready, 1)) return ready == 'r';
    }
    return false;
  }
  bool LobbyOpen() { return !Support::ChildrenOf<TestLobby>(*net).empty(); }
  // Ticks until the condition holds, at most n times.
  template <class Condition>
  bool TickUntil(Condition done, int n = 10) {
    for (int i = 0; i < n && !done(); ++i) Tick();
    return done();
  }
  const std::vector<Support::RaisedBox>& Boxes() { return booted.sink.Boxes(); }
  std::vector<int> LobbyQueue() { return Support::DrainQueue(*lobby); }

  NetworkSessionShell* net = nullptr;
  MessageTap* tap = nullptr;
  TestLobby* lobby = nullptr;
  // Runs before each tick: a peer in this process takes its turn.
  std::function<void()> alsoEachTick;
};

}  // namespace LobbyTesting
