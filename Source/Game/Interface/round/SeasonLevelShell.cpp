#include "round/SeasonLevelShell.h"

#include "model/Commands/AnimationCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "shell/PleaseWaitShell.h"
#include "shell/ScreenIds.h"

namespace {

constexpr DWORD kTextSeasonNotLoaded = 24418;
constexpr DWORD kTextTournamentCompleted = 24402;
constexpr DWORD kTextSeasonNotSaved = 24401;
constexpr DWORD kTitleSeason = 24400;
constexpr DWORD kTitleTournamentCompleted = 29983;
constexpr int kTextWaitForGroups = 24131;

}  // namespace

int SeasonLevelShell::LoadLevel(LoadStatus* box, bool resume) {
  CGameSettings& settings = LiveGame();
  season.RemoveAll();
  if (!season.LoadFromFile(settings.TourName())) {
    CErrorCommand().Show(kTextSeasonNotLoaded, kTitleSeason, 0);
    return APPSHELL_ROUND_OVER;
  }
  if (season.IsTournamentCompleted()) {
    CErrorCommand().Show(kTextTournamentCompleted, kTitleTournamentCompleted, 0);
    return APPSHELL_ROUND_OVER;
  }
  const int loaded = TournamentLevelShell::LoadLevel(box, resume);
  if (loaded != 0 && loaded != kLevelNothingToWatch) {
    season.RemoveAll();
    return loaded;
  }
  settings.TournamentEvent(season.currentTournament);
  settings.TournamentRound(season.TournamentCurrentRound());
  season.TournamentSetPlayerScores();
  return season.TournamentBegin() ? loaded : APPSHELL_ROUND_OVER;
}

int SeasonLevelShell::FinishComputerGames() {
  TournamentLevelShell::FinishComputerGames();
  if (!season.IsValidSeason()) return 0;
  const bool roundFinished = season.IsRoundCompleted() && season.RoundFinish();
  // Finishing the tournament saves the season; a round of one that goes on
  // must be saved too, or it is lost with the session.
  const bool tournamentFinished = season.IsTournamentCompleted() && season.TournamentFinish();
  if (roundFinished && !tournamentFinished) SaveSeason();
  return 0;
}

int SeasonLevelShell::End() {
  if (season.IsRoundInProgress() && !season.IsRoundCompleted()) {
    if (season.IsSavedMidRound()) {
      season.SaveMidRound();
    } else {
      PlayOutQuitRound();
    }
    SaveSeason();
  }
  return TournamentLevelShell::End();
}

void SeasonLevelShell::SaveSeason() {
  if (!season.SaveToFile()) CErrorCommand().Show(kTextSeasonNotSaved, kTitleSeason, MB_ICONEXCLAMATION);
}

void SeasonLevelShell::PlayOutQuitRound() {
  auto* wait = new PleaseWaitShell(this, kTextWaitForGroups);
  AddChild(wait);
  CAnimationCommand().UpdateAnimations();
  CGameSettings& settings = LiveGame();
  const int watched = settings.WatchGroup();
  const PlayerRefArray& selected = *settings.GetSelectedPlayers();
  bool anyQuitter = false;
  for (int i = 0; i < selected.GetSize(); ++i) {
    CPlayer* player = selected[i] ? selected[i]->GetPlayer() : nullptr;
    if (!player || player->Pairing(-1) != watched) continue;
    player->MarkQuitter(true);
    anyQuitter = true;
  }
  // The pairing is moved once, whoever of it is quitting.
  if (anyQuitter) {
    CGameCommand game(watched);
    if (const CGameSettings* own = game.GetSettings()) game.SetHoleNumber(own->LastHoleNumber(), false);
    game.StartHole();
  }
  PlayOutComputerGames();
  if (season.IsTournamentInSuddenDeath()) {
    PlayerCommand leader;
    if (leader.SelectOverallLeader()) season.TournamentSimulateSuddenDeath(leader.GetName());
  }
  wait->OnCancel();
}
