// The score card and the mini score card in the booted program's round of
// Gorsebeck Heath: after the first hole the card lists each golfer's strokes
// there, the HUD hides while it is up, and the mini card shows the score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "Support/BootedRoundTest.h"
#include "Support/ShellQueries.h"
#include "controls/ListBoxShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "round/GameLevelShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "scores/MiniScoreShell.h"
#include "scores/ScoreShell.h"
#include "shell/Shell.h"

namespace {

std::string Cell(const std::string& line, int index) {
  std::size_t from = 0;
  for (int i = 0; i < index && from != std::string::npos; ++i) {
    from = line.find('\t', from);
    if (from != std::string::npos) ++from;
  }
  if (from == std::string::npos) return "";
  return line.substr(from, line.find('\t', from) - from);
}

class ScoreCardBootTest : public Support::BootedRoundTest {};

TEST_F(ScoreCardBootTest, TheCardListsTheStrokesOfTheHolePlayedAndTheMiniCardTheScore) {
  const std::string round = folder + "/heath.tsg";
  ASSERT_TRUE(Support::WriteClubProAndHumanRound(round));
  Support::BootedProgram program(round.c_str());
  ASSERT_TRUE(program.started);
  GameLevelShell* level = Support::RunUntilRound(program.Root());
  ASSERT_NE(level, nullptr);
  InterfaceControlShell* hud = level->GetInterfaceControl();
  ASSERT_NE(hud, nullptr);

  // The first hole ends in the kernel: every golfer picks up at the limit.
  const int gameId = level->GetViewedGameId();
  Engine::RoundGame* game = Engine::StateOf(CGolfKernel::GetKernel())->FindRound(gameId);
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < game->GetNumPlayers(); ++i) game->PickupBall(i);
  CGameCommand(gameId).FinishHole();

  level->OpenScoreDisplay();
  program.RunRootUntil(SHELL_CLOSE, 20);
  CScoreShell* card = gScoreShell;
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(hud->IsHudHidden());
  CListBoxShell* list = card->GetList(CScoreShell::kGolferList);
  ASSERT_EQ(list->GetNumLines(), game->GetNumPlayers());
  for (int i = 0; i < game->GetNumPlayers(); ++i) {
    const CPlayer* golfer = game->GetPlayer(i);
    bool listed = false;
    for (int line = 0; line < list->GetNumLines(); ++line) {
      const std::string text = list->GetListInfo()->GetLine(line).GetString();
      if (Cell(text, 0) != golfer->GetAlias()) continue;
      listed = true;
      EXPECT_EQ(Cell(text, 2), std::to_string(golfer->GetStrokesEntry(1))) << text;
    }
    EXPECT_TRUE(listed) << golfer->GetAlias();
  }
  card->OnCancel();
  EXPECT_FALSE(hud->IsHudHidden());

  // With its setting on, the mini card opens and shows the strokes and score.
  CSystemCommand().GetMachineSettings()->ShowMiniScore(true);
  MiniScoreShell* mini = hud->GetMiniScore();
  mini->OnShellMessage(ShellMessage{0, MiniScoreShell::kReopenMessage, 0, 0});
  EXPECT_TRUE(mini->IsOpen());
  mini->SetStatMode(MINISCORE_SCORE);
  mini->RefreshStats();
  ASSERT_GT(mini->GetRowCount(), 0);
  CString shown;
  mini->GetValueText(0)->GetTextInfo()->GetText(shown);
  EXPECT_EQ(Cell(shown.GetString(), 0), std::to_string(game->GetPlayer(0)->GetStrokesThisHole()));
  EXPECT_FALSE(Cell(shown.GetString(), 1).empty());
}

}  // namespace
