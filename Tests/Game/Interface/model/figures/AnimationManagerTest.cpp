// What the kernel's animation manager keeps from frame to frame: a body per golfer, the golfers
// asked for least lately going first once it holds its most, and nothing after a clean-up.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/figures/AnimationManager.h"
#include "model/players/Golfer.h"
#include "scene/course/BodyC.h"

namespace {

TEST(AnimationManagerTest, EachGolferKeepsItsOwnBodyUntilTheCleanUp) {
  CAnimationManager manager;
  Golfer first, second;
  BodyC& body = manager.BodyOf(first);
  EXPECT_EQ(&manager.BodyOf(first), &body);
  EXPECT_NE(&manager.BodyOf(second), &body);
  EXPECT_EQ(manager.FindBody(first), &body);
  EXPECT_EQ(manager.BodyCount(), 2u);
  manager.CleanUp();
  EXPECT_EQ(manager.CleanUpCount(), 1);
  EXPECT_EQ(manager.BodyCount(), 0u);
  EXPECT_EQ(manager.FindBody(first), nullptr);
}

TEST(AnimationManagerTest, PastItsMostBodiesTheGolferAskedForLeastLatelyLosesItsBody) {
  CAnimationManager manager;
  std::vector<std::unique_ptr<Golfer>> golfers;
  for (std::size_t i = 0; i <= CAnimationManager::kMostBodies; ++i) golfers.push_back(std::make_unique<Golfer>());
  for (std::size_t i = 0; i < CAnimationManager::kMostBodies; ++i) manager.BodyOf(*golfers[i]);
  // The first golfer is asked again, so the second is now the one asked for least lately.
  manager.BodyOf(*golfers[0]);
  manager.BodyOf(*golfers.back());
  EXPECT_EQ(manager.BodyCount(), CAnimationManager::kMostBodies);
  EXPECT_NE(manager.FindBody(*golfers[0]), nullptr);
  EXPECT_EQ(manager.FindBody(*golfers[1]), nullptr);
  EXPECT_NE(manager.FindBody(*golfers.back()), nullptr);
}

}  // namespace
