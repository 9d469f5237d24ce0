/*
 * Keeps one side's members in a vector closed by a null, and answers questions about the side by
 * walking it up to that null. Shot choice works with line numbers counted afresh at each call over
 * the members IsOnShotLine accepts, so a line number holds only until a member quits or a ball
 * comes or goes. PeekShotSelection joins the parts: the chosen member's line if there is one, else
 * the proposal.
 */
#include "model/players/Team.h"

#include <algorithm>
#include <climits>

#include "model/Commands/SystemCommand.h"
#include "model/course/Hole.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

namespace {

int gNextTeamNumber = 1;

}  // namespace

// The list starts as a lone null, so an empty side counts 1 - 1 = 0 members and each walk ends at
// once.
CTeam::CTeam() : mNumber(gNextTeamNumber++), mMembers{nullptr} {}

void CTeam::ResetTeamNumbers() { gNextTeamNumber = 1; }

int CTeam::PlayerNumbersValid(int individuals, int fieldGolfers, bool teams) {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  return settings ? PlayerNumbersValid(individuals, fieldGolfers, teams, *settings) : 0;
}

int CTeam::PlayerNumbersValid(int individuals, int fieldGolfers, bool teams, const CGameSettings& settings) {
  if (individuals < 0 || fieldGolfers < 0) return 0;
  // Golfers chosen one by one are never left out, so they must fit.
  if (individuals > kMostIndividuals) return 0;
  const int total = individuals + fieldGolfers;
  // At least one game of the type of play; a round holds as many games as its field makes.
  const int least = settings.TypeOfPlayMinGroupSize();
  // With a least group of 4 and 3 golfers this gives -1: one more is needed.
  if (total < least) return -(least - total);
  const int allowed = std::min(total, kMostGolfers);
  const int teamSize = settings.TypeOfPlayTeamSize();
  // Five golfers in teams of two leave 5 % 2 = 1 over, so the answer is -(10 + 2 - 1) = -11: one
  // more golfer.
  if (teams && teamSize > 1 && allowed % teamSize != 0) return -(10 + teamSize - allowed % teamSize);
  return allowed;
}

bool CTeam::AddMember(CPlayer* player) {
  if (!player || GetNumMembers() >= kMaxMembers) return false;
  // Goes in before the closing null. The insert may move the storage, so a pointer got earlier
  // from GetPlayers must not be used after it.
  mMembers.insert(mMembers.end() - 1, player);
  player->SetTeam(this);
  return true;
}

int CTeam::TotalScore() const {
  int best = INT_MAX;
  for (CPlayer* const* member = GetPlayers(); *member; ++member)
    if ((*member)->TotalScore() < best) best = (*member)->TotalScore();
  return best == INT_MAX ? 0 : best;
}

int CTeam::GetLowestStrokes(int hole, bool played) const {
  int best = -1;
  for (CPlayer* const* member = GetPlayers(); *member; ++member) {
    const int strokes = (*member)->GetStrokesEntry(hole);
    // Without played, a member with no strokes on the hole counts as 0 and so becomes the lowest.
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
  // A quitter counts as finished, and so does a side without members.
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

bool CTeam::IsOnShotLine(const CPlayer& member) { return member.GetGolfBall() && !member.IsQuitter(); }

int CTeam::GetNumShotLines() const {
  int lines = 0;
  for (CPlayer* const* member = GetPlayers(); *member; ++member)
    if (IsOnShotLine(**member)) ++lines;
  return lines;
}

CPlayer* CTeam::GetMemberOnLine(int line) const {
  if (line < 0) return nullptr;
  for (CPlayer* const* member = GetPlayers(); *member; ++member)
    if (IsOnShotLine(**member) && line-- == 0) return *member;
  return nullptr;
}

int CTeam::GetShotLine(const CPlayer* chosen) const {
  int line = 0;
  for (CPlayer* const* member = GetPlayers(); *member; ++member) {
    if (!IsOnShotLine(**member)) continue;
    if (*member == chosen) return line;
    ++line;
  }
  return -1;
}

int CTeam::ProposeShotSelection() const {
  int best = 0;
  float bestDistance = 0.0f;
  bool measured = false;
  int line = 0;
  for (CPlayer* const* member = GetPlayers(); *member; ++member) {
    if (!IsOnShotLine(**member)) continue;
    if (const CHole* hole = (*member)->GetCurrentHole()) {
      const float distance = (*member)->GetBallPosition()->DistanceFrom(hole->PinPosition());
      if (!measured || distance < bestDistance) {
        best = line;
        bestDistance = distance;
        measured = true;
      }
    }
    // A member without a current hole can't be measured but still takes up a line, so the numbers
    // agree with GetMemberOnLine.
    ++line;
  }
  return best;
}

int CTeam::PeekShotSelection() const {
  // A chosen member who has since quit or lost the ball has no line, and the proposal stands in.
  const int chosen = mShotSelected ? GetShotLine(mChosenMember) : -1;
  return chosen >= 0 ? chosen : ProposeShotSelection();
}

bool CTeam::ChoosesByItself() const { return GetChooser() == nullptr; }

CPlayer* CTeam::GetChooser() const {
  for (CPlayer* const* member = GetPlayers(); *member; ++member)
    if ((*member)->IsHumanGolfer() && !(*member)->IsQuitter() && !(*member)->GoneFromGame()) return *member;
  return nullptr;
}
