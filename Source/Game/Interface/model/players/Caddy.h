#pragma once
// The caddies that advise a golfer: which club, which shot. A caddie points at
// the player it advises and owns nothing; a copy advises the same player.
// Clubs are the bag's (0 the driver to 13 the putter); distances are yards.
#include <memory>

#include "model/players/Player.h"

class Caddy {
 public:
  explicit Caddy(CPlayer* player = nullptr) : mPlayer(player) {}
  Caddy(const Caddy&) = default;
  Caddy& operator=(const Caddy&) = default;
  virtual ~Caddy() = default;

  CPlayer* GetPlayer() const { return mPlayer; }
  void SetPlayer(CPlayer* player) { mPlayer = player; }

  // The club for the player's ball, handed to the player: in a game the one
  // the kernel's shot plan takes; elsewhere the shortest club in the bag that
  // reaches the pin of the player's hole (the putter on the green). -1
  // without a player.
  virtual int ChooseClub();
  // The most power a swing of the club is given: a full swing.
  virtual float GetMaxClubPower(int club) const;
  // How far the club sends the ball at that power for the player's strength;
  // 0 for a club the bag does not have.
  virtual float GetMaxClubDistance(int club) const;
  // How far a touring professional drives at full power.
  virtual float GetMaxProDistance() const;

 protected:
  // The distance of the club at a power for a golfer of that strength.
  static float ClubYards(int club, float power, float strength);
  // The club at that power for the player's strength; 0 for a club not in the bag.
  float BagClubYards(int club, float power) const;
  // A touring professional's drive at that power.
  static float ProDriveYards(float power);

 private:
  CPlayer* mPlayer;
};

class ClubCaddie : public Caddy {
 public:
  explicit ClubCaddie(CPlayer* player = nullptr) : Caddy(player) {}

  // A copy of the caddie of its own kind, advising another player.
  virtual std::unique_ptr<ClubCaddie> CloneFor(CPlayer* player) const;

  ShotTypeE GetSuggestedShotType() const { return mSuggestedShotType; }
  // Caddy's club, and the shot type it suggests with it.
  int ChooseClub() override;
  // The club a shot type is played with (the player's chip club for a chip),
  // handed to the player; a full or power shot takes ChooseClub's.
  int ChooseShotClub(ShotTypeE type);
  // The shot type the club suggests from where the ball lies; a club's
  // chipping form suggests a chip, its second form what the club does.
  ShotTypeE ChooseShotType(int club);
  // The club step clubs longer (negative) or shorter (positive) among those
  // in the bag, held to the bag's ends, handed to the player; -1 without a player.
  int ChangeClub(int step);

 protected:
  ShotTypeE mSuggestedShotType{};
};

// A caddie of the professionals: a swing may take the extra a pro gives.
class ProCaddie : public ClubCaddie {
 public:
  explicit ProCaddie(CPlayer* player = nullptr) : ClubCaddie(player) {}

  std::unique_ptr<ClubCaddie> CloneFor(CPlayer* player) const override;
  float GetMaxClubPower(int club) const override;
  float GetMaxClubDistance(int club) const override;
  // How far a touring professional drives with the extra.
  float GetMaxProDistance() const override;
};
