#pragma once
// A golfer that a person at this machine plays.
#include <memory>
#include <optional>

#include "model/math/SaturateCast.h"
#include "model/players/Player.h"

// What a human golfer did with each club: shots, their total and longest
// distance, by club number.
struct ClubStats {
  static constexpr int kClubs = 20;

  DWORD shots[kClubs] = {};
  float totalDistance[kClubs] = {};
  float longestDistance[kClubs] = {};
};

class HumanPlayer : public virtual CPlayer {
 public:
  static constexpr BYTE kPlayerType = 10;

  explicit HumanPlayer(const char* name = "") : CPlayer(name) {}

  std::unique_ptr<CPlayer> Clone() const override { return std::make_unique<HumanPlayer>(*this); }
  bool AssignFrom(const CPlayer& other) override { return AssignAs(*this, other); }
  BYTE GetPlayerType() const override { return kPlayerType; }
  bool IsLocalHuman() const override { return true; }

  // A new round; the magnet's pull starts again.
  void Initialize() override;
  // Also counts the stroke for the club it was played with.
  void AfterStrokeStats() override;
  // Plays the golfer's next queued swing (the kernel's swing inputs) with the
  // game's control method; false without one, or outside a game's hole.
  bool Swing() override;

  // The swing of the round's most memorable stroke so far (null: none): the
  // longest of the holes out from off the green, the putts holed from 20 feet
  // or more and the drives of 300 yards or more.
  const SWINGINFO_MSG* GetMemorableMoment() const { return mMemorableMoment ? &*mMemorableMoment : nullptr; }

  ClubStats* GetClubStats() { return &mClubStats; }
  const ClubStats* GetClubStats() const { return &mClubStats; }
  float GetMagnetSwingPower() const { return mMagnetSwingPower; }

  WORD GetViolations() const { return mViolations; }
  // Held in 16 bits; a count outside 0-65535 is held as the nearest end, not wrapped.
  void SetViolations(int count) { mViolations = SaturateCast<WORD>(count); }

  template <class Visitor>
  void VisitStored(Visitor& visit) {
    CPlayer::VisitStored(visit);
    visit("ClubShots", mClubStats.shots);
    visit("ClubDistance", mClubStats.totalDistance);
    visit("ClubLongest", mClubStats.longestDistance);
    visit("MagnetSwingPower", mMagnetSwingPower);
  }

 protected:
  // Keeps the last swing when its stroke is the round's most memorable yet.
  virtual void CalculateMemorableMomentBallFlight();

  ClubStats mClubStats;
  float mMagnetSwingPower = 0.0f;
  std::optional<SWINGINFO_MSG> mMemorableMoment;
  float mMemorableYards = 0.0f;
};
