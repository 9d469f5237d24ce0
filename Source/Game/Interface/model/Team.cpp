/*
 * Keeps one side's members as a null-ended list of pointers and answers questions about the side
 * by walking that list. Scores and strokes take the lowest member, while the turn and quitter
 * queries stop at the first member that settles them.
 */
#include "model/Team.h"

#include <climits>

#include "model/Hole.h"
#include "model/Player.h"

namespace {

int gNextTeamNumber = 1;

}  // namespace

CTeam::CTeam() : mNumber(gNextTeamNumber++), mMembers{nullptr} {}

void CTeam::ResetTeamNumbers() { gNextTeamNumber = 1; }

bool CTeam::AddMember(CPlayer* player) {
  if (!player || GetNumMembers() >= kMaxMembers) return false;
  // Inserting before the last element keeps the null at the end, where each walk over GetPlayers
  // stops. The insert can move the storage, so a pointer taken from GetPlayers earlier must not be
  // used afterwards.
  mMembers.insert(mMembers.end() - 1, player);
  player->SetTeam(this);
  return true;
}

int CTeam::TotalScore() const {
  // A score to par can be below zero, so INT_MAX marks that no score was seen; a side without
  // members answers 0.
  int best = INT_MAX;
  for (CPlayer* const* member = GetPlayers(); *member; ++member)
    if ((*member)->TotalScore() < best) best = (*member)->TotalScore();
  return best == INT_MAX ? 0 : best;
}

int CTeam::GetLowestStrokes(int hole, bool played) const {
  int best = -1;
  for (CPlayer* const* member = GetPlayers(); *member; ++member) {
    const int strokes = (*member)->GetStrokesEntry(hole);
    // Without played, a 0 takes part and wins: strokes of 0, 4 and 3 give 0, but 3 with played.
    if (played && strokes == 0) continue;
    if (best < 0 || strokes < best) best = strokes;
  }
  return best < 0 ? 0 : best;
}

bool CTeam::HasQuitters() const {
  for (CPlayer* const* member = GetPlayers(); *member; ++member)
    if ((*member)->IsQuitter()) return true;
  return false;
}

bool CTeam::IsShotSelected() const { return !ChoosesShots() || mShotSelected; }

bool CTeam::MembersStillToPlay() const { return !AllMembersFinished(); }

bool CTeam::AllMembersFinished() const {
  // A quitter counts as finished, or the side would wait for it forever.
  for (CPlayer* const* member = GetPlayers(); *member; ++member)
    if (!(*member)->FinishedTurn() && !(*member)->IsQuitter()) return false;
  return true;
}

void CTeam::ShareBallPosition(const Position& ball) {
  for (CPlayer* const* member = GetPlayers(); *member; ++member) *(*member)->GetBallPosition() = ball;
}

void CTeam::MemberPickedUp(CPlayer* player) {
  // A member who will not play does not hold the team's choice back.
  if (player && player->GetTeam() == this) player->SetFinishedTurn(true);
}

int CTeam::PeekShotSelection() const {
  int best = 0;
  float bestDistance = 0.0f;
  int line = 0;
  for (CPlayer* const* member = GetPlayers(); *member; ++member, ++line) {
    const CHole* hole = (*member)->GetCurrentHole();
    if (!hole) continue;
    const float distance = (*member)->GetBallPosition()->DistanceFrom(hole->PinPosition());
    if (line == 0 || distance < bestDistance) {
      best = line;
      bestDistance = distance;
    }
  }
  return best;
}
