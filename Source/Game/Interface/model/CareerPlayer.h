#pragma once
// A human golfer with a career: purse, rank, tour status, lessons, trophies,
// the equipment bought in the pro shop and the tips already shown.
#include <cstddef>
#include <memory>
#include <vector>

#include "model/FlagHandler.h"
#include "model/GameSettings.h"
#include "model/HumanPlayer.h"

// The career's ranks (1 to 5) and tour levels (1 to 4); their names are the kernel's.
enum Rank : int {};
enum TourStatus : int {};
// The attributes a career buys with prize money, and the places a world-tour
// scenario can finish in; their names are the kernel's.
enum AttributeType : int {};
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

// The shot-type tips already shown. The lower bits of the same word are the
// lessons the player has taken (bit n for lesson n).
enum ShotTipFlags : DWORD {
  TIP_BUMP = 0x100000,
  TIP_FLOP = 0x200000,
  TIP_SPIN = 0x400000,
  TIP_POWER_TEE = 0x800000,
};

enum TourProgressFlags : DWORD {
  TOUR_DEFEATED_LEGEND_TOUR = 0x1,
  TOUR_DEFEATED_TOURNEYS = 0x2,
  TOUR_COMPLETED_LP_WALKTHROUGH = 0x4,
};

class CareerPlayer : public HumanPlayer {
 public:
  static constexpr BYTE kPlayerType = 13;
  static constexpr int kLowestRank = 1;
  static constexpr int kHighestRank = 5;
  // Ranks above this one come from the legend tour, not from experience.
  static constexpr int kHighestEarnedRank = 3;
  static constexpr int kLowestTourStatus = 1;
  static constexpr int kHighestTourStatus = 4;
  // The lessons that stand for a shot tip: taking the lesson teaches the shot.
  static constexpr int kBumpLesson = 4;
  static constexpr int kFlopLesson = 7;
  static constexpr int kSpinLesson = 6;
  static constexpr int kPowerTeeLesson = 9;
  // Lessons are held in the shot-tip word below the tips.
  static constexpr int kLessons = 20;
  static constexpr std::size_t kMaxTrophyBalls = 64;

  explicit CareerPlayer(const char* name = "") : CPlayer(name), HumanPlayer(name) {}

  std::unique_ptr<CPlayer> Clone() const override { return std::make_unique<CareerPlayer>(*this); }
  BYTE GetPlayerType() const override { return kPlayerType; }
  bool IsCareerPlayer() const override { return true; }
  bool AllowDribbleShot() const override { return true; }
  bool AllowMouseFiltering() const override { return true; }

  short Sponsor() const { return mSponsor; }
  void Sponsor(short sponsor) { mSponsor = sponsor; }
  bool IsCreatedPro() const { return mCreatedPro; }
  void IsCreatedPro(bool created) { mCreatedPro = created; }

  // The pro shop's items.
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

  bool DefeatedLegendTour() const { return mTourProgress.GetFlag(TOUR_DEFEATED_LEGEND_TOUR); }
  void DefeatedLegendTour(bool on) { mTourProgress.SetFlag(TOUR_DEFEATED_LEGEND_TOUR, on); }
  bool DefeatedTourneys() const { return mTourProgress.GetFlag(TOUR_DEFEATED_TOURNEYS); }
  void DefeatedTourneys(bool on) { mTourProgress.SetFlag(TOUR_DEFEATED_TOURNEYS, on); }
  bool CompletedLPWalkthrough() const { return mTourProgress.GetFlag(TOUR_COMPLETED_LP_WALKTHROUGH); }
  void CompletedLPWalkthrough(bool on) { mTourProgress.SetFlag(TOUR_COMPLETED_LP_WALKTHROUGH, on); }

  // Lessons taken: the shots the player has learnt. A lesson outside 0-19
  // is never taken and cannot be set.
  bool HasShotType(LESSONTYPE lesson) const;
  void HasShotType(LESSONTYPE lesson, bool taken);

  // The trophy balls won in the last round, in order.
  int NumTrophyBallsJustWon() const { return static_cast<int>(mTrophyBallsJustWon.size()); }
  // The ball at that index; 0 outside the list.
  TROPHYBALLS GetTrophyBallJustWon(int index) const;
  TROPHIES GetTrophyJustWon() const { return mTrophyJustWon; }
  void SetTrophyJustWon(TROPHIES trophy) { mTrophyJustWon = trophy; }
  // Trophies 0 to 31; any other is never won and cannot be set.
  bool WonTrophy(TROPHIES trophy) const;
  void WonTrophy(TROPHIES trophy, bool won);

  // Rank and tour level. A new career starts at rank 1 on tour level 1.
  virtual TourStatus GetTourStatus() const { return mTourStatus; }
  // Held to levels 1-4; moving up a level marks the player as just advanced.
  virtual void SetTourStatus(TourStatus status);
  virtual Rank GetRank() const { return mRank; }
  // Held to ranks 1-5.
  virtual void SetRank(Rank rank);
  // One rank up, as far as rank 3 (the ranks above come from the legend
  // tour); answers the rank now held.
  virtual Rank AdvanceRank();
  // Enough experience for the next earned rank.
  bool ReadyForRankAdvance() const;
  // Negative points are not taken; the total is held to the int range.
  void AddExpPoints(int points);
  bool JustAdvancedTourneyLevel() const { return mCareerFlags.GetFlag(kJustAdvancedTourneyLevel); }
  void JustAdvancedTourneyLevel(bool on) { mCareerFlags.SetFlag(kJustAdvancedTourneyLevel, on); }

  // Money. Amounts are never negative; sums are held to the int range.
  int GetCurrentPurse() const { return mPurse; }
  bool DepositMoney(int amount);
  // False, nothing taken, when the purse does not hold the amount.
  bool WithdrawMoney(int amount);
  // Prize money: added to the career's winnings and to the purse.
  bool AddToWinnings(int amount);
  int GetTotalCareerWinnings() const { return mTotalWinnings; }
  bool IsBankrupt() const { return mPurse <= 0; }
  int GetNumYearsPlaying() const { return mYearsPlaying; }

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

  bool Informed(DWORD tip, int lesson) const {
    return mShotTips.GetFlag(tip) || HasShotType(static_cast<LESSONTYPE>(lesson));
  }

  short mSponsor = 0;
  bool mCreatedPro = false;
  FlagHandler mShotTips;
  FlagHandler mEquipment;
  FlagHandler mCareerFlags;
  FlagHandler mTourProgress;
  std::vector<TROPHYBALLS> mTrophyBallsJustWon;
  TROPHIES mTrophyJustWon{};
  FlagHandler mTrophies;
  Rank mRank = static_cast<Rank>(kLowestRank);
  TourStatus mTourStatus = static_cast<TourStatus>(kLowestTourStatus);
  int mExpPoints = 0;
  int mPurse = 0;
  int mTotalWinnings = 0;
  int mYearsPlaying = 0;
};
