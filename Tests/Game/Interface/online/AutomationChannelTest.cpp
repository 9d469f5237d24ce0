// The automation object driven by the stand-in online front end, a program of
// its own on the other end of a socket pair.
#include "AutomationFixture.h"
#include "Support/ComScriptRun.h"

namespace AutomationTests {
namespace {

TEST_F(AutomationTest, TheFrontEndsPlayAndQuitReachTheRoot) {
  Support::ComScriptRun frontEnd(game, "root SetIsGameHost 1\nroot Play\nroot Quit\nroot SetUserName \"Ada\tb\"\n");
  ASSERT_TRUE(frontEnd.Started());
  EXPECT_EQ(frontEnd.Finish(), 0);
  EXPECT_EQ(frontEnd.Output(), "SetIsGameHost 0x00000000\nPlay 0x00000000\nQuit 0x00000000\nSetUserName 0x80070057\n");
  EXPECT_TRUE(game->IsGameHost());
  std::vector<ControlTests::Heard> automation;
  for (const ControlTests::Heard& heard : root.heard)
    if (heard.id == GM_AUTOMATIONPLAY || heard.id == GM_AUTOMATIONQUIT) automation.push_back(heard);
  EXPECT_EQ(automation, (std::vector<ControlTests::Heard>{{GM_AUTOMATIONPLAY, 0}, {GM_AUTOMATIONQUIT, 0}}));
}

TEST_F(AutomationTest, AFrontEndThatDiesLeavesNoObjectAlive) {
  const LONG withOurs = AtlModule().GetLockCount();
  CComObject<QLGameInterface>* shared = nullptr;
  CComObject<QLGameInterface>::CreateInstance(&shared);
  shared->AddRef();
  Support::ComScriptRun frontEnd(shared, "players = root PlayerSettings\nsettings = root GameSettings\nhold\n");
  shared->Release();  // only the front end holds it now
  ASSERT_TRUE(frontEnd.ServeUntilOutput("GameSettings 0x00000000 object\n"));
  EXPECT_EQ(AtlModule().GetLockCount(), withOurs + 3);
  EXPECT_EQ(frontEnd.Connection().HeldByPeer(), 3u);
  frontEnd.Kill();
  for (int i = 0; i < 100 && frontEnd.Connection().IsOpen(); ++i) Platform::ServeComConnections(10);
  EXPECT_EQ(frontEnd.Connection().HeldByPeer(), 0u);
  EXPECT_EQ(AtlModule().GetLockCount(), withOurs);
}

}  // namespace
}  // namespace AutomationTests
