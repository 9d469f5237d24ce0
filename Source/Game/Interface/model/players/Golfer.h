#pragma once
// The 3-D body of a golfer in a round, as the kernel moves it: a motion runs
// until its end on the one clock, and while the turning flag is set the body
// turns with the golfer's aim (CPlayer::AimAngle). The round gives each of its
// golfers one (CPlayer::GetBody) for as long as the game lasts.
//
// What the body shows is a motion of the golfer motion set, named, with its
// time on the one clock. A swing is anchored at its impact: the motion's impact
// frame falls when the kernel launches the ball (Launch), so the club meets the
// ball on screen whoever swung (computer, human, a replay). A swing the kernel
// plays swings on to the ball first (SwingToImpact): down from the top of a
// backswing the hands held, or through a whole swing; the ball leaves the club
// once the club has reached it. A swing begun before the launch plays its
// address and backswing and waits at the ball for it.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "model/players/GolfShot.h"

class CVector3;

class Golfer {
 public:
  // The body stands still, facing straight down the z axis.
  Golfer() = default;

  // A motion of the body that lasts until the clock reaches the end (ms).
  void PlayMotion(std::uint64_t endMs) { mMotionEndMs = endMs; }
  bool IsMotionInProgress() const;

  // Shows a motion from the clock's time startMs (no swing anchor).
  void ShowMotion(const char* name, std::uint64_t startMs);
  // Begins a swing motion at startMs; it waits at the ball for the launch.
  void BeginSwing(const char* name, std::uint64_t startMs);
  // The kernel launches the ball at launchMs with a swing of that motion; before then the motion
  // plays on towards its impact.
  void Launch(const char* name, std::uint64_t launchMs);
  // The kernel plays a swing of that motion at nowMs: from a held backswing the body swings down
  // to the ball (kDownswingMs from the top, less from a shorter backswing, never under
  // kShortestDownswingMs), otherwise through a whole swing (kWholeSwingMs to its impact). Answers
  // when the club meets the ball: the launch.
  std::uint64_t SwingToImpact(const char* name, std::uint64_t nowMs);
  static constexpr std::uint64_t kDownswingMs = 450;
  static constexpr std::uint64_t kShortestDownswingMs = 200;
  static constexpr std::uint64_t kWholeSwingMs = 1500;
  // Holds a swing motion in its backswing, share 0 at the address to 1 at the top, while the
  // golfer's hands pull the swing back; the launch (or any motion) lets it go.
  void HoldBackswing(const char* name, float share);
  const std::string& GetMotionName() const { return mMotion; }
  // Where in its motion the body is at nowMs (ms from the motion's start), given the motion's
  // impact time (ignored for a motion that is not a swing).
  std::uint32_t MotionTime(std::uint64_t nowMs, std::uint32_t impactMs) const;

  // Back to the idle standing pose: no motion and no swing waiting for a launch.
  void ResetPose();
  // Where a segment of the standing body (0 feet to kBodyParts - 1 head top) is, from the feet,
  // turned with the body's facing and sized by its build; false for a segment that is none.
  static constexpr int kBodyParts = 12;
  bool GetBodyPartWorldPos(int part, CVector3& position) const;

  // Set around an aim change that the body follows.
  bool IsTurning() const { return mTurning; }
  void SetTurning(bool turning) { mTurning = turning; }
  // The shot setup handed to the body before a swing, with the club it was
  // set up for; a human's swing of that club (any form of it) plays it.
  void SetShot(const GolfShotC& shot, int club);
  // The shot set up for the club, or null when the body holds none for it.
  const GolfShotC* ShotFor(int club) const;
  // Whether the body is drawn; a new body is.
  bool IsShown() const { return mShown; }
  void Show(bool shown) { mShown = shown; }
  void Hide(bool hidden) { mShown = !hidden; }
  // Whether the body plays its idle motions; only a few golfers on the course may.
  bool CanMove() const { return mCanMove; }
  void CanMove(bool can) { mCanMove = can; }
  // The angle the body faces (radians, as the aim).
  float GetFacing() const { return mFacing; }
  void Face(float angle) { mFacing = angle; }
  // What the creator's views set on the body: two flag bytes (A and B), the build value (0 to 5)
  // and the spread-arms reference pose.
  void SetViewFlags(std::uint8_t a, std::uint8_t b) {
    mViewFlags[0] = a;
    mViewFlags[1] = b;
  }
  std::uint8_t GetViewFlag(int which) const { return mViewFlags[which != 0 ? 1 : 0]; }
  int GetBuild() const { return mBuild; }
  void SetBuild(int build) { mBuild = build; }
  bool IsSpreadArmsPose() const { return mSpreadArms; }
  void EnableSpreadArmsPose(bool on) { mSpreadArms = on; }
  // The render settings changed the skin shader: the body rebuilds its shaders before it is next
  // drawn (the counter says how often that was asked).
  void ShaderChanged() { ++mShaderChanges; }
  int GetShaderChanges() const { return mShaderChanges; }
  // The creator's look of the body (Engine/Appearance): the morph feature values (0 to 1) set on
  // it, and the entry worn in each (category, subcategory) of the appearance catalogue.
  float GetFeature(int feature, float fallback) const {
    const auto found = mFeatures.find(feature);
    return found != mFeatures.end() ? found->second : fallback;
  }
  void SetFeature(int feature, float value) { mFeatures[feature] = value; }
  void ClearFeatures() { mFeatures.clear(); }
  const std::map<int, float>& GetFeatures() const { return mFeatures; }
  // -1 when nothing is worn there.
  int GetWornEntry(int category, int sub) const {
    const auto found = mWorn.find({category, sub});
    return found != mWorn.end() ? found->second : -1;
  }
  void Wear(int category, int sub, int entry) { mWorn[{category, sub}] = entry; }
  void TakeOff(int category, int sub) { mWorn.erase({category, sub}); }
  const std::map<std::pair<int, int>, int>& GetWorn() const { return mWorn; }
  // The golfer model (CGolferData) the body is drawn with; 0 before one is given.
  int GetModelId() const { return mModelId; }
  void ChangeModel(int modelId) { mModelId = modelId; }
  // The club the body holds when it is next loaded (bag numbers; 20 the putter); the body shows
  // it from ReloadBody on. -1: none yet.
  void ChangeClub(int club) { mPendingClub = club; }
  void ReloadBody() {
    mShownClub = mPendingClub;
    ++mReloads;
  }
  int GetShownClub() const { return mShownClub; }
  int GetReloads() const { return mReloads; }
  // The texture set of a model part ("Woods" ...): the hand it is drawn for (0 right, 1 left).
  void SetPartTexture(const std::string& part, int hand) { mPartTextures[part] = hand; }
  // -1 for a part without a texture set.
  int GetPartTexture(const std::string& part) const {
    const auto found = mPartTextures.find(part);
    return found != mPartTextures.end() ? found->second : -1;
  }
  // The texture group and the sub-category (model variant) of a part; -1 when none was set.
  void SetPartGroup(const std::string& part, int group) { mPartGroups[part] = group; }
  int GetPartGroup(const std::string& part) const { return Lookup(mPartGroups, part); }
  void SetPartSubCategory(const std::string& part, int sub) { mPartSubCategories[part] = sub; }
  int GetPartSubCategory(const std::string& part) const { return Lookup(mPartSubCategories, part); }

 private:
  enum class Anchor { kStart, kWaitingForLaunch, kLaunch, kHeld, kDownswing };
  // A held backswing's motion time at that share of the way to the top.
  static std::uint32_t HeldTime(float share, std::uint32_t impactMs);

  std::uint64_t mMotionEndMs = 0;
  bool mTurning = false;
  bool mShown = true;
  bool mCanMove = true;
  float mFacing = 0.0f;
  std::string mMotion = "Idle";
  Anchor mAnchor = Anchor::kStart;
  std::uint64_t mAnchorMs = 0;
  float mHeldShare = 0.0f;
  // The downswing from a held backswing begins here and reaches the ball at the anchor.
  std::uint64_t mDownswingFromMs = 0;
  int mShaderChanges = 0;
  std::uint8_t mViewFlags[2] = {0, 0};
  int mBuild = 0;
  bool mSpreadArms = false;
  std::map<int, float> mFeatures;
  std::map<std::pair<int, int>, int> mWorn;
  int mModelId = 0;
  GolfShotC mShot;
  int mShotClub = -1;
  int mPendingClub = -1;
  int mShownClub = -1;
  int mReloads = 0;
  std::map<std::string, int> mPartTextures;
  std::map<std::string, int> mPartGroups;
  std::map<std::string, int> mPartSubCategories;

  static int Lookup(const std::map<std::string, int>& values, const std::string& part) {
    const auto found = values.find(part);
    return found != values.end() ? found->second : -1;
  }
};
