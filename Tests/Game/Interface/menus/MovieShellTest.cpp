/*
 * Checks that closing the skills board asks for the round's end only when the board was built with
 * true, and that the tool tip shows the text of a request until a pointer move hides it.
 */
#include <gtest/gtest.h>

#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Support/RecordingMessageSink.h"
#include "hud/ToolTipShell.h"
#include "menus/MovieShell.h"
#include "model/Commands/SoundCommand.h"
#include "records/SkillsDisplayShell.h"
#include "shell/GolfShell.h"

namespace {

// A parent that runs its children as the root does and keeps their exit codes.
class Parent : public CGolfShell {
 public:
  Parent() : CGolfShell(RECT{0, 0, 800, 600}) {}
};

}  // namespace

TEST(SkillsBoardCloseTest, ItAsksForTheRoundsEndOnlyAtTheEndOfTheRound) {
  Parent parent;
  auto* board = new CSkillsDisplayShell(true);
  parent.AddChild(board);
  board->PostCommand(CSkillsDisplayShell::kCloseCommand);
  parent.Process();
  EXPECT_EQ(parent.PopCommand(), APPSHELL_ROUND_OVER);
  auto* plain = new CSkillsDisplayShell(false);
  parent.AddChild(plain);
  plain->PostCommand(CSkillsDisplayShell::kCloseCommand);
  parent.Process();
  // The board built with false puts no round-over on the parent, so the same close command leaves
  // SHELL_IDLE to be popped.
  EXPECT_EQ(parent.PopCommand(), SHELL_IDLE);
}

TEST(ToolTipShellTest, TheBoxShowsItsTextAndHidesWhenThePointerMoves) {
  CRect rect(0, 0, 10, 10);
  ToolTipShell tip(&rect);
  EXPECT_FALSE(tip.IsShown());
  ToolTipRequest request{};
  std::snprintf(request.text, sizeof request.text, "%s", "Club");
  // The request travels as a pointer inside the message's LPARAM, so it has to stay alive through
  // the call.
  tip.OnShellMessage(ShellMessage{0, GM_TOOLTIPTEXT, 0, reinterpret_cast<LPARAM>(&request)});
  EXPECT_TRUE(tip.IsShown());
  EXPECT_STREQ(tip.GetText(), "Club");
  tip.OnShellMessage(ShellMessage{0, GM_MOUSEMOVED, 0, 0});
  EXPECT_FALSE(tip.IsShown());
}
