/*
 * Checks a modal waiting box: its texts, what closes it, where its panel sits and what becomes of
 * input queued while it is up. The tests open the box through one helper, then move the fake clock
 * or send the root a message. A closed box stays readable until the next Tick takes it out of the
 * tree, so the checks on the box itself come before that tick and the child counts after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "scene/frames/AnimatedText.h"
#include "shell/PleaseWaitShell.h"

namespace ScreenTests {
namespace {

class PleaseWaitShellTest : public ScreenTest {
 protected:
  // The probe writes to the log when it goes.
  ~PleaseWaitShellTest() override { root.RemoveAllChildren(); }
  // Any negative timeout, the default included, leaves SetTimeout uncalled, so 0 is still a real
  // time-out.
  PleaseWaitShell* Open(int timeoutSeconds = -1) {
    auto* box = new PleaseWaitShell(&root, 900);
    root.AddChild(box);
    if (timeoutSeconds >= 0) box->SetTimeout(timeoutSeconds);
    return box;
  }
  // A probe behind the box that records the messages reaching it.
  ShellTests::ProbeShell* AddProbe() {
    auto* probe = new ShellTests::ProbeShell(probeLog, "probe", 200);
    root.AddChild(probe);
    return probe;
  }
  ShellTests::Log probeLog;
};

TEST_F(PleaseWaitShellTest, WaitDoneClosesTheBoxAndIsConsumed) {
  AddProbe();
  PleaseWaitShell* box = Open();
  EXPECT_EQ(GetTopModalShell(), box);
  EXPECT_STREQ(box->GetMessage()->GetTextInfo()->Text().GetString(), "Loading");
  EXPECT_STREQ(box->GetTitle()->GetTextInfo()->Text().GetString(), "Please Wait");
  EXPECT_EQ(box->GetMessage()->GetTextInfo()->GetFontSize(), 14);

  EXPECT_TRUE(root.OnShellMessage(ShellMessage{0, GM_WAITDONE, 0, 0}));
  EXPECT_TRUE(box->IsClosedBack());
  // A probe logs a message only when it reaches it, so the missing entry shows that the box kept
  // the message.
  EXPECT_THAT(probeLog, ::testing::Not(::testing::Contains("probe:message 1139")));
  Tick();
  EXPECT_EQ(root.GetChildCount(), 2);  // the plain screen and the probe
}

TEST_F(PleaseWaitShellTest, ATimeOutClosesTheBoxOnlyOnceItHasPassed) {
  PleaseWaitShell* box = Open(2);
  // The limit must be exceeded, not just met: at 2000 ms the box is still open, at 2001 ms it is
  // gone.
  clock->Advance(2000);
  Tick();
  EXPECT_FALSE(box->IsClosedBack());
  clock->Advance(1);
  Tick();
  // The box has left the tree, so only the child count is checked and its pointer is not read
  // again.
  EXPECT_EQ(root.GetChildCount(), 1);

  PleaseWaitShell* soon = Open(0);
  clock->Advance(1);
  Tick();
  EXPECT_EQ(root.GetChildCount(), 1);
  (void)soon;

  PleaseWaitShell* forever = Open();
  clock->Advance(600000);
  Tick();
  EXPECT_FALSE(forever->IsClosedBack());
}

TEST_F(PleaseWaitShellTest, ThePanelIsCentredOnTheRoot) {
  struct Case {
    LONG width, height;
    CPoint origin;
  };
  // Both origins fit a panel of 432 by 250: (800 - 432) / 2 = 184 and (600 - 250) / 2 = 175, then
  // 296 and 259 for the larger root.
  for (const Case& c : {Case{800, 600, CPoint(184, 175)}, Case{1024, 768, CPoint(296, 259)}}) {
    root.AssignRect(RECT{0, 0, c.width, c.height});
    PleaseWaitShell* box = Open();
    EXPECT_EQ(box->GetBoxOrigin(), c.origin);
    EXPECT_EQ(box->GetPanel()->CPos().x, static_cast<float>(c.origin.x));
    EXPECT_EQ(box->GetTitle()->GetTextInfo()->GetRect().TopLeft(), c.origin + CPoint(167, 6));
    EXPECT_EQ(box->GetMessage()->GetTextInfo()->GetRect().TopLeft(), c.origin + CPoint(15, 45));
    root.RemoveChild(box);
  }
}

TEST_F(PleaseWaitShellTest, InputMadeWhileWaitingIsDroppedWhenTheBoxCloses) {
  Open();
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  PostMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
  PostMessageA(window, WM_TIMER, 1, 0);
  // The quit has to survive the clearing of the input, or the main loop would never learn that it
  // should end.
  PostQuitMessage(0);
  root.OnShellMessage(ShellMessage{0, GM_WAITDONE, 0, 0});
  MSG msg;
  std::vector<UINT> left;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) left.push_back(msg.message);
  EXPECT_THAT(left, ::testing::UnorderedElementsAre(WM_TIMER, WM_QUIT));
}

}  // namespace
}  // namespace ScreenTests
