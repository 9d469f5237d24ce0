/*
 * Applies the rules by which a career golfer's money, experience, rank, tour level, attributes,
 * unlocks and feats change. The stroke and hole hooks run the human player's bookkeeping first,
 * then turn the result into feat bits, using running counts that live only for the round in play.
 * Attributes feed back into play as shares from 0 to 1, which set drive length, swing grid and
 * magnet pull. Setters refuse or clamp bad input instead of raising errors, and CareerAgrees tests
 * the relations between fields that a range check on each one alone cannot see.
 */
#include "model/players/CareerPlayer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "Engine/BallPhysics.h"
#include "Engine/CalendarDate.h"
#include "Engine/PlayerFile.h"
#include "Utils/Utils.h"
#include "model/course/Hole.h"
#include "model/math/SaturateCast.h"

namespace {

// Experience needed to reach each earned rank (index: the rank).
constexpr int kExperienceForRank[CareerPlayer::kHighestEarnedRank + 1] = {0, 1000, 2500, 7500};

}  // namespace

namespace {

// The first lesson held above the four tip bits.
constexpr int kFirstLessonAboveTips = 20;
// The shot tips fill bits 20 to 23 of the word they share with the lessons, so later lessons must
// step over them.
constexpr int kTipBits = 4;

// Lesson 19 stays at bit 19, while lesson 20 moves to bit 24 and lesson 23 to bit 27. Callers
// check the range first, since a negative or large lesson would make the shift undefined.
DWORD LessonBit(LESSONTYPE lesson) {
  const int bit = lesson < kFirstLessonAboveTips ? lesson : lesson + kTipBits;
  return DWORD{1} << bit;
}

}  // namespace

bool CareerPlayer::HasShotType(LESSONTYPE lesson) const {
  if (lesson < 0 || lesson >= kLessons) return false;
  return mShotTips.GetFlag(LessonBit(lesson));
}

// Touches the lesson's own bit only; the tip bit for the same shot is separate, so clearing a
// lesson does not clear a tip already shown.
void CareerPlayer::HasShotType(LESSONTYPE lesson, bool taken) {
  if (lesson < 0 || lesson >= kLessons) return;
  mShotTips.SetFlag(LessonBit(lesson), taken);
}

TROPHYBALLS CareerPlayer::GetTrophyBallJustWon(int index) const {
  if (index < 0 || index >= NumTrophyBallsJustWon()) return TROPHYBALLS{};
  return mTrophyBallsJustWon[static_cast<std::size_t>(index)];
}

// Trophies share one 32-bit word, so the range test has to come before the shift.
bool CareerPlayer::WonTrophy(TROPHIES trophy) const {
  if (trophy < 0 || trophy >= 32) return false;
  return mTrophies.GetFlag(DWORD{1} << trophy);
}

void CareerPlayer::WonTrophy(TROPHIES trophy, bool won) {
  if (trophy < 0 || trophy >= 32) return;
  mTrophies.SetFlag(DWORD{1} << trophy, won);
}

// Clamps first, then compares with the level still held, so the comparison must precede the
// assignment. Going from 1 to 3 raises the just-advanced flag; staying or dropping leaves that
// flag as it was. A request for 9 from level 4 is held to 4 and counts as no advance.
void CareerPlayer::SetTourStatus(TourStatus status) {
  const int held = status < kLowestTourStatus    ? kLowestTourStatus
                   : status > kHighestTourStatus ? kHighestTourStatus
                                                 : status;
  if (held > mTourStatus) JustAdvancedTourneyLevel(true);
  mTourStatus = static_cast<TourStatus>(held);
}

void CareerPlayer::SetRank(Rank rank) {
  mRank = static_cast<Rank>(rank < kLowestRank ? kLowestRank : rank > kHighestRank ? kHighestRank : rank);
}

// Experience is not checked here; ReadyForRankAdvance is the separate test. Ranks 3 to 5 come back
// unchanged.
Rank CareerPlayer::AdvanceRank() {
  if (mRank < kHighestEarnedRank) mRank = static_cast<Rank>(mRank + 1);
  return mRank;
}

// The rank test also guards the table index, which ends at rank 3. Points are totals and are not
// spent by advancing: at rank 1 the golfer needs 2500, and one with 7500 at rank 0 stays ready
// through three advances.
bool CareerPlayer::ReadyForRankAdvance() const {
  return mRank < kHighestEarnedRank && mExpPoints >= kExperienceForRank[mRank + 1];
}

void CareerPlayer::AddExpPoints(int points) {
  if (points > 0) mExpPoints = SaturatedSum(mExpPoints, points);
}

// Zero is accepted and changes nothing. A sum past the int range stops at its limit and still
// answers true.
bool CareerPlayer::Put(int& into, int amount) {
  if (amount < 0) return false;
  into = SaturatedSum(into, amount);
  return true;
}

// Taking the exact balance is allowed and leaves 0. A refusal leaves the holding untouched, so
// callers can use the answer as the affordability test.
bool CareerPlayer::Take(int& from, int amount) {
  if (amount < 0 || amount > from) return false;
  from -= amount;
  return true;
}

bool CareerPlayer::DepositMoney(int amount) { return Put(mPurse, amount); }

bool CareerPlayer::WithdrawMoney(int amount) { return Take(mPurse, amount); }

// A negative amount fails at the first step, so the purse is never reached and the two totals stay
// in step.
bool CareerPlayer::AddToWinnings(int amount) { return Put(mTotalWinnings, amount) && DepositMoney(amount); }

// ---------------------------------------------------------------------------
// Playing

namespace {

constexpr float kAmateurDriveYards = 230.0f;
constexpr float kPowerDriveYards = 60.0f;
constexpr float kInchesPerFoot = 12.0f;

}  // namespace

int CareerPlayer::GetDifficultyLevel(bool) const {
  return std::clamp<int>(mTourStatus - kLowestTourStatus, 0, kHardest);
}

// Clears the counts that InHoleStats builds up, so a new round cannot inherit a streak from the
// last one.
void CareerPlayer::Initialize() {
  HumanPlayer::Initialize();
  mBirdieRun = 0;
  mEagleRun = 0;
  mEaglesThisRound = 0;
  mBirdiesThisRound = 0;
  mBogeyThisRound = false;
  mToParThisRound = 0;
}

// With power at 50 the drive is 230 + 60 * 0.5 = 260 yards, converted to inches at the end.
float CareerPlayer::GetAverageDistance() const {
  return (kAmateurDriveYards + kPowerDriveYards * GetAttrPcnt(ATTR_POWER)) * Engine::kInchesPerYard;
}

// The fractions are dropped: accuracy 50 takes 10 off the width and 15 off the height, and
// accuracy 33 takes 6 (from 6.6) off the width.
CSize CareerPlayer::GetPlayerGridSize() const {
  const CSize full = CPlayer::GetPlayerGridSize();
  const float accuracy = GetAttrPcnt(ATTR_ACCURACY);
  return CSize(full.cx - static_cast<int>(20.0f * accuracy), full.cy - static_cast<int>(30.0f * accuracy));
}

int CareerPlayer::GetPlayerGridSpacing() const {
  return CPlayer::GetPlayerGridSpacing() + static_cast<int>(6.0f * GetAttrPcnt(ATTR_ACCURACY));
}

float CareerPlayer::GetMagnetEffect() const { return 0.5f * GetAttrPcnt(ATTR_DIST_CONTROL); }

// The distance hit is in inches, hence the two divisions below. The base call comes first, and
// both the last spot and the ball position must exist because they are read straight away.
void CareerPlayer::AfterStrokeStats() {
  HumanPlayer::AfterStrokeStats();
  const Position& from = *GetLastSpot();
  const Position& rest = *GetBallPosition();
  const float yards = GetDistanceHit() / Engine::kInchesPerYard;
  // Tee feats need a ball that stayed in play. The thresholds are independent tests, so a 360-yard
  // drive earns both distance feats.
  if (from.OnTheTee() && !rest.OutOfBounds() && !rest.InWater()) {
    if (yards >= 300.0f) EarnedDrive300(true);
    if (yards >= 350.0f) EarnedDrive350(true);
    const CHole* hole = GetCurrentHole();
    if (hole && hole->Par() == 4 && (rest.OnGreen() || rest.InTheHole())) EarnedPar4Green(true);
  }
  // A holed putt of 600 inches is 50 feet and earns both putting feats.
  if (from.OnGreen() && rest.InTheHole()) {
    const float feet = GetDistanceHit() / kInchesPerFoot;
    if (feet >= 20.0f) EarnedPutt20(true);
    if (feet >= 50.0f) EarnedPutt50(true);
  }
}

// Scores the finished hole against par, with 4 standing in when the hole or its par is unknown.
// Feats are only ever switched on here, so repeating one changes nothing.
void CareerPlayer::InHoleStats(bool lastHole) {
  HumanPlayer::InHoleStats(lastHole);
  const CHole* hole = GetCurrentHole();
  const int par = hole && hole->Par() > 0 ? hole->Par() : 4;
  const int strokes = GetStrokesThisHole();
  const int toPar = strokes - par;
  const PlayerStats* round = GetRoundStats();
  // The reset must come before the counting below, so that the first hole's own score is kept.
  if (!round || round->NumHoles() <= 1) {
    // The round's first hole: the runs start again.
    mBirdieRun = mEagleRun = mEaglesThisRound = mBirdiesThisRound = mToParThisRound = 0;
    mBogeyThisRound = false;
  }
  // An ace is tested apart from the score against par: on a par 3 it earns both the ace and the
  // eagle feat.
  if (strokes == 1) EarnedFirstAce(true);
  if (toPar == 0) EarnedFirstPar(true);
  if (toPar == -1) EarnedFirstBirdie(true);
  if (toPar == -2) EarnedFirstEagle(true);
  if (toPar == -3) EarnedFirstAlbatross(true);
  // Unlike the exact tests above, the runs count anything better too, so an eagle extends both.
  // Scores of -1, -2, -2, 0 give birdie runs of 1, 2, 3, 0 and eagle runs of 0, 1, 2, 0; the
  // second eagle earns the two-in-a-row feat.
  mBirdieRun = toPar <= -1 ? mBirdieRun + 1 : 0;
  mEagleRun = toPar <= -2 ? mEagleRun + 1 : 0;
  if (toPar <= -1) ++mBirdiesThisRound;
  if (toPar <= -2) ++mEaglesThisRound;
  if (toPar > 0) mBogeyThisRound = true;
  mToParThisRound += toPar;
  if (mBirdieRun >= 6) Earned6BirdiesInRow(true);
  if (mBirdiesThisRound >= 12) Earned12BirdiesInRound(true);
  if (mEagleRun >= 2) Earned2EaglesInRow(true);
  if (mEaglesThisRound >= 4) Earned4EaglesInRound(true);
  if (!lastHole) return;
  // Being true implies that the round's stats exist, which is what lets the sub-60 test read them.
  // The under-par feat does not depend on it.
  const bool wholeRound = round && round->NumHoles() >= kHoles;
  if (mToParThisRound < 0) EarnedSubPar(true);
  if (wholeRound && round->NumStrokes() < 60) EarnedSub60Round(true);
  if (wholeRound && !mBogeyThisRound) EarnedNoBogeyRound(true);
}

// ---------------------------------------------------------------------------
// Assets, tips, coins, trophy balls and courses

bool CareerPlayer::IsAssetLocked(int asset) const {
  // The range test keeps the narrowing to WORD from wrapping a large number onto a real asset.
  if (asset < 0 || asset >= kAssets) return true;
  return std::find(mAssetsUnlocked.begin(), mAssetsUnlocked.end(), static_cast<WORD>(asset)) == mAssetsUnlocked.end();
}

// Returning early when nothing would change keeps both lists free of duplicates. Locking removes
// the asset from both, so a just-unlocked asset is always an unlocked one, as CareerAgrees
// requires.
void CareerPlayer::SetAssetLocked(int asset, bool locked) {
  if (asset < 0 || asset >= kAssets || locked == IsAssetLocked(asset)) return;
  const WORD id = static_cast<WORD>(asset);
  if (locked) {
    std::erase(mAssetsUnlocked, id);
    std::erase(mAssetsJustUnlocked, id);
  } else {
    mAssetsUnlocked.push_back(id);
    mAssetsJustUnlocked.push_back(id);
  }
}

int CareerPlayer::GetAssetJustUnlocked(int index) const {
  if (index < 0 || index >= NumAssetsJustUnlocked()) return -1;
  return mAssetsJustUnlocked[static_cast<std::size_t>(index)];
}

bool CareerPlayer::HasLegendTip(int tip) const {
  return tip >= 0 && tip < kLegendTips && mLegendTips.GetFlag(DWORD{1} << tip);
}

void CareerPlayer::UnlockLegendTip(int tip) {
  if (tip >= 0 && tip < kLegendTips) mLegendTips.SetFlag(DWORD{1} << tip, true);
}

// Fills the lowest gap: with tips 0, 1 and 3 held, it unlocks and answers 2.
int CareerPlayer::UnlockLegendTip() {
  for (int tip = 0; tip < kLegendTips; ++tip) {
    if (HasLegendTip(tip)) continue;
    UnlockLegendTip(tip);
    return tip;
  }
  return -1;
}

// Both counts grow by the same amount, while UseLegendCoins lowers only the available one, so
// available never exceeds the total.
bool CareerPlayer::AddLegendCoins(int coins) {
  return Put(mTotalLegendCoins, coins) && Put(mLegendCoinsAvailable, coins);
}

bool CareerPlayer::UseLegendCoins(int coins) { return Take(mLegendCoinsAvailable, coins); }

namespace {

// The feat of each trophy ball, in ball order.
constexpr DWORD kBallFeats[CareerPlayer::kTrophyBalls] = {EARNED_12_BIRDIES_IN_ROUND,
                                                          EARNED_2_EAGLES_IN_ROW,
                                                          EARNED_4_EAGLES_IN_ROUND,
                                                          EARNED_6_BIRDIES_IN_ROW,
                                                          EARNED_DRIVE_300,
                                                          EARNED_DRIVE_350,
                                                          EARNED_FIRST_ACE,
                                                          EARNED_FIRST_ALBATROSS,
                                                          EARNED_FIRST_BIRDIE,
                                                          EARNED_FIRST_EAGLE,
                                                          EARNED_FIRST_PAR,
                                                          EARNED_FIRST_WIN,
                                                          EARNED_NO_BOGEY_ROUND,
                                                          EARNED_PAR4_GREEN,
                                                          EARNED_FINAL_BALL,
                                                          EARNED_PUTT_20,
                                                          EARNED_PUTT_50,
                                                          EARNED_SUB_60_ROUND,
                                                          EARNED_SUB_PAR};

// Combines the feats into one mask, so NumTrophyBallsWon counts no bit that lacks a ball.
constexpr DWORD AllFeats() {
  DWORD all = 0;
  for (DWORD feat : kBallFeats) all |= feat;
  return all;
}

}  // namespace

// Ball numbers do not follow the bit order: ball 0 is the twelve-birdies feat (0x8000) and ball 10
// the first par (0x1). The type is unsigned, so one upper bound is enough.
DWORD CareerPlayer::FeatOfTrophyBall(TROPHYBALLS ball) {
  return ball < static_cast<DWORD>(kTrophyBalls) ? kBallFeats[ball] : 0;
}

// The feat bit is the once-per-career guard. Every refusal comes before the first write, so a
// false answer leaves the bits and the list unchanged.
bool CareerPlayer::WinTrophyBall(TROPHYBALLS ball) {
  const DWORD feat = FeatOfTrophyBall(ball);
  if (feat == 0 || Earned(feat) || mTrophyBallsJustWon.size() >= kMaxTrophyBalls) return false;
  mAchievements.SetFlag(feat, true);
  mTrophyBallsWon.SetFlag(DWORD{1} << ball, true);
  mTrophyBallsJustWon.push_back(ball);
  return true;
}

// Counts feat bits, not the separate won-balls word, so feats set by the stroke and hole hooks are
// included.
int CareerPlayer::NumTrophyBallsWon() const { return std::popcount(mAchievements.GetMask(AllFeats())); }

// Compares raw bytes, which relies on CGUID holding the GUID at its start.
bool CareerPlayer::Holds(const std::vector<CGUID>& list, const GUID& course) {
  return std::any_of(list.begin(), list.end(),
                     [&](const CGUID& held) { return std::memcmp(&held, &course, sizeof(GUID)) == 0; });
}

bool CareerPlayer::Add(std::vector<CGUID>& list, const GUID& course) {
  if (Holds(list, course) || list.size() >= kMaxCourses) return false;
  list.emplace_back(course);
  return true;
}

bool CareerPlayer::OwnsAllClubs() const {
  return OwnsD12() && Owns2W() && Owns4W() && Owns6W() && Owns7W() && Owns1I() && Owns2I() && OwnsSW() && OwnsLW();
}

// ---------------------------------------------------------------------------
// Attributes, date and the created pro

int CareerPlayer::GetAttributeVal(AttributeType attribute) const {
  return attribute >= 0 && attribute < kAttributes ? mAttributes[attribute] : 0;
}

// An excessive value is clamped, not refused: 130 is stored as 100 and the answer is still true.
bool CareerPlayer::SetAttributeVal(AttributeType attribute, int value) {
  if (attribute < 0 || attribute >= kAttributes) return false;
  mAttributes[attribute] = std::clamp(value, 0, kMaxAttribute);
  return true;
}

// An unknown attribute reads as 0, so it gives no bonus. Being virtual, an override also changes
// the drive, grid and magnet results above.
float CareerPlayer::GetAttrPcnt(AttributeType attribute) const {
  return static_cast<float>(GetAttributeVal(attribute)) / static_cast<float>(kMaxAttribute);
}

void CareerPlayer::GetCurrentDate(int& day, int& month, int& year) const {
  day = mDay;
  month = mMonth;
  year = mYear;
}

// The whole date is checked before any field is written, so a refusal never leaves a mix of old
// and new.
bool CareerPlayer::SetCurrentDate(int day, int month, int year) {
  if (!Engine::IsCalendarDate(day, month, year)) return false;
  mDay = day;
  mMonth = month;
  mYear = year;
  return true;
}

// The name becomes a folder, so it must pass as file-name text before it is joined. An empty user
// data path is refused as well, and the caller's path is assigned only at the end.
bool CareerPlayer::GetCareerTourneyFilePath(CString& path, TourStatus status) const {
  char userData[MAX_PATH];
  if (status < kLowestTourStatus || status > kCurrentSeason || !Engine::IsFileNameText(GetName()) ||
      !*GetUserDataPath(userData, sizeof userData))
    return false;
  const std::string file = std::string(userData) + "\\Career\\Players\\" + GetName() + "\\Tourney" +
                           std::to_string(static_cast<int>(status)) + ".trn";
  path = file.c_str();
  return true;
}

// The tour level is written directly, not through SetTourStatus, so no advance is announced.
// Clearing the career flags also makes the LarchProof introduction count as not shown.
void CareerPlayer::InitCreatedPro() {
  mCreatedPro = true;
  std::fill(std::begin(mAttributes), std::end(mAttributes), kCreatedProAttribute);
  mRank = static_cast<Rank>(kLowestRank);
  mTourStatus = static_cast<TourStatus>(kLowestTourStatus);
  mCareerFlags.Set(0);
  mExpPoints = 0;
  mAchievements.Set(0);
  mDay = 1;
  mMonth = 1;
  mYear = 1;
  mYearsPlaying = 0;
}

bool CareerPlayer::CareerAgrees() const {
  const bool attributesHeld = std::all_of(std::begin(mAttributes), std::end(mAttributes),
                                          [](int value) { return value >= 0 && value <= kMaxAttribute; });
  // Works on a copy, because sorting the stored list would disturb its unlock order. Sorting puts
  // duplicates side by side and the largest last, so checking that one bounds them all.
  auto distinctAssets = [](std::vector<WORD> assets) {
    std::sort(assets.begin(), assets.end());
    return std::adjacent_find(assets.begin(), assets.end()) == assets.end() &&
           (assets.empty() || assets.back() < kAssets);
  };
  // Compares each pair once; a full list of 256 takes at most 32640 comparisons.
  auto distinctCourses = [](const std::vector<CGUID>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
      for (std::size_t j = i + 1; j < list.size(); ++j)
        if (std::memcmp(&list[i], &list[j], sizeof(GUID)) == 0) return false;
    return true;
  };
  const bool justUnlockedHeld = std::all_of(mAssetsJustUnlocked.begin(), mAssetsJustUnlocked.end(),
                                            [this](WORD asset) { return !IsAssetLocked(asset); });
  // The calendar test catches what separate day and month ranges let through, such as day 31 of
  // month 2.
  return attributesHeld && distinctAssets(mAssetsUnlocked) && distinctAssets(mAssetsJustUnlocked) && justUnlockedHeld &&
         mLegendCoinsAvailable <= mTotalLegendCoins && distinctCourses(mLPCoursesOwned) &&
         distinctCourses(mLPCoursesMade) && distinctCourses(mCoursesUnlocked) &&
         Engine::IsCalendarDate(mDay, mMonth, mYear);
}
