#pragma once
// The caddies that advise a golfer: which club, which shot. A caddie points at
// the player it advises and owns nothing; a copy advises the same player.
#include "model/Player.h"

// Least form: the records (the advised player and the suggested shot type);
// lacks the club and shot choice (ChooseClub, ChooseShotClub, ChooseShotType,
// ChangeClub) and the club ranges (GetMaxClubPower, GetMaxClubDistance,
// GetMaxProDistance), which come with the shot set-up of a round.
class Caddy {
 public:
  explicit Caddy(CPlayer* player = nullptr) : mPlayer(player) {}
  Caddy(const Caddy&) = default;
  Caddy& operator=(const Caddy&) = default;
  virtual ~Caddy() = default;

  CPlayer* GetPlayer() const { return mPlayer; }
  void SetPlayer(CPlayer* player) { mPlayer = player; }

 private:
  CPlayer* mPlayer;
};

class ClubCaddie : public Caddy {
 public:
  explicit ClubCaddie(CPlayer* player = nullptr) : Caddy(player) {}

  ShotTypeE GetSuggestedShotType() const { return mSuggestedShotType; }

 protected:
  ShotTypeE mSuggestedShotType{};
};

class ProCaddie : public ClubCaddie {
 public:
  explicit ProCaddie(CPlayer* player = nullptr) : ClubCaddie(player) {}
};
