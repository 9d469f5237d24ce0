// How the round scores: each hole's result by the type of play (skins, matches, the lowest
// score), the hole's value for each side, and the side bets settled hole by hole.
#include <algorithm>
#include <vector>

#include "Engine/PlayScoring.h"
#include "Engine/RoundGame.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/players/Player.h"
#include "model/players/Stats.h"
#include "model/settings/GameSettings.h"

namespace Engine {

namespace {

// The holes of the round played before `hole` (its first is `first`), held to -1 (the hole comes
// before the round) .. `played`; any int a caller passes is safe.
int HolesBefore(int hole, int first, int played) {
  // The subtraction is done in long long because an extreme int less `first` could overflow. With
  // first 10, hole 12 gives 2, and hole 3 gives -7, which is held to -1.
  const long long before = static_cast<long long>(hole) - first;
  return static_cast<int>(std::clamp<long long>(before, -1, played));
}

// The side bets settled hole by hole, their flags in the settings and their BET_TYPES numbers.
struct HoleBet {
  DWORD flag;
  BET_TYPES bet;
};
// SettleBets goes through the table in this order. The bets on the nines and the full round are
// absent because they need totals over several holes, which SettleBets works out itself.
constexpr HoleBet kHoleBets[] = {
    {CGameSettings::SIDEGAME_LOW_BALL, BET_LOWBALL},
    {CGameSettings::SIDEGAME_LOW_PUTT, BET_LOWPUTT},
    {CGameSettings::SIDEGAME_ACE, BET_ACE},
    {CGameSettings::SIDEGAME_GREENIES, BET_GREENIES},
    {CGameSettings::SIDEGAME_BIRDIES, BET_BIRDIES},
    {CGameSettings::SIDEGAME_UP_AND_DOWNS, BET_UPANDDOWNS},
    {CGameSettings::SIDEGAME_SANDIES, BET_SANDIES},
    {CGameSettings::SIDEGAME_SPLASHIES, BET_SPLASHIES},
    {CGameSettings::SIDEGAME_LONG_DRIVE, BET_LONGDRIVE},
    {CGameSettings::SIDEGAME_CHIP_INS, BET_CHIPINS},
};

}  // namespace

bool RoundGame::IsMatchBased() const { return mSettings && IsMatchPlay(mSettings->TypeOfPlay()); }

bool RoundGame::IsSkins() const { return mSettings && mSettings->TypeOfPlay() == TYPEOFPLAY_SKINS; }

// Teams are matched by pointer against mTeams. A null player, a player without a team and a team
// outside the round all give -1, so callers must test the result before indexing with it.
int RoundGame::SideOf(const CPlayer* player) const {
  const CTeam* team = player ? player->GetTeam() : nullptr;
  for (std::size_t side = 0; team && side < mTeams.size(); ++side)
    if (mTeams[side].get() == team) return static_cast<int>(side);
  return -1;
}

// Recounts the skins over the holes before this one to learn what was carried into it. With a
// carry of 2, the hole's winner takes 3; another side, or a hole without a winner, gives 0.
int RoundGame::SkinsWonOnHole(int side, int hole) const {
  const int played = HolesBefore(hole, mFirst, PlayedHoleCount());
  if (side < 0 || side >= GetNumSides() || played < 0 || played >= PlayedHoleCount()) return 0;
  const auto upTo = mSideStrokes.begin() + played;
  const SkinsTally before = Skins(std::vector<SideStrokes>(mSideStrokes.begin(), upTo), GetNumSides());
  return HoleWinner(*upTo) == side ? 1 + before.carry : 0;
}

// Gives 1 for a hole won, -1 for one lost and 0 for one without a winner. A hole not yet played,
// or a side out of range, also gives 0, so 0 alone does not mean the hole was halved.
int RoundGame::MatchResultOnHole(int side, int hole) const {
  const int played = HolesBefore(hole, mFirst, PlayedHoleCount());
  if (side < 0 || side >= GetNumSides() || played < 0 || played >= PlayedHoleCount()) return 0;
  // Holes played after the match was decided count for nothing.
  if (IsMatchBased() && played >= Match().counted) return 0;
  const int winner = HoleWinner(mSideStrokes[static_cast<std::size_t>(played)]);
  return winner < 0 ? 0 : winner == side ? 1 : -1;
}

// Unlike HoleWinner's single side, a tie counts here: with side values 4, 4 and 5, the first two
// both get true.
bool RoundGame::SharesLowestOnHole(int side, int hole) const {
  const int played = HolesBefore(hole, mFirst, PlayedHoleCount());
  if (side < 0 || side >= GetNumSides() || played < 0 || played >= PlayedHoleCount()) return false;
  const SideStrokes& strokes = mSideStrokes[static_cast<std::size_t>(played)];
  // A hole's list may be shorter than the number of sides. This test guards the index, and as side
  // is at least 0 it also keeps min_element from being dereferenced on an empty list.
  if (strokes.size() <= static_cast<std::size_t>(side)) return false;
  return *std::min_element(strokes.begin(), strokes.end()) == strokes[static_cast<std::size_t>(side)];
}

bool RoundGame::IsMatchDecidedBefore(int hole) const {
  // A hole at or before the round's first gives 0, so the standing is taken over an empty list.
  // Later holes are left out even if they have been played.
  const int played = std::max(0, HolesBefore(hole, mFirst, PlayedHoleCount()));
  return Standing(std::vector<SideStrokes>(mSideStrokes.begin(), mSideStrokes.begin() + played), GetNumSides(),
                  RoundHoles())
      .decided;
}

bool RoundGame::IsMatchDecided() const { return Match().decided; }

// The names are built in mWinnerName, so the returned pointer holds only until the next call
// rebuilds it. Without a leader the name is empty.
const char* RoundGame::MatchWinnerName() {
  const MatchStanding standing = Match();
  mWinnerName.clear();
  if (standing.leader < 0) return mWinnerName.c_str();
  // GetPlayers gives a list that ends with a null pointer, which is what stops the loop.
  for (CPlayer* const* member = mTeams[static_cast<std::size_t>(standing.leader)]->GetPlayers(); *member; ++member) {
    if (!mWinnerName.empty()) mWinnerName += " & ";
    mWinnerName += (*member)->GetAlias();
  }
  return mWinnerName.c_str();
}

// One local human on the leading side is enough. A match without a leader gives false.
bool RoundGame::IsMatchWinnerHuman() const {
  const MatchStanding standing = Match();
  if (standing.leader < 0) return false;
  for (CPlayer* const* member = mTeams[static_cast<std::size_t>(standing.leader)]->GetPlayers(); *member; ++member) {
    if ((*member)->IsLocalHuman()) return true;
  }
  return false;
}

// Finds the one golfer with the lowest total, or null when that total is shared. Totals of 5, 5
// and 4 give the third golfer, because a lower score clears the tie; 4, 4 and 5 give null.
CPlayer* RoundGame::LowestScorer() const {
  CPlayer* lowest = nullptr;
  bool shared = false;
  for (const Seat& seat : mSeats) {
    if (!lowest || seat.player->TotalScore() < lowest->TotalScore()) {
      lowest = seat.player;
      shared = false;
    } else if (seat.player->TotalScore() == lowest->TotalScore()) {
      shared = true;
    }
  }
  return shared ? nullptr : lowest;
}

int RoundGame::SkinValue() const {
  if (!mSettings) return 0;
  const int purse = mSettings->GetTotalSkinPurse();
  // Whole-number division drops the remainder: a purse of 1000 over 18 holes gives 55 a skin.
  // Play-off holes past mLast do not thin the share.
  return purse > 0 ? purse / (mLast - mFirst + 1) : 0;
}

bool RoundGame::IsLastHoleSkinsCarry() const {
  // The carry is reported only once the hole is finished, and >= lets play-off holes after mLast
  // count as well.
  return IsSkins() && mHole >= mLast && mState == HoleState::kFinished && SkinsSoFar().lastHoleCarried;
}

int RoundGame::TypeOfPlay() const { return mSettings ? static_cast<int>(mSettings->TypeOfPlay()) : TYPEOFPLAY_STROKE; }

int RoundGame::ParOf(int hole) const {
  // GetHoleInfo counts from zero while CourseHoleOf counts from one, hence the subtraction.
  // Without a course or a record for the hole, the par is taken as 4.
  const CourseData::HoleRecord* info = mCourse ? mCourse->GetHoleInfo(CourseHoleOf(hole) - 1) : nullptr;
  return info ? info->par : 4;
}

int RoundGame::StrokeCapOf(const CPlayer& player, int hole) const {
  if (!mSettings || !mSettings->UseHandicap()) return 0;
  // A net double bogey: on a par 4 where the golfer receives one stroke, the cap is 4 + 2 + 1 = 7.
  // Without handicaps the function gives 0.
  return ParOf(hole) + 2 + HandicapStrokes(player.GetLocalHandicap(), StrokeIndexOf(hole));
}

int RoundGame::StrokeIndexOf(int hole) const {
  const CourseData::HoleRecord* info = mCourse ? mCourse->GetHoleInfo(CourseHoleOf(hole) - 1) : nullptr;
  // Without a record, the hole's number on the course stands in as its stroke index, so handicap
  // strokes can still be shared out.
  return info ? info->handicap : CourseHoleOf(hole);
}

// Builds one entry for each seat, in seat order. SideValues, ScoreHole and SettleBets index the
// list by seat number, so no seat may be skipped here.
std::vector<GolferHole> RoundGame::HoleOfEach(int hole) const {
  std::vector<GolferHole> golfers;
  const bool handicaps = mSettings && mSettings->UseHandicap();
  for (std::size_t i = 0; i < mSeats.size(); ++i) {
    const Seat& seat = mSeats[i];
    const CPlayer& player = *seat.player;
    // The hole in play still knows how it went; an earlier one only its strokes.
    GolferHole golfer = hole == mHole ? seat.hole : GolferHole();
    golfer.strokes = player.GetStrokesEntry(hole);
    const int given = handicaps ? HandicapStrokes(player.GetLocalHandicap(), StrokeIndexOf(hole)) : 0;
    // With handicaps a hole counts at most its net double bogey, as the card shows it; a match or
    // a skin is won on the strokes themselves.
    golfer.netStrokes = handicaps ? player.GetAdjustedStrokes(hole, true) - given : golfer.strokes;
    golfer.matchStrokes = golfer.strokes - given;
    if (hole == mHole) {
      golfer.putts = player.GetPuttsThisHole();
      golfer.holedOut = seat.holedOut;
      // The green must be reached with two strokes to spare: on a par 4, greenAt 2 hits it and 3
      // misses. A greenAt of 0 also counts as a miss.
      golfer.missedGreen = seat.greenAt == 0 || seat.greenAt > ParOf(hole) - 2;
      golfer.bingoBangoBongo = BingoBangoBongoPoints(GetNumPlayers(), mFirstOnGreen, mNearestOnceAllOn, mFirstIn)[i];
    }
    golfers.push_back(golfer);
  }
  return golfers;
}

SideStrokes RoundGame::SideValues(const std::vector<GolferHole>& golfers, int par) const {
  SideStrokes sides;
  // Skins and the other types that are not matches value a side's hole as stroke play does.
  const int type = IsMatchBased() ? TypeOfPlay() : TYPEOFPLAY_STROKE;
  for (const auto& team : mTeams) {
    std::vector<GolferHole> members;
    for (CPlayer* const* member = team->GetPlayers(); *member; ++member) {
      const int index = IndexOf(*member);
      // Members without a seat in the round are skipped, so a side's list can be shorter than its
      // team.
      if (index >= 0) members.push_back(golfers[static_cast<std::size_t>(index)]);
    }
    sides.push_back(SideHoleValue(type, par, members));
  }
  return sides;
}

// Match and skins totals are worked out afresh from mSideStrokes, which must already hold this
// hole for them to include it. The other types add the hole to the running total, so a second call
// for the same hole would count it twice.
void RoundGame::ScoreHole(const std::vector<GolferHole>& golfers, int par) {
  const int type = TypeOfPlay();
  for (std::size_t i = 0; i < mSeats.size(); ++i) {
    CPlayer& player = *mSeats[i].player;
    const int side = SideOf(&player);
    if (IsMatchBased()) {
      // A match's total is where the side stands: holes up, or down.
      player.SetTotalScore(SideStanding(mSideStrokes, GetNumSides(), side, RoundHoles()));
      continue;
    }
    if (IsSkins()) {
      const SkinsTally tally = SkinsSoFar();
      player.SetTotalScore(side >= 0 ? tally.skinsWon[static_cast<std::size_t>(side)] : 0);
      continue;
    }
    // The list takes in the golfer himself along with his partners, and stays empty for a golfer
    // without a team.
    std::vector<GolferHole> members;
    if (const CTeam* team = player.GetTeam())
      for (CPlayer* const* member = team->GetPlayers(); *member; ++member)
        if (const int index = IndexOf(*member); index >= 0) members.push_back(golfers[static_cast<std::size_t>(index)]);
    player.SetTotalScore(player.TotalScore() + Engine::HoleScore(type, par, golfers[i], members));
  }
}

void RoundGame::SettleBets(const std::vector<GolferHole>& golfers, int par) {
  // A play-off hole settles nothing more.
  if (!mSettings || !mSettings->SideBets() || GetNumPlayers() < 2 || mHole > mLast) return;
  const FlagHandler& flags = mSettings->SideGameFlags();
  // A golfer out of a shootout wins no bet.
  const auto stillIn = [&](std::vector<int> winners) {
    std::erase_if(winners, [&](int i) { return mSeats[static_cast<std::size_t>(i)].eliminated; });
    return winners;
  };
  const auto pay = [&](BET_TYPES bet, const std::vector<int>& winners) {
    // Each winner keeps the bet among the bets won; the others pay him from their winnings.
    for (int winner : stillIn(winners)) {
      // Each winner is settled separately, so when two golfers win the same bet, each is also
      // among the others while the second one is paid.
      const std::vector<int> money = BetPayouts({winner}, GetNumPlayers(), mSettings->ActualBetAmount(bet));
      for (std::size_t i = 0; i < money.size(); ++i) {
        if (money[i] > 0) mSeats[i].player->AddBetWinnings(bet, money[i]);
        if (money[i] < 0) mSeats[i].player->AddWinnings(money[i]);
      }
    }
  };
  for (const HoleBet& hole : kHoleBets)
    if (flags.GetFlag(hole.flag)) pay(hole.bet, HoleBetWinners(hole.bet, par, golfers));
  // The nines and the round go to the lowest strokes over their holes, once all are played, among
  // the golfers still in.
  const auto lowest = [&](int from, int to) {
    std::vector<int> totals;
    // Maps a place in totals back to a seat. With seat 1 eliminated, the entries are seats 0, 2
    // and 3, so a leader at place 1 is seat 2.
    std::vector<int> golfersIn;
    for (std::size_t i = 0; i < mSeats.size(); ++i) {
      if (mSeats[i].eliminated) continue;
      int strokes = 0;
      for (int hole = from; hole <= to; ++hole) strokes += mSeats[i].player->GetStrokesEntry(hole);
      totals.push_back(strokes);
      golfersIn.push_back(static_cast<int>(i));
    }
    // Only a sole lowest total wins. A tie gives a negative leader and an empty list, so nobody is
    // paid.
    const int leader = Engine::SoleLeader(totals, false);
    return leader >= 0 ? std::vector<int>{golfersIn[static_cast<std::size_t>(leader)]} : std::vector<int>{};
  };
  constexpr int kFrontNineEnd = 9;
  constexpr int kBackNineEnd = 18;
  // The front nine is paid only in a round that began on hole 1, since a later start leaves some
  // of its holes unplayed.
  if (flags.GetFlag(CGameSettings::SIDEGAME_FRONT9) && mHole == kFrontNineEnd && mFirst == 1)
    pay(BET_FRONT9, lowest(1, kFrontNineEnd));
  // A round that began on hole 10 or earlier covers the whole back nine; one that began on 12 does
  // not and settles nothing here.
  if (flags.GetFlag(CGameSettings::SIDEGAME_BACK9) && mHole == kBackNineEnd && mFirst <= kFrontNineEnd + 1)
    pay(BET_BACK9, lowest(kFrontNineEnd + 1, kBackNineEnd));
  if (flags.GetFlag(CGameSettings::SIDEGAME_FULL_ROUND) && mHole == mLast) pay(BET_FULLROUND, lowest(mFirst, mLast));
}

std::vector<int> RoundGame::Places() const {
  std::vector<int> totals;
  for (const Seat& seat : mSeats) totals.push_back(seat.player->TotalScore());
  // The places follow seat order, and the type of play decides whether a high or a low total
  // leads.
  return Engine::Places(totals, HighestWins(TypeOfPlay()));
}

}  // namespace Engine
