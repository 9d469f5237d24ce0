// The online entry in the booted program. With the stand-in front end
// registered, the front end's settings and Play start an internet game
// session that connects to a second booted program hosting on loopback, and
// its connecting box waits for the host's settings. Without one, the entry
// says so in a box and goes back to the main menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "AppShell.h"
#include "Com/ComChannel.h"
#include "Com/ComServer.h"
#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Language/Language.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/ChildProcess.h"
#include "Support/ComScriptRun.h"
#include "Support/CourseFixtures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Win32/Registry.h"
#include "menus/MainMenuShell.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "online/ConnectionStatusShell.h"
#include "online/FrontEndHost.h"
#include "online/OnlinePlayShell.h"
#include "shell/ShellRegistry.h"

namespace {

// The host's words to the test: its port follows; a client named "Ada" is in its room.
constexpr char kHosting = 'h';
constexpr char kAdaIsIn = 'a';
// The test's word to the host that the client is done.
constexpr char kClientDone = 'x';

// Real time the network steps may take on a loaded machine; never reached when all goes well.
constexpr auto kNetworkLimit = std::chrono::seconds(60);

bool RoomLists(const char* alias) {
  NetworkCommand net;
  for (int i = 0; i < net.GetNumberOfPlayersInRoom(nullptr); ++i) {
    char name[NetworkCommand::kAliasBuffer] = {};
    if (net.GetRoomPlayerName(name, i) && std::string(name) == alias) return true;
  }
  return false;
}

class OnlinePlayBootTest : public Support::BootedRoundTest {
 protected:
  ~OnlinePlayBootTest() override {
    Platform::UnregisterComServer(CLSID_QLFrontEndHost);
    const std::string viewer = std::string("SOFTWARE\\Microsoft\\") + Language::TextOrMark(27530);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, viewer.c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, OnlinePlayShell::kNetworkKey);
    EXPECT_EQ(Platform::ComServersRunning(), 0);
  }

  // Passes of the program's own main loop until done or the real-time limit;
  // a pass with nothing to do gives the other program a moment.
  template <class Done>
  bool RunUntil(Done done, std::chrono::seconds limit = kNetworkLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      const bool idle = !gApp.HasPendingMessage();
      Support::TickMainLoopPass(program->Root());
      if (idle) usleep(200);
    }
    return done();
  }

  // In the forked host: a machine of its own hosting a direct-IP game on
  // loopback at a free port; tells the test the port, then that "Ada" came
  // in, and runs until the test is done. 0 when all of it went so.
  int Host(Support::ChildProcess& self) {
    if (!Support::UseOwnFolders(folder + "/host")) return 10;
    // No hand is there to press a box's button: each gets its default.
    Support::RecordingMessageSink boxes;
    CGolfKernel::GetKernel()->BootStrap(&boxes);
    NetworkKernel::Settings settings;
    settings.port = 0;
    settings.discoveryPort = 0;
    settings.listenAddress = "127.0.0.1";
    settings.discoveryAddress = "127.0.0.1";
    Engine::StateOf(CGolfKernel::GetKernel())->network.Configure(settings);
    // No address to join: this machine hosts.
    CreateRegEntry(HKEY_CURRENT_USER, OnlinePlayShell::kNetworkKey).SetValue("HostIPAddress", "", 1, REG_SZ);
    CGameSettings& game = *CSystemCommand().GetGameSettings();
    game.GameType(PLAYGOLF_DIRECT_IP);
    game.Login("Hosty");
    CAppShell& root = program->Root();
    root.ClearCommands();
    root.PostCommand(APPSHELL_CREATE_SESSION);
    NetworkCommand net;
    if (!RunUntil([&] { return net.IsAuthenticated() && net.IsGameHost(); })) return 11;
    const std::uint16_t port = Engine::StateOf(CGolfKernel::GetKernel())->network.ListeningPort();
    if (port == 0 || !self.Send(kHosting) || !self.Send(static_cast<char>(port & 0xFF)) ||
        !self.Send(static_cast<char>(port >> 8)))
      return 12;
    char word = 0;
    if (!RunUntil([&] { return RoomLists("Ada") || self.Receive(word, 0); })) return 13;
    if (!RoomLists("Ada") || !self.Send(kAdaIsIn)) return 14;
    // The host's program runs on until the client is done with it.
    RunUntil([&] { return word != 0 || self.Receive(word, 0); }, std::chrono::seconds(120));
    return word == kClientDone ? 0 : 15;
  }

  std::unique_ptr<Support::BootedProgram> program = std::make_unique<Support::BootedProgram>("/NOINTRO");
};

TEST_F(OnlinePlayBootTest, TheFrontEndsPlayConnectsToAHostOnLoopbackAndShowsTheConnectingBox) {
  ASSERT_TRUE(program->started);
  Support::ChildProcess host([&](Support::ChildProcess& self) { return Host(self); });
  ASSERT_TRUE(host.Started());
  char word = 0, low = 0, high = 0;
  ASSERT_TRUE(host.Receive(word, 60000) && host.Receive(low) && host.Receive(high))
      << "host ended with " << host.Wait();
  ASSERT_EQ(word, kHosting);
  const auto port = static_cast<std::uint16_t>(static_cast<unsigned char>(low) | static_cast<unsigned char>(high) << 8);
  ASSERT_NE(port, 0);

  // Registering writes the page viewer's version too; the stand-in's own
  // command line, with its script, then takes the class.
  ASSERT_TRUE(RegisterFrontEnd("/bin/true"));
  const std::string record =
      Support::RegisterScriptServer(CLSID_QLFrontEndHost, std::string("root SetUserName \"Ada\"\n") +
                                                              "settings = root GameSettings\n"
                                                              "settings SetCourse \"" +
                                                              Support::kGorsebeck +
                                                              "\"\n"
                                                              "root SetHostIP \"127.0.0.1\"\n"
                                                              "root SetHostPort " +
                                                              std::to_string(port) +
                                                              "\n"
                                                              "release settings\n"
                                                              "root Play\n");
  CAppShell& root = program->Root();
  root.ClearCommands();
  root.PostCommand(APPSHELL_ONLINE_PLAY);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool session = false;
  while (!session && std::chrono::steady_clock::now() < deadline) {
    Platform::ServeComConnections(2);
    session = root.PeekCommand() == APPSHELL_CREATE_SESSION;
    if (!session) program->Step();
  }
  ASSERT_TRUE(session) << Support::ReadTextFile(record);
  const CGameSettings& game = *CSystemCommand().GetGameSettings();
  EXPECT_EQ(game.GameType(), PLAYGOLF_INTERNET);
  EXPECT_EQ(std::string(game.Login()), "Ada");
  EXPECT_EQ(Utils::FormatGuid(game.CourseGuid()), Support::kGorsebeck);
  const std::string calls = Support::ReadTextFile(record);
  EXPECT_NE(calls.find("SetCourse 0x00000000"), std::string::npos) << calls;
  EXPECT_NE(calls.find("SetHostIP 0x00000000"), std::string::npos) << calls;
  EXPECT_NE(calls.find("ClosePage \"QLFEB\"\nShutdown\n"), std::string::npos) << calls;
  EXPECT_EQ(Platform::ComServersRunning(), 0);

  // The session logs in at the host under the front end's name, and the
  // connecting box waits for the host's settings.
  NetworkCommand net;
  bool adaIsIn = false;
  ASSERT_TRUE(RunUntil([&] {
    if (!adaIsIn && host.Receive(word, 0)) adaIsIn = word == kAdaIsIn;
    return adaIsIn && net.IsAuthenticated();
  })) << "host said "
      << adaIsIn << ", client logged in " << net.IsAuthenticated();
  EXPECT_FALSE(net.IsGameHost());
  EXPECT_NE(net.GetClientId(-1), net.GetHostId());
  // Still waiting, over everything else.
  const auto boxes = Support::ChildrenOf<ConnectionStatusShell>(root);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(GetTopModalShell(), boxes.front());
  host.Send(kClientDone);
  EXPECT_EQ(host.Wait(), 0);
}

TEST_F(OnlinePlayBootTest, WithoutAFrontEndTheEntrySaysSoAndGoesBackToTheMainMenu) {
  ASSERT_TRUE(program->started);
  const int started = Platform::ComServersStarted();
  Support::BoxAnswers answers(20);
  answers.Queue(IDOK);
  CAppShell& root = program->Root();
  root.ClearCommands();
  root.PostCommand(APPSHELL_ONLINE_PLAY);
  ASSERT_TRUE(RunUntil(
      [&] {
        return !answers.Seen().empty() && Support::ChildrenOf<OnlinePlayShell>(root).empty() &&
               !Support::ChildrenOf<CMainMenuShell>(root).empty();
      },
      std::chrono::seconds(20)));
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(answers.Seen()[0], Language::TextOrMark(27532));
  EXPECT_EQ(Platform::ComServersStarted(), started);
}

}  // namespace
