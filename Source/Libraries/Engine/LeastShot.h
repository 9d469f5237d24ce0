#pragma once
#include "model/Position.h"

class Random;

namespace Engine {

// Least form: a shot without a flight model or ground. The ball moves a set
// share of the way to the pin (at most a long drive's length), scattered a
// little along and across the line by the seeded random source, and drops
// when it stops within a few inches of the pin. Lacks flight, bounce, roll,
// wind, clubs and the golfer's ability.
struct LeastShotResult {
  Position ball;
  bool holed = false;
};
LeastShotResult LeastShot(const Position& ball, const APosition& pin, Random& random);

}  // namespace Engine
