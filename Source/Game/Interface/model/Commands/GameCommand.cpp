/*
 * Passes the front end's calls about one selected game to the kernel state and to that game's
 * round. The only state kept here is the game id: the state, the game record and the round are
 * looked up again on each use, so no pointer to them outlives a call. Calls about players and
 * settings read the game record, while calls about holes, turns, scores, wind and scenery need the
 * round. A new game goes through Create, Select and StartGame, then StartHole, PlayHole and
 * FinishHole for each hole. When a lookup finds nothing, the answer is a neutral value such as 0,
 * false, null, -1 or an empty text.
 */
#include "model/Commands/GameCommand.h"

#include <string>

#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "Host/Clock.h"
#include "Win32/DebugOutput.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"

// The id starts at -1, so when Select refuses gameId the command is left with no game selected.
CGameCommand::CGameCommand(int gameId) : mGameId(-1) { Select(gameId); }

bool CGameCommand::Select(int gameId) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  // The id is tested before it is stored, which is what keeps the earlier selection after a
  // failure.
  if (!state || !state->FindGame(gameId)) return false;
  mGameId = gameId;
  return true;
}

Engine::RoundGame* CGameCommand::Round() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? state->FindRound(mGameId) : nullptr;
}

int CGameCommand::Create(unsigned long owner) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  // The new id is only returned; mGameId stays as it was, so the caller must pass the id to Select
  // before working on the new game.
  return state ? state->CreateGame(owner) : -1;
}

int CGameCommand::GetNumTotalGames() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? static_cast<int>(state->games.size()) : 0;
}

CPlayer* CGameCommand::GetPlayer(int index) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? state->FindPlayer(mGameId, index) : nullptr;
}

int CGameCommand::GetNumPlayers() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  const Engine::GameRecord* game = state ? state->FindGame(mGameId) : nullptr;
  return game ? static_cast<int>(game->players.size()) : 0;
}

int CGameCommand::PlayerWinBetAmount(int index, int bet) {
  const CPlayer* player = GetPlayer(index);
  return player ? player->GetBetWinnings(bet) : 0;
}

const CGameSettings* CGameCommand::GetSettings() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  const Engine::GameRecord* game = state ? state->FindGame(mGameId) : nullptr;
  return game ? &game->settings : nullptr;
}

SKILLTYPE CGameCommand::GetSkillType() {
  // A round that exists but has not started is passed over, and the settings decide instead.
  if (Engine::RoundGame* round = Round(); round && round->IsStarted())
    return static_cast<SKILLTYPE>(round->SkillType());
  const CGameSettings* settings = GetSettings();
  if (!settings) {
    // Reached without a game record for the selected id, so the skill type can be asked for before
    // any game is created.
    Engine::KernelState* state = Engine::StateOf(mKernel);
    settings = state ? &state->gameSettings : nullptr;
  }
  return settings ? settings->SingleSkillType() : SKILLTYPE{};
}

bool CGameCommand::PlayOneSkillOnly() {
  Engine::RoundGame* round = Round();
  return round && round->PlayOneSkillOnly();
}

float CGameCommand::GetBestSkillsShotDistance(const CTeam* team) {
  Engine::RoundGame* round = Round();
  // A distance of 0 would be a real result, so -1 marks the absence of a round.
  return round ? round->BestSkillsShotDistance(team) : -1.0f;
}

SKILLTYPE CGameCommand::GetSkillPlayedOrder(int position) {
  Engine::RoundGame* round = Round();
  // SKILLTYPE has int as its fixed underlying type, so -1 can be cast to it even if no enumerator
  // has that value.
  return static_cast<SKILLTYPE>(round ? round->SkillPlayedOrder(position) : -1);
}

bool CGameCommand::IsSkillFinished(SKILLTYPE skill) {
  Engine::RoundGame* round = Round();
  return round && round->IsSkillFinished(skill);
}

const char* CGameCommand::GetSkillStatPlayerName(SKILLTYPE skill, int index) {
  Engine::RoundGame* round = Round();
  // The fallback is an empty text rather than null, so without a round the caller still gets a
  // string it can print.
  return round ? round->SkillStatPlayerName(skill, index) : "";
}

float CGameCommand::GetSkillStatPlayerDist(SKILLTYPE skill, int index) {
  Engine::RoundGame* round = Round();
  return round ? round->SkillStatPlayerDist(skill, index) : -1.0f;
}

int CGameCommand::GetskillStatPlayerMoney(SKILLTYPE skill, int index) {
  Engine::RoundGame* round = Round();
  return round ? round->SkillStatPlayerMoney(skill, index) : 0;
}

bool CGameCommand::StartGame(LoadStatus* status) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && state->StartGame(mGameId, status);
}

namespace {

// The course shows the hole just set up, drawn at the settings level found for that hole.
bool ShowHole(Engine::KernelState& state, const Engine::RoundGame& round) {
  CCourse* course = state.courseManager.GetCourse(-1);
  const CHole* hole = round.GetHole();
  // A missing course or hole still answers true: the round has already set up its hole by now, and
  // having nothing to draw must not turn that into a failed start.
  if (!course || !hole) return true;
  // The course must move to the new hole first, because the settings level below is looked up for
  // the course's current hole.
  course->SetCurrentHole(static_cast<int>(hole->GetHoleNumber()));
  if (state.renderSettings.UseAutoSettings())
    state.renderSettings.LoadSettingsLevelFromRegistry(course, course->GetCurrentHole());
  return true;
}

}  // namespace

bool CGameCommand::StartHole() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  // A round is found only through a kernel state, so a non-null round also means that state is not
  // null. The order of the tests below matters: the round starts the hole first, and only then is
  // the view considered. A game that is not viewed answers true without touching the course.
  Engine::RoundGame* round = Round();
  // Only the watched game moves the course's hole: another game's start must not redraw it.
  return round && round->StartHole(state->failingHoleData) && (!IsViewed() || ShowHole(*state, *round));
}

int CGameCommand::PlayHole() {
  Engine::RoundGame* round = Round();
  return round ? round->PlayHole() : 0;
}

namespace {

// The round trace on the debugger's output: each recorded hole with every
// golfer's strokes, and the end of the game's round.
void TraceFinishedHole(int gameId, const Engine::RoundGame& round) {
  // Builds one line such as "Game 2 finished hole 5: A 4, B 6 (picked up)". The strokes are those
  // of the hole just finished, so the line has to be made before the next hole starts.
  std::string line = "Game " + std::to_string(gameId) + " finished hole " + std::to_string(round.GetHoleNumber()) + ":";
  for (int i = 0; i < round.GetNumPlayers(); ++i) {
    const CPlayer* player = round.GetPlayer(i);
    line += std::string(i == 0 ? " " : ", ") + player->GetName() + " " + std::to_string(player->GetStrokesThisHole());
    if (round.IsPickedUp(i)) line += " (picked up)";
  }
  OutputDebugStringA((line + "\n").c_str());
  // The end of the round gets a line of its own after the last hole's line.
  if (round.IsEndOfRound()) OutputDebugStringA(("Game " + std::to_string(gameId) + " finished its round\n").c_str());
}

}  // namespace

void CGameCommand::FinishHole() {
  Engine::RoundGame* round = Round();
  // The trace depends on the round's answer, so a call that the round answers with false writes no
  // line.
  if (round && round->FinishHole()) TraceFinishedHole(mGameId, *round);
}

bool CGameCommand::ResumeHole() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  Engine::RoundGame* round = Round();
  // The same chain as in StartHole: the round resumes first, and the course follows only for a
  // viewed game.
  return round && round->ResumeHole(state->failingHoleData) && (!IsViewed() || ShowHole(*state, *round));
}

void CGameCommand::EndGame() {
  if (Engine::RoundGame* round = Round()) round->End();
}

bool CGameCommand::IsLastHole() {
  Engine::RoundGame* round = Round();
  return round && round->IsLastHole();
}

bool CGameCommand::IsEndOfRound() {
  Engine::RoundGame* round = Round();
  return round && round->IsEndOfRound();
}

bool CGameCommand::IsCanceled() {
  Engine::RoundGame* round = Round();
  return round && round->IsCanceled();
}

int CGameCommand::GetHoleNumber() {
  Engine::RoundGame* round = Round();
  return round ? round->GetHoleNumber() : 0;
}

bool CGameCommand::SetHoleNumber(int hole, bool played) {
  Engine::RoundGame* round = Round();
  return round && round->SetHoleNumber(hole, played);
}

bool CGameCommand::SetSkippedHoles(const std::array<bool, 18>& skipped) {
  Engine::RoundGame* round = Round();
  if (round) round->SetSkippedHoles(skipped);
  // The answer tells only that a round was there to take the holes; the round's own handling of
  // them is not reported.
  return round != nullptr;
}

bool CGameCommand::SetLCStartLocations(const std::array<float, 18>& x, const std::array<float, 18>& z) {
  Engine::RoundGame* round = Round();
  if (round) round->SetStartLocations(x, z);
  return round != nullptr;
}

CHole* CGameCommand::GetHole(int which) {
  Engine::RoundGame* round = Round();
  return round && which == 0 ? round->GetHole() : nullptr;
}

bool CGameCommand::IsViewed() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  const Engine::GameRecord* game = state ? state->FindGame(mGameId) : nullptr;
  if (!game) return false;
  const int watched = state->gameSettings.WatchGroup();
  // The sign is tested before the cast because a negative group means that none is watched. Cast
  // to unsigned long, -1 would become the largest value of that type and could match an owner by
  // accident.
  if (watched >= 0 && static_cast<unsigned long>(watched) == game->owner) return true;
  // With no match on the group, one viewed golfer is enough to make the whole game viewed.
  for (int index = 0; index < static_cast<int>(game->players.size()); ++index) {
    const CPlayer* player = state->FindPlayer(mGameId, index);
    if (player && player->IsViewed()) return true;
  }
  return false;
}

bool CGameCommand::PlayerHasHonors(int index) {
  Engine::RoundGame* round = Round();
  return round && round->HasHonour(index);
}

bool CGameCommand::IsHoleConceded(int index) {
  Engine::RoundGame* round = Round();
  // The index is only checked for range, since a concession counts for the whole game. With four
  // golfers, -1 to 3 go on to the round and get the same answer, while -2 and 4 answer false.
  if (!round || index < -1 || index >= round->GetNumPlayers()) return false;
  return round->IsHoleConceded();
}

int CGameCommand::GetPlayerId() {
  Engine::RoundGame* round = Round();
  return round ? round->CurrentPlayer() : -1;
}

int CGameCommand::GetPlayerId(const CPlayer* player) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !player) return -1;
  // Players are compared by address, so a copy of a player is not found even when its data is
  // equal.
  for (int index = 0; index < GetNumPlayers(); ++index)
    if (state->FindPlayer(mGameId, index) == player) return index;
  return -1;
}

void CGameCommand::ClearNextToPlay() {
  if (Engine::RoundGame* round = Round()) round->ClearNextToPlay();
}

int CGameCommand::GetTeamSize() {
  Engine::RoundGame* round = Round();
  return round ? round->GetTeamSize() : 0;
}

CTeam* CGameCommand::GetTeamWithHonors() {
  Engine::RoundGame* round = Round();
  return round ? round->GetTeamWithHonors() : nullptr;
}

bool CGameCommand::IsShotSelection(int player) {
  Engine::RoundGame* round = Round();
  return round && round->IsShotSelection(player);
}

bool CGameCommand::IsWaitShotSelection(int player) {
  Engine::RoundGame* round = Round();
  return round && round->IsWaitShotSelection(player);
}

void CGameCommand::PlayerMovement() {
  if (Engine::RoundGame* round = Round()) round->PlayerMovement();
}

bool CGameCommand::ClearOutGallery(int index) {
  Engine::RoundGame* round = Round();
  return round && round->ClearOutGallery(index);
}

int CGameCommand::GetMatchWinnerScore() {
  Engine::RoundGame* round = Round();
  return round ? round->Match().holesUp : 0;
}

int CGameCommand::GetSkinsScore(const CPlayer* player, int hole) {
  Engine::RoundGame* round = Round();
  // Skins are counted by side, so the player is first turned into its side. The two calls below do
  // the same for match results and lowest strokes.
  return round ? round->SkinsWonOnHole(round->SideOf(player), hole) : 0;
}

int CGameCommand::GetMatchScore(const CPlayer* player, int hole) {
  Engine::RoundGame* round = Round();
  return round ? round->MatchResultOnHole(round->SideOf(player), hole) : 0;
}

bool CGameCommand::HadLowestStrokes(const CPlayer* player, int hole) {
  Engine::RoundGame* round = Round();
  return round && round->SharesLowestOnHole(round->SideOf(player), hole);
}

bool CGameCommand::IsChipOffInProgress() {
  Engine::RoundGame* round = Round();
  return round && round->IsChipOffRequired();
}

bool CGameCommand::IsMatchOutcomeDetermined(int hole) {
  Engine::RoundGame* round = Round();
  return round && round->IsMatchDecidedBefore(hole);
}

const char* CGameCommand::GetMatchWinnerName() {
  Engine::RoundGame* round = Round();
  return round ? round->MatchWinnerName() : "";
}

bool CGameCommand::IsMatchWinnerTeamHuman() {
  Engine::RoundGame* round = Round();
  return round && round->IsMatchWinnerHuman();
}

bool CGameCommand::OverallSkillsWinnerExists() {
  Engine::RoundGame* round = Round();
  // LowestScorer gives a player pointer, and null when the lowest score is shared, so the pointer
  // itself answers whether there is a winner.
  return round && round->LowestScorer();
}

// The overall and the single event winner come from the same LowestScorer call, so one test serves
// both.
bool CGameCommand::IsOverallSkillsWinnerHuman() { return IsSingleSkillWinnerHuman(); }

bool CGameCommand::IsSingleSkillWinnerHuman() {
  Engine::RoundGame* round = Round();
  const CPlayer* winner = round ? round->LowestScorer() : nullptr;
  // A winner who is a person on another machine answers false here, just like a computer golfer or
  // no winner at all.
  return winner && winner->IsLocalHuman();
}

const char* CGameCommand::GetSingleSkillWinnerName() {
  Engine::RoundGame* round = Round();
  const CPlayer* winner = round ? round->LowestScorer() : nullptr;
  return winner ? winner->GetAlias() : "";
}

bool CGameCommand::IsGameExtended() {
  Engine::RoundGame* round = Round();
  return round && round->IsExtended();
}

void CGameCommand::SetGameExtended(bool extended) {
  if (Engine::RoundGame* round = Round()) round->SetExtended(extended);
}

int CGameCommand::GetSkinsThisHole() {
  Engine::RoundGame* round = Round();
  // The && binds tighter than the ?:, so both a missing round and a game without skins take the 0
  // branch.
  return round && round->IsSkins() ? round->SkinsThisHole() : 0;
}

int CGameCommand::GetSkinsValueThisHole() {
  Engine::RoundGame* round = Round();
  // The worth is the number of skins at stake times the value of one: 3 skins at 100 each give
  // 300.
  return round && round->IsSkins() ? round->SkinsThisHole() * round->SkinValue() : 0;
}

bool CGameCommand::IsLastHoleSkinsCarry() {
  Engine::RoundGame* round = Round();
  return round && round->IsLastHoleSkinsCarry();
}

bool CGameCommand::IsChipOffRequired() {
  Engine::RoundGame* round = Round();
  return round && round->IsChipOffRequired();
}

bool CGameCommand::SetupChipOff() {
  Engine::RoundGame* round = Round();
  return round && round->SetupChipOff();
}

const char* CGameCommand::GetEliminatedPlayerName() {
  Engine::RoundGame* round = Round();
  // The index goes to GetPlayer unchecked; when the hole eliminates nobody the lookup gives null,
  // which becomes the empty text below.
  const CPlayer* golfer = round ? round->GetPlayer(round->EliminatedOnHole()) : nullptr;
  return golfer ? golfer->GetAlias() : "";
}

int CGameCommand::GetNumMalePlayers() {
  int men = 0;
  for (int i = 0; i < GetNumPlayers(); ++i)
    if (const CPlayer* player = GetPlayer(i); player && player->IsMale()) ++men;
  return men;
}

void CGameCommand::UpdateWind() {
  // The wind gets the current time in milliseconds, not a step, so the caller need not measure the
  // time between two updates.
  if (Engine::RoundGame* round = Round()) round->Wind().Update(Platform::GetClock().NowMs());
}

std::vector<Animate*> CGameCommand::GetHoleScenery() {
  Engine::RoundGame* round = Round();
  // The caller receives its own list of plain pointers. Changing the list leaves the round's
  // scenery as it is, and the pieces are not handed over for deletion.
  return round ? round->Scenery().Pieces() : std::vector<Animate*>();
}

void CGameCommand::UpdateHoleScenery(int player) {
  Engine::RoundGame* round = Round();
  CPlayer* golfer = round ? round->GetPlayer(player) : nullptr;
  // A golfer can only have come from a round, so this one test covers both pointers.
  if (golfer) round->Scenery().Update(round->Wind(), *golfer->GetBallPosition());
}

void CGameCommand::GetWind(float& x, float& z) {
  Engine::RoundGame* round = Round();
  // Both outputs are written in every case, so a caller may pass variables it has not set.
  x = round ? round->Wind().X() : 0.0f;
  z = round ? round->Wind().Z() : 0.0f;
}

float CGameCommand::GetWindSpeed() {
  Engine::RoundGame* round = Round();
  return round ? round->Wind().Speed() : 0.0f;
}

bool CGameCommand::SetWind(float x, float z, float speed) {
  Engine::RoundGame* round = Round();
  // False covers two cases: there is no round, or the wind refused the values.
  return round && round->Wind().Set(x, z, speed);
}

void CGameCommand::HidePlayers(bool hide, bool exceptTurn) {
  // A turn of -1 matches no index, so all bodies are changed. That happens when exceptTurn is
  // false and also when it is true but nobody has the turn.
  const int turn = exceptTurn ? GetPlayerId() : -1;
  const int count = GetNumPlayers();
  for (int index = 0; index < count; ++index) {
    // With three golfers and the turn at 1, bodies 0 and 2 change and body 1 is neither hidden nor
    // shown. A golfer without a body is passed over.
    Golfer* body = index == turn ? nullptr : GetPlayer(index)->GetBody();
    if (body) body->Show(!hide);
  }
}

int CGameCommand::GetNumActivePlayers() {
  Engine::RoundGame* round = Round();
  // Whether a golfer is done is known to the round alone, so without one the answer is 0 even if
  // the game has players.
  if (!round) return 0;
  int active = 0;
  for (int i = 0; i < round->GetNumPlayers(); ++i)
    if (!round->IsDone(i)) ++active;
  return active;
}

int CGameCommand::GetNumLocalHumans() {
  int locals = 0;
  for (int i = 0; i < GetNumPlayers(); ++i)
    if (const CPlayer* player = GetPlayer(i); player && player->IsLocalHuman()) ++locals;
  return locals;
}

float CGameCommand::DistFromSkillsMeasurePos(const Position& position) {
  Engine::RoundGame* round = Round();
  return round ? round->DistFromSkillsMeasurePos(position) : -1.0f;
}

bool CGameCommand::IsGroupOnTee() {
  Engine::RoundGame* round = Round();
  // Without this test the loop could find no strokes and answer true before any hole is in play.
  if (!round || !round->GetHole()) return false;
  // Golfers who are done with the hole are left out, whatever their strokes. Strokes of 0, 0 and 1
  // among those still playing answer false; 0, 0 and 0 answer true.
  for (int i = 0; i < round->GetNumPlayers(); ++i)
    if (!round->IsDone(i) && round->GetPlayer(i)->GetStrokesThisHole() > 0) return false;
  return true;
}
