#pragma once
// The bag: fourteen clubs from the driver (0) to the putter (13), with how a
// good amateur's full swing sends the ball off each, and how a swing (club,
// power, accuracy, aim) of a golfer of some strength becomes a launch.
#include "Engine/BallPhysics.h"
#include "Win32/WinTypes.h"
#include "model/players/GolfShot.h"

namespace Engine {

enum ClubIndex : int {
  CLUB_DRIVER = 0,
  CLUB_3_WOOD = 1,
  CLUB_5_WOOD = 2,
  CLUB_PITCHING_WEDGE = 10,
  CLUB_SAND_WEDGE = 11,
  CLUB_LOB_WEDGE = 12,
  CLUB_PUTTER = 13,
  CLUB_COUNT = 14,
};

struct ClubSpec {
  const char* name;
  float ballSpeed;  // metres per second off a full swing
  float loft;       // launch, degrees
  float backspin;   // revolutions per minute
};

const ClubSpec& Club(int club);
inline bool IsValidClub(int club) { return club >= 0 && club < CLUB_COUNT; }

// The clubs from the 8 iron to the lob wedge also go by two further numbers:
// the chipping form (the club + kChipForm), the club held for a chip, and a
// second form (the club + kSecondForm). Either stands for the club in the bag.
constexpr int CLUB_FIRST_FORMED = 8;
constexpr int kChipForm = 13;
constexpr int kSecondForm = 25;
inline bool IsFormOf(int club, int form) { return club >= CLUB_FIRST_FORMED + form && club < CLUB_PUTTER + form; }
inline bool IsChipForm(int club) { return IsFormOf(club, kChipForm); }
// A number a golfer holds a club at: the club itself or its chipping form. The second form only
// names a club, which the golfer then takes as the club itself.
inline bool IsHeldClub(int club) { return IsValidClub(club) || IsChipForm(club); }
// The bag's club a number of any form stands for; -1 for a number that is no club.
inline int BaseClub(int club) {
  if (IsValidClub(club)) return club;
  if (IsChipForm(club)) return club - kChipForm;
  return IsFormOf(club, kSecondForm) ? club - kSecondForm : -1;
}

// The golfer's bag holds 20 optional clubs (and the putter); each plays in a round as one of the
// round's clubs above. BagClubOfRoundClub is the bag club that is the round club itself.
constexpr int kBagClubCount = 20;
constexpr int kRoundClubOfBagClub[kBagClubCount] = {CLUB_DRIVER,
                                                    CLUB_DRIVER,
                                                    CLUB_3_WOOD,
                                                    CLUB_3_WOOD,
                                                    CLUB_5_WOOD,
                                                    CLUB_5_WOOD,
                                                    CLUB_5_WOOD,
                                                    CLUB_5_WOOD,
                                                    3,
                                                    3,
                                                    3,
                                                    4,
                                                    5,
                                                    6,
                                                    7,
                                                    8,
                                                    9,
                                                    CLUB_PITCHING_WEDGE,
                                                    CLUB_SAND_WEDGE,
                                                    CLUB_LOB_WEDGE};
// -1 for a number that is no bag club.
constexpr int RoundClubOfBagClub(int bagClub) {
  return bagClub >= 0 && bagClub < kBagClubCount ? kRoundClubOfBagClub[bagClub] : -1;
}
// -1 for the putter and any number that is no round club.
constexpr int BagClubOfRoundClub(int club) {
  constexpr int kOwn[CLUB_PUTTER] = {0, 3, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  return club >= 0 && club < CLUB_PUTTER ? kOwn[club] : -1;
}

// How each of the bag's 20 clubs sends the ball off a good amateur's full swing; the
// clubs that are a round club's own play as that club.
const ClubSpec& BagClub(int bagClub);

// The most a swing may give: a little over a full swing.
constexpr float kMaxPower = 1.1f;
// The speed of a putt at full power.
constexpr float kPuttSpeed = 8.0f;

// The shot setup's quantities the launch reads (GolfShotC): the launch raised and the face
// opened (radians), the share of half the loft taken off, and the backspin factor.
constexpr int kShotRaise = 0;
constexpr int kShotOpenFace = 1;
constexpr int kShotLoftOff = 4;
constexpr int kShotBackspin = 5;

// The swing as the kernel takes it. accuracy runs from -1 (pulled, hooked)
// to 1 (pushed, sliced); strength scales the golfer's ball speed (1 for a
// good amateur).
struct SwingInput {
  int club = CLUB_DRIVER;
  float power = 1.0f;
  float accuracy = 0.0f;
  float aim = 0.0f;
  float strength = 1.0f;
  // The shot setup the golfer played it with (neutral: the club's own launch).
  GolfShotC shot;
};

// A full stroke of a club's chipping form is the club's chip: held down the grip, the club swings
// half as far back and through.
constexpr float kChipFormPower = 0.5f;
// The swing of a club number in any of its forms as the bag's club plays it: the chipping form's
// stroke shortened. A number that is no club stays as it is.
inline SwingInput AsPlayed(SwingInput swing) {
  if (IsChipForm(swing.club)) swing.power *= kChipFormPower;
  if (BaseClub(swing.club) >= 0) swing.club = BaseClub(swing.club);
  return swing;
}

// The launch of a swing from a lie (LieFlags): rough and sand take speed and
// spin off; the shot setup shapes a swing of any club but the putter.
Launch LaunchOf(const SwingInput& swing, DWORD lie);

}  // namespace Engine
