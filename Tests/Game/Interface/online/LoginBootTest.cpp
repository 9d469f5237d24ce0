// Two booted programs on loopback, each sent to the login screen and driven by
// clicks and typing: one hosts a direct-IP game, the other joins it at
// "127.0.0.1" on the host's port. Each passes the lobby-wait screen and reaches
// its lobby, and the client's lobby lists the host under the name he typed.
// Then the host creates a game, the client joins it and the host starts it.
// In the lobby each types a chat line and reads the other's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Host/InputScript.h"
#include "Host/RegistryStore.h"
#include "Host/RunTimeFolders.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/ChildProcess.h"
#include "Support/CourseFixtures.h"
#include "Support/PeerFlood.h"
#include "Support/RecordingMessageSink.h"
#include "Support/ShellQueries.h"
#include "Utils/GuidText.h"
#include "controls/CheckBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/ExpandListBoxShell.h"
#include "controls/GraphicListBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/GameSettings.h"
#include "online/ChatListShell.h"
#include "online/CreateGameShell.h"
#include "online/LobbyShells.h"
#include "online/LoginShell.h"
#include "online/WaitToEnterLobbyShell.h"
#include "round/SessionShells.h"
#include "scene/frames/ListBoxInfo.h"
#include "setup/GameSetupShell.h"
#include "setup/WhosPlayingShell.h"

namespace {

// A side's word to the test: logged in with the lobby up.
constexpr char kInLobby = 'l';
// The test's word to the host that the client is done.
constexpr char kClientDone = 'x';

using Support::ClickOn;

class LoginBootTest : public Support::BootedRoundTest {
 protected:
  // Passes of the program's own main loop; a pass with nothing to do gives the
  // peer on loopback a moment (bounded: at most passes x 200 us of waiting).
  template <class Done>
  bool RunUntil(Done done, int passes = 20000) {
    return Support::TickMainLoopUntil(program->Root(), done, passes, 200);
  }
  // The same, bounded by real time instead: generous, for a loaded machine.
  template <class Done>
  bool RunWithin(Done done, int seconds) {
    // `done` may take a word from a pipe: asked once a pass, its answer kept.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool finished = false;
    RunUntil([&] { return (finished = finished || done()) || std::chrono::steady_clock::now() > deadline; },
             std::numeric_limits<int>::max());
    return finished;
  }

  CLoginShell* Login() {
    auto found = Support::ChildrenOf<CLoginShell>(program->Root());
    return found.size() == 1 && found.front()->GetUserNameField() ? found.front() : nullptr;
  }
  DirectIPLobbyShell* Lobby() {
    auto* session = dynamic_cast<DirectIPSessionShell*>(program->Root().sessionShell);
    if (!session) return nullptr;
    auto found = Support::ChildrenOf<DirectIPLobbyShell>(*session);
    return found.empty() ? nullptr : found.front();
  }

  // The test's next word, the program running meanwhile; 0 when none comes
  // within a minute of real time.
  char AwaitWord(Support::ChildProcess& self) {
    char word = 0;
    RunWithin([&] { return self.Receive(word, 0); }, 60);
    return word;
  }

  bool ListsPlayer(const std::string& name) {
    const ListBoxInfo* lines = Lobby() && Lobby()->GetPlayerList() ? Lobby()->GetPlayerList()->GetListInfo() : nullptr;
    for (int line = 0; lines && line < lines->GetNumLines(); ++line)
      if (std::string(lines->GetLine(line).GetString()) == name) return true;
    return false;
  }

  // In a forked side: a registry of its own, loopback only, the port given
  // (0: any free one), then the login screen filled in by the script and Next.
  // 0 once the lobby is up with the lobby-wait screen seen and gone.
  int LogInAs(const std::string& registry, std::uint16_t port, bool host, const std::string& name) {
    setenv(Platform::kRegistryDirVariable, registry.c_str(), 1);
    Platform::DropRegistryCache();
    NetworkKernel::Settings settings;
    settings.port = port;
    settings.discoveryPort = 0;
    settings.listenAddress = "127.0.0.1";
    settings.discoveryAddress = "127.0.0.1";
    Engine::StateOf(CGolfKernel::GetKernel())->network.Configure(settings);

    CAppShell& root = program->Root();
    root.ClearCommands();
    root.PostCommand(APPSHELL_LOGIN);
    if (!RunUntil([&] { return Login() != nullptr; }, 600)) return 30;
    CLoginShell* login = Login();
    std::string script = ClickOn(*login->GetBox(CLoginShell::kDirectIPMode)->GetRect());
    if (host) {
      script += ClickOn(*login->GetBox(CLoginShell::kHostCommand)->GetRect());
    } else {
      script += ClickOn(*login->GetHostAddressField()->GetRect()) + "type 127.0.0.1\n";
    }
    script += ClickOn(*login->GetUserNameField()->GetRect()) + "type " + name + "\n";
    for (CButtonShell* control : login->GetDialogControls())
      if (control->GetId() == DIALOG_NEXT) script += ClickOn(*control->GetRect());
    if (Platform::QueueInputScript(script)) return 31;

    bool waited = false;
    const bool inLobby = RunUntil([&] {
      waited = waited || !Support::ChildrenOf<WaitToEnterLobbyShell>(root).empty();
      return Lobby() != nullptr && Support::ChildrenOf<WaitToEnterLobbyShell>(root).empty();
    });
    if (!inLobby) return 32;
    if (!waited) return 33;
    const CGameSettings& game = *CSystemCommand().GetGameSettings();
    if (game.GameType() != PLAYGOLF_DIRECT_IP || name != game.Login()) return 34;
    return 0;
  }

  // Types a line into the lobby's chat entry and presses Enter; then runs until
  // the lobby's chat list shows every line awaited, in any order. 0 when it does.
  int ChatAndAwait(const std::string& line, const std::vector<std::string>& awaited) {
    if (Platform::QueueInputScript("type " + line + "\nkey press Enter\n")) return 1;
    // Enter goes out only once the typed keys were taken, so an empty entry
    // after it has gone out means the line was sent.
    const auto sent = [&] {
      CString typed;
      return Platform::PendingInputLines() == 0 && Lobby() && Lobby()->GetChatEntry() &&
             Lobby()->GetChatEntry()->GetTextInfo()->GetText(typed) && typed.IsEmpty();
    };
    if (!RunWithin(sent, 60)) return 2;
    const auto shown = [&] {
      const ChatTextInfo* lines = Lobby() && Lobby()->GetChatList() ? Lobby()->GetChatList()->GetChatInfo() : nullptr;
      if (!lines) return false;
      std::vector<std::string> listed;
      for (int i = 0; i < lines->GetNumLines(); ++i) listed.emplace_back(lines->GetLine(i).GetString());
      for (const std::string& want : awaited)
        if (std::find(listed.begin(), listed.end(), want) == listed.end()) return false;
      return true;
    };
    return RunWithin(shown, 60) ? 0 : 3;
  }

  // The words of a chat between the two sides: the client is in the host's lobby, and each has seen both lines.
  static constexpr char kReady = 'r', kSeen = 's';

  // In the host's side: logged in as "Hosty", its port to the test (two bytes, low first), then on the
  // test's word that the client is in, a line typed and both lines seen. 0 when it went so.
  int HostChatsWithItsClient(Support::ChildProcess& self) {
    const int loggedIn = LogInAs(folder + "/host-registry", 0, true, "Hosty");
    if (loggedIn != 0) return loggedIn;
    const std::uint16_t port = Engine::StateOf(CGolfKernel::GetKernel())->network.ListeningPort();
    if (!self.Send(static_cast<char>(port & 0xFF)) || !self.Send(static_cast<char>(port >> 8))) return 40;
    if (AwaitWord(self) != kReady) return 41;
    const int chatted = ChatAndAwait("Tee off at nine", {"Hosty:  Tee off at nine", "Kid:  Tee off at ten"});
    if (chatted != 0) return 42 + chatted;
    return self.Send(kSeen) ? 0 : 46;
  }
  // In the client's side: logged in as "Kid" at the host's port, kReady once the host is listed, then
  // a line typed and both lines seen. 0 when it went so.
  int ClientChatsWithItsHost(Support::ChildProcess& self, std::uint16_t port) {
    const int loggedIn = LogInAs(folder + "/client-registry", port, false, "Kid");
    if (loggedIn != 0) return 50 + loggedIn;
    // In the host's lobby once the host is listed.
    if (!RunWithin([&] { return ListsPlayer("Hosty"); }, 60)) return 60;
    if (!self.Send(kReady)) return 61;
    const int chatted = ChatAndAwait("Tee off at ten", {"Hosty:  Tee off at nine", "Kid:  Tee off at ten"});
    if (chatted != 0) return 62 + chatted;
    return self.Send(kSeen) ? 0 : 66;
  }
  // The test's side: the host's port, as the host's side sends it; 0 when it does not come.
  static std::uint16_t PortOf(Support::ChildProcess& host) {
    char low = 0, high = 0;
    if (!host.Receive(low, 60000) || !host.Receive(high)) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(low) | static_cast<unsigned char>(high) << 8);
  }
  // The test's side: the client in, the host told, and both sides' word that they have seen both lines.
  static void ExpectChat(Support::ChildProcess& host, Support::ChildProcess& client) {
    char word = 0;
    ASSERT_TRUE(client.Receive(word, 60000) && word == kReady) << "client ended with " << client.Wait();
    host.Send(kReady);
    ASSERT_TRUE(host.Receive(word, 60000) && word == kSeen) << "host ended with " << host.Wait();
    ASSERT_TRUE(client.Receive(word, 60000) && word == kSeen) << "client ended with " << client.Wait();
  }

  std::unique_ptr<Support::BootedProgram> program = std::make_unique<Support::BootedProgram>("/NOINTRO");
};

TEST_F(LoginBootTest, AHostAndItsClientLogInByDirectIpAndTheClientsLobbyListsTheHost) {
  ASSERT_TRUE(program->started);

  Support::ChildProcess host([&](Support::ChildProcess& self) {
    const int loggedIn = LogInAs(folder + "/host-registry", 0, true, "Hosty");
    if (loggedIn != 0) return loggedIn;
    NetworkCommand net;
    if (!net.IsGameHost()) return 40;
    const std::uint16_t port = Engine::StateOf(CGolfKernel::GetKernel())->network.ListeningPort();
    if (!self.Send(kInLobby) || !self.Send(static_cast<char>(port & 0xFF)) || !self.Send(static_cast<char>(port >> 8)))
      return 41;
    // The host's program runs on until the client is done with it.
    return AwaitWord(self) == kClientDone ? 0 : 42;
  });
  ASSERT_TRUE(host.Started());
  char word = 0, low = 0, high = 0;
  ASSERT_TRUE(host.Receive(word, 60000) && host.Receive(low) && host.Receive(high))
      << "host ended with " << host.Wait();
  ASSERT_EQ(word, kInLobby);
  const auto port = static_cast<std::uint16_t>(static_cast<unsigned char>(low) | static_cast<unsigned char>(high) << 8);
  ASSERT_NE(port, 0);

  Support::ChildProcess client([&](Support::ChildProcess&) {
    // Typed whole, though its last key is one of the round's shortcuts.
    const int loggedIn = LogInAs(folder + "/client-registry", port, false, "Realc");
    if (loggedIn != 0) return 50 + loggedIn;
    NetworkCommand net;
    if (net.IsGameHost()) return 60;
    // The lobby's player list shows the host by the name he typed.
    return RunUntil([&] { return ListsPlayer("Hosty"); }) ? 0 : 61;
  });
  ASSERT_TRUE(client.Started());
  EXPECT_EQ(client.Wait(), 0);
  host.Send(kClientDone);
  EXPECT_EQ(host.Wait(), 0);
}

// The host creates a game through the create-game screen; the client sees it
// in its lobby and joins, the host saying Yes; the host starts it, and both
// lobbies close for the golfer set-up.
TEST_F(LoginBootTest, AHostCreatesAGameItsClientJoinsAndBothGoOnToTheGolferSetup) {
  ASSERT_TRUE(program->started);
  constexpr char kGameMade = 'g', kJoined = 'j', kStart = 's', kSetUp = 'u';
  const auto golferSetup = [&] {
    return !Support::ChildrenOf<CWhosPlayingShell>(program->Root()).empty() && Lobby() == nullptr;
  };

  Support::ChildProcess host([&](Support::ChildProcess& self) {
    const int loggedIn = LogInAs(folder + "/host-registry", 0, true, "Hosty");
    if (loggedIn != 0) return loggedIn;
    Support::RecordingMessageSink boxes;
    CGolfKernel::GetKernel()->BootStrap(&boxes);
    boxes.QueueAnswer(IDYES);
    const std::uint16_t port = Engine::StateOf(CGolfKernel::GetKernel())->network.ListeningPort();
    if (!self.Send(static_cast<char>(port & 0xFF)) || !self.Send(static_cast<char>(port >> 8))) return 40;

    CAppShell& root = program->Root();
    if (Platform::QueueInputScript(ClickOn(*Lobby()->GetButton(LOBBY_CREATE_OR_LEAVE)->GetRect()))) return 41;
    const auto screen = [&] {
      auto found = Support::ChildrenOf<CCreateGameShell>(root);
      return found.empty() ? nullptr : found.front();
    };
    if (!RunUntil([&] { return screen() != nullptr && Lobby() == nullptr; }, 600)) return 42;
    std::string script = ClickOn(*screen()->GetNameEdit()->GetRect()) + "type Friday Four\n";
    for (CButtonShell* control : screen()->GetDialogControls())
      if (control->GetId() == DIALOG_NEXT) script += ClickOn(*control->GetRect());
    if (Platform::QueueInputScript(script)) return 43;
    if (!RunUntil([&] { return !Support::ChildrenOf<GameSetupShell>(root).empty(); }, 2000)) return 44;
    // What the course settings will choose, and their word that they are done.
    GUID heath;
    if (!Utils::ParseGuid(Support::kGorsebeck, heath)) return 52;
    CGameSettings& settings = *CSystemCommand().GetGameSettings();
    settings.CourseGuid(heath);
    settings.FirstHoleNumber(1);
    settings.LastHoleNumber(4);
    root.OnShellMessage(ShellMessage{0, GM_COURSESETTINGSDONE, 0, 0});
    for (GameSetupShell* setup : Support::ChildrenOf<GameSetupShell>(root)) setup->PostCommand(SHELL_CLOSE);
    NetworkCommand net;
    if (!RunUntil([&] { return Lobby() != nullptr && net.GetNumberOfGames() == 1; }, 2000)) return 45;
    char game[NetworkCommand::kGameNameBuffer] = {};
    if (!net.GetGameName(game, 0) || std::string(game) != "Friday Four") return 46;
    if (!self.Send(kGameMade)) return 47;

    if (AwaitWord(self) != kStart) return 48;
    // The one box: whether Kid may join, answered Yes.
    if (boxes.Boxes().size() != 1 || boxes.Boxes().front().captionId != 32100 ||
        net.GetNumberOfPlayersInGame("Friday Four") != 2)
      return 49;
    Lobby()->PostCommand(LOBBY_START);
    if (!RunUntil(golferSetup, 2000)) return 50;
    if (!self.Send(kSetUp)) return 51;
    AwaitWord(self);
    return 0;
  });
  ASSERT_TRUE(host.Started());
  char low = 0, high = 0, word = 0;
  ASSERT_TRUE(host.Receive(low, 60000) && host.Receive(high)) << "host ended with " << host.Wait();
  const auto port = static_cast<std::uint16_t>(static_cast<unsigned char>(low) | static_cast<unsigned char>(high) << 8);
  ASSERT_TRUE(host.Receive(word, 60000)) << "host ended with " << host.Wait();
  ASSERT_EQ(word, kGameMade);

  Support::ChildProcess client([&](Support::ChildProcess& self) {
    const int loggedIn = LogInAs(folder + "/client-registry", port, false, "Kid");
    if (loggedIn != 0) return 50 + loggedIn;
    Support::RecordingMessageSink boxes;
    CGolfKernel::GetKernel()->BootStrap(&boxes);
    const auto gameShown = [&] {
      DirectIPLobbyShell* lobby = Lobby();
      if (!lobby || !lobby->GetGameTree()) return false;
      const ExpandListNode* node = lobby->GetGameTree()->GetLineNode(0);
      return node && std::string(node->name.GetString()) == "Friday Four";
    };
    if (!RunUntil(gameShown)) return 60;
    DirectIPLobbyShell* lobby = Lobby();
    lobby->GetGameTree()->SetSelection(0, true);
    lobby->PostCommand(LOBBY_GAME_TREE);
    if (!RunUntil([&] { return !Lobby()->GetButton(LOBBY_JOIN)->IsDisabled(); }, 100)) return 61;
    if (Platform::QueueInputScript(ClickOn(*Lobby()->GetButton(LOBBY_JOIN)->GetRect()))) return 62;
    NetworkCommand net;
    const auto inGame = [&] {
      std::string game;
      net.GetCurrentGameName(game);
      return game == "Friday Four" && net.GetNumberOfPlayersInGame("Friday Four") == 2;
    };
    if (!RunUntil(inGame)) return 63;
    if (!self.Send(kJoined)) return 64;
    if (!RunUntil(golferSetup)) return 65;
    return boxes.Boxes().empty() ? 0 : 66;
  });
  ASSERT_TRUE(client.Started());
  ASSERT_TRUE(client.Receive(word, 60000)) << "client ended with " << client.Wait();
  ASSERT_EQ(word, kJoined);
  host.Send(kStart);
  EXPECT_EQ(client.Wait(), 0);
  ASSERT_TRUE(host.Receive(word, 60000)) << "host ended with " << host.Wait();
  EXPECT_EQ(word, kSetUp);
  host.Send(kClientDone);
  EXPECT_EQ(host.Wait(), 0);
}

// Both sides in the direct-IP lobby; each types a line into its chat entry
// and presses Enter, and each chat list shows both lines under their writers.
TEST_F(LoginBootTest, TwoLobbiesEachShowTheChatLineTheOtherTyped) {
  ASSERT_TRUE(program->started);
  Support::ChildProcess host([&](Support::ChildProcess& self) {
    const int chatted = HostChatsWithItsClient(self);
    if (chatted != 0) return chatted;
    return AwaitWord(self) == kClientDone ? 0 : 47;
  });
  ASSERT_TRUE(host.Started());
  const std::uint16_t port = PortOf(host);
  ASSERT_NE(port, 0) << "host ended with " << host.Wait();

  Support::ChildProcess client([&](Support::ChildProcess& self) {
    const int chatted = ClientChatsWithItsHost(self, port);
    if (chatted != 0) return chatted;
    // Runs on until the host has seen its line too.
    return AwaitWord(self) == kClientDone ? 0 : 67;
  });
  ASSERT_TRUE(client.Started());
  ASSERT_NO_FATAL_FAILURE(ExpectChat(host, client));
  host.Send(kClientDone);
  client.Send(kClientDone);
  EXPECT_EQ(client.Wait(), 0);
  EXPECT_EQ(host.Wait(), 0);
}

// A greeted peer floods the host's lobby with chat lines as fast as it can: the
// host cuts it off, told once, its resident set stays within 10 MB of its rest,
// and its client chats on with it.
TEST_F(LoginBootTest, AChatFloodIsCutOffWhileTheHostStaysWithinTenMegabytesAndItsClientChatsOn) {
  ASSERT_TRUE(program->started);
  constexpr char kAtRest = 'm', kChatOn = 'c';
  constexpr long kBoundKb = 10 * 1024;

  // The sides' stderr too: the host's program tells the cut.
  Support::CapturedStderr stderrOfAll;
  Support::ChildProcess host([&](Support::ChildProcess& self) {
    const int chatted = HostChatsWithItsClient(self);
    if (chatted != 0) return chatted;
    // At rest: logged in, a line each way, the lobby drawn a while.
    RunUntil([] { return false; }, 200);
    const long restKb = Support::ResidentKb();
    long peakKb = restKb;
    if (!self.Send(kAtRest)) return 70;
    NetworkKernel& network = Engine::StateOf(CGolfKernel::GetKernel())->network;
    const bool cut = RunWithin(
        [&] {
          peakKb = std::max(peakKb, Support::ResidentKb());
          // A host that holds everything it is sent gives up long before it has eaten the machine.
          return network.CutOffPeers() == 1 || peakKb - restKb > 8 * kBoundKb;
        },
        60);
    if (!cut || network.CutOffPeers() != 1) return 71;
    const bool chattedOn = ChatAndAwait("Go ahead", {"Kid:  Still here"}) == 0;
    peakKb = std::max(peakKb, Support::ResidentKb());
    if (!chattedOn) return 72;
    if (peakKb - restKb > kBoundKb) return 73;
    // On until the client is done: its lost host would be told in a box.
    return AwaitWord(self) == kClientDone ? 0 : 74;
  });
  ASSERT_TRUE(host.Started());
  const std::uint16_t port = PortOf(host);
  ASSERT_NE(port, 0) << "host ended with " << host.Wait();

  Support::ChildProcess client([&](Support::ChildProcess& self) {
    const int chatted = ClientChatsWithItsHost(self, port);
    if (chatted != 0) return chatted;
    // The flood comes through the host meanwhile; once it is cut off the client chats on.
    if (AwaitWord(self) != kChatOn) return 80;
    const int chattedOn = ChatAndAwait("Still here", {"Hosty:  Go ahead", "Kid:  Still here"});
    return chattedOn == 0 ? 0 : 80 + chattedOn;
  });
  ASSERT_TRUE(client.Started());
  ASSERT_NO_FATAL_FAILURE(ExpectChat(host, client));
  char word = 0;
  ASSERT_TRUE(host.Receive(word, 60000) && word == kAtRest) << "host ended with " << host.Wait();

  Support::ChildProcess flood([port](Support::ChildProcess&) { return Support::FloodWithChat(port); });
  ASSERT_TRUE(flood.Started());
  const int flooder = flood.Wait();
  client.Send(kChatOn);
  const int clientEnded = client.Wait();
  host.Send(kClientDone);
  const int hostEnded = host.Wait();
  const std::string logged = stderrOfAll.Take();
  EXPECT_EQ(flooder, 0) << "the flooder was cut off";
  EXPECT_EQ(clientEnded, 0);
  EXPECT_EQ(hostEnded, 0) << "73: the host's resident set grew past its bound";
  std::vector<std::string> told;
  for (std::size_t at = 0; (at = logged.find("Network peer cut off", at)) != std::string::npos; ++at)
    told.push_back(logged.substr(at, logged.find('\n', at) - at));
  ASSERT_EQ(told.size(), 1u) << logged.substr(0, 2000);
  EXPECT_NE(told[0].find("(Flood): "), std::string::npos) << told[0];
}

}  // namespace
