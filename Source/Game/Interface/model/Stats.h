#pragma once
// The statistics records: a golfer's career and round statistics
// (PlayerStats), one hole's (HoleStats) and a course's (CourseStats), over the
// counts they share (CommonStats). Copies copy every member; a HoleStats copy
// has its own entries.
#include <vector>

#include "Win32/WinTypes.h"
#include "model/SaturateCast.h"

class CPlayer;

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

class PlayerStats : public CommonStats {
 public:
  explicit PlayerStats(CPlayer* player = nullptr) : mPlayer(player) {}

  CPlayer* GetPlayer() const { return mPlayer; }

  // Strokes per 18 holes, so that nine-hole rounds count as half rounds.
  float AverageScore() const override;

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

 protected:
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
};

// One hole's record of a round, 28 bytes.
struct HoleStatEntryS {
  int hole;
  int par;
  int strokes;
  int putts;
  DWORD flags;  // HoleStatFlags
  float driveDistance;
  float approachDistance;
};
static_assert(sizeof(HoleStatEntryS) == 28);

enum HoleStatFlags : DWORD {
  HOLESTAT_FAIRWAY = 0x1,
  HOLESTAT_GREEN_IN_REGULATION = 0x2,
  HOLESTAT_SAND_SAVE = 0x4,
  HOLESTAT_CHIP_IN = 0x8,
};

class HoleStats : public PlayerStats {
 public:
  explicit HoleStats(CPlayer* player = nullptr) : PlayerStats(player) {}

  std::vector<HoleStatEntryS>& Entries() { return mEntries; }
  const std::vector<HoleStatEntryS>& Entries() const { return mEntries; }

 protected:
  std::vector<HoleStatEntryS> mEntries;
};

class CourseStats : public CommonStats {};
