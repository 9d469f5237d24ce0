// The skills competition's events: which event a hole plays, and each
// finished event's distances and money.
#include <cmath>

#include "Engine/RoundGame.h"
#include "model/course/Hole.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

namespace Engine {

bool RoundGame::IsSkillsGame() const { return mSettings && mSettings->TypeOfPlay() == TYPEOFPLAY_SKILLS; }

// The setting pins one event only when it lies in 0 to kNumSkills - 1; with other values the
// events rotate. IsSkillsGame has already ruled out null settings here, so SkillType may read them
// without a check.
bool RoundGame::PlayOneSkillOnly() const {
  if (!IsSkillsGame()) return false;
  const int skill = mSettings->SingleSkillType();
  return skill >= 0 && skill < kNumSkills;
}

// Once a finished hole's result is stored, the size has already moved on, so the last result tells
// which event was played: after the first event the size is 1, but that event was 0.
// RecordSkillEvent asks this too, so it has to run before the state becomes kFinished, or a
// rotating game would store the previous event's number again.
int RoundGame::SkillType() const {
  if (PlayOneSkillOnly()) return mSettings->SingleSkillType();
  if (mState == HoleState::kFinished && !mSkillResults.empty()) return mSkillResults.back().skill;
  return static_cast<int>(mSkillResults.size() % kNumSkills);
}

// Ground distance from ball to pin, height left out: 3 off in x and 4 in z gives 5. -1 means no
// distance, and 0 a holed ball. The order of the tests matters: a golfer who left the game gets -1
// even if holed out.
float RoundGame::SkillDistance(int index) const {
  const Seat& seat = mSeats[static_cast<std::size_t>(index)];
  if (seat.player->GoneFromGame() || !mCurrentHole) return -1.0f;
  if (seat.holedOut) return 0.0f;
  if (seat.pickedUp || seat.player->GetStrokesThisHole() <= 0) return -1.0f;
  const Position& ball = *seat.player->GetBallPosition();
  const APosition pin = mCurrentHole->PinPosition();
  return std::hypot(ball.x - pin.x, ball.z - pin.z);
}

float RoundGame::DistFromSkillsMeasurePos(const Position& position) const {
  if (!IsSkillsGame() || !mCurrentHole || !std::isfinite(position.x) || !std::isfinite(position.z)) return -1.0f;
  const APosition pin = mCurrentHole->PinPosition();
  return std::hypot(position.x - pin.x, position.z - pin.z);
}

// A negative best stands for "none yet", so distances 7, -1 and 4 give 4, and a team without a
// measured ball gives -1.
float RoundGame::BestSkillsShotDistance(const CTeam* team) const {
  float best = -1.0f;
  if (!team || mState != HoleState::kInPlay) return best;
  for (int i = 0; i < GetNumPlayers(); ++i) {
    if (mSeats[static_cast<std::size_t>(i)].player->GetTeam() != team) continue;
    const float distance = SkillDistance(i);
    if (distance >= 0.0f && (best < 0.0f || distance < best)) best = distance;
  }
  return best;
}

// The total is split evenly over the holes mFirst to mLast, both counted, so mLast must not be
// below mFirst. Integer division drops the rest: 1000 over 18 holes pays 55 each.
int RoundGame::SkillPurse() const {
  const int purse = mSettings ? mSettings->GetTotalSkillsPurse() : 0;
  return purse > 0 ? purse / (mLast - mFirst + 1) : 0;
}

// Fewest strokes win, and distance decides between equal strokes. Names, distances and money get
// one entry per seat, even for golfers without a distance, so the seat index fits all three lists.
void RoundGame::RecordSkillEvent() {
  SkillResult result;
  result.skill = SkillType();
  int winner = -1;
  int fewest = 0;
  bool tied = false;
  for (int i = 0; i < GetNumPlayers(); ++i) {
    const Seat& seat = mSeats[static_cast<std::size_t>(i)];
    const float distance = SkillDistance(i);
    result.names.emplace_back(seat.player->GetAlias());
    result.distances.push_back(distance);
    result.money.push_back(0);
    if (distance < 0.0f) continue;
    const int strokes = HoleScore(seat);
    const float winnerDistance = winner >= 0 ? result.distances[static_cast<std::size_t>(winner)] : 0.0f;
    if (winner < 0 || strokes < fewest || (strokes == fewest && distance < winnerDistance)) {
      winner = i;
      fewest = strokes;
      // A better golfer clears a tie among those behind: strokes 4, 4, 3 at any distance leave the
      // third as sole winner.
      tied = false;
    } else if (strokes == fewest && distance == winnerDistance) {
      // Two golfers who hole out in equal strokes both have distance 0, so they tie here and
      // nobody is paid.
      tied = true;
    }
  }
  if (winner >= 0 && !tied) {
    const int won = SkillPurse();
    result.money[static_cast<std::size_t>(winner)] = won;
    CPlayer& player = *mSeats[static_cast<std::size_t>(winner)].player;
    player.SetWinnings(player.GetWinnings() + won);
  }
  mSkillResults.push_back(std::move(result));
}

int RoundGame::SkillPlayedOrder(int position) const {
  if (position < 1 || position > static_cast<int>(mSkillResults.size())) return -1;
  return mSkillResults[static_cast<std::size_t>(position - 1)].skill;
}

bool RoundGame::IsSkillFinished(int skill) const { return FindSkillResult(skill, 0) != nullptr; }

// Searches from the newest result, so an event played again after the rotation wraps shows its
// latest outcome. An index outside that result ends the search; older results are not tried.
const RoundGame::SkillResult* RoundGame::FindSkillResult(int skill, int index) const {
  for (auto result = mSkillResults.rbegin(); result != mSkillResults.rend(); ++result) {
    if (result->skill != skill) continue;
    if (index < 0 || index >= static_cast<int>(result->names.size())) return nullptr;
    return &*result;
  }
  return nullptr;
}

// The text belongs to the stored result; copy it if it must outlast the next recorded event.
const char* RoundGame::SkillStatPlayerName(int skill, int index) const {
  const SkillResult* result = FindSkillResult(skill, index);
  return result ? result->names[static_cast<std::size_t>(index)].c_str() : "";
}

float RoundGame::SkillStatPlayerDist(int skill, int index) const {
  const SkillResult* result = FindSkillResult(skill, index);
  return result ? result->distances[static_cast<std::size_t>(index)] : -1.0f;
}

int RoundGame::SkillStatPlayerMoney(int skill, int index) const {
  const SkillResult* result = FindSkillResult(skill, index);
  return result ? result->money[static_cast<std::size_t>(index)] : 0;
}

}  // namespace Engine
