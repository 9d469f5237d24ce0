/*
 * Turns a golfer's strokes into a tally of the hole in play and finished holes into running
 * counts, from which rates, averages and a handicap are worked out. Each counted stroke updates
 * mHole from the golfer's positions and stroke count. When the hole is recorded, the tally becomes
 * a HoleStatEntryS, goes into mCounts and is cleared, so this must happen while the golfer still
 * stands on that hole. Saved holes join at the same counting step, CountHole. HoleStats puts a
 * filter by hole number before these steps and keeps the records, while CourseStats takes its
 * counts ready-made from a file.
 */
#include "model/players/Stats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Engine/CourseStatsFile.h"
#include "Engine/KernelState.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/players/Player.h"

// Pairs the fields of both records by their place in Visit's order, so a field that Visit leaves
// out is not added.
void StatCounts::Add(const StatCounts& more) {
  std::vector<int*> fields;
  auto collect = [&fields](const char*, int& field, int, int) { fields.push_back(&field); };
  Visit(collect);
  std::size_t next = 0;
  auto add = [&](const char*, const int& field, int, int) {
    *fields[next] = SaturatedSum(*fields[next], field);
    ++next;
  };
  // Visit hands out non-const references, so it needs a copy of more; being taken before the first
  // write, the copy also lets a record be added to itself.
  StatCounts added = more;
  added.Visit(add);
}

float CommonStats::ParBreakers() const {
  return Share(mCounts.holesInOne + mCounts.doubleEagles + mCounts.eagles + mCounts.birdies, mCounts.holes);
}

float CommonStats::Eagles() const { return Share(mCounts.eagles, mCounts.holes); }
float CommonStats::Birdies() const { return Share(mCounts.birdies, mCounts.holes); }
float CommonStats::Pars() const { return Share(mCounts.pars, mCounts.holes); }
float CommonStats::Bogeys() const { return Share(mCounts.bogeys, mCounts.holes); }
float CommonStats::Other() const { return Share(mCounts.doubleBogeys + mCounts.other, mCounts.holes); }
float CommonStats::DriveAccuracy() const { return Share(mCounts.fairwayDrives, mCounts.drives); }
float CommonStats::GreensInReg() const { return Share(mCounts.regulationGreens, mCounts.holes); }
float CommonStats::PuttsPerHole() const { return Share(mCounts.putts, mCounts.holes); }
float CommonStats::AverageScore() const { return Share(mCounts.strokes, mCounts.rounds); }

// ---------------------------------------------------------------------------
// PlayerStats

namespace {

constexpr float kInchesPerYard = 36.0f;

// A bunker shot that ends on the green (or in the hole) was played from beside the green.
bool FromGreensideBunker(const Position& from, const Position& rest) {
  return from.InBunker() && (rest.OnGreen() || rest.InTheHole());
}

// A missing hole or one without a positive par counts as par 4, so the tests against par have a
// usable number.
int ParOf(const CPlayer& player) {
  const CHole* hole = player.GetCurrentHole();
  return hole && hole->Par() > 0 ? hole->Par() : 4;
}

}  // namespace

// Three birdies in 9 holes give 18 * 3 / 9 = 6.
float PlayerStats::Birdies() const { return 18.0f * Share(mCounts.birdies, mCounts.holes); }

// 40 strokes over 9 holes give 80, whatever the number of rounds counted.
float PlayerStats::AverageScore() const { return 18.0f * Share(mCounts.strokes, mCounts.holes); }

void PlayerStats::AfterStrokeStats(bool counted) {
  if (!counted || !mPlayer) return;
  CPlayer& player = *mPlayer;
  const Position& from = *player.GetLastSpot();
  const Position& rest = *player.GetBallPosition();
  const int par = ParOf(player);
  const int strokes = player.GetStrokesThisHole();
  // Kept before any change, so that TakeBackStroke can restore the tally as it was.
  mHoleBefore = mHole;
  HoleTally& hole = mHole;
  ++hole.shots;
  // Only the first counted shot of a par 4 or longer is a drive; a par 3 tee shot is aimed at the
  // green and would spoil the fairway and distance figures.
  if (hole.shots == 1 && par >= 4) {
    hole.flags |= HOLESTAT_DRIVE;
    if (rest.InFairway()) hole.flags |= HOLESTAT_FAIRWAY;
    hole.driveYards = player.GetDistanceHit() / kInchesPerYard;
  }
  const bool reached = rest.OnGreen() || rest.InTheHole();
  // In regulation means two strokes left for par: on in 2 on a par 4, in 3 on a par 5. The flag
  // test keeps the first arrival: on a par 5 reached in 2, a first putt is stroke 3 and would
  // otherwise overwrite the approach distance with its own.
  if (reached && !(hole.flags & HOLESTAT_GREEN_IN_REGULATION) && strokes <= par - 2) {
    hole.flags |= HOLESTAT_GREEN_IN_REGULATION;
    hole.approachYards = 0.0f;
    if (const CHole* played = player.GetCurrentHole()) {
      const APosition pin = played->PinPosition();
      // Measured on the ground plane; the height difference is left out.
      hole.approachYards = std::hypot(pin.x - rest.x, pin.z - rest.z) / kInchesPerYard;
    }
  }
  // Only the first escape sets the stroke number; a later one would raise it and make the save in
  // HoleSoFar easier to reach.
  if (FromGreensideBunker(from, rest) && !(hole.flags & HOLESTAT_SAND_CHANCE)) {
    hole.flags |= HOLESTAT_SAND_CHANCE;
    hole.strokesOutOfSand = strokes;
  }
  if (rest.InTheHole() && !from.OnGreen() && !from.OnTheTee()) hole.flags |= HOLESTAT_CHIP_IN;
}

// Goes back one stroke only; a second call in a row restores the same tally again.
void PlayerStats::TakeBackStroke() { mHole = mHoleBefore; }

// Passes no last hole, so the round is not counted here but when its last hole reaches
// InHoleStats.
void PlayerStats::CountSavedHole(const HoleStatEntryS& hole) { CountHole(hole, false); }

HoleStatEntryS PlayerStats::HoleSoFar() const {
  HoleStatEntryS entry{};
  if (!mPlayer) return entry;
  entry.hole = mPlayer->CurrentHoleNumber();
  entry.par = ParOf(*mPlayer);
  entry.strokes = mPlayer->GetStrokesThisHole();
  entry.putts = mPlayer->GetPuttsThisHole();
  // The sand save is added to this copy and not to mHole, because further strokes can still lose
  // it: out of the sand on stroke 3, a total of 4 is a save and 5 is not.
  entry.flags = mHole.flags;
  // Up and down: out of the sand and in with at most one more stroke.
  if ((mHole.flags & HOLESTAT_SAND_CHANCE) && entry.strokes <= mHole.strokesOutOfSand + 1)
    entry.flags |= HOLESTAT_SAND_SAVE;
  entry.driveDistance = mHole.driveYards;
  entry.approachDistance = mHole.approachYards;
  return entry;
}

void PlayerStats::InHoleStats(bool lastHole) {
  if (!mPlayer) return;
  CountHole(HoleSoFar(), lastHole);
  // Both tallies start afresh, or a stroke taken back on the next hole would bring back this
  // hole's flags.
  mHole = HoleTally();
  mHoleBefore = HoleTally();
}

void PlayerStats::CountHole(const HoleStatEntryS& hole, bool lastHole) {
  StatCounts& c = mCounts;
  ++c.holes;
  c.strokes += hole.strokes;
  c.putts += hole.putts;
  c.par += hole.par;
  // An ace is also counted by its score against par below: on a par 3 it is an eagle too, on a par
  // 4 a double eagle.
  if (hole.strokes == 1) ++c.holesInOne;
  switch (hole.strokes - hole.par) {
    case -3: ++c.doubleEagles; break;
    case -2: ++c.eagles; break;
    case -1: ++c.birdies; break;
    case 0: ++c.pars; break;
    case 1: ++c.bogeys; break;
    case 2: ++c.doubleBogeys; break;
    default:
      // Four or more under par, such as an ace on a par 5, goes into no score count, so these
      // counts can sum to less than the holes.
      if (hole.strokes - hole.par > 2) ++c.other;
      break;
  }
  if (hole.flags & HOLESTAT_DRIVE) {
    ++c.drives;
    c.driveYards += static_cast<int>(std::lround(hole.driveDistance));
    // Counted only inside the drive test, which keeps fairwayDrives within drives as CountsAgree
    // demands.
    if (hole.flags & HOLESTAT_FAIRWAY) ++c.fairwayDrives;
  }
  // Each hole is either a green in regulation or a scramble chance; a par 4 missed in regulation
  // but finished in 4 is a scramble.
  if (hole.flags & HOLESTAT_GREEN_IN_REGULATION) {
    ++c.regulationGreens;
    c.regulationPutts += hole.putts;
  } else {
    ++c.scrambleChances;
    if (hole.strokes <= hole.par) ++c.scrambles;
  }
  if (hole.flags & HOLESTAT_SAND_CHANCE) {
    ++c.sandSaveChances;
    if (hole.flags & HOLESTAT_SAND_SAVE) ++c.sandSaves;
  }
  if (hole.flags & HOLESTAT_CHIP_IN) ++c.chipIns;
  // Par less 3 is the index, so par 4 uses slot 1; other pars have no slot and must stay out of
  // the arrays.
  if (hole.par >= 3 && hole.par <= 5) {
    ++c.parHoles[hole.par - 3];
    c.parStrokes[hole.par - 3] += hole.strokes;
  }
  if (mPlayer) {
    if (const CHole* played = mPlayer->GetCurrentHole()) {
      const Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
      const TeeType tee = state ? state->gameSettings.Tee() : TeeType{};
      c.yards += static_cast<int>(std::lround(played->TotalYards(tee)));
    }
  }
  if (lastHole) ++c.rounds;
}

void PlayerStats::ClearCounts() {
  mCounts = StatCounts();
  mHole = HoleTally();
  mHoleBefore = HoleTally();
}

float PlayerStats::AverageDistance() const { return Share(mCounts.driveYards, mCounts.drives); }

int PlayerStats::CalHandicap() const {
  if (mCounts.holes <= 0) return 0;
  // For 36 holes with 180 strokes against a par of 144 this is 18 over; 96% is 17.28, which rounds
  // to 17. Scores under par go negative and are held at 0.
  const double overPer18 = 18.0 * static_cast<double>(mCounts.strokes - mCounts.par) / mCounts.holes;
  return static_cast<int>(std::clamp(std::lround(0.96 * overPer18), 0L, 36L));
}

bool PlayerStats::CountsAgree() const {
  const StatCounts& c = mCounts;
  // Summed wide: each count of a file may be as large as an int holds.
  const std::int64_t scored =
      std::int64_t{c.doubleEagles} + c.eagles + c.birdies + c.pars + c.bogeys + c.doubleBogeys + c.other;
  const std::int64_t parHoles = std::int64_t{c.parHoles[0]} + c.parHoles[1] + c.parHoles[2];
  // Totals are compared with "at most", since some scores and pars have no count of their own.
  // Holes in one stay out of the scored sum because their eagle or double eagle is already in it.
  return c.fairwayDrives <= c.drives && c.drives <= c.holes && c.regulationGreens <= c.holes &&
         c.regulationPutts <= c.putts && c.sandSaves <= c.sandSaveChances && c.scrambles <= c.scrambleChances &&
         c.holesInOne <= c.holes && c.chipIns <= c.holes && scored <= c.holes && parHoles <= c.holes;
}

// ---------------------------------------------------------------------------
// HoleStats

bool HoleStats::OnThisHole() const {
  return mHoleNumber == 0 || (mPlayer && mPlayer->CurrentHoleNumber() == mHoleNumber);
}

// A stroke on another hole is passed on as uncounted, which leaves the tally untouched.
void HoleStats::AfterStrokeStats(bool counted) { PlayerStats::AfterStrokeStats(counted && OnThisHole()); }

void HoleStats::CountSavedHole(const HoleStatEntryS& hole) {
  // Judged by the record's own hole number and not by OnThisHole, since the golfer may by now
  // stand on another hole.
  if (mHoleNumber != 0 && hole.hole != mHoleNumber) return;
  mEntries.push_back(hole);
  PlayerStats::CountSavedHole(hole);
}

void HoleStats::InHoleStats(bool lastHole) {
  if (!mPlayer || !OnThisHole()) return;
  // The record must be taken first, because the base call clears the tally it is made from.
  mEntries.push_back(HoleSoFar());
  PlayerStats::InHoleStats(lastHole);
}

// ---------------------------------------------------------------------------
// CourseStats

CourseStats::CourseStats(const CourseStatsData* data) {
  if (!data) return;
  mCounts = data->counts;
  mBestRound = data->bestRound;
}

bool CourseStats::Load(const char* path) {
  // Read into a local, so a failed read cannot leave this object half filled.
  CourseStatsData data;
  if (Engine::ReadCourseStatsFile(path, data) != ERROR_SUCCESS) return false;
  *this = CourseStats(&data);
  return true;
}

void CourseStats::Clear() {
  mCounts = StatCounts();
  mBestRound = 0;
}
