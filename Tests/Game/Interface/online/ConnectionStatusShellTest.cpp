// The connecting box of an internet game, on this machine's own network
// layer: a client is a machine with no connection yet, a host a direct-IP
// host on loopback.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../shell/ScreenFixture.h"
#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Support/CourseFixtures.h"
#include "Support/ShellQueries.h"
#include "Utils/GuidText.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "online/ConnectionStatusShell.h"

namespace ScreenTests {
namespace {

// Feeds the connecting box the messages of a network game and checks how it ends: on to pairing,
// silently, or with a message box. The fixture sets up an internet game on an installed course
// with the pins at 1; a test then opens the box, passes it messages with Hear and lets TickBox act
// on them. The outcome shows in the commands queued on the root, the box's exit code, the raised
// message boxes and the pins.
const GUID kAlpha = CGUIDUtils::GUIDFromString("{71111111-2222-3333-4444-555555555555}");
// No test installs this course, so a game that names it has a course this machine lacks.
const GUID kMissing = CGUIDUtils::GUIDFromString("{81111111-2222-3333-4444-555555555555}");

class ConnectionStatusTest : public ScreenTest {
 protected:
  ConnectionStatusTest() {
    Support::ForgetCourses();
    EXPECT_TRUE(Support::InstallCourse("alpha", "Alpha Links", Support::SmallCourse(kAlpha, 3)));
    LiveGame().GameType(PLAYGOLF_INTERNET);
    LiveGame().CourseGuid(kAlpha);
    LiveGame().SetAllPins(1);
    NetworkKernel::Settings settings;
    settings.port = 0;
    settings.discoveryPort = 0;
    settings.listenAddress = "127.0.0.1";
    settings.discoveryAddress = "127.0.0.1";
    Layer().Configure(settings);
  }
  ~ConnectionStatusTest() override {
    root.RemoveAllChildren();
    Layer().DestroyConnection();
    Support::ForgetCourses();
  }

  NetworkKernel& Layer() { return Engine::StateOf(&booted.kernel)->network; }
  void Host() {
    CreateRegEntry(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\Network")
        .SetValue("HostIPAddress", "", 0, REG_SZ);
    ASSERT_TRUE(Layer().CreateConnection(NETSERVICE_DIRECT_IP));
    ASSERT_TRUE(Layer().Connect(nullptr, 0));
    ASSERT_TRUE(Layer().Login("Hosty", "", 0));
    ASSERT_TRUE(Layer().IsHost());
  }
  ConnectionStatusShell* Open() {
    box = new ConnectionStatusShell;
    root.AddChild(box);
    return box;
  }
  void Hear(int id) { box->OnShellMessage(ShellMessage{0, id, 0, 0}); }
  // Ticks the box as its parent does; false once it closed.
  bool TickBox() {
    // The box is ticked directly and not through the root, so it stays in place after closing and
    // its exit code can still be read.
    box->PopCommand();
    return box->Process();
  }
  std::vector<std::pair<DWORD, DWORD>> Boxes() const {
    std::vector<std::pair<DWORD, DWORD>> boxes;
    // The text id comes first and the caption id second, the order the expected pairs below are
    // written in.
    for (const Support::RaisedBox& raised : booted.sink.Boxes()) boxes.emplace_back(raised.textId, raised.captionId);
    return boxes;
  }
  // Compares with the baseline of 1 set by SetAllPins; a single hole placed elsewhere is enough
  // for false.
  bool PinsUntouched() const {
    for (int hole = 1; hole <= 18; ++hole)
      if (LiveGame().PinPlacement(hole) != 1) return false;
    return true;
  }

  ConnectionStatusShell* box = nullptr;
};

TEST_F(ConnectionStatusTest, EachSideValidatesOnItsOwnMessageOnly) {
  struct Case {
    bool host;
    int ignored;
    int trigger;
  };
  // The client case has to run first: the connection made by Host lasts until the fixture is torn
  // down, and a client here is a machine without one.
  for (const Case c : {Case{false, GM_PLAYERLISTSRECEIVED, PACKET_GAME_SETTINGS},
                       Case{true, PACKET_GAME_SETTINGS, GM_PLAYERLISTSRECEIVED}}) {
    SCOPED_TRACE(c.host ? "host" : "client");
    if (c.host) Host();
    LiveGame().SetAllPins(1);
    Open();
    // The message meant for the other side leaves the box open and queues nothing.
    Hear(c.ignored);
    EXPECT_TRUE(TickBox());
    EXPECT_TRUE(Support::DrainQueue(root).empty());
    // Two triggers before a tick validate once.
    Hear(c.trigger);
    Hear(c.trigger);
    EXPECT_FALSE(TickBox());
    // The way on is a queued command, not an exit code, which stays 0. A single entry shows that
    // the second trigger added nothing.
    EXPECT_EQ(Support::DrainQueue(root), (std::vector<int>{APPSHELL_PAIRING}));
    EXPECT_EQ(box->GetExitCode(), 0);
    // Only the host draws new pins.
    EXPECT_EQ(PinsUntouched(), !c.host);
    EXPECT_TRUE(Boxes().empty());
    root.RemoveAllChildren();
  }
}

TEST_F(ConnectionStatusTest, GivesUpOnlyAfterTheWaitLimit) {
  Open();
  // The limit itself still counts as waiting; the box gives up one millisecond later.
  clock->Advance(ConnectionStatusShell::kWaitLimitMs);
  EXPECT_TRUE(TickBox());
  EXPECT_TRUE(Boxes().empty());
  clock->Advance(1);
  EXPECT_FALSE(TickBox());
  EXPECT_EQ(Boxes(), (std::vector<std::pair<DWORD, DWORD>>{{27539, 27458}}));
  EXPECT_EQ(box->GetExitCode(), APPSHELL_ROUND_OVER);
  EXPECT_TRUE(Support::DrainQueue(root).empty());
}

TEST_F(ConnectionStatusTest, ALoginTimeOutClosesTheBoxSilently) {
  Open();
  Hear(GM_LOGINTIMEOUT);
  EXPECT_FALSE(TickBox());
  EXPECT_EQ(box->GetExitCode(), 0);
  EXPECT_TRUE(Boxes().empty());
  // The wait is over: no time-out box follows.
  clock->Advance(ConnectionStatusShell::kWaitLimitMs + 1);
  TickBox();
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ConnectionStatusTest, AGameWithoutAnInstalledCourseIsLeft) {
  // One connection serves both passes, so it is made outside the loop.
  Host();
  for (const bool withCourse : {true, false}) {
    SCOPED_TRACE(withCourse ? "missing course" : "no course");
    // Boxes raised in the first pass would otherwise be counted again in the second.
    booted.sink.Clear();
    LiveGame().SetAllPins(1);
    LiveGame().CourseGuid(withCourse ? kMissing : GUID{});
    Open();
    Hear(GM_PLAYERLISTSRECEIVED);
    EXPECT_FALSE(TickBox());
    EXPECT_EQ(Boxes(), (std::vector<std::pair<DWORD, DWORD>>{{27475, 27459}}));
    EXPECT_EQ(box->GetExitCode(), APPSHELL_ROUND_OVER);
    EXPECT_TRUE(Support::DrainQueue(root).empty());
    // The host draws pins only for a course it has, so here they keep the 1 set above.
    EXPECT_TRUE(PinsUntouched());
    root.RemoveAllChildren();
  }
}

}  // namespace
}  // namespace ScreenTests
