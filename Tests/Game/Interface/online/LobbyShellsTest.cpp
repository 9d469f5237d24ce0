// The LAN and direct-IP lobbies over this machine's network layer on
// loopback: their buttons, who hosts, the tree of games and players with its
// selection across refreshes, and how leaving ends the session. LAN games are
// announced by the test itself, answering the lobby's discovery datagrams as
// hosts on the local network would.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/NetRecords.h"
#include "Engine/NetworkKernel.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Language/Language.h"
#include "Net/Socket.h"
#include "Support/ShellQueries.h"
#include "controls/ButtonShell.h"
#include "controls/ExpandListBoxShell.h"
#include "controls/GraphicListBoxShell.h"
#include "model/kernel/NetworkPacket.h"
#include "model/settings/RegEntry.h"
#include "online/LobbyShells.h"
#include "round/NetworkSessionShell.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"

namespace {

constexpr const char* kNetworkKey = DirectIPLobbyShell::kNetworkKey;
constexpr const char* kUsersKey = "Software\\Halvane\\Brackenfall\\Users";

// A game as a LAN host announces it: its name, whether it has started, and
// the players in it.
struct Announced {
  std::string game;
  bool started;
  std::vector<std::string> players;
};

class LobbiesTest : public RoundShellTest {
 protected:
  ~LobbiesTest() override {
    // The session and its lobby go before the loopback sockets they use.
    if (net) root.RemoveChild(net);
  }

  void Configure(std::uint16_t discoveryPort) {
    NetworkKernel::Settings settings;
    settings.port = 0;
    settings.discoveryPort = discoveryPort;
    settings.listenAddress = "127.0.0.1";
    settings.discoveryAddress = "127.0.0.1";
    State().network.Configure(settings);
  }

  // A session of the kind, logged in under the alias, with its own lobby up.
  template <class Lobby>
  Lobby* OpenSession(PLAYGOLFTYPE gameType, const char* alias) {
    Settings().GameType(gameType);
    Settings().Login(alias);
    root.CreateSessionShell();
    session = nullptr;
    net = dynamic_cast<NetworkSessionShell*>(root.sessionShell);
    EXPECT_NE(net, nullptr);
    if (!net) return nullptr;
    Queue();
    for (int i = 0; i < 200 && Support::ChildrenOf<Lobby>(*net).empty(); ++i) Tick();
    return Support::OnlyChild<Lobby>(*net);
  }

  // A direct-IP host: no address stored.
  DirectIPLobbyShell* OpenDirectIPHost() {
    Configure(0);
    CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey).SetValue("HostIPAddress", "", 0, REG_SZ);
    CreateRegEntry(HKEY_CURRENT_USER, kUsersKey).SetValue("DEFAULTGAME", "Pair", 5, REG_SZ);
    return OpenSession<DirectIPLobbyShell>(PLAYGOLF_DIRECT_IP, "Hosty");
  }

  // A LAN player who hosts nothing: it hears the games the test announces.
  LANLobbyShell* OpenLanPlayer() {
    announcer = Platform::Socket::OpenUdp(Platform::NetEndpoint::Loopback(0), false);
    Platform::NetEndpoint at;
    EXPECT_TRUE(announcer.LocalEndpoint(at));
    Configure(at.Port());
    return OpenSession<LANLobbyShell>(PLAYGOLF_LAN, "Kid");
  }

  // Answers the lobby's discovery with one host per game (each on a port of
  // its own), then lets the lobby hear them and refresh its lists.
  void Announce(const std::vector<Announced>& games) {
    // Four rounds: a host no longer heard is dropped after three.
    for (int i = 0; i < 4; ++i) {
      clock->Advance(1000);
      Tick();
      unsigned char buffer[2048];
      Platform::NetEndpoint from;
      while (announcer.ReceiveFrom(buffer, sizeof buffer, from).status == Platform::IoStatus::Done) asker = from;
      for (const Announced& game : games) {
        Engine::NetRoom room;
        room.gameName = game.game;
        room.started = game.started;
        room.hostId = 1;
        // Each game's host is known by its port.
        room.tcpPort = static_cast<std::uint16_t>(30000 + std::hash<std::string>{}(game.game) % 20000);
        int id = 1;
        for (const std::string& player : game.players) room.members.push_back(Engine::NetMember{id++, true, player});
        const std::string record = Engine::EncodeRoom(room);
        NetworkPacket answer(NETFRAME_LAN_GAME, 0, static_cast<DWORD>(record.size()), record.data());
        answer.SetSender(1);
        announcer.SendTo(answer.GetTransmitData(), answer.GetTransmitSize(), asker);
      }
      for (int pass = 0; pass < 3; ++pass) Tick();
    }
  }

  void Tick() { root.ProcessChild(net); }

  // The tree's lines as shown (indentation dropped), the selected one starred.
  static std::vector<std::string> Lines(CLobbyShell* lobby) {
    std::vector<std::string> out;
    ListBoxInfo* info = lobby->GetGameTree()->GetListInfo();
    for (int line = 0; line < info->GetNumLines(); ++line) {
      CString text = info->GetLine(line);
      text.Replace("\t", "");
      out.push_back(std::string(text.GetString()) + (info->IsSelected(line) ? "*" : ""));
    }
    return out;
  }
  static bool Enabled(CLobbyShell* lobby, int command) {
    CButtonShell* button = lobby->GetButton(command);
    return button && !button->IsDisabled();
  }
  static bool Shown(CLobbyShell* lobby, int command) {
    CButtonShell* button = lobby->GetButton(command);
    return button && button->IsShown();
  }
  static void OpenGame(CLobbyShell* lobby, const char* game) {
    lobby->GetGameTree()->OpenOnly(game);
    lobby->GetGameTree()->Rebuild();
  }
  // Selects a line as a click would.
  static void Select(CLobbyShell* lobby, int line) {
    lobby->GetGameTree()->SetSelection(line, true);
    lobby->ExecuteCommand(LOBBY_GAME_TREE);
  }

  NetworkSessionShell* net = nullptr;
  Platform::Socket announcer;
  Platform::NetEndpoint asker;
};

TEST(DirectIPHostTest, NoUsableAddressMakesTheHost) {
  struct Case {
    const char* what;
    std::string bytes;
    DWORD type;
    bool stored;
    bool host;
  } cases[] = {
      {"absent", "", REG_SZ, false, true},
      {"empty", "", REG_SZ, true, true},
      {"blank", "  ", REG_SZ, true, true},
      {"a zero byte first",
       std::string("\0"
                   "1.2.3.4",
                   8),
       REG_BINARY, true, true},
      {"an address", "127.0.0.1", REG_SZ, true, false},
      {"an address of 49 characters", std::string(49, '1'), REG_SZ, true, false},
  };
  for (const Case& c : cases) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kNetworkKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
      RegDeleteValueA(key, "HostIPAddress");
      RegCloseKey(key);
    }
    if (c.stored)
      CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey)
          .SetValue("HostIPAddress", c.bytes.data(), static_cast<DWORD>(c.bytes.size()), c.type);
    EXPECT_EQ(DirectIPLobbyShell::IsHostMachine(), c.host) << c.what;
  }
}

TEST_F(LobbiesTest, TheDirectIpHostCreatesAndNeverJoins) {
  DirectIPLobbyShell* lobby = OpenDirectIPHost();
  ASSERT_NE(lobby, nullptr);
  EXPECT_TRUE(Shown(lobby, LOBBY_CREATE_OR_LEAVE));
  EXPECT_TRUE(Enabled(lobby, LOBBY_CREATE_OR_LEAVE));
  EXPECT_FALSE(Shown(lobby, LOBBY_JOIN));
  EXPECT_FALSE(Enabled(lobby, LOBBY_JOIN));
  EXPECT_TRUE(Shown(lobby, LOBBY_EXIT));
  EXPECT_FALSE(Enabled(lobby, LOBBY_START));
  // Exit stands beside Start, as wide as its face, not over it.
  EXPECT_EQ(*lobby->GetButton(LOBBY_EXIT)->GetRect(), CRect(561, 562, 679, 587));
  EXPECT_LE(lobby->GetButton(LOBBY_EXIT)->GetRect()->right, lobby->GetButton(LOBBY_START)->GetRect()->left);

  // Outside a game the create button leaves with "create a game".
  lobby->ExecuteCommand(LOBBY_CREATE_OR_LEAVE);
  EXPECT_EQ(lobby->GetExitCode(), CLobbyShell::kExitCreateGame);
}

TEST_F(LobbiesTest, ADirectIpClientJoinsAndNeverCreates) {
  CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey).SetValue("HostIPAddress", "127.0.0.1", 9, REG_SZ);
  auto* lobby = new DirectIPLobbyShell;
  root.AddChild(lobby);
  EXPECT_FALSE(Shown(lobby, LOBBY_CREATE_OR_LEAVE));
  EXPECT_FALSE(Enabled(lobby, LOBBY_CREATE_OR_LEAVE));
  EXPECT_TRUE(Shown(lobby, LOBBY_JOIN));
  EXPECT_FALSE(Enabled(lobby, LOBBY_JOIN));
  // Join with nothing selected does nothing.
  lobby->ExecuteCommand(LOBBY_JOIN);
  EXPECT_TRUE(booted.sink.Boxes().empty());
  EXPECT_EQ(Support::DrainQueue(*lobby), std::vector<int>{});
  root.RemoveChild(lobby);
}

// The host's road: its lobby closes to create a game, and once the course settings are done the
// session comes back with a new lobby that stands in the game with its start, as a guest's does
// once it is let in; nothing but the network layer tells it so. Leaving the game ends the session.
TEST_F(LobbiesTest, TheHostsLobbyAfterItsGameIsMadeStandsInItUntilItStartsOrLeaves) {
  DirectIPLobbyShell* lobby = OpenDirectIPHost();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(Lines(lobby), std::vector<std::string>{});
  EXPECT_EQ(lobby->GetGameTree()->AnimatedList::GetSelection(0), -1);

  // Create Game: the lobby gives way to the game's set-up, which the session asks the root for.
  lobby->ExecuteCommand(LOBBY_CREATE_OR_LEAVE);
  for (int i = 0; i < 5 && root.FindCommand(APPSHELL_CREATE_GAME, false) == -1; ++i) Tick();
  ASSERT_TRUE(Support::ChildrenOf<DirectIPLobbyShell>(*net).empty());
  ASSERT_NE(root.FindCommand(APPSHELL_CREATE_GAME, true), -1);
  // The course settings done, the session creates the game under the stored name.
  net->OnShellMessage(ShellMessage{0, GM_COURSESETTINGSDONE, 0, 0});
  lobby = nullptr;
  for (int i = 0; i < 10 && !lobby; ++i) {
    Tick();
    if (Support::ChildrenOf<DirectIPLobbyShell>(*net).size() == 1) lobby = Support::OnlyChild<DirectIPLobbyShell>(*net);
  }
  ASSERT_NE(lobby, nullptr);
  for (int i = 0; i < 10 && !Enabled(lobby, LOBBY_START); ++i) Tick();
  EXPECT_TRUE(Enabled(lobby, LOBBY_START));
  CString caption;
  lobby->GetButton(LOBBY_CREATE_OR_LEAVE)->GetLabel()->GetText(caption);
  EXPECT_EQ(caption, LoadText(32076)) << "the create button leaves the game";
  clock->Advance(1000);
  Tick();
  EXPECT_EQ(Lines(lobby), (std::vector<std::string>{"Pair", "Hosty"}));
  ASSERT_EQ(lobby->GetRowKeys().GetSize(), 2);
  EXPECT_STREQ(lobby->GetRowKeys()[1].GetString(), CLobbyShell::kPlayerMarker);

  // Leave the game: the lobby closes with "disconnect", its tree emptied.
  lobby->ExecuteCommand(LOBBY_CREATE_OR_LEAVE);
  EXPECT_EQ(Support::DrainQueue(*lobby), std::vector<int>{LOBBY_LEFT_GAME});
  lobby->ExecuteCommand(LOBBY_LEFT_GAME);
  EXPECT_EQ(lobby->GetExitCode(), CLobbyShell::kExitDisconnect);
  EXPECT_EQ(Lines(lobby), std::vector<std::string>{});
  EXPECT_EQ(lobby->GetNetwork().GetNumberOfGames(), 0);
}

TEST_F(LobbiesTest, TheLanTreeKeepsItsSelectionByNameAndDropsItWhenTheLineGoes) {
  LANLobbyShell* lobby = OpenLanPlayer();
  ASSERT_NE(lobby, nullptr);
  Announce({});
  EXPECT_EQ(Lines(lobby), std::vector<std::string>{});
  EXPECT_FALSE(Enabled(lobby, LOBBY_JOIN));

  const Announced alpha{"Alpha", false, {"a1", "a2", "a3"}};
  const Announced beta{"Beta", false, {"b1", "b2", "b3"}};
  Announce({alpha, beta});
  // Game nodes come closed.
  EXPECT_EQ(Lines(lobby), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(lobby->GetRowKeys().GetSize(), 8);
  OpenGame(lobby, "Beta");
  ASSERT_EQ(Lines(lobby), (std::vector<std::string>{"Alpha", "Beta", "b1", "b2", "b3"}));

  struct Case {
    int line;
    std::vector<std::string> after;
  } cases[] = {
      // A player line past the number of games stays where it is.
      {3, {"Alpha", "Beta", "b1", "b2*", "b3"}},
      {1, {"Alpha", "Beta*", "b1", "b2", "b3"}},
      {0, {"Alpha*", "Beta", "b1", "b2", "b3"}},
  };
  for (const Case& c : cases) {
    Select(lobby, c.line);
    Announce({alpha, beta});
    EXPECT_EQ(Lines(lobby), c.after) << "line " << c.line;
  }

  // A game heard first moves the lines down; the selection follows its game.
  Select(lobby, 1);
  EXPECT_TRUE(Enabled(lobby, LOBBY_JOIN));
  Announce({beta});
  EXPECT_EQ(Lines(lobby), (std::vector<std::string>{"Beta*", "b1", "b2", "b3"}));
  EXPECT_TRUE(Enabled(lobby, LOBBY_JOIN));
  // The selected game starts: it can no longer be joined.
  Announce({{"Beta", true, {"b1", "b2", "b3"}}});
  EXPECT_EQ(Lines(lobby)[0], "Beta*");
  EXPECT_FALSE(Enabled(lobby, LOBBY_JOIN));

  // The selected line goes: nothing stays selected.
  Select(lobby, 2);
  Announce({alpha});
  EXPECT_EQ(Lines(lobby), (std::vector<std::string>{"Alpha"}));
  EXPECT_EQ(lobby->GetGameTree()->AnimatedList::GetSelection(0), -1);
  EXPECT_FALSE(Enabled(lobby, LOBBY_JOIN));
}

// The lobby refreshes its lists once a second: a player list that already shows the room keeps its
// rows and their pictures. Made again each time, its row pictures were new textures every second
// and the screen was drawn again around them.
TEST_F(LobbiesTest, ThePlayerListIsBuiltAgainOnlyWhenThePlayersChange) {
  DirectIPLobbyShell* lobby = OpenDirectIPHost();
  ASSERT_NE(lobby, nullptr);
  CGraphicListBoxShell* list = lobby->GetPlayerList();
  ASSERT_NE(list, nullptr);
  const auto marked = [&] { return list->GetOnPicture(0)->GetSortOrder() == 99; };
  const auto mark = [&] { list->GetOnPicture(0)->SetSortOrder(99); };
  clock->Advance(1000);
  Tick();
  ASSERT_EQ(list->GetListInfo()->GetNumLines(), 1);
  ASSERT_NE(list->GetOnPicture(0), nullptr);
  const int outOfGame = list->GetItemState(0);

  struct Case {
    const char* what;
    std::function<void()> change;
    bool kept;
  } cases[] = {
      {"nothing changed", [] {}, true},
      // The host's game made: the host is in it now.
      {"the host's game made",
       [&] {
         net->OnShellMessage(ShellMessage{0, GM_COURSESETTINGSDONE, 0, 0});
         net->ClearCommands();
       },
       false},
      {"nothing changed since", [] {}, true},
  };
  for (const Case& c : cases) {
    mark();
    c.change();
    clock->Advance(1000);
    // A tick may answer a command first; the refresh comes at the next.
    for (int tick = 0; tick < 3; ++tick) Tick();
    ASSERT_EQ(list->GetListInfo()->GetNumLines(), 1) << c.what;
    EXPECT_EQ(marked(), c.kept) << c.what;
  }
  EXPECT_NE(list->GetItemState(0), outOfGame);
}

// The game tree likewise: a tree that shows the games as they are keeps its icons and lines, and
// is built again when a game or player comes or goes; a game that starts still cannot be joined.
TEST_F(LobbiesTest, TheGameTreeIsBuiltAgainOnlyWhenTheGamesChange) {
  LANLobbyShell* lobby = OpenLanPlayer();
  ASSERT_NE(lobby, nullptr);
  const Announced alpha{"Alpha", false, {"a1"}};
  const Announced beta{"Beta", false, {"b1", "b2"}};
  Announce({alpha, beta});
  CExpandListBoxShell* tree = lobby->GetGameTree();
  // The second game opened and selected, as a player would; the next refresh shows its icons.
  tree->OpenOnly("Beta");
  Select(lobby, 1);
  Announce({alpha, beta});
  ASSERT_EQ(Lines(lobby), (std::vector<std::string>{"Alpha", "Beta*", "b1", "b2"}));
  ASSERT_NE(tree->GetIconPicture(1), nullptr);
  ASSERT_TRUE(Enabled(lobby, LOBBY_JOIN));
  const auto marked = [&] { return tree->GetIconPicture(1) && tree->GetIconPicture(1)->GetSortOrder() == 99; };

  // Row keys: one per game and per player, shown or not.
  struct Case {
    const char* what;
    std::vector<Announced> games;
    bool kept;
    std::vector<std::string> lines;
    int rowKeys;
    bool joinable;
  } cases[] = {
      {"nothing changed", {alpha, beta}, true, {"Alpha", "Beta*", "b1", "b2"}, 5, true},
      {"a player joined",
       {alpha, {"Beta", false, {"b1", "b2", "b3"}}},
       false,
       {"Alpha", "Beta*", "b1", "b2", "b3"},
       6,
       true},
      {"nothing changed since",
       {alpha, {"Beta", false, {"b1", "b2", "b3"}}},
       true,
       {"Alpha", "Beta*", "b1", "b2", "b3"},
       6,
       true},
      // The tree looks the same, but the selected game can no longer be joined.
      {"the selected game started",
       {alpha, {"Beta", true, {"b1", "b2", "b3"}}},
       true,
       {"Alpha", "Beta*", "b1", "b2", "b3"},
       6,
       false},
      {"a game went", {{"Beta", true, {"b1", "b2", "b3"}}}, false, {"Beta*", "b1", "b2", "b3"}, 4, false},
  };
  for (const Case& c : cases) {
    ASSERT_NE(tree->GetIconPicture(1), nullptr) << c.what;
    tree->GetIconPicture(1)->SetSortOrder(99);
    Announce(c.games);
    EXPECT_EQ(Lines(lobby), c.lines) << c.what;
    EXPECT_EQ(marked(), c.kept) << c.what;
    EXPECT_EQ(lobby->GetRowKeys().GetSize(), c.rowKeys) << c.what;
    EXPECT_EQ(Enabled(lobby, LOBBY_JOIN), c.joinable) << c.what;
  }
}

TEST_F(LobbiesTest, ANameWithSeparatorsStaysOneLine) {
  LANLobbyShell* lobby = OpenLanPlayer();
  ASSERT_NE(lobby, nullptr);
  Announce({{"a/b\\c", false, {"x/y"}}});
  OpenGame(lobby, "a/b\\c");
  EXPECT_EQ(Lines(lobby), (std::vector<std::string>{"a/b\\c", "x/y"}));
}

}  // namespace
