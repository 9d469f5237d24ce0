/*
 * Keeps loaded motions and golfers' bodies in two maps, so that repeated requests reuse them. Both
 * maps are keyed by the addresses of figures or golfers, so Forget must run before those objects
 * go: a new object at an old address would be given the old entry.
 */
#include "model/figures/AnimationManager.h"

#include <algorithm>

#include "model/figures/Motion.h"
#include "model/players/GolferData.h"
#include "scene/course/BodyC.h"

CAnimationManager::CAnimationManager() : mDynamic(true) {}

CAnimationManager::~CAnimationManager() { Forget(); }

void CAnimationManager::CleanUp() {
  ++mCleanUps;
  Forget();
}

void CAnimationManager::Forget() {
  // Bodies first: a body's running step may hold one of the motions.
  mBodies.clear();
  mMotions.clear();
}

const CHGMotion* CAnimationManager::FindMotion(CGolferData& data, const char* name, const Engine::GolferModel& figure) {
  if (name == nullptr) return nullptr;
  auto key = std::make_pair(&figure, std::string(name));
  const auto found = mMotions.find(key);
  if (found != mMotions.end()) return found->second.get();
  auto motion = std::make_unique<CHGMotion>();
  // A motion the figure lacks is asked again later: the golfer data may gain it.
  if (!motion->Load(data, name, figure)) return nullptr;
  return mMotions.emplace(std::move(key), std::move(motion)).first->second.get();
}

// Each call takes a new number from mAsks and stamps the body with it, so the smallest stamp marks
// the golfer asked for longest ago. The reference lasts until that body is evicted or Forget runs.
BodyC& CAnimationManager::BodyOf(const Golfer& golfer) {
  ++mAsks;
  const auto found = mBodies.find(&golfer);
  if (found != mBodies.end()) {
    found->second.asked = mAsks;
    return *found->second.body;
  }
  // Room is made before the insertion: with 64 bodies kept, a 65th golfer replaces the one with
  // the smallest stamp.
  if (mBodies.size() >= kMostBodies) {
    const auto oldest = std::min_element(mBodies.begin(), mBodies.end(),
                                         [](const auto& a, const auto& b) { return a.second.asked < b.second.asked; });
    mBodies.erase(oldest);
  }
  KeptBody& kept = mBodies[&golfer];
  kept.body = std::make_unique<BodyC>();
  kept.asked = mAsks;
  return *kept.body;
}

BodyC* CAnimationManager::FindBody(const Golfer& golfer) const {
  const auto found = mBodies.find(&golfer);
  return found != mBodies.end() ? found->second.body.get() : nullptr;
}
