#pragma once
// A human golfer with a career: purse, rank, tour status, lessons, trophies,
// the equipment bought in the pro shop and the tips already shown.
#include <cstddef>
#include <memory>
#include <vector>

#include "model/files/CGUID.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/FlagHandler.h"
#include "model/settings/GameSettings.h"

// The career's ranks (0 to 5) and tour levels (0 to 4); their names are the kernel's.
enum Rank : int {};
enum TourStatus : int {};
// The attributes a career buys with prize money, and the places a world-tour
// scenario can finish in; their names are the kernel's.
enum AttributeType : int {
  ATTR_POWER = 0,
  ATTR_ACCURACY = 1,
  ATTR_RECOVERY = 2,
  ATTR_DIST_CONTROL = 3,
  ATTR_PUTTING = 4,
};
enum WT_PRIZETYPES : int {};
// Trophies and trophy balls, numbered by the kernel.
enum TROPHIES : int {};
enum TROPHYBALLS : DWORD {};

// One bit per item of the pro shop.
enum EquipmentOwnershipFlags : DWORD {
  OWNS_D12 = 0x1,
  OWNS_2W = 0x2,
  OWNS_4W = 0x4,
  OWNS_6W = 0x8,
  OWNS_7W = 0x10,
  OWNS_1I = 0x20,
  OWNS_2I = 0x40,
  OWNS_SW = 0x80,
  OWNS_LW = 0x100,
  OWNS_SENIOR_SHAFT = 0x200,
  OWNS_STIFF_SHAFT = 0x400,
  OWNS_LIGHT_PERIM = 0x800,
  OWNS_FORGED = 0x1000,
  OWNS_SOLID_CORE_BALL = 0x2000,
  OWNS_BALATA_BALL = 0x4000,
};

// The shot-type tips already shown. The other bits of the same word are the
// lessons the player has taken (bit n for lesson n below 20, bit n + 4 above
// the tips for lessons 20 to 23).
enum ShotTipFlags : DWORD {
  TIP_BUMP = 0x100000,
  TIP_FLOP = 0x200000,
  TIP_SPIN = 0x400000,
  TIP_POWER_TEE = 0x800000,
};

// The career's achievements, one bit each.
enum CareerAchievement : DWORD {
  EARNED_FIRST_PAR = 0x1,
  EARNED_FIRST_BIRDIE = 0x2,
  EARNED_FIRST_EAGLE = 0x4,
  EARNED_FIRST_ALBATROSS = 0x8,
  EARNED_FIRST_ACE = 0x10,
  EARNED_FIRST_WIN = 0x20,
  EARNED_DRIVE_300 = 0x40,
  EARNED_DRIVE_350 = 0x80,
  EARNED_PUTT_20 = 0x100,
  EARNED_PUTT_50 = 0x200,
  EARNED_PAR4_GREEN = 0x400,
  EARNED_SUB_PAR = 0x800,
  EARNED_SUB_60_ROUND = 0x1000,
  EARNED_NO_BOGEY_ROUND = 0x2000,
  EARNED_6_BIRDIES_IN_ROW = 0x4000,
  EARNED_12_BIRDIES_IN_ROUND = 0x8000,
  EARNED_2_EAGLES_IN_ROW = 0x10000,
  EARNED_4_EAGLES_IN_ROUND = 0x20000,
  EARNED_FINAL_BALL = 0x40000,
};

enum TourProgressFlags : DWORD {
  TOUR_DEFEATED_LEGEND_TOUR = 0x1,
  TOUR_DEFEATED_TOURNEYS = 0x2,
  TOUR_COMPLETED_LP_WALKTHROUGH = 0x4,
};

class CareerPlayer : public HumanPlayer {
 public:
  static constexpr BYTE kPlayerType = 13;
  static constexpr int kLowestRank = 0;
  static constexpr int kHighestRank = 5;
  // Ranks above this one come from the legend tour, not from experience.
  static constexpr int kHighestEarnedRank = 3;
  static constexpr int kLowestTourStatus = 0;
  static constexpr int kHighestTourStatus = 4;
  static constexpr int kCurrentSeason = 5;
  // The lessons that stand for a shot tip: taking the lesson teaches the shot.
  static constexpr int kBumpLesson = 4;
  static constexpr int kFlopLesson = 7;
  static constexpr int kSpinLesson = 6;
  static constexpr int kPowerTeeLesson = 9;
  // Lessons are held in the shot-tip word around the tips: 0 to 19 below
  // them, 20 to 23 above them.
  static constexpr int kLessons = 24;
  static constexpr std::size_t kMaxTrophyBalls = 64;
  static constexpr int kAttributes = 5;
  static constexpr int kMaxAttribute = 100;
  // A created pro starts with every attribute here.
  static constexpr int kCreatedProAttribute = 50;
  static constexpr int kAssets = 256;
  static constexpr int kLegendTips = 30;
  // A trophy ball for each feat the career tracks (the Earned tests).
  static constexpr int kTrophyBalls = 19;
  static constexpr std::size_t kMaxCourses = 256;
  // What each trophy ball won in a round pays.
  static constexpr int kTrophyBallMoney = 5000;

  explicit CareerPlayer(const char* name = "") : CPlayer(name), HumanPlayer(name) {}

  std::unique_ptr<CPlayer> Clone() const override { return std::make_unique<CareerPlayer>(*this); }
  bool AssignFrom(const CPlayer& other) override { return AssignAs(*this, other); }
  BYTE GetPlayerType() const override { return kPlayerType; }
  bool IsCareerPlayer() const override { return true; }
  bool AllowDribbleShot() const override { return true; }
  bool AllowMouseFiltering() const override { return true; }
  // The career plays at its tour level: level 1 the easiest.
  int GetDifficultyLevel(bool gameDefault) const override;
  // A new round; the runs of birdies and eagles start again.
  void Initialize() override;
  // A good amateur's drive and up to 60 yards more with the power attribute (inches).
  float GetAverageDistance() const override;
  // The swing grid narrows and its spacing grows as the accuracy attribute rises.
  CSize GetPlayerGridSize() const override;
  int GetPlayerGridSpacing() const override;
  // Up to half a pull toward the ideal stroke with the distance control attribute.
  float GetMagnetEffect() const override;
  // The power shot and high spin come with their lessons.
  bool AllowPowerShot() const override { return HasShotType(static_cast<LESSONTYPE>(kPowerTeeLesson)); }
  bool AllowHighSpin() const override { return HasShotType(static_cast<LESSONTYPE>(kSpinLesson)); }
  // The human's counts, then the achievements a stroke or a hole earns.
  void AfterStrokeStats() override;
  void InHoleStats(bool lastHole) override;

  // The sponsor id that stands for none; a new career has no sponsor.
  static constexpr short kNoSponsor = 12;

  short Sponsor() const { return mSponsor; }
  void Sponsor(short sponsor) { mSponsor = sponsor; }
  bool IsCreatedPro() const { return mCreatedPro; }
  void IsCreatedPro(bool created) { mCreatedPro = created; }

  // The pro shop's items: the ownership bits (EquipmentOwnershipFlags) as a set, and one by one.
  FlagHandler& GetEquipmentFlags() { return mEquipment; }
  const FlagHandler& GetEquipmentFlags() const { return mEquipment; }
  bool OwnsD12() const { return mEquipment.GetFlag(OWNS_D12); }
  void OwnsD12(bool on) { mEquipment.SetFlag(OWNS_D12, on); }
  bool Owns2W() const { return mEquipment.GetFlag(OWNS_2W); }
  void Owns2W(bool on) { mEquipment.SetFlag(OWNS_2W, on); }
  bool Owns4W() const { return mEquipment.GetFlag(OWNS_4W); }
  void Owns4W(bool on) { mEquipment.SetFlag(OWNS_4W, on); }
  bool Owns6W() const { return mEquipment.GetFlag(OWNS_6W); }
  void Owns6W(bool on) { mEquipment.SetFlag(OWNS_6W, on); }
  bool Owns7W() const { return mEquipment.GetFlag(OWNS_7W); }
  void Owns7W(bool on) { mEquipment.SetFlag(OWNS_7W, on); }
  bool Owns1I() const { return mEquipment.GetFlag(OWNS_1I); }
  void Owns1I(bool on) { mEquipment.SetFlag(OWNS_1I, on); }
  bool Owns2I() const { return mEquipment.GetFlag(OWNS_2I); }
  void Owns2I(bool on) { mEquipment.SetFlag(OWNS_2I, on); }
  bool OwnsSW() const { return mEquipment.GetFlag(OWNS_SW); }
  void OwnsSW(bool on) { mEquipment.SetFlag(OWNS_SW, on); }
  bool OwnsLW() const { return mEquipment.GetFlag(OWNS_LW); }
  void OwnsLW(bool on) { mEquipment.SetFlag(OWNS_LW, on); }
  bool OwnsSeniorShaft() const { return mEquipment.GetFlag(OWNS_SENIOR_SHAFT); }
  void OwnsSeniorShaft(bool on) { mEquipment.SetFlag(OWNS_SENIOR_SHAFT, on); }
  bool OwnsStiffShaft() const { return mEquipment.GetFlag(OWNS_STIFF_SHAFT); }
  void OwnsStiffShaft(bool on) { mEquipment.SetFlag(OWNS_STIFF_SHAFT, on); }
  bool OwnsLightPerim() const { return mEquipment.GetFlag(OWNS_LIGHT_PERIM); }
  void OwnsLightPerim(bool on) { mEquipment.SetFlag(OWNS_LIGHT_PERIM, on); }
  bool OwnsForged() const { return mEquipment.GetFlag(OWNS_FORGED); }
  void OwnsForged(bool on) { mEquipment.SetFlag(OWNS_FORGED, on); }
  bool OwnsSolidCoreBall() const { return mEquipment.GetFlag(OWNS_SOLID_CORE_BALL); }
  void OwnsSolidCoreBall(bool on) { mEquipment.SetFlag(OWNS_SOLID_CORE_BALL, on); }
  bool OwnsBalataBall() const { return mEquipment.GetFlag(OWNS_BALATA_BALL); }
  void OwnsBalataBall(bool on) { mEquipment.SetFlag(OWNS_BALATA_BALL, on); }

  // A tip counts as shown once its bit is set or the player has taken the
  // lesson of that shot.
  bool InformedAboutBump() const { return Informed(TIP_BUMP, kBumpLesson); }
  void InformedAboutBump(bool on) { mShotTips.SetFlag(TIP_BUMP, on); }
  bool InformedAboutFlop() const { return Informed(TIP_FLOP, kFlopLesson); }
  void InformedAboutFlop(bool on) { mShotTips.SetFlag(TIP_FLOP, on); }
  bool InformedAboutSpin() const { return Informed(TIP_SPIN, kSpinLesson); }
  void InformedAboutSpin(bool on) { mShotTips.SetFlag(TIP_SPIN, on); }
  bool InformedAboutPowerTee() const { return Informed(TIP_POWER_TEE, kPowerTeeLesson); }
  void InformedAboutPowerTee(bool on) { mShotTips.SetFlag(TIP_POWER_TEE, on); }

  // Achievements.
  bool EarnedFirstPar() const { return Earned(EARNED_FIRST_PAR); }
  void EarnedFirstPar(bool on) { mAchievements.SetFlag(EARNED_FIRST_PAR, on); }
  bool EarnedFirstBirdie() const { return Earned(EARNED_FIRST_BIRDIE); }
  void EarnedFirstBirdie(bool on) { mAchievements.SetFlag(EARNED_FIRST_BIRDIE, on); }
  bool EarnedFirstEagle() const { return Earned(EARNED_FIRST_EAGLE); }
  void EarnedFirstEagle(bool on) { mAchievements.SetFlag(EARNED_FIRST_EAGLE, on); }
  bool EarnedFirstAlbatross() const { return Earned(EARNED_FIRST_ALBATROSS); }
  void EarnedFirstAlbatross(bool on) { mAchievements.SetFlag(EARNED_FIRST_ALBATROSS, on); }
  bool EarnedFirstAce() const { return Earned(EARNED_FIRST_ACE); }
  void EarnedFirstAce(bool on) { mAchievements.SetFlag(EARNED_FIRST_ACE, on); }
  bool EarnedFirstWin() const { return Earned(EARNED_FIRST_WIN); }
  void EarnedFirstWin(bool on) { mAchievements.SetFlag(EARNED_FIRST_WIN, on); }
  bool EarnedDrive300() const { return Earned(EARNED_DRIVE_300); }
  void EarnedDrive300(bool on) { mAchievements.SetFlag(EARNED_DRIVE_300, on); }
  bool EarnedDrive350() const { return Earned(EARNED_DRIVE_350); }
  void EarnedDrive350(bool on) { mAchievements.SetFlag(EARNED_DRIVE_350, on); }
  bool EarnedPutt20() const { return Earned(EARNED_PUTT_20); }
  void EarnedPutt20(bool on) { mAchievements.SetFlag(EARNED_PUTT_20, on); }
  bool EarnedPutt50() const { return Earned(EARNED_PUTT_50); }
  void EarnedPutt50(bool on) { mAchievements.SetFlag(EARNED_PUTT_50, on); }
  bool EarnedPar4Green() const { return Earned(EARNED_PAR4_GREEN); }
  void EarnedPar4Green(bool on) { mAchievements.SetFlag(EARNED_PAR4_GREEN, on); }
  bool EarnedSubPar() const { return Earned(EARNED_SUB_PAR); }
  void EarnedSubPar(bool on) { mAchievements.SetFlag(EARNED_SUB_PAR, on); }
  bool EarnedSub60Round() const { return Earned(EARNED_SUB_60_ROUND); }
  void EarnedSub60Round(bool on) { mAchievements.SetFlag(EARNED_SUB_60_ROUND, on); }
  bool EarnedNoBogeyRound() const { return Earned(EARNED_NO_BOGEY_ROUND); }
  void EarnedNoBogeyRound(bool on) { mAchievements.SetFlag(EARNED_NO_BOGEY_ROUND, on); }
  bool Earned6BirdiesInRow() const { return Earned(EARNED_6_BIRDIES_IN_ROW); }
  void Earned6BirdiesInRow(bool on) { mAchievements.SetFlag(EARNED_6_BIRDIES_IN_ROW, on); }
  bool Earned12BirdiesInRound() const { return Earned(EARNED_12_BIRDIES_IN_ROUND); }
  void Earned12BirdiesInRound(bool on) { mAchievements.SetFlag(EARNED_12_BIRDIES_IN_ROUND, on); }
  bool Earned2EaglesInRow() const { return Earned(EARNED_2_EAGLES_IN_ROW); }
  void Earned2EaglesInRow(bool on) { mAchievements.SetFlag(EARNED_2_EAGLES_IN_ROW, on); }
  bool Earned4EaglesInRound() const { return Earned(EARNED_4_EAGLES_IN_ROUND); }
  void Earned4EaglesInRound(bool on) { mAchievements.SetFlag(EARNED_4_EAGLES_IN_ROUND, on); }
  bool EarnedFinalBall() const { return Earned(EARNED_FINAL_BALL); }
  void EarnedFinalBall(bool on) { mAchievements.SetFlag(EARNED_FINAL_BALL, on); }

  // Assets (0 to kAssets - 1) start locked; unlocking one lists it as just
  // unlocked until the list is cleared. Any other asset is always locked.
  bool IsAssetLocked(int asset) const;
  void SetAssetLocked(int asset, bool locked);
  int NumAssetsJustUnlocked() const { return static_cast<int>(mAssetsJustUnlocked.size()); }
  // The asset at that index; -1 outside the list.
  int GetAssetJustUnlocked(int index) const;
  void ClearAssetsJustUnlocked() { mAssetsJustUnlocked.clear(); }

  // Legend tips 0 to kLegendTips - 1; any other is never held.
  bool HasLegendTip(int tip) const;
  void UnlockLegendTip(int tip);
  // Unlocks the first tip not yet held and answers its number; -1, nothing
  // changed, when every tip is held.
  int UnlockLegendTip();
  // Legend coins: those earned in all (GetTotalLegendCoins) and those not yet used.
  int GetLegendCoinsAvailable() const { return mLegendCoinsAvailable; }
  int GetTotalLegendCoins() const { return mTotalLegendCoins; }
  // Negative amounts are refused; sums are held to the int range.
  bool AddLegendCoins(int coins);
  // False, nothing used, when fewer are available.
  bool UseLegendCoins(int coins);

  // Trophy balls 0 to kTrophyBalls - 1, one per feat: winning one earns its
  // feat once over the career, lists it as just won and pays kTrophyBallMoney.
  bool WinTrophyBall(TROPHYBALLS ball);
  // The feat a ball stands for (its Earned test); 0 for a ball that is none.
  static DWORD FeatOfTrophyBall(TROPHYBALLS ball);
  // The feats earned, of the kTrophyBalls.
  int NumTrophyBallsWon() const;
  void ClearTrophyBallsJustWon() { mTrophyBallsJustWon.clear(); }
  int GetTrophyBallMoneyThisRound() const { return NumTrophyBallsJustWon() * kTrophyBallMoney; }

  // Courses by GUID: LarchProof courses owned (bought) and made (LP'd),
  // courses unlocked, and the Ruvuz 18 course. Each list holds a course once,
  // at most kMaxCourses.
  bool OwnsLPCourse(const GUID& course) const { return Holds(mLPCoursesOwned, course); }
  bool HasLPdCourse(const GUID& course) const { return Holds(mLPCoursesMade, course); }
  bool HasUnlockedCourse(const GUID& course) const { return Holds(mCoursesUnlocked, course); }
  // Records the purchase (paid by the caller); false when the course is
  // owned already or the list is full.
  bool BuyLPCourse(const GUID& course) { return Add(mLPCoursesOwned, course); }
  bool AddLPdCourse(const GUID& course) { return Add(mLPCoursesMade, course); }
  bool UnlockCourse(const GUID& course) { return Add(mCoursesUnlocked, course); }
  GUID GetD18Guid() const { return mD18Guid; }
  void SetD18Guid(const GUID& course) { mD18Guid = course; }
  // Every club of the pro shop (woods, irons and wedges).
  bool OwnsAllClubs() const;

  // Attributes, 0 to kMaxAttribute each; GetAttrPcnt is the share of the most.
  int GetAttributeVal(AttributeType attribute) const;
  // Held to 0 to kMaxAttribute; false for an attribute that is none.
  bool SetAttributeVal(AttributeType attribute, int value);
  virtual float GetAttrPcnt(AttributeType attribute) const;
  float GetPowerAttrPcnt() const override { return GetAttrPcnt(ATTR_POWER); }
  float GetAccuracyAttrPcnt() const override { return GetAttrPcnt(ATTR_ACCURACY); }
  float GetRecoveryAttrPcnt() const override { return GetAttrPcnt(ATTR_RECOVERY); }
  float GetDistControlAttrPcnt() const override { return GetAttrPcnt(ATTR_DIST_CONTROL); }
  float GetPuttingAttrPcnt() const override { return GetAttrPcnt(ATTR_PUTTING); }

  // The career's date; SetCurrentDate refuses (false) a day that is not in the calendar.
  void GetCurrentDate(int& day, int& month, int& year) const;
  bool SetCurrentDate(int day, int month, int year);
  // The file of the career's tourney at a tour level, in the career's folder:
  // "<user data>\Career\Players\<name>\Tourney<level>.trn"; kCurrentSeason
  // names the calendar being played. False, path unchanged, for a level
  // outside 0-4 and not the current season, or a name that cannot be a file name.
  bool GetCareerTourneyFilePath(CString& path, TourStatus status) const;
  // A pro the player made in the creator starts its career: every attribute
  // at kCreatedProAttribute, rank and tour level 1, nothing earned, the first
  // day of the first year.
  void InitCreatedPro();

  bool DefeatedLegendTour() const { return mTourProgress.GetFlag(TOUR_DEFEATED_LEGEND_TOUR); }
  void DefeatedLegendTour(bool on) { mTourProgress.SetFlag(TOUR_DEFEATED_LEGEND_TOUR, on); }
  bool DefeatedTourneys() const { return mTourProgress.GetFlag(TOUR_DEFEATED_TOURNEYS); }
  void DefeatedTourneys(bool on) { mTourProgress.SetFlag(TOUR_DEFEATED_TOURNEYS, on); }
  bool CompletedLPWalkthrough() const { return mTourProgress.GetFlag(TOUR_COMPLETED_LP_WALKTHROUGH); }
  void CompletedLPWalkthrough(bool on) { mTourProgress.SetFlag(TOUR_COMPLETED_LP_WALKTHROUGH, on); }

  // Lessons taken: the shots the player has learnt. A lesson outside 0-23
  // is never taken and cannot be set.
  bool HasShotType(LESSONTYPE lesson) const;
  void HasShotType(LESSONTYPE lesson, bool taken);

  // The trophy balls won in the last round, in order.
  int NumTrophyBallsJustWon() const { return static_cast<int>(mTrophyBallsJustWon.size()); }
  // The ball at that index; 0 outside the list.
  TROPHYBALLS GetTrophyBallJustWon(int index) const;
  // The trophy to announce next; kNoTrophy for none.
  static constexpr int kNoTrophy = 17;
  TROPHIES GetTrophyJustWon() const { return mTrophyJustWon; }
  void SetTrophyJustWon(TROPHIES trophy) { mTrophyJustWon = trophy; }
  // Trophies 0 to 31; any other is never won and cannot be set.
  bool WonTrophy(TROPHIES trophy) const;
  void WonTrophy(TROPHIES trophy, bool won);

  // Rank and tour level. A new career starts at rank 0 (Amateur) on tour
  // level 0; files of older careers, which began at 1, still load.
  virtual TourStatus GetTourStatus() const { return mTourStatus; }
  // Held to levels 0-4; moving up a level marks the player as just advanced.
  virtual void SetTourStatus(TourStatus status);
  virtual Rank GetRank() const { return mRank; }
  // Held to ranks 0-5.
  virtual void SetRank(Rank rank);
  // One rank up, as far as rank 3 (the ranks above come from the legend
  // tour); answers the rank now held.
  virtual Rank AdvanceRank();
  // Enough experience for the next earned rank.
  bool ReadyForRankAdvance() const;
  // Negative points are not taken; the total is held to the int range.
  void AddExpPoints(int points);
  int GetExpPoints() const { return mExpPoints; }
  bool JustAdvancedTourneyLevel() const { return mCareerFlags.GetFlag(kJustAdvancedTourneyLevel); }
  void JustAdvancedTourneyLevel(bool on) { mCareerFlags.SetFlag(kJustAdvancedTourneyLevel, on); }
  // The LarchProof screen's introduction was shown to this golfer.
  bool SawLarchProofIntro() const { return mCareerFlags.GetFlag(kLarchProofIntroShown); }
  void SawLarchProofIntro(bool on) { mCareerFlags.SetFlag(kLarchProofIntroShown, on); }

  // Money. Amounts are never negative; sums are held to the int range.
  int GetCurrentPurse() const { return mPurse; }
  bool DepositMoney(int amount);
  // False, nothing taken, when the purse does not hold the amount.
  bool WithdrawMoney(int amount);
  // Prize money: added to the career's winnings and to the purse.
  bool AddToWinnings(int amount);
  int GetTotalCareerWinnings() const { return mTotalWinnings; }
  // Broke after having earned: a new golfer's empty purse is not "no money left".
  bool IsBankrupt() const { return mPurse <= 0 && mTotalWinnings > 0; }
  int GetNumYearsPlaying() const { return mYearsPlaying; }

  // The career's later fields, in file order.
  template <class Visitor>
  void VisitCareer(Visitor& visit) {
    visit("Achievements", mAchievements);
    visit("AssetsUnlocked", mAssetsUnlocked, static_cast<std::size_t>(kAssets));
    visit("AssetsJustUnlocked", mAssetsJustUnlocked, static_cast<std::size_t>(kAssets));
    visit("LegendTips", mLegendTips);
    visit("LegendCoinsAvailable", mLegendCoinsAvailable, 0, 0x7FFFFFFF);
    visit("TotalLegendCoins", mTotalLegendCoins, 0, 0x7FFFFFFF);
    visit("TrophyBallsWon", mTrophyBallsWon);
    visit("LPCoursesOwned", mLPCoursesOwned, kMaxCourses);
    visit("LPCoursesMade", mLPCoursesMade, kMaxCourses);
    visit("CoursesUnlocked", mCoursesUnlocked, kMaxCourses);
    visit("D18Guid", mD18Guid);
    visit("Attributes", mAttributes);
    visit("Day", mDay, 1, 31);
    visit("Month", mMonth, 1, 12);
    visit("Year", mYear, 1, 9999);
  }
  // Whether fields read back agree with each other.
  bool CareerAgrees() const;

  template <class Visitor>
  void VisitStored(Visitor& visit) {
    HumanPlayer::VisitStored(visit);
    visit("Sponsor", mSponsor);
    visit("CreatedPro", mCreatedPro);
    visit("ShotTips", mShotTips);
    visit("Equipment", mEquipment);
    visit("CareerFlags", mCareerFlags);
    visit("TourProgress", mTourProgress);
    visit("TrophyBallsJustWon", mTrophyBallsJustWon, kMaxTrophyBalls);
    visit("TrophyJustWon", mTrophyJustWon);
    visit("Trophies", mTrophies);
    visit("Rank", mRank, kLowestRank, kHighestRank);
    visit("TourStatus", mTourStatus, kLowestTourStatus, kHighestTourStatus);
    visit("Experience", mExpPoints, 0, 0x7FFFFFFF);
    visit("Purse", mPurse, 0, 0x7FFFFFFF);
    visit("TotalWinnings", mTotalWinnings, 0, 0x7FFFFFFF);
    visit("YearsPlaying", mYearsPlaying, 0, 1000);
  }

 protected:
  static constexpr DWORD kJustAdvancedTourneyLevel = 0x1;
  static constexpr DWORD kLarchProofIntroShown = 0x4;

  bool Earned(DWORD achievement) const { return mAchievements.GetFlag(achievement); }
  // A non-negative amount added to a holding (held to the int range), or
  // taken from one that has it.
  static bool Put(int& into, int amount);
  static bool Take(int& from, int amount);
  static bool Holds(const std::vector<CGUID>& list, const GUID& course);
  static bool Add(std::vector<CGUID>& list, const GUID& course);

  bool Informed(DWORD tip, int lesson) const {
    return mShotTips.GetFlag(tip) || HasShotType(static_cast<LESSONTYPE>(lesson));
  }

  short mSponsor = kNoSponsor;
  bool mCreatedPro = false;
  FlagHandler mShotTips;
  FlagHandler mEquipment;
  FlagHandler mCareerFlags;
  FlagHandler mTourProgress;
  std::vector<TROPHYBALLS> mTrophyBallsJustWon;
  // A new career has won no trophy yet.
  TROPHIES mTrophyJustWon = static_cast<TROPHIES>(kNoTrophy);
  FlagHandler mTrophies;
  Rank mRank = static_cast<Rank>(kLowestRank);
  TourStatus mTourStatus = static_cast<TourStatus>(kLowestTourStatus);
  int mExpPoints = 0;
  int mPurse = 0;
  int mTotalWinnings = 0;
  int mYearsPlaying = 0;
  FlagHandler mAchievements;
  std::vector<WORD> mAssetsUnlocked;
  std::vector<WORD> mAssetsJustUnlocked;
  FlagHandler mLegendTips;
  int mLegendCoinsAvailable = 0;
  int mTotalLegendCoins = 0;
  FlagHandler mTrophyBallsWon;
  std::vector<CGUID> mLPCoursesOwned;
  std::vector<CGUID> mLPCoursesMade;
  std::vector<CGUID> mCoursesUnlocked;
  CGUID mD18Guid;
  int mAttributes[kAttributes] = {};
  int mDay = 1;
  int mMonth = 1;
  int mYear = 1;
  // Runs of the round in play (not stored): birdies or better and eagles or
  // better in a row, and eagles or better in the round.
  int mBirdieRun = 0;
  int mEagleRun = 0;
  int mEaglesThisRound = 0;
  int mBirdiesThisRound = 0;
  bool mBogeyThisRound = false;
  // Strokes against par over the round's holes, whatever total the type of play keeps.
  int mToParThisRound = 0;
};
