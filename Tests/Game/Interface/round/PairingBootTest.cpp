// The pairing step in the booted program: the shipped Club Pros chosen as a
// group are paired, nobody is watched, and the round is played out unseen.
#include <gtest/gtest.h>

#include "GameShell.h"
#include "Host/Clock.h"
#include "Host/RunTimeFolders.h"
#include "SessionShell.h"
#include "Support/BootedRoundTest.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/ScopedEnv.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "Win32/Windowing.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"
#include "round/GameLevelShell.h"

namespace {

class PairingBootTest : public Support::BootedRoundTest {};

// The Club Pros, as the who's-playing screen leaves them: the group itself
// moved from the available players to the selection, on Gorsebeck Heath.
bool ChooseClubPros(CGameSettings& settings) {
  settings.LoadDefaultGameSettings();
  settings.FlushSelectedPlayers();
  if (settings.LoadAvailablePlayers() <= 0) return false;
  PlayerRefArray& available = *settings.GetAvailablePlayers();
  for (int i = 0; i < available.GetSize(); ++i) {
    if (!available[i]->GetPlayer()->IsAIGroup()) continue;
    settings.GetSelectedPlayers()->Add(available[i]);
    available.RemoveAt(i);
    break;
  }
  GUID heath;
  if (settings.GetSelectedPlayers()->GetSize() != 1 ||
      !Utils::ParseGuid("{36159A69-9C26-4266-AD1C-EE17B1925051}", heath))
    return false;
  settings.CourseGuid(heath);
  settings.FirstHoleNumber(1);
  settings.LastHoleNumber(4);
  settings.NewGame(true);
  return true;
}

TEST_F(PairingBootTest, TheClubProsArePairedInTwoFoursAndPlayTheirRoundUnwatched) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  ASSERT_TRUE(ChooseClubPros(settings));
  CAppShell& root = program.Root();
  root.ClearCommands();
  root.PostCommand(APPSHELL_PAIRING);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_GAME_OVER, 40));

  EXPECT_EQ(settings.WatchGroup(), -1);
  const PlayerRefArray& selected = *settings.GetSelectedPlayers();
  ASSERT_EQ(selected.GetSize(), 8);
  for (int i = 0; i < selected.GetSize(); ++i) {
    CPlayer* golfer = selected[i]->GetPlayer();
    EXPECT_TRUE(golfer->IsAIGolfer()) << golfer->GetName();
    EXPECT_EQ(golfer->Pairing(-1), i / 4) << golfer->GetName();
  }
  ASSERT_NE(root.sessionShell, nullptr);
  GameLevelShell* level = root.sessionShell->level;
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->GetCameras().empty());
  EXPECT_EQ(level->GetInterfaceControl(), nullptr);
  ASSERT_EQ(level->GetGames().size(), 2u);
  for (GameShell* game : level->GetGames()) {
    EXPECT_EQ(CGameCommand(game->GetGameId()).GetNumPlayers(), 4);
    EXPECT_TRUE(CGameCommand(game->GetGameId()).IsEndOfRound());
  }
}

}  // namespace
