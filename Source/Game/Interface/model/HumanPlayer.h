#pragma once
// A golfer that a person at this machine plays.
#include <memory>

#include "model/Player.h"
#include "model/SaturateCast.h"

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
  BYTE GetPlayerType() const override { return kPlayerType; }
  bool IsLocalHuman() const override { return true; }

  // A new round; the magnet's pull starts again.
  void Initialize() override;
  // Also counts the stroke for the club it was played with.
  void AfterStrokeStats() override;
  // Plays the golfer's next queued swing (the kernel's swing inputs) with the
  // game's control method; false without one, or outside a game's hole.
  bool Swing() override;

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
  ClubStats mClubStats;
  float mMagnetSwingPower = 0.0f;
};
