// The session shell's end-of-round bookkeeping.
#include <algorithm>
#include <cstring>

#include "Language/Language.h"
#include "Mfc/CString.h"
#include "SessionShell.h"
#include "Utils/Utils.h"
#include "career/TrophyDetailShells.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"
#include "round/GameLevelShell.h"
#include "round/TourPlayoff.h"
#include "shell/PleaseWaitShell.h"

namespace {

// The trophy balls of a career round and event.
constexpr int kBallFirstWin = 11;
constexpr int kBallNoBogeys = 12;
constexpr int kBallSub60 = 17;
constexpr int kBallSubPar = 18;
// The trophy just won when there is none.
constexpr TROPHIES kNoTrophy = static_cast<TROPHIES>(17);
// The career kind of play of a stroke-play event, the only one whose rounds earn awards.
constexpr int kStrokePlay = 1;
constexpr int kFullRound = 18;
constexpr int kSub60Strokes = 60;

// Ordinary prize money: per hole, times the factor of the player's rank.
constexpr int kPrizePerHole = 250;
constexpr int kExperienceFullRound = 3;
constexpr int kExperienceShortRound = 2;

// The wager against a computer golfer.
constexpr int kOverallSkills = -2;
constexpr int kTextOutcomeMatch = 25932;
constexpr int kTextOutcomeSkills = 25933;

constexpr int kTextWonWager = 24390;
constexpr int kTextLostWager = 24391;
constexpr int kTextWinnerTitle = 24392;
constexpr int kTextLoserTitle = 24393;
constexpr int kTextEventMoney = 24394;
constexpr int kTextEventPlace = 24395;
constexpr int kTextWaitForGroups = 24131;
constexpr int kTextMissedCut = 29247;
constexpr int kTextFirstCutRule = 29903;

int RankFactor(int rank) {
  switch (rank) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 9;
    default: return 10;
  }
}

// The outcome text of a single skill event.
int SkillOutcomeText(int skill) {
  switch (skill) {
    case 0: return 25929;
    case 3: return 25930;
    case 8: return 25931;
    default: return kTextOutcomeSkills;
  }
}

// The event kinds whose result names only the money, and those that also
// name the place.
bool ReportsMoneyOnly(int kind) {
  return kind == 2 || kind == 5 || kind == 10 || kind == 11 || kind == 12 || kind == 14;
}
bool ReportsPlace(int kind) {
  return kind == 1 || kind == 3 || kind == 4 || kind == 6 || kind == 7 || kind == 8 || kind == 9 || kind == 13;
}

// Only full stroke-play rounds earn the round's awards.
bool EarnsRoundAwards(CareerCommand& career, const PlayerStats* round) {
  return career.RoundRulesTypeOfPlay() == kStrokePlay && round && round->NumHoles() >= kFullRound;
}

CString Money(int amount) {
  CString text;
  PrintAmericanMoney(text, static_cast<unsigned>(std::max(amount, 0)), false);
  return text;
}

enum class Wager { kWon, kLost, kTie };

struct WagerResult {
  Wager result = Wager::kLost;
  int outcomeText = 0;  // 0: none
};

WagerResult DecideWager(CGameCommand& game, const CGameSettings& settings) {
  if (settings.TypeOfPlay() == TYPEOFPLAY_MATCH) {
    if (!game.IsEndOfRound()) return {Wager::kTie, kTextOutcomeMatch};
    if (game.IsMatchWinnerTeamHuman()) return {Wager::kWon, kTextOutcomeMatch};
    return {*game.GetMatchWinnerName() ? Wager::kLost : Wager::kTie, kTextOutcomeMatch};
  }
  if (settings.TypeOfPlay() == TYPEOFPLAY_SKILLS && settings.SingleSkillType() == kOverallSkills) {
    if (!game.OverallSkillsWinnerExists()) return {Wager::kTie, kTextOutcomeSkills};
    return {game.IsOverallSkillsWinnerHuman() ? Wager::kWon : Wager::kLost, kTextOutcomeSkills};
  }
  if (settings.TypeOfPlay() == TYPEOFPLAY_SKILLS) {
    const int outcome = SkillOutcomeText(settings.SingleSkillType());
    if (game.IsSingleSkillWinnerHuman()) return {Wager::kWon, outcome};
    return {*game.GetSingleSkillWinnerName() ? Wager::kLost : Wager::kTie, outcome};
  }
  // The wager screen offers only matches and skills; anything else is lost.
  return {};
}

// The world tour of the live settings read afresh, aimed at the round's scenario.
WTCommand LoadScenario() {
  const CGameSettings& settings = LiveGame();
  WTCommand worldTour;
  worldTour.RemoveAll();
  worldTour.LoadFromFile(settings.TourName());
  worldTour.Select(0);
  worldTour.SelectScenario(settings.TournamentEvent());
  return worldTour;
}

}  // namespace

CareerPlayer* SessionShell::GetProfilePlayer() {
  char profile[MAX_PATH];
  GetCurrentProfile(profile, sizeof profile);
  CGameCommand game(LiveGame().WatchGroup());
  CareerPlayer* found = nullptr;
  for (int i = 0; i < game.GetNumPlayers(); ++i) {
    CPlayer* player = game.GetPlayer(i);
    if (player && player->IsCareerPlayer() && std::strcmp(player->GetName(), profile) == 0)
      found = dynamic_cast<CareerPlayer*>(player);
  }
  return found;
}

// ---------------------------------------------------------------------------
// The round begins

void SessionShell::BeginRoundRecords() {
  const CGameSettings& settings = LiveGame();
  if (settings.UserMode() == USERMODE_CAREER) {
    BeginCareerRound();
  } else if (settings.IsWorldTourGameType()) {
    BeginScenarioRound();
  }
}

void SessionShell::BeginCareerRound() {
  CGameSettings& settings = LiveGame();
  CareerCommand career;
  career.RemoveAll();
  if (!career.LoadFromFile(settings.TourName()) || !career.IsValidCareer()) return;
  // A play-off hole is no round of the calendar: the event played off stays the settings' own.
  if (settings.InSuddenDeath()) return;
  if (career.IsCompleted() || career.NumEvents() == 0 || !career.IsValidRound()) return;
  career.SelectCurrentEvent();
  settings.TournamentEvent(career.GetEventId());
  settings.TournamentRound(career.EventCurrentRound());
  career.EventSetPlayerScores();
  career.EventBegin();
}

void SessionShell::BeginScenarioRound() { LoadScenario().ScenarioBegin(); }

// ---------------------------------------------------------------------------
// The round finishes

void SessionShell::FinishRound() {
  const CGameSettings& settings = LiveGame();
  if (settings.UserMode() == USERMODE_AI_CHALLENGE) {
    FinishChallengeRound();
  } else if (settings.UserMode() == USERMODE_CAREER) {
    FinishCareerRound();
  } else if (settings.IsWorldTourGameType()) {
    FinishScenarioRound();
  } else if (settings.UserMode() == USERMODE_GAME) {
    FinishOrdinaryRound();
  }
}

void SessionShell::FinishOrdinaryRound() {
  CGameCommand game(LiveGame().WatchGroup());
  for (int i = 0; i < game.GetNumPlayers(); ++i) {
    auto* player = dynamic_cast<CareerPlayer*>(game.GetPlayer(i));
    // Golfers that come with the game and pros made in the creator earn nothing.
    if (!player || player->IsShippedPlayer() || player->IsCreatedPro()) continue;
    const int holes = player->GetRoundStats() ? player->GetRoundStats()->NumHoles() : 0;
    player->AddToWinnings(holes * kPrizePerHole * RankFactor(player->GetRank()));
    player->AddExpPoints(holes == kFullRound ? kExperienceFullRound : kExperienceShortRound);
    PlayerReference::SavePlayer(player);
  }
}

void SessionShell::FinishCareerRound() {
  CareerCommand career;
  if (!career.Select(0) || !career.IsValidCareer()) return;
  if (LiveGame().InSuddenDeath()) {
    FinishCareerPlayoff(career, false);
    return;
  }
  career.SelectCurrentEvent();
  FinishCareerEvent(career);
}

void SessionShell::FinishCareerEvent(CareerCommand& career) {
  CareerPlayer* profile = GetProfilePlayer();
  if (career.IsRoundCompleted()) {
    career.RoundFinish();
    if (profile) AwardRoundBalls(career, *profile);
    // Out after the cut, the golfer has no round left to play: the field
    // plays the event out now, and the golfer hears where it ended.
    if (profile) career.SelectPlayer(profile->GetName());
    if (profile && career.PlayerMissedCut()) career.EventPlayOutField();
  }
  // The leaders' tie is played off next: the event is paid once that is decided.
  if (!career.IsTournamentInSuddenDeath() || !TourPlayoff::FollowsRound(LiveGame())) SettleCareerEvent(career, profile);
  KeepCareerRecord(career, profile);
}

void SessionShell::FinishCareerPlayoff(CareerCommand& career, bool quit) {
  if (!career.SelectEvent(LiveGame().TournamentEvent())) return;
  if (career.IsTournamentInSuddenDeath() && !TourPlayoff::SettleHole(career, LiveGame(), quit)) return;
  SettleCareerEvent(career, GetProfilePlayer());
  KeepCareerRecord(career, GetProfilePlayer());
}

void SessionShell::SettleCareerEvent(CareerCommand& career, CareerPlayer* profile) {
  // Told once, as the event is finished and paid.
  if (career.IsEventCompleted() && career.EventFinish() && profile) ReportEventResult(career, *profile);
}

void SessionShell::KeepCareerRecord(CareerCommand& career, CareerPlayer* profile) {
  // The record book shows a golfer's results by tour level, from the level's own file: it
  // follows the calendar the golfer plays at that level.
  career.KeepWithGolfer(profile);
}

void SessionShell::AwardRoundBalls(CareerCommand& career, CareerPlayer& player) {
  const PlayerStats* round = player.GetRoundStats();
  if (!EarnsRoundAwards(career, round)) return;
  if (!player.EarnedSub60Round() && round->NumStrokes() < kSub60Strokes) {
    player.EarnedSub60Round(true);
    AnnounceTrophyBall(player, kBallSub60);
  }
  if (!player.EarnedSubPar() && player.TotalScore() < 0) {
    player.EarnedSubPar(true);
    AnnounceTrophyBall(player, kBallSubPar);
  }
  if (!player.EarnedNoBogeyRound() && round->NumberBogeys() == 0 && round->NumberDoubleBogeys() == 0 &&
      round->NumberOther() == 0) {
    player.EarnedNoBogeyRound(true);
    AnnounceTrophyBall(player, kBallNoBogeys);
  }
}

void SessionShell::ReportEventResult(CareerCommand& career, CareerPlayer& player) {
  career.SelectPlayer(player.GetName());
  const int place = career.PlayerResultsPosition();
  if (career.PlayerMissedCut()) {
    CString rule;
    rule.LoadString(kTextFirstCutRule + career.RoundUICutSelection());
    CString text;
    text.Format(kTextMissedCut, static_cast<const char*>(rule));
    CString title;
    title.Format(kTextLoserTitle, player.GetName());
    CErrorCommand().Show(text, title, 0);
    return;
  }
  if (place == 0) return;
  const int money = career.PlayerResultsMoney();
  const int kind = CareerCommand::ConvertCareerPlayType(career.RoundRulesTypeOfPlay());
  CString text;
  if (ReportsMoneyOnly(kind)) {
    text.Format(kTextEventMoney, static_cast<const char*>(Money(money)));
  } else if (ReportsPlace(kind)) {
    CString number;
    PrintNumber(number, place);
    text.Format(kTextEventPlace, static_cast<const char*>(number), static_cast<const char*>(Money(money)),
                static_cast<const char*>(Money(player.GetCurrentPurse())));
  }
  CString title;
  title.Format(money > 0 ? kTextWinnerTitle : kTextLoserTitle, player.GetName());
  CErrorCommand().Show(text, title, 0);
  // The event's rounds, not the golfer's last statistics: a play-off's holes cleared those.
  if (!player.EarnedFirstWin() && career.RoundRulesTypeOfPlay() == kStrokePlay &&
      career.EventRoundHoles() >= kFullRound && place == 1) {
    player.EarnedFirstWin(true);
    AnnounceTrophyBall(player, kBallFirstWin);
  }
  AnnounceTrophyJustWon(&player);
}

void SessionShell::AnnounceTrophyBall(CareerPlayer& player, int ball) {
  auto* popUp = new TrophyBallDetailShell(GetParent(), static_cast<TROPHYBALLS>(ball), &player);
  popUp->justWon = true;
  AddChild(popUp);
}

void SessionShell::AnnounceTrophyJustWon(CareerPlayer* player) {
  if (!player || player->GetTrophyJustWon() == kNoTrophy) return;
  auto* popUp = new TrophyCaseDetailShell(GetParent(), player->GetTrophyJustWon());
  popUp->justWon = true;
  AddChild(popUp);
  player->SetTrophyJustWon(kNoTrophy);
}

void SessionShell::FinishScenarioRound() {
  WTCommand worldTour = LoadScenario();
  worldTour.ScenarioFinish();
  worldTour.SaveToFile();
  AnnounceTrophyJustWon(GetProfilePlayer());
}

void SessionShell::FinishChallengeRound() {
  CareerPlayer* profile = GetProfilePlayer();
  if (!profile) return;
  const CGameSettings& settings = LiveGame();
  CGameCommand game(settings.WatchGroup());
  const CPlayer* opponent = nullptr;
  for (int i = 0; i < game.GetNumPlayers(); ++i) {
    const CPlayer* player = game.GetPlayer(i);
    if (player && player->IsAIGolfer()) opponent = player;
  }
  // A wager is never below nothing.
  const int wager = std::max(settings.CareerChallengePurse(), 0);
  const WagerResult outcome = DecideWager(game, settings);
  if (outcome.result == Wager::kTie) {
    profile->AddToWinnings(wager / 2);
  } else {
    const bool won = outcome.result == Wager::kWon;
    if (won) profile->AddToWinnings(wager);
    CString played;
    if (outcome.outcomeText != 0) played.LoadString(outcome.outcomeText);
    CString message;
    message.Format(won ? kTextWonWager : kTextLostWager, opponent ? opponent->GetName() : "",
                   static_cast<const char*>(played), static_cast<const char*>(Money(wager)),
                   static_cast<const char*>(Money(profile->GetCurrentPurse())));
    CString title;
    title.Format(won ? kTextWinnerTitle : kTextLoserTitle, profile->GetName());
    CErrorCommand().Show(message, title, 0);
  }
  PlayerReference::SavePlayer(profile);
}

// ---------------------------------------------------------------------------
// The session ends

void SessionShell::EndCareerSession() {
  // The program may be shutting down after the kernel went.
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings || settings->UserMode() != USERMODE_CAREER) return;
  CareerCommand career;
  if (!career.Select(0) || !career.IsValidCareer()) return;
  if (career.IsSavedMidRound()) {
    career.SaveMidRound();
    career.SaveToFile();
  } else if (career.UserIsQuitting()) {
    QuitCareerRound();
  }
}

void SessionShell::QuitCareerRound() {
  CGameSettings& settings = LiveGame();
  PleaseWaitShell* wait = nullptr;
  if (CGameCommand().GetNumTotalGames() > 1) {
    wait = new PleaseWaitShell(this, kTextWaitForGroups);
    AddChild(wait);
    CAnimationCommand().UpdateAnimations();
  }
  const PlayerRefArray& selected = *settings.GetSelectedPlayers();
  for (int i = 0; i < selected.GetSize(); ++i) {
    CPlayer* player = selected[i] ? selected[i]->GetPlayer() : nullptr;
    if (!player || !player->IsLocalHuman()) continue;
    CGameCommand game(player->Pairing(-1));
    if (const CGameSettings* own = game.GetSettings()) game.SetHoleNumber(own->LastHoleNumber(), false);
    game.StartHole();
    if (const CTeam* team = player->GetTeam()) {
      for (CPlayer* const* member = team->GetPlayers(); *member; ++member) (*member)->MarkQuitter(true);
    }
    for (int p = 0; p < game.GetNumPlayers(); ++p) {
      if (CPlayer* other = game.GetPlayer(p)) other->MarkQuitter(true);
    }
  }
  if (level) level->PlayOutComputerGames();
  CareerCommand career;
  // Leaving a play-off gives it up; the event itself was played to its end.
  if (settings.InSuddenDeath()) {
    FinishCareerPlayoff(career, true);
    if (wait) wait->OnCancel();
    return;
  }
  // The player withdraws from the event: no place, no prize, and the calendar shows it given up.
  career.SelectCurrentEvent();
  CareerPlayer* profile = GetProfilePlayer();
  if (profile) career.SelectPlayer(profile->GetName());
  career.EventAbort();
  KeepCareerRecord(career, profile);
  if (wait) wait->OnCancel();
}

void SessionShell::EndWorldTourSession() {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings || !settings->IsWorldTourGameType()) return;
  WTCommand worldTour;
  if (!worldTour.Select(0) || !worldTour.IsValidWorldTour() || !worldTour.IsSavedMidRound()) return;
  worldTour.SaveMidRound();
  worldTour.SaveToFile();
}
