// The online entry in the booted program with the stand-in front end
// registered: the front end's settings and Play start an internet game
// session, whose connecting box then waits for the host.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "AppShell.h"
#include "Com/ComChannel.h"
#include "Com/ComServer.h"
#include "Language/Language.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/ComScriptRun.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Win32/Registry.h"
#include "model/Commands/SystemCommand.h"
#include "model/GameSettings.h"
#include "online/ConnectionStatusShell.h"
#include "online/FrontEndHost.h"
#include "online/OnlinePlayShell.h"

namespace {

class OnlinePlayBootTest : public Support::BootedRoundTest {
 protected:
  ~OnlinePlayBootTest() override {
    Platform::UnregisterComServer(CLSID_QLFrontEndHost);
    const std::string viewer = std::string("SOFTWARE\\Microsoft\\") + Language::TextOrMark(27530);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, viewer.c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, OnlinePlayShell::kNetworkKey);
    EXPECT_EQ(Platform::ComServersRunning(), 0);
  }
};

TEST_F(OnlinePlayBootTest, TheFrontEndsPlayStartsAnInternetSessionAndItsConnectingBox) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  // Registering writes the page viewer's version too; the stand-in's own
  // command line, with its script, then takes the class.
  ASSERT_TRUE(RegisterFrontEnd("/bin/true"));
  const std::string record = Support::RegisterScriptServer(
      CLSID_QLFrontEndHost, "root SetUserName \"Ada\"\nroot SetHostIP \"127.0.0.1\"\nroot SetHostPort 27999\nroot Play\n");
  CAppShell& root = program.Root();
  root.ClearCommands();
  root.PostCommand(APPSHELL_ONLINE_PLAY);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool session = false;
  while (!session && std::chrono::steady_clock::now() < deadline) {
    Platform::ServeComConnections(2);
    session = root.PeekCommand() == APPSHELL_CREATE_SESSION;
    if (!session) program.Step();
  }
  ASSERT_TRUE(session) << Support::ReadTextFile(record);
  EXPECT_EQ(CSystemCommand().GetGameSettings()->GameType(), PLAYGOLF_INTERNET);
  const std::string calls = Support::ReadTextFile(record);
  EXPECT_NE(calls.find("SetHostIP 0x00000000"), std::string::npos) << calls;
  EXPECT_NE(calls.find("ClosePage \"QLFEB\"\nShutdown\n"), std::string::npos) << calls;
  EXPECT_EQ(Platform::ComServersRunning(), 0);
  for (int step = 0; step < 200 && Support::ChildrenOf<ConnectionStatusShell>(root).empty(); ++step) program.Step();
  EXPECT_EQ(Support::ChildrenOf<ConnectionStatusShell>(root).size(), 1u);
}

}  // namespace
