#pragma once
// The statistics records: a golfer's career and round statistics
// (PlayerStats), one hole's (HoleStats) and a course's (CourseStats), over the
// counts they share (CommonStats). Copies copy every member; a HoleStats copy
// has its own entries.
//
// A golfer's statistics are counted by the golfer (CPlayer::AfterStrokeStats
// after each stroke, CPlayer::InHoleStats when a hole is recorded), which
// hands each stroke and hole to every statistics record it keeps. A rate or
// average of nothing counted is 0, never a division by zero.
#include <vector>

#include "Win32/WinTypes.h"
#include "model/math/SaturateCast.h"

class CPlayer;
struct CourseStatsData;

// What the statistics count.
struct StatCounts {
  int holes = 0;
  int strokes = 0;
  int drives = 0;
  int fairwayDrives = 0;
  int putts = 0;
  int regulationPutts = 0;  // putts on greens reached in regulation
  int regulationGreens = 0;
  int rounds = 0;
  int holesInOne = 0;
  int birdies = 0;
  int pars = 0;
  int eagles = 0;
  int doubleEagles = 0;
  int bogeys = 0;
  int doubleBogeys = 0;
  int other = 0;  // worse than a double bogey
  // Holes where the golfer played out of a greenside bunker, and of those the
  // holes finished with at most one stroke more (up and down).
  int sandSaveChances = 0;
  int sandSaves = 0;
  // Greens missed in regulation, and of those the holes still made in par or better.
  int scrambleChances = 0;
  int scrambles = 0;
  int chipIns = 0;  // holed from off the green, but for a tee shot
  int par = 0;      // the summed par of the holes played
  int yards = 0;    // the summed length of the holes played
  int driveYards = 0;
  // Holes of par 3, 4 and 5, and the strokes played on them.
  int parHoles[3] = {};
  int parStrokes[3] = {};

  // Adds the counts of more, each held to the int range.
  void Add(const StatCounts& more);

  // The counts in stored order (Engine/FieldImage.h); none is negative.
  template <class Visitor>
  void Visit(Visitor& visit) {
    constexpr int kMost = 0x7FFFFFFF;
    visit("Holes", holes, 0, kMost);
    visit("Strokes", strokes, 0, kMost);
    visit("Drives", drives, 0, kMost);
    visit("FairwayDrives", fairwayDrives, 0, kMost);
    visit("Putts", putts, 0, kMost);
    visit("RegulationPutts", regulationPutts, 0, kMost);
    visit("RegulationGreens", regulationGreens, 0, kMost);
    visit("Rounds", rounds, 0, kMost);
    visit("HolesInOne", holesInOne, 0, kMost);
    visit("Birdies", birdies, 0, kMost);
    visit("Pars", pars, 0, kMost);
    visit("Eagles", eagles, 0, kMost);
    visit("DoubleEagles", doubleEagles, 0, kMost);
    visit("Bogeys", bogeys, 0, kMost);
    visit("DoubleBogeys", doubleBogeys, 0, kMost);
    visit("Other", other, 0, kMost);
    visit("SandSaveChances", sandSaveChances, 0, kMost);
    visit("SandSaves", sandSaves, 0, kMost);
    visit("ScrambleChances", scrambleChances, 0, kMost);
    visit("Scrambles", scrambles, 0, kMost);
    visit("ChipIns", chipIns, 0, kMost);
    visit("Par", par, 0, kMost);
    visit("Yards", yards, 0, kMost);
    visit("DriveYards", driveYards, 0, kMost);
    for (int i = 0; i < 3; ++i) {
      visit("ParHoles", parHoles[i], 0, kMost);
      visit("ParStrokes", parStrokes[i], 0, kMost);
    }
  }
};

class CommonStats {
 public:
  CommonStats() = default;
  CommonStats(const CommonStats&) = default;
  CommonStats& operator=(const CommonStats&) = default;
  // Freed through a pointer to this part, a record frees its whole self.
  virtual ~CommonStats() = default;

  virtual int NumHoles() const { return mCounts.holes; }
  virtual int NumStrokes() const { return mCounts.strokes; }
  virtual int NumDrives() const { return mCounts.drives; }
  virtual int NumFairwayDrives() const { return mCounts.fairwayDrives; }
  virtual int NumPutts() const { return mCounts.putts; }
  virtual int NumRegPutts() const { return mCounts.regulationPutts; }
  virtual int NumRegulationGreens() const { return mCounts.regulationGreens; }
  virtual int NumRounds() const { return mCounts.rounds; }
  virtual int NumHolesInOne() const { return mCounts.holesInOne; }
  virtual int NumBirdies() const { return mCounts.birdies; }
  virtual int NumPars() const { return mCounts.pars; }
  virtual int NumEagles() const { return mCounts.eagles; }
  virtual int NumDoubleEagles() const { return mCounts.doubleEagles; }
  virtual int NumberBogeys() const { return mCounts.bogeys; }
  virtual int NumberDoubleBogeys() const { return mCounts.doubleBogeys; }
  virtual int NumberOther() const { return mCounts.other; }

  // Rates: shares of the holes played (0 to 1), of the drives, putts per
  // hole, strokes per round; 0 when nothing was counted yet.
  virtual float ParBreakers() const;
  virtual float Eagles() const;
  virtual float Birdies() const;
  virtual float Pars() const;
  virtual float Bogeys() const;
  virtual float Other() const;
  virtual float DriveAccuracy() const;
  virtual float GreensInReg() const;
  virtual float PuttsPerHole() const;
  virtual float AverageScore() const;

  const StatCounts& Counts() const { return mCounts; }
  void SetCounts(const StatCounts& counts) { mCounts = counts; }

 protected:
  static float Share(int part, int whole) {
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
  }

  StatCounts mCounts;
};

// One hole's record of a round, 28 bytes.
struct HoleStatEntryS {
  int hole;
  int par;
  int strokes;
  int putts;
  DWORD flags;             // HoleStatFlags
  float driveDistance;     // yards
  float approachDistance;  // yards from the pin after the stroke that reached the green
};
static_assert(sizeof(HoleStatEntryS) == 28);

enum HoleStatFlags : DWORD {
  HOLESTAT_FAIRWAY = 0x1,
  HOLESTAT_GREEN_IN_REGULATION = 0x2,
  HOLESTAT_SAND_SAVE = 0x4,
  HOLESTAT_CHIP_IN = 0x8,
  HOLESTAT_DRIVE = 0x10,        // the tee shot counts as a drive (par 4 and 5)
  HOLESTAT_SAND_CHANCE = 0x20,  // played out of a greenside bunker
};

class PlayerStats : public CommonStats {
 public:
  explicit PlayerStats(CPlayer* player = nullptr) : mPlayer(player) {}

  CPlayer* GetPlayer() const { return mPlayer; }
  // A copy made for another player counts that player's strokes.
  void SetPlayer(CPlayer* player) { mPlayer = player; }

  // Birdies per round of 18 holes.
  float Birdies() const override;
  // Strokes per 18 holes, so that nine-hole rounds count as half rounds.
  float AverageScore() const override;

  // The owning golfer's stroke just played (read from the golfer: where it
  // was played from, where the ball lies, the strokes so far); uncounted
  // strokes (counted false) change nothing. A stroke taken back
  // (TakeBackStroke) is forgotten.
  virtual void AfterStrokeStats(bool counted);
  void TakeBackStroke();
  // The golfer's hole is recorded: its strokes, putts and what its strokes
  // did are counted; lastHole also counts a round.
  virtual void InHoleStats(bool lastHole);
  // The hole record the strokes so far make, as InHoleStats would count it.
  HoleStatEntryS HoleSoFar() const;
  // A hole finished before the round was saved, counted from its record (a saved round keeps
  // each hole's strokes, not what they did).
  virtual void CountSavedHole(const HoleStatEntryS& hole);
  // Forgets every count and the hole in play (winnings and side games stay).
  void ClearCounts();

  // What the golfer won and played besides strokes.
  virtual void SaveWinnings(int amount) { mWinnings = amount; }
  virtual void SaveSkinsWinnings(int amount) { mSkinsWinnings = amount; }
  virtual void SaveSkillsWinnings(int amount) { mSkillsWinnings = amount; }
  virtual void SaveNumSkinsGamesPlayed(int count) { mSkinsGamesPlayed = count; }
  virtual void SaveNumSkinsEventsWon(int count) { mSkinsEventsWon = count; }
  virtual void SaveNumTotalSkinsWon(int count) { mTotalSkinsWon = count; }
  virtual void SaveMatchWins(int count) { mMatchWins = count; }
  virtual void SaveMatchLosses(int count) { mMatchLosses = count; }
  virtual void SaveMatchHalves(int count) { mMatchHalves = count; }
  virtual void SaveSkillsGamesPlayed(int count) { mSkillsGamesPlayed = count; }
  virtual void SaveSkillsEventsWon(int count) { mSkillsEventsWon = count; }
  virtual void SetTotalSidePoints(int points) { mSidePoints = points; }
  virtual void SetWinnings(int amount) { mWinnings = amount; }
  // Held in 16 bits; a count outside 0-65535 is held as the nearest end.
  virtual void SetNumLegendCoinsWon(int coins) { mLegendCoinsWon = SaturateCast<WORD>(coins); }
  virtual WORD GetNumLegendCoinsWon() const { return mLegendCoinsWon; }

  int Winnings() const { return mWinnings; }
  int SkinsWinnings() const { return mSkinsWinnings; }
  int SkillsWinnings() const { return mSkillsWinnings; }
  int NumSidePoints() const { return mSidePoints; }
  int NumSkinsGamesPlayed() const { return mSkinsGamesPlayed; }
  int NumSkinsEventsWon() const { return mSkinsEventsWon; }
  int NumTotalSkinsWon() const { return mTotalSkinsWon; }
  int MatchWins() const { return mMatchWins; }
  int MatchLosses() const { return mMatchLosses; }
  int MatchHalves() const { return mMatchHalves; }
  int SkillsGamesPlayed() const { return mSkillsGamesPlayed; }
  int SkillsEventsWon() const { return mSkillsEventsWon; }

  // The length in yards of the holes played.
  int NumYards() const { return mCounts.yards; }
  // The average drive in yards; 0 without a drive.
  float AverageDistance() const;
  // The handicap the scores make: 96% of the average strokes over par per 18
  // holes, rounded, between 0 and 36; 0 without a hole played.
  int CalHandicap() const;
  int NumChipIns() const { return mCounts.chipIns; }
  // The average strokes on holes of par 3, 4 and 5; 0 without such a hole.
  float Par3() const { return ParAverage(0); }
  float Par4() const { return ParAverage(1); }
  float Par5() const { return ParAverage(2); }
  // Shares (0 to 1) of the sand save chances saved and of the missed greens
  // scrambled; 0 without a chance.
  float SandSaves() const { return Share(mCounts.sandSaves, mCounts.sandSaveChances); }
  float Scramble() const { return Share(mCounts.scrambles, mCounts.scrambleChances); }

  // The stored fields, in file order (Engine/FieldImage.h).
  template <class Visitor>
  void VisitStored(Visitor& visit) {
    mCounts.Visit(visit);
    visit("Winnings", mWinnings);
    visit("SkinsWinnings", mSkinsWinnings);
    visit("SkillsWinnings", mSkillsWinnings);
    visit("SidePoints", mSidePoints);
    visit("SkinsGamesPlayed", mSkinsGamesPlayed);
    visit("SkinsEventsWon", mSkinsEventsWon);
    visit("TotalSkinsWon", mTotalSkinsWon);
    visit("MatchWins", mMatchWins);
    visit("MatchLosses", mMatchLosses);
    visit("MatchHalves", mMatchHalves);
    visit("SkillsGamesPlayed", mSkillsGamesPlayed);
    visit("SkillsEventsWon", mSkillsEventsWon);
    visit("LegendCoinsWon", mLegendCoinsWon);
  }
  // Whether stored counts agree with each other (no more of a part than of its whole).
  bool CountsAgree() const;

 protected:
  // What the strokes of the hole in play have done so far.
  struct HoleTally {
    int shots = 0;
    DWORD flags = 0;  // HoleStatFlags
    float driveYards = 0.0f;
    float approachYards = 0.0f;
    int strokesOutOfSand = 0;  // the strokes when the ball left a greenside bunker onto the green
  };

  float ParAverage(int index) const { return Share(mCounts.parStrokes[index], mCounts.parHoles[index]); }
  // Counts one finished hole.
  void CountHole(const HoleStatEntryS& hole, bool lastHole);

  CPlayer* mPlayer;
  int mWinnings = 0;
  int mSkinsWinnings = 0;
  int mSkillsWinnings = 0;
  int mSidePoints = 0;
  int mSkinsGamesPlayed = 0;
  int mSkinsEventsWon = 0;
  int mTotalSkinsWon = 0;
  int mMatchWins = 0;
  int mMatchLosses = 0;
  int mMatchHalves = 0;
  int mSkillsGamesPlayed = 0;
  int mSkillsEventsWon = 0;
  WORD mLegendCoinsWon = 0;
  HoleTally mHole;
  HoleTally mHoleBefore;  // before the last stroke, for a stroke taken back
};

// One course hole's statistics of a golfer: only strokes and holes played on
// that hole count, and each played hole keeps its record.
class HoleStats : public PlayerStats {
 public:
  // Hole 0 counts every hole.
  explicit HoleStats(CPlayer* player = nullptr, int hole = 0) : PlayerStats(player), mHoleNumber(hole) {}

  int GetHoleNumber() const { return mHoleNumber; }
  void AfterStrokeStats(bool counted) override;
  void InHoleStats(bool lastHole) override;
  void CountSavedHole(const HoleStatEntryS& hole) override;

  std::vector<HoleStatEntryS>& Entries() { return mEntries; }
  const std::vector<HoleStatEntryS>& Entries() const { return mEntries; }

 protected:
  bool OnThisHole() const;

  int mHoleNumber;
  std::vector<HoleStatEntryS> mEntries;
};

// The statistics of rounds played on one course under one tee set.
class CourseStats : public CommonStats {
 public:
  CourseStats() = default;
  explicit CourseStats(const CourseStatsData* data);

  // Strokes per round.
  float AverageScore() const override { return Share(mCounts.strokes, mCounts.rounds); }

  // Reads a course statistics file (Engine/CourseStatsFile.h); false, the
  // statistics unchanged, for a file that is missing or fails a check.
  bool Load(const char* path);
  void Clear();
  // The fewest strokes of a whole round; 0 before a round.
  int BestRound() const { return static_cast<int>(mBestRound); }
  float TotalAverageScore() const { return AverageScore(); }
  // Shares (0 to 1) of the holes played: birdies or better, pars, bogeys,
  // and anything worse than a bogey.
  float TotalBirdies() const { return Share(mCounts.birdies + mCounts.eagles + mCounts.doubleEagles, mCounts.holes); }
  float TotalBogeys() const { return Bogeys(); }
  float TotalDriveAccuracy() const { return DriveAccuracy(); }
  float TotalGreensInReg() const { return GreensInReg(); }
  int TotalNumHolesInOne() const { return mCounts.holesInOne; }
  int TotalNumRounds() const { return mCounts.rounds; }
  float TotalOther() const { return Other(); }
  // The par of the course's holes played, per round.
  int TotalPar() const { return mCounts.rounds > 0 ? mCounts.par / mCounts.rounds : 0; }
  float TotalPars() const { return Pars(); }
  float TotalPuttsPerHole() const { return PuttsPerHole(); }
  // The yards of the course's holes played, per round.
  int TotalYards() const { return mCounts.rounds > 0 ? mCounts.yards / mCounts.rounds : 0; }

 private:
  DWORD mBestRound = 0;
};
