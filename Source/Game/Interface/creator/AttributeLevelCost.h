#pragma once
// The price in dollars of raising a career golfer's attribute to a level; selling a level back
// refunds the price of the level given up. Levels above the most are not for sale (0).
#include "model/players/CareerPlayer.h"

constexpr int AttributeLevelCost(int targetLevel) {
  if (targetLevel > CareerPlayer::kMaxAttribute) return 0;
  if (targetLevel <= 20) return 1800;
  if (targetLevel <= 40) return 7200;
  if (targetLevel <= 60) return 13200;
  if (targetLevel <= 80) return 16800;
  return 21600;
}
