/*
 * Turns keyed motions into poses. CHGMotion::Load looks up a motion for a figure and wraps it in a
 * TSkeletonAnimation; sampling then finds the keys around a time and blends them, with frame
 * numbers first turned into milliseconds. Beside this stand a bone tree, linked by first child and
 * next sibling, and a track list; each deletes what it owns.
 */
#include "model/figures/Motion.h"

#include <algorithm>
#include <cstring>

#include "D3D/D3DX.h"
#include "model/players/GolferData.h"

BoneJointC::BoneJointC()
    : mName(nullptr), mTransform(1), mCombined(1), mBase(1), mFinal(), mSibling(nullptr), mChild(nullptr) {}

BoneJointC::~BoneJointC() {
  delete[] mName;
  // The sibling chain can be long; walk it rather than recurse along it.
  BoneJointC* sibling = mSibling;
  while (sibling != nullptr) {
    BoneJointC* next = sibling->mSibling;
    // The link is cut before the delete; otherwise the sibling's destructor would free the rest of
    // the chain that this loop still walks.
    sibling->mSibling = nullptr;
    delete sibling;
    sibling = next;
  }
  delete mChild;
}

void BoneJointC::SetName(const char* name) {
  delete[] mName;
  mName = nullptr;
  if (name == nullptr) return;
  const std::size_t size = std::strlen(name) + 1;
  mName = new char[size];
  std::memcpy(mName, name, size);
}

void BoneJointC::AddJoint(BoneJointC* joint) {
  if (mChild == nullptr) {
    mChild = joint;
    return;
  }
  // A later joint goes in right after the first child, not at the end: adding A, B, C gives the
  // order A, C, B.
  joint->mSibling = mChild->mSibling;
  mChild->mSibling = joint;
}

// Searches depth first, children before siblings, and the first match wins. Called on a joint
// inside the tree, it also searches the siblings linked after it.
BoneJointC* BoneJointC::FindFrame(const char* name) {
  if (mName != nullptr && name != nullptr && std::strcmp(mName, name) == 0) return this;
  if (mChild != nullptr) {
    if (BoneJointC* found = mChild->FindFrame(name)) return found;
  }
  return mSibling != nullptr ? mSibling->FindFrame(name) : nullptr;
}

void BoneJointC::ResetMatrix() {
  mTransform = mBase;
  mCombined = CMatrix4(1);
  if (mChild != nullptr) mChild->ResetMatrix();
  if (mSibling != nullptr) mSibling->ResetMatrix();
}

MotionJointC::~MotionJointC() {
  delete[] mPositionKeys;
  delete[] mRotationKeys;
}

MotionC::MotionC() : mSkeleton(new BoneJointC), mCount(0), mOwnsSkeleton(1), mFrames(new MotionJointC*[kMaxTracks]()) {}

MotionC::~MotionC() {
  if (mOwnsSkeleton) delete mSkeleton;
  // The tracks were stored in the frame list: free those.
  for (int i = 0; i < mCount; ++i) delete mFrames[i];
  delete[] mFrames;
}

// A stored track belongs to the motion, which deletes it; when the list is full the track is not
// taken and stays with the caller.
bool MotionC::AddAnimationFrame(MotionJointC* track) {
  if (mCount >= kMaxTracks) return false;
  mFrames[mCount++] = track;
  return true;
}

BoneJointC* MotionC::FindFrame(const char* name) { return mSkeleton != nullptr ? mSkeleton->FindFrame(name) : nullptr; }

// The root's movement is read from the first track. The reference points into that track's keys,
// or to a static zero vector when there is no such key.
const CVector3& MotionC::GetRootTranslation(int keyIndex) const {
  static const CVector3 kNone(0.0f, 0.0f, 0.0f);
  if (mCount == 0 || mFrames[0] == nullptr) return kNone;
  const MotionJointC& first = *mFrames[0];
  if (first.mPositionKeys == nullptr || keyIndex < 0 || static_cast<DWORD>(keyIndex) >= first.mPositionCount)
    return kNone;
  return first.mPositionKeys[keyIndex].position;
}

void TSkeletonAnimation::Sample(const Engine::GolferMotion& motion, std::uint32_t timeMs, Engine::GolferPose& pose) {
  pose.root = CVector3(0, 0, 0);
  if (motion.keys.empty()) {
    pose.rotations.clear();
    return;
  }
  const std::uint32_t duration = motion.DurationMs();
  if (motion.loops && duration > 0) timeMs %= duration;
  // Finds the first key later than timeMs, so the one before it is the key in force. This needs
  // keys in time order, the first no later than timeMs.
  const auto after = std::upper_bound(motion.keys.begin(), motion.keys.end(), timeMs,
                                      [](std::uint32_t t, const Engine::GolferKey& key) { return t < key.timeMs; });
  const Engine::GolferKey& from = *(after - 1);
  pose.rotations = from.rotations;
  pose.root = from.root;
  // Past the last key its pose is held, and exactly on a key no blending is needed.
  if (after == motion.keys.end() || from.timeMs == timeMs) return;
  const Engine::GolferKey& to = *after;
  // With keys at 0 and 100 ms, a time of 25 gives a share of 0.25.
  const float share = static_cast<float>(timeMs - from.timeMs) / static_cast<float>(to.timeMs - from.timeMs);
  // Bones that the later key lacks keep the earlier key's rotation.
  for (std::size_t bone = 0; bone < pose.rotations.size() && bone < to.rotations.size(); ++bone)
    D3DXQuaternionSlerp(&pose.rotations[bone], &from.rotations[bone], &to.rotations[bone], share);
  pose.root = from.root + (to.root - from.root) * share;
}

void TSkeletonAnimation::SampleFrame(int frame, Engine::GolferPose& pose) const {
  // Frame 15 at 30 frames a second is 500 ms; negative frames count as 0, and the cap below keeps
  // the cast within 32 bits.
  const double ms = std::max(0, frame) * 1000.0 / static_cast<double>(mFrameRate);
  SampleAt(static_cast<std::uint32_t>(std::min(ms, 4.0e9)), pose);
}

// Only bone 0, the root, has an offset; other bones answer zero.
CVector3 TSkeletonAnimation::GetOffset(int bone, int frame) const {
  if (bone != 0) return CVector3(0.0f, 0.0f, 0.0f);
  Engine::GolferPose pose;
  SampleFrame(frame, pose);
  return pose.root;
}

bool CHGMotion::Load(CGolferData& data, const char* name, const Engine::GolferModel& figure) {
  *this = CHGMotion();
  const Engine::GolferMotion* motion = name != nullptr ? data.FindMotionFor(name, figure) : nullptr;
  if (motion == nullptr) return false;
  mHeld = std::make_shared<TSkeletonAnimation>(*motion, kFrameRate);
  mAnimation = mHeld.get();
  mFrameRate = kFrameRate;
  // A frame at every step of the rate from the start to the last key, both counted.
  const double frames = static_cast<double>(motion->DurationMs()) * kFrameRate / 1000.0;
  // A 1000 ms motion at 30 frames a second would have 31 frames. The cap of 32766 leaves room for
  // the added one within 16 bits.
  mFrameCount = static_cast<std::int16_t>(std::min(frames, 32766.0) + 1.0);
  return true;
}

CVector3 CHGMotion::GetRootTranslation(SkeletonC* /*skeleton*/, int frame) const {
  return mAnimation != nullptr ? mAnimation->GetOffset(0, frame) : CVector3(0.0f, 0.0f, 0.0f);
}
