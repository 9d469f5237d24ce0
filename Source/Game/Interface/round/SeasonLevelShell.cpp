#include "round/SeasonLevelShell.h"

#include <string>
#include <vector>

#include "Language/Language.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "round/TourPlayoff.h"
#include "shell/PleaseWaitShell.h"
#include "shell/ScreenIds.h"

namespace {

constexpr DWORD kTextSeasonNotLoaded = 24418;
constexpr DWORD kTextTournamentCompleted = 24402;
constexpr DWORD kTextSeasonNotSaved = 24401;
constexpr DWORD kTitleSeason = 24400;
constexpr DWORD kTitleTournamentCompleted = 29983;
constexpr int kTextWaitForGroups = 24131;
constexpr UINT kTextSimulatedPlayoff = 24117;

}  // namespace

int SeasonLevelShell::LoadLevel(LoadStatus* box, bool resume) {
  CGameSettings& settings = LiveGame();
  season.RemoveAll();
  if (!season.LoadFromFile(settings.TourName())) {
    CErrorCommand().Show(kTextSeasonNotLoaded, kTitleSeason, 0);
    return APPSHELL_ROUND_OVER;
  }
  // A hole of the tournament's play-off: its rounds are played, and it begins none.
  const bool playoff = settings.InSuddenDeath() && season.IsTournamentInSuddenDeath();
  if (!playoff) SettleUnfinishedPlayoffs();
  if (!playoff && season.IsTournamentCompleted()) {
    CErrorCommand().Show(kTextTournamentCompleted, kTitleTournamentCompleted, 0);
    return APPSHELL_ROUND_OVER;
  }
  const int loaded = TournamentLevelShell::LoadLevel(box, resume);
  if (loaded != 0 && loaded != kLevelNothingToWatch) {
    season.RemoveAll();
    return loaded;
  }
  if (playoff) return loaded;
  settings.TournamentEvent(season.currentTournament);
  settings.TournamentRound(season.TournamentCurrentRound());
  season.TournamentSetPlayerScores();
  return season.TournamentBegin() ? loaded : APPSHELL_ROUND_OVER;
}

int SeasonLevelShell::FinishComputerGames() {
  TournamentLevelShell::FinishComputerGames();
  if (!season.IsValidSeason()) return 0;
  if (LiveGame().InSuddenDeath()) {
    FinishPlayoffHole();
    return 0;
  }
  const bool roundFinished = season.IsRoundCompleted() && season.RoundFinish();
  // The tournament is paid once a tie for its lead is decided: at once when the player has left,
  // else by the play-off this machine plays next (one it does not watch is settled unseen).
  bool tied = season.IsTournamentInSuddenDeath();
  if (tied && playingOutQuit) {
    PlayerCommand leader;
    if (leader.SelectOverallLeader()) season.TournamentSimulateSuddenDeath(leader.GetName());
    tied = false;
  }
  const bool awaitsPlayoff = tied && TourPlayoff::FollowsRound(LiveGame());
  // Finishing the tournament saves the season; a round of one that goes on
  // must be saved too, or it is lost with the session.
  const bool tournamentFinished = !awaitsPlayoff && season.IsTournamentCompleted() && season.TournamentFinish();
  if (roundFinished && !tournamentFinished) SaveSeason();
  return 0;
}

void SeasonLevelShell::FinishPlayoffHole() {
  if (!season.IsRoundCompleted() && !playingOutQuit) return;
  if (season.IsTournamentInSuddenDeath() && !TourPlayoff::SettleHole(season, LiveGame(), playingOutQuit)) return;
  if (season.IsTournamentCompleted()) season.TournamentFinish();
}

int SeasonLevelShell::End() {
  // A play-off hole left before it is over is lost; a round left midway is kept or played out.
  const bool playoffLeft =
      LiveGame().InSuddenDeath() && season.IsTournamentInSuddenDeath() && !season.IsRoundCompleted();
  if (playoffLeft || (season.IsRoundInProgress() && !season.IsRoundCompleted())) {
    if (!playoffLeft && season.IsSavedMidRound()) {
      season.SaveMidRound();
    } else {
      PlayOutQuitRound();
    }
    SaveSeason();
  }
  return TournamentLevelShell::End();
}

void SeasonLevelShell::SettleUnfinishedPlayoffs() {
  const std::vector<std::string> winners = season.SettleUnfinishedPlayoffs();
  if (winners.empty()) return;
  SaveSeason();
  for (const std::string& winner : winners)
    CErrorCommand().Show(FillText(kTextSimulatedPlayoff, {winner}).c_str(), kTitleSeason, 0);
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
  // A tie for the lead is decided as the groups finish, before the prizes are paid.
  playingOutQuit = true;
  PlayOutComputerGames();
  playingOutQuit = false;
  wait->OnCancel();
}
