#pragma once
// The golfer's skeleton and keyed motions: the joint tree, the key track of one joint, a motion
// made of tracks, and the records of the kernel's loaded motion format.
#include <cstdint>
#include <memory>

#include "Engine/GolferModel.h"
#include "Win32/WinTypes.h"
#include "model/math/Matrix4.h"
#include "model/math/Vector.h"

// One joint of a skeleton tree. A joint owns its name, its first child and its next sibling, so
// deleting the root deletes the tree. Joints are not copied.
class BoneJointC {
 public:
  BoneJointC();
  BoneJointC(const BoneJointC&) = delete;
  BoneJointC& operator=(const BoneJointC&) = delete;
  ~BoneJointC();

  // The joint becomes the first child when there is none, else the first child's next sibling.
  void AddJoint(BoneJointC* joint);
  // Depth first, children before siblings; names compare byte for byte. Null for no match.
  BoneJointC* FindFrame(const char* name);
  // Back to the base pose, for the whole subtree and the following siblings.
  void ResetMatrix();

  // Takes a copy of the name (null for none).
  void SetName(const char* name);
  const char* GetName() const { return mName; }
  BoneJointC* GetSibling() const { return mSibling; }
  BoneJointC* GetChild() const { return mChild; }

  char* mName;
  CMatrix4 mTransform;
  CMatrix4 mCombined;
  CMatrix4 mBase;
  CMatrix4 mFinal;
  BoneJointC* mSibling;
  BoneJointC* mChild;
};

// One position key of a track: the key's frame and where the joint is then.
struct PositionKeyS {
  std::int32_t key;
  CVector3 position;
};
static_assert(sizeof(PositionKeyS) == 16);

// One rotation key of a track: the key's frame and the rotation quaternion.
struct RotationKeyS {
  std::int32_t key;
  float rotation[4];
};
static_assert(sizeof(RotationKeyS) == 20);

// The key track of one joint; it owns both key arrays (allocated with new[]).
class MotionJointC {
 public:
  MotionJointC() = default;
  MotionJointC(const MotionJointC&) = delete;
  MotionJointC& operator=(const MotionJointC&) = delete;
  ~MotionJointC();

  DWORD mPositionCount = 0;
  PositionKeyS* mPositionKeys = nullptr;
  RotationKeyS* mRotationKeys = nullptr;
  DWORD mRotationCount = 0;
  BYTE mEnabled = 1;
  DWORD mJoint = 0;
};

// One motion: the skeleton it moves and one track per joint, in the order they were added. The
// motion owns its tracks. Motions come from files, so the number of tracks is held to the list's
// room.
class MotionC {
 public:
  static constexpr int kMaxTracks = 1000;

  MotionC();
  MotionC(const MotionC&) = delete;
  MotionC& operator=(const MotionC&) = delete;
  ~MotionC();

  // Takes the track over; false (the track is not taken) once the list is full.
  bool AddAnimationFrame(MotionJointC* track);
  BoneJointC* FindFrame(const char* name);
  // Where the first track puts the root at that key; the zero vector when there is no such key.
  const CVector3& GetRootTranslation(int keyIndex) const;

  int GetTrackCount() const { return mCount; }
  MotionJointC* GetTrack(int index) const { return index >= 0 && index < mCount ? mFrames[index] : nullptr; }
  BoneJointC* GetSkeleton() const { return mSkeleton; }

 private:
  BoneJointC* mSkeleton;
  std::int32_t mCount;
  BYTE mOwnsSkeleton;
  MotionJointC** mFrames;
};

class CGolferData;
class SkeletonC;

// A motion's keys as the kernel's golfer data holds them, read by frame.
class TSkeletonAnimation {
 public:
  TSkeletonAnimation(const Engine::GolferMotion& motion, float frameRate) : mMotion(motion), mFrameRate(frameRate) {}

  const Engine::GolferMotion& GetMotion() const { return mMotion; }
  // A motion's pose at a time from its start: the key's pose at a key, a blend of the two keys
  // around it between them; a looping motion wraps, another holds its last key.
  static void Sample(const Engine::GolferMotion& motion, std::uint32_t timeMs, Engine::GolferPose& pose);
  void SampleAt(std::uint32_t timeMs, Engine::GolferPose& pose) const { Sample(mMotion, timeMs, pose); }
  // The pose at a frame from the start; a frame past the end holds the last key (or wraps, for a
  // looping motion), one before the start the first.
  void SampleFrame(int frame, Engine::GolferPose& pose) const;

 protected:
  friend class CHGMotion;
  // A bone's move at a frame: only the root (bone 0) moves; the others turn about their joints.
  CVector3 GetOffset(int bone, int frame) const;

 private:
  const Engine::GolferMotion& mMotion;
  float mFrameRate;
};

// A motion of the kernel's motion format as loaded. The keys belong to the kernel's golfer data
// (its motion file read once); copies share the animation over them.
class CHGMotion {
 public:
  static constexpr float kFrameRate = 30.0f;

  CHGMotion() = default;
  CHGMotion(const CHGMotion&) = default;
  CHGMotion& operator=(const CHGMotion&) = default;
  virtual ~CHGMotion() = default;

  // The named motion of the golfer data's motion file for the figure; false, and nothing loaded,
  // when there is no such motion or it does not fit the figure's skeleton.
  bool Load(CGolferData& data, const char* name, const Engine::GolferModel& figure);

  bool IsLoaded() const { return mAnimation != nullptr; }
  TSkeletonAnimation* GetSKA() const { return mAnimation; }
  int FrameCount() const { return mFrameCount; }
  float FrameRate() const { return mFrameRate; }
  // Where the root bone is moved at a frame; the zero vector when nothing is loaded.
  CVector3 GetRootTranslation(SkeletonC* skeleton, int frame) const;

  TSkeletonAnimation* mAnimation = nullptr;
  DWORD mReserved = 0;
  std::int16_t mFrameCount = 0;
  float mFrameRate = 0.0f;
  WORD mReservedWord = 0;

 private:
  std::shared_ptr<TSkeletonAnimation> mHeld;
};

// One bone's state of an interpolated motion.
struct TBoneStateS {
  float rotation[4];
  float translation[3];
};

// A motion between two others; a plain record, copied whole.
class SlerpMotionC {
 public:
  static constexpr int kBones = 64;
  TBoneStateS* GetBones() { return mBones; }

  TBoneStateS mBones[kBones] = {};
  float mWeight = 0.0f;
};

// One frame of a motion: left unset by its default constructor.
struct AnimFrameS {
  DWORD words[4];
  WORD frame;
};

// A bone of the kernel's animation skeleton.
class CAnimBone {
 public:
  CAnimBone& operator=(const CAnimBone& other) = default;

  DWORD mParent = 0;
  DWORD mIndex = 0;
  WORD mFlags = 0;
  BYTE mLevel = 0;
};

// A bone of the skeleton as loaded: a plain record, assigned whole.
struct CSkeltonBone {
  char name[32] = {};
  float matrix[16] = {};
  std::int32_t parent = -1;
};

// The bone set of a body: its first word's bit 0x10000 marks a male skeleton.
class CSkelBones {
 public:
  static constexpr DWORD kMale = 0x10000;
  bool IsMale() const { return (mAttributes & kMale) != 0; }

  DWORD mAttributes = 0;
  DWORD mBoneCount = 0;
};
