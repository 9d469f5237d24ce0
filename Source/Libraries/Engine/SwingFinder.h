#pragma once
// How a computer golfer (and the caddie's suggestion) picks a swing: the club,
// where to aim (the pin when it is within reach, else the farthest safe point
// of the hole line) and how hard, then a seeded miss from the golfer's ability.
#include <memory>

#include "Engine/BallPhysics.h"
#include "Engine/Clubs.h"
#include "model/course/Position.h"

class CHole;
class CPlayer;
class Random;

namespace Engine {

class ShotGround;

// What the golfer can do and plays with. strength scales the ball speed (1: a
// good amateur); accuracy, touch (putting), shortGame and recovery (0 to 1, a
// good amateur 0.75) narrow the misses of full shots, putts, short shots and
// shots from the rough or sand, the short game adds spin and recovery speed
// from a bad lie. The kit: for each round club the bag's club that plays it,
// the shaft (ClubShaftType: 0 senior, 1 regular, 2 stiff), the club head
// (ClubHeadType: 0 cavity back, 1 light perimeter, 2 forged blade) and the
// ball (BallType: 0 two-piece, 1 solid core, 2 balata).
struct GolferSkill {
  float strength = 1.0f;
  float accuracy = 0.75f;
  float touch = 0.75f;
  float shortGame = 0.75f;
  float recovery = 0.75f;
  int bagClubs[CLUB_PUTTER] = {0, 3, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  int shaft = 1;
  int head = 0;
  int ball = 0;
};

// The skill of a golfer: a computer golfer's from its ability (its average
// drive and its accuracy fractions); a career golfer's from the attributes it
// bought (its drive grows with power); anyone else a good amateur's with the
// attributes the golfer has. The kit is the golfer's own bag and equipment.
GolferSkill SkillOf(const CPlayer& player);
// The swing as the golfer's skill and kit send it from a lie (LieFlags): the
// bag's club, shaft and ball change its strength, the club's loft and the
// ball's spin enter its shot setup, the head and shaft widen or narrow its miss,
// and with ownMiss (a person's hands made the miss) the attributes scale the
// miss too; a computer golfer's miss was drawn from its skill already. What it
// answers is what a swing record keeps, so a replay or a peer flies the same.
SwingInput Shaped(const SwingInput& swing, const GolferSkill& skill, DWORD lie, bool ownMiss);
// How far (inches, to rest) the swing, shaped by the golfer's skill and kit from the lie (LieFlags),
// sends the ball on level ground in still air: fairway, or green with onGreen.
float ReachOf(const SwingInput& swing, const GolferSkill& skill, DWORD lie, bool onGreen);
// The bag's club that plays a round club (not the putter) for the golfer: the round club's own
// when the bag holds it, else the first bag club that stands for it, else the own one.
int BagClubPlaying(const CPlayer& player, int club);
// The strength with which a full drive ends that far (inches) on level fairway in still air.
float StrengthForDrive(float inches);

// How far each club sends the ball (to rest, inches) on level ground in still
// air, from the fairway, the rough and sand, at full and half power, for one
// strength. Each club's flights from a lie are flown when first asked for, and
// copies share what was flown.
class ClubDistances {
 public:
  explicit ClubDistances(float strength);
  // For a golfer's skill and kit: the distances of its shaped swings.
  explicit ClubDistances(const GolferSkill& skill);
  // The table of that skill and kit the program keeps: a field's golfers play round after round,
  // and the caddie suggests club after club, without flying the clubs again.
  static ClubDistances Of(const GolferSkill& skill);
  float Strength() const { return mStrength; }
  // The distance of a swing of the club at that power from a lie (LieFlags: the rough and sand
  // count; anything else plays as the fairway); onGreen: where it lands on a green.
  float Distance(int club, float power, bool onGreen, DWORD lie = LIE_FAIRWAY) const;
  // The power that sends the club that far (above 1 when it is out of reach).
  float PowerFor(int club, float inches, bool onGreen, DWORD lie = LIE_FAIRWAY) const;

 private:
  static constexpr int kLies = 3;
  static int LieIndex(DWORD lie);
  struct Reach {
    float full = 0.0f;
    float half = 0.0f;
    bool known = false;
  };
  struct Table;
  Reach ReachFrom(int club, bool onGreen, DWORD lie) const;
  std::shared_ptr<Table> mTable;
  float mStrength;
};

struct ShotSituation {
  const Position* ball = nullptr;
  APosition pin;
  const CHole* hole = nullptr;
  const ShotGround* ground = nullptr;
  WindVector wind;
};

// The swing that plays the ball to its target without a miss; when no club
// reaches a spot that is in play, false, or with safeOnly false the swing that
// goes for the farthest point toward the pin all the same.
bool PlanSwing(const ShotSituation& situation, const ClubDistances& distances, SwingInput& swing, bool safeOnly = true);
// PlanSwing, then the golfer's miss drawn from the random source.
bool FindSwing(const ShotSituation& situation, const ClubDistances& distances, const GolferSkill& skill, Random& random,
               SwingInput& swing, bool safeOnly = true);

}  // namespace Engine
