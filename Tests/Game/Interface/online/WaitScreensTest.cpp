// The two network waiting screens: what closes them, what they leave to the
// rest of the tree, and what Back does.
#include <gtest/gtest.h>

#include <vector>

#include "../menus/MenuFixture.h"
#include "Support/ScreenText.h"
#include "controls/HighlightBtnShell.h"
#include "online/WaitForGameSetupShell.h"
#include "online/WaitToEnterLobbyShell.h"
#include "scene/frames/AnimatedText.h"

namespace {

// A child of a screen or of the root that takes the messages of one id and
// counts every message it sees.
class MessageTap : public CGolfShell {
 public:
  explicit MessageTap(int takes) : CGolfShell(RECT{0, 0, 0, 0}), mTakes(takes) {}
  // The message is recorded before it is answered, so a taken message counts like one that is
  // passed on.
  bool OnShellMessage(const ShellMessage& message) override {
    seen.push_back(message.id);
    return message.id == mTakes;
  }
  int Count(int id) const {
    int n = 0;
    for (int s : seen) n += s == id;
    return n;
  }
  std::vector<int> seen;

 private:
  int mTakes;
};

class WaitScreensTest : public MenuTests::MenuTest {
 protected:
  // The screen joins the root before a test uses it, so what it sends to the tree can reach the
  // root's other children.
  template <class Screen>
  Screen* Open() {
    auto* screen = new Screen;
    root.AddChild(screen);
    return screen;
  }
  static void Send(CShell* shell, int id) { shell->OnShellMessage(ShellMessage{0, id, 0, 0}); }
  // A close shows as a SHELL_CLOSE waiting in the shell's queue; FindCommand answers -1 when there
  // is none.
  static bool Closing(CShell* shell) { return shell->FindCommand(SHELL_CLOSE, false) != -1; }
  static bool HasButton(CDialogScreen* screen, int id) {
    for (CButtonShell* control : screen->GetDialogControls())
      if (control->GetId() == id) return true;
    return false;
  }
};

TEST_F(WaitScreensTest, TheGameSetupWaitShowsItsPanelAndOnlyBack) {
  auto* wait = Open<WaitForGameSetupShell>();
  EXPECT_NE(wait->GetPanel(), nullptr);
  EXPECT_EQ(Support::Text(wait->GetHeader()), Support::TextOf(27518));
  EXPECT_EQ(Support::Text(wait->GetMessage()), Support::TextOf(27450));
  // Without a Next button the player cannot go on alone: only the host's settings or Back end this
  // wait.
  EXPECT_FALSE(HasButton(wait, DIALOG_NEXT));
  EXPECT_TRUE(HasButton(wait, DIALOG_BACK));
  EXPECT_EQ(wait->GetPriority(), 1u);
  EXPECT_EQ(wait->QueryAtPoint(POINT{400, 300}, 0), 0);
}

TEST_F(WaitScreensTest, TheHostsSettingsCloseTheGameSetupWaitTowardsPairingAndStillReachTheTree) {
  auto* wait = Open<WaitForGameSetupShell>();
  auto* tap = new MessageTap(WaitForGameSetupShell::kHostSettingsMessage);
  // The tap is a child of the waiting screen, so it sees the settings message only if the screen
  // still hands it down while closing.
  wait->AddChild(tap);
  // A host that never sends its settings keeps the client here.
  for (int id : {static_cast<int>(GM_LOGGEDIN), static_cast<int>(GM_LOGINTIMEOUT), 1029, 4}) {
    EXPECT_FALSE(wait->OnShellMessage(ShellMessage{0, id, 0, 0})) << id;
    // A pass after each message gives the screen the chance to close, which none of these four may
    // cause.
    wait->Process();
  }
  EXPECT_FALSE(Closing(wait));
  EXPECT_EQ(wait->GetExitCode(), 0);
  // The true comes from the tap, which takes this id.
  EXPECT_TRUE(wait->OnShellMessage(ShellMessage{0, WaitForGameSetupShell::kHostSettingsMessage, 0, 0}))
      << "the answer of the screen's children is passed back";
  EXPECT_EQ(tap->Count(WaitForGameSetupShell::kHostSettingsMessage), 1);
  EXPECT_TRUE(Closing(wait));
  // The exit code stays 0 until the settings arrive and is then set along with the close.
  EXPECT_EQ(wait->GetExitCode(), APPSHELL_PAIRING);
}

TEST_F(WaitScreensTest, BackOnTheGameSetupWaitLeavesTheGameForTheRoundOver) {
  auto* wait = Open<WaitForGameSetupShell>();
  wait->ExecuteCommand(DIALOG_BACK);
  EXPECT_TRUE(wait->IsClosedBack());
  // After Back the close may still be queued or already be the current state, so either one
  // counts.
  EXPECT_TRUE(Closing(wait) || wait->GetState() == SHELL_CLOSE);
  EXPECT_EQ(wait->GetExitCode(), APPSHELL_ROUND_OVER);
}

TEST_F(WaitScreensTest, TheLobbyWaitClosesOnTheLoginOnlyWithItsOwnTexts) {
  auto* wait = Open<WaitToEnterLobbyShell>();
  EXPECT_EQ(Support::Text(wait->GetHeader()), Support::TextOf(27522));
  EXPECT_EQ(Support::Text(wait->GetMessage()), Support::TextOf(27521));
  EXPECT_FALSE(HasButton(wait, DIALOG_NEXT));
  // The message that ends the other wait must not end this one, and neither may a login that timed
  // out.
  for (int id : {WaitForGameSetupShell::kHostSettingsMessage, static_cast<int>(GM_LOGINTIMEOUT)}) {
    Send(wait, id);
    EXPECT_FALSE(Closing(wait)) << id;
  }
  Send(wait, GM_LOGGEDIN);
  EXPECT_TRUE(Closing(wait));
  // Unlike the game setup wait, this one closes with an exit code of 0.
  EXPECT_EQ(wait->GetExitCode(), 0);
}

TEST_F(WaitScreensTest, BackOnTheLobbyWaitCancelsTheLoginExactlyOnce) {
  auto* tap = new MessageTap(0);
  // The tap sits beside the screen under the root, because the cancel goes out to the tree and not
  // to the screen's own children.
  root.AddChild(tap);
  auto* wait = Open<WaitToEnterLobbyShell>();
  wait->ExecuteCommand(DIALOG_BACK);
  // A second Back, called directly, must not send another cancel.
  wait->OnBack();
  EXPECT_EQ(tap->Count(GM_LOGINCANCEL), 1);
  EXPECT_TRUE(wait->IsClosedBack());
  EXPECT_EQ(wait->GetExitCode(), 0);
}

}  // namespace
