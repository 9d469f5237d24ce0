#pragma once
// How a computer golfer (and the caddie's suggestion) picks a swing: the club,
// where to aim (the pin when it is within reach, else the farthest safe point
// of the hole line) and how hard, then a seeded miss from the golfer's ability.
#include "Engine/BallPhysics.h"
#include "Engine/Clubs.h"
#include "model/Position.h"

class CHole;
class CPlayer;
class Random;

namespace Engine {

class ShotGround;

// What the golfer can do: strength scales the ball speed (1: a good amateur);
// accuracy and touch (0 to 1) narrow the misses of full shots and of putts.
struct GolferSkill {
  float strength = 1.0f;
  float accuracy = 0.75f;
  float touch = 0.75f;
};

// The skill of a golfer: a computer golfer's from its ability (its average
// drive and its accuracy fractions), everyone else a good amateur's.
GolferSkill SkillOf(const CPlayer& player);
// The strength with which a full drive ends that far (inches) on level fairway in still air.
float StrengthForDrive(float inches);

// How far each club sends the ball (to rest, inches) on level ground of a lie
// in still air, at full and half power, for one strength.
class ClubDistances {
 public:
  explicit ClubDistances(float strength);
  float Strength() const { return mStrength; }
  // The distance of a swing of the club at that power; onGreen: where it lands on a green.
  float Distance(int club, float power, bool onGreen) const;
  // The power that sends the club that far (above 1 when it is out of reach).
  float PowerFor(int club, float inches, bool onGreen) const;

 private:
  float mStrength;
  float mFull[2][CLUB_PUTTER] = {};
  float mHalf[2][CLUB_PUTTER] = {};
};

struct ShotSituation {
  const Position* ball = nullptr;
  APosition pin;
  const CHole* hole = nullptr;
  const ShotGround* ground = nullptr;
  WindVector wind;
};

// The swing that plays the ball to its target without a miss; false when no
// club reaches a spot that is in play.
bool PlanSwing(const ShotSituation& situation, const ClubDistances& distances, SwingInput& swing);
// PlanSwing, then the golfer's miss drawn from the random source.
bool FindSwing(const ShotSituation& situation, const ClubDistances& distances, const GolferSkill& skill, Random& random,
               SwingInput& swing);

}  // namespace Engine
