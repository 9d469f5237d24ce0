/*
 * Picks clubs and shot types for a golfer and works out how far clubs send the ball. Distances go
 * through ClubYards, with the golfer's own strength for the bag or the strength of a 290-yard
 * drive for the professional. Caddy::ChooseClub prefers the swing the kernel suggests and
 * otherwise goes by the green and the distance to the hole; ClubCaddie adds a matching shot type
 * to the choice. ProCaddie works out its reach at kMaxPower instead of 1.
 */
#include "model/players/Caddy.h"

#include <algorithm>
#include <cmath>

#include "Engine/Clubs.h"
#include "Engine/KernelState.h"
#include "Engine/SwingFinder.h"
#include "model/course/Hole.h"

namespace {

// A touring professional's drive, inches.
constexpr float kProDriveInches = 290.0f * Engine::kInchesPerYard;
// Within this many yards of the pin a wedge is a chip, within the second a pitch.
constexpr float kChipYards = 30.0f;
constexpr float kPitchYards = 100.0f;
constexpr int kBumpClub = 7;

// How far a club sends the ball for a strength: the few strengths asked for (the golfers of a round
// and the touring pro) keep their tables.
float DistanceFor(int club, float power, float strength) {
  Engine::GolferSkill skill;
  skill.strength = strength;
  // A strength that is not finite gets a table built for this call alone, so it never reaches the
  // tables Of keeps.
  if (!std::isfinite(strength)) return Engine::ClubDistances(skill).Distance(club, power, false);
  return Engine::ClubDistances::Of(skill).Distance(club, power, false);
}

}  // namespace

float Caddy::ClubYards(int club, float power, float strength) {
  if (!Engine::IsValidClub(club) || club == Engine::CLUB_PUTTER) return 0.0f;
  return DistanceFor(club, power, strength) / Engine::kInchesPerYard;
}

float Caddy::BagClubYards(int club, float power) const {
  if (mPlayer && !mPlayer->CarriesClub(club)) return 0.0f;
  return ClubYards(club, power, mPlayer ? Engine::SkillOf(*mPlayer).strength : 1.0f);
}

float Caddy::ProDriveYards(float power) {
  return ClubYards(Engine::CLUB_DRIVER, power, Engine::StrengthForDrive(kProDriveInches));
}

float Caddy::GetMaxClubPower(int) const { return 1.0f; }

float Caddy::GetMaxClubDistance(int club) const { return BagClubYards(club, 1.0f); }

float Caddy::GetMaxProDistance() const { return ProDriveYards(1.0f); }

int Caddy::ChooseClub() {
  if (!mPlayer) return -1;
  int index = -1;
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  Engine::RoundGame* round = state ? state->FindRoundOf(mPlayer, index) : nullptr;
  Engine::SwingInput swing;
  int club = -1;
  // The kernel's suggestion wins even on the green; the search by distance comes last of the
  // three.
  if (round && round->SuggestSwing(index, swing)) {
    club = swing.club;
  } else if (mPlayer->GetBallPosition()->OnGreen()) {
    club = Engine::CLUB_PUTTER;
  } else {
    // Club numbers rise as the clubs get shorter, and the putter is outside the search. Both loops
    // stop once club is set, so the second one matters only when the first found nothing.
    const float yards = mPlayer->GetDistanceFromHole(true);
    // From the shortest club up, the first that reaches.
    for (int candidate = Engine::CLUB_PUTTER - 1; candidate >= 0 && club < 0; --candidate) {
      if (mPlayer->CarriesClub(candidate) && GetMaxClubDistance(candidate) >= yards) club = candidate;
    }
    // Nothing reaches: the longest club in the bag.
    for (int candidate = 0; candidate < Engine::CLUB_PUTTER && club < 0; ++candidate) {
      if (mPlayer->CarriesClub(candidate)) club = candidate;
    }
  }
  // A bag with nothing but a putter, or with no club at all, ends here, so -1 comes back only
  // without a player.
  if (club < 0) club = Engine::CLUB_PUTTER;
  mPlayer->SetClub(club);
  return club;
}

std::unique_ptr<ClubCaddie> ClubCaddie::CloneFor(CPlayer* player) const {
  auto copy = std::make_unique<ClubCaddie>(*this);
  copy->SetPlayer(player);
  return copy;
}

int ClubCaddie::ChooseClub() {
  const int club = Caddy::ChooseClub();
  if (club >= 0) ChooseShotType(club);
  return club;
}

ShotTypeE ClubCaddie::ChooseShotType(int club) {
  const CPlayer* player = GetPlayer();
  const int bagClub = Engine::BaseClub(club);
  ShotTypeE type = SHOT_FULL;
  if (Engine::IsChipForm(club)) {
    type = SHOT_CHIP;
  } else if (bagClub == Engine::CLUB_PUTTER) {
    type = SHOT_PUTT;
  } else if (player && bagClub >= Engine::CLUB_PITCHING_WEDGE) {
    // For a wedge, 30 yards is still a chip, 31 to 100 a pitch and 101 a full shot; longer clubs
    // stay at a full shot from any distance.
    const float yards = player->GetDistanceFromHole(true);
    if (yards <= kChipYards) {
      type = SHOT_CHIP;
    } else if (yards <= kPitchYards) {
      type = SHOT_PITCH;
    }
  }
  mSuggestedShotType = type;
  return type;
}

int ClubCaddie::ChooseShotClub(ShotTypeE type) {
  CPlayer* player = GetPlayer();
  if (!player) return -1;
  int club = -1;
  switch (type) {
    case SHOT_PUTT: club = Engine::CLUB_PUTTER; break;
    case SHOT_CHIP: club = player->GetChipRoundClub(); break;
    case SHOT_PITCH: club = Engine::CLUB_PITCHING_WEDGE; break;
    case SHOT_FLOP:
      club = player->CarriesClub(Engine::CLUB_LOB_WEDGE) ? Engine::CLUB_LOB_WEDGE : Engine::CLUB_SAND_WEDGE;
      break;
    case SHOT_BUMP: club = kBumpClub; break;
    default: return ChooseClub();
  }
  // ChooseClub then sets both the club and the shot type, so the suggested type may differ from
  // the one asked for.
  if (!player->CarriesClub(club)) return ChooseClub();
  player->SetClub(club);
  mSuggestedShotType = type;
  return club;
}

int ClubCaddie::ChangeClub(int step) {
  CPlayer* player = GetPlayer();
  if (!player) return -1;
  // A negative club counts as club 0, and a chip form starts from its base club.
  int club = std::max(Engine::BaseClub(player->GetClub()), 0);
  const int direction = step < 0 ? -1 : 1;
  for (int left = std::abs(step); left > 0; --left) {
    int next = club + direction;
    while (next >= 0 && next < Engine::CLUB_COUNT && !player->CarriesClub(next)) next += direction;
    // Running off either end keeps the last carried club: from 3 in a bag of 3, 5 and 6, a step of
    // 2 gives 6, and so does a step of 5.
    if (next < 0 || next >= Engine::CLUB_COUNT) break;
    club = next;
  }
  player->SetClub(club);
  ChooseShotType(club);
  return club;
}

std::unique_ptr<ClubCaddie> ProCaddie::CloneFor(CPlayer* player) const {
  // The copy is made as a ProCaddie, so it keeps the professional's power limits for the new
  // player.
  auto copy = std::make_unique<ProCaddie>(*this);
  copy->SetPlayer(player);
  return copy;
}

float ProCaddie::GetMaxClubPower(int club) const { return club == Engine::CLUB_PUTTER ? 1.0f : Engine::kMaxPower; }

float ProCaddie::GetMaxClubDistance(int club) const { return BagClubYards(club, GetMaxClubPower(club)); }

float ProCaddie::GetMaxProDistance() const { return ProDriveYards(Engine::kMaxPower); }
