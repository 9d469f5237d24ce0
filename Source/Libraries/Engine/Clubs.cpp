#include "Engine/Clubs.h"

#include <algorithm>

#include "model/course/Position.h"

namespace Engine {

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;
// How far a full miss (accuracy 1) starts off line, and how much it curves.
constexpr float kMissHeading = 0.05f;
constexpr float kMissSpin = 1500.0f;
// The least loft the shot setup leaves: a launch at or below level would roll the ball as a putt.
constexpr float kLeastShapedElevation = 2.0f * kDegrees;

constexpr ClubSpec kClubs[CLUB_COUNT] = {
    {"Driver", 69.0f, 12.0f, 2700.0f},         {"3 Wood", 64.0f, 11.5f, 3600.0f},
    {"5 Wood", 61.0f, 12.5f, 4300.0f},         {"3 Iron", 58.0f, 13.0f, 4600.0f},
    {"4 Iron", 56.0f, 14.5f, 4900.0f},         {"5 Iron", 54.0f, 16.0f, 5400.0f},
    {"6 Iron", 52.0f, 17.5f, 6200.0f},         {"7 Iron", 49.0f, 19.5f, 7000.0f},
    {"8 Iron", 46.0f, 21.5f, 7900.0f},         {"9 Iron", 43.0f, 24.0f, 8600.0f},
    {"Pitching Wedge", 40.0f, 27.0f, 9300.0f}, {"Sand Wedge", 34.0f, 32.0f, 10000.0f},
    {"Lob Wedge", 30.0f, 36.0f, 10500.0f},     {"Putter", kPuttSpeed, 0.0f, 0.0f},
};

// The clubs the pro shop sells beside the round's own: a longer driver, the odd woods and the
// long irons. The others are the round clubs' own.
constexpr ClubSpec kD12Driver{"D12 Driver", 72.5f, 11.5f, 2650.0f};
constexpr ClubSpec k2Wood{"2 Wood", 66.5f, 10.5f, 3200.0f};
constexpr ClubSpec k4Wood{"4 Wood", 62.5f, 12.0f, 3900.0f};
constexpr ClubSpec k6Wood{"6 Wood", 59.5f, 14.0f, 4500.0f};
constexpr ClubSpec k7Wood{"7 Wood", 58.0f, 16.0f, 4900.0f};
constexpr ClubSpec k1Iron{"1 Iron", 61.0f, 10.5f, 4000.0f};
constexpr ClubSpec k2Iron{"2 Iron", 59.5f, 11.5f, 4300.0f};

}  // namespace

const ClubSpec& Club(int club) { return kClubs[std::clamp(club, 0, CLUB_COUNT - 1)]; }

const ClubSpec& BagClub(int bagClub) {
  static constexpr const ClubSpec* kSold[kBagClubCount] = {nullptr, &kD12Driver, &k2Wood, nullptr, &k4Wood,
                                                           nullptr, &k6Wood,     &k7Wood, &k1Iron, &k2Iron};
  const int club = std::clamp(bagClub, 0, kBagClubCount - 1);
  return kSold[club] ? *kSold[club] : Club(RoundClubOfBagClub(club));
}

Launch LaunchOf(const SwingInput& swing, DWORD lie) {
  const ClubSpec& club = Club(swing.club);
  const float power = std::clamp(swing.power, 0.0f, kMaxPower);
  const float accuracy = std::clamp(swing.accuracy, -1.0f, 1.0f);
  Launch launch;
  launch.heading = swing.aim + accuracy * kMissHeading;
  if (swing.club == CLUB_PUTTER) {
    // A putt rolls; the golfer's strength does not change the stroke it takes.
    launch.speed = club.ballSpeed * power;
    return launch;
  }
  float speed = club.ballSpeed * swing.strength * power;
  float spin = club.backspin * (0.5f + 0.5f * power);
  if (lie & LIE_ROUGH) {
    speed *= 0.9f;
    spin *= 0.5f;
  } else if ((lie & LIE_BUNKER) && swing.club < CLUB_PITCHING_WEDGE) {
    speed *= 0.75f;
    spin *= 0.6f;
  }
  const GolfShotC& shot = swing.shot;
  const float loft = club.loft * kDegrees + shot.GetAdjust(kShotOpenFace);
  launch.speed = speed;
  launch.elevation = std::max(loft * (1.0f - 0.5f * shot.GetAdjust(kShotLoftOff)) + shot.GetAdjust(kShotRaise),
                              std::min(kLeastShapedElevation, club.loft * kDegrees));
  launch.backspin = spin * shot.GetAdjust(kShotBackspin);
  launch.sidespin = accuracy * kMissSpin;
  return launch;
}

}  // namespace Engine
