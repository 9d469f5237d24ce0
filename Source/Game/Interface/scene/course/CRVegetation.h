#pragma once
// The vegetation renderer: draws the course's trees with their textures, levels of detail and
// fades. It owns two buffer records and the placed trees; a copy gets copies of its own.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/course/tagTree.h"
#include "model/math/Color.h"
#include "model/math/Matrix4.h"
#include "model/math/Vector.h"
#include "scene/course/CRBase.h"
#include "scene/course/CRLayers.h"
#include "scene/course/TerrainGrass.h"
#include "scene/course/TreeSkinMesh.h"
#include "scene/frames/StackArray.h"

class CachableTextureC;
class CRenderSettings;
class Render3D;

// How trees in front of the camera fade: not at all, or those right before it (so they do not
// hide the view).
enum FadeObjectModeE : int {
  FADEOBJECT_NONE = 0,
  FADEOBJECT_NEAR = 2,
};

// Where the trees change their level of detail, from the eye (inches): finest nearer than lod1,
// then the next nearer than lod2, the coarsest nearer than lod3, the low detail past it. The bias
// moves every distance out; before each the next level blends in over the transition (at most
// half the level being left), whole at the distance itself.
struct VegetationLODBoundary {
  CVector3 eye;
  float transition = 0.0f;
  float lod1 = 0.0f;
  float lod2 = 0.0f;
  float lod3 = 0.0f;
  float bias = 0.0f;
  FadeObjectModeE fade = FADEOBJECT_NEAR;
  int revision = 0;  // how often the boundary was set
};

// How the trees past the last distance switch to their low level of detail: to the crossed leaf
// pictures (DISTANCE), by fading their coarsest model out instead (FADE), or not at all: the
// coarsest model stands to the end of the view (NEVER).
enum LowLODSwitchModeE : int {
  LOWLOD_SWITCH_DISTANCE = 0,
  LOWLOD_SWITCH_FADE = 1,
  LOWLOD_SWITCH_NEVER = 2,
};

// A buffer record: two blocks of count bytes each. Destroying it frees both and zeroes the fields;
// a copy has blocks of its own.
class VegetationBufferS {
 public:
  VegetationBufferS() = default;
  VegetationBufferS(const VegetationBufferS& other);
  VegetationBufferS& operator=(const VegetationBufferS& other);
  ~VegetationBufferS() { Free(); }

  // Blocks of that many bytes, zeroed (0: none).
  void Allocate(DWORD count);
  void Free();
  BYTE* GetFirst() const { return mFirst; }
  BYTE* GetSecond() const { return mSecond; }
  DWORD GetCount() const { return mCount; }

 private:
  BYTE* mFirst = nullptr;
  DWORD mCount = 0;
  BYTE* mSecond = nullptr;
};

// The trees placed for the hole, deleted through its virtual destructor.
class VegetationInstances {
 public:
  VegetationInstances() = default;
  VegetationInstances(const VegetationInstances&) = default;
  virtual ~VegetationInstances() = default;
  virtual std::unique_ptr<VegetationInstances> Clone() const { return std::make_unique<VegetationInstances>(*this); }
  int GetTreeCount() const { return mTrees; }
  void SetTreeCount(int trees) { mTrees = trees; }

 private:
  int mTrees = 0;
};

// The hole's trees: each kind's model at three levels of detail, drawn finer the nearer it stands
// (the boundary's distances, never finer than the settings' tree level), blending from one level
// to the next over the boundary's transition; past the last distance the low detail (crossed leaf
// pictures) stands, fading out towards the end of the view. The nearest trees' leaves sway, as many
// as the settings animate; a tree right before the eye fades so the view shows through. The
// trees near the eye cast into the shadow map.
class CRVegetation : public CRBaseWithData {
 public:
  static constexpr int kTextures = 64;
  static constexpr int kDetails = 3;
  // The boundary the trees take before one is set (inches from the eye).
  static constexpr float kDefaultLOD1 = 2400.0f;
  static constexpr float kDefaultLOD2 = 7200.0f;
  static constexpr float kDefaultLOD3 = 14400.0f;
  // The share of the view's reach over which the low detail fades out at its far end.
  static constexpr float kFarFade = 0.1f;
  // Before the eye: a crown across the line of sight whose near side is closer than this (inches)
  // fades, down to the least share shown once the eye is at or inside it.
  static constexpr float kFrontFadeReach = 720.0f;
  static constexpr float kLeastFrontShare = 0.2f;
  // Leaves turned to the eye each frame, in turn; a forced rotation turns them all.
  static constexpr int kLeafTurnsPerFrame = 8;
  // The most trees that cast into the shadow map in a frame, the nearest first, and how near.
  static constexpr int kMostCasters = 8;
  static constexpr float kCastReach = 3600.0f;

  CRVegetation() = default;
  CRVegetation(CCourse* course, CRData* data) : CRBaseWithData(course, data) {}
  CRVegetation(const CRVegetation& other);
  CRVegetation& operator=(const CRVegetation& other);
  ~CRVegetation() override = default;

  void Serialize(CArchive& /*archive*/) override {}
  virtual long UnloadHole() {
    mTrees.reset();
    return 0;
  }
  // Takes up the kernel's render settings (TakeSettings); nothing without a kernel. A hole loads
  // with them.
  void SettingsChanged() override;
  long LoadHole() override {
    SettingsChanged();
    return 0;
  }
  // The settings' tree detail: the distances and transition (kept when the settings name none, as
  // a new machine's do), the finest level trees draw at (TreeLOD) and how many trees sway
  // (NumberAnimatedTrees).
  void TakeSettings(const CRenderSettings& settings);
  // Draws the trees in front of the eye of the open scene (the renderer's viewer): one draw for
  // each level of detail that has trees, one for the faded ones; the number of draws made.
  long Draw(bool first, bool second) override;
  long InvalidateDeviceObjects() override;
  // The light of the frame about to draw, and how far its view reaches (inches).
  void SetSky(const SkyLook& look) { mSky = look; }
  void SetViewReach(float reach) { mViewReach = reach; }
  // How many trees the last draw drew at each level of detail (kDetails: the low detail); a tree
  // blending between two levels counts at both.
  int GetDrawnTrees(int level) const { return level >= 0 && level <= kDetails ? mDrawn[level] : 0; }
  // Of the last draw: the trees blending between two levels, those faded before the eye, and
  // those whose leaves swayed.
  int GetBlendingTrees() const { return mBlending; }
  int GetFrontFadedTrees() const { return mFrontFaded; }
  int GetSwayingTrees() const { return mSwaying; }
  // The turn (radians about its trunk) a hole tree's leaves face the eye with; 0 before its first.
  float GetLeafTurn(std::size_t tree) const { return tree < mLeafTurns.size() ? mLeafTurns[tree] : 0.0f; }
  // The finest level trees draw at, and the most trees that sway (-1: no limit).
  int GetFinestLevel() const { return mFinestLevel; }
  int GetAnimatedTrees() const { return mAnimatedTrees; }
  // The model of a kind, one unit tall, with a sub-mesh per level of detail (finest first).
  const TreeSkinnedMeshC& GetTreeModel(int kind);
  // The trees nearest the eye that cast into the shadow map: each one's triangles (a list, in
  // the course's space) at the coarsest level of detail.
  const std::vector<std::vector<SceneVertex>>& GetShadowCasters(const CVector3& eye);
  // The tree of each of the last casters, and a stamp of the hole's trees (changes when they are
  // set again): a standing tree's shadow is the same while both are.
  const std::vector<const tagTreeS*>& GetShadowCasterTrees() const { return mCasterTrees; }
  std::uint64_t GetHoleTreesStamp() const { return mHoleTreesStamp; }
  // Whether a tree's crown stands on the ray from a point along a unit direction, within range.
  bool BlocksRay(const CVector3& from, const CVector3& direction, float range);
  // A tree's height (inches), as the course gives it for the kind.
  float TreeHeight(int kind);
  using CRBase::UnloadHole;

  // Moves the trees' detail boundaries to those distances from the eye, with the blend's width,
  // its bias (inches) and how trees before the eye fade; the trees take them up on their next
  // update.
  void SetupLODBoundary(const CVector3& eye, float transition, float lod1, float lod2, float lod3, float bias,
                        FadeObjectModeE fade);
  const VegetationLODBoundary& GetLODBoundary() const { return mBoundary; }
  void ForceUpdate() { mForceUpdate = 1; }
  bool IsUpdateForced() const { return mForceUpdate != 0; }
  // Every tree's leaves turn to face the camera on the next frame (otherwise a few a frame do).
  void ForceLeafRotation() { mForceLeafRotation = true; }
  bool IsLeafRotationForced() const { return mForceLeafRotation; }
  void SetLowLODSwitchMode(LowLODSwitchModeE mode) { mLowLODSwitchMode = mode; }
  LowLODSwitchModeE GetLowLODSwitchMode() const { return mLowLODSwitchMode; }
  // Whether trees before the eye may fade at all (the boundary's fade mode says whether they do).
  void SetFrontFade(bool fade) { mFrontFade = fade ? 1 : 0; }
  bool GetFrontFade() const { return mFrontFade != 0; }
  CStackArray<CachableTextureC*, kTextures>& GetTextures() { return mTextures; }
  VegetationBufferS& GetBuffer(int i) { return mBuffers[i == 0 ? 0 : 1]; }
  VegetationInstances* GetTrees() const { return mTrees.get(); }
  void SetTrees(std::unique_ptr<VegetationInstances> trees) { mTrees = std::move(trees); }

  // The trees standing on the loaded hole, and the hole's line (tee to green) they are found by.
  void SetHoleTrees(std::vector<tagTreeS> trees, std::vector<APosition> holeLine);
  const std::vector<tagTreeS>& GetHoleTrees() const { return mHoleTrees; }
  // A tree of that kind within range (inches, on the ground plane) of the hole's line: the
  // nearest one, or with nearest false the first listed; null when none is (the tree stays the
  // vegetation's until the next hole).
  tagTreeS* FindTreeOfType(int kind, float range, bool nearest);
  // Only that tree is drawn (the designer's tree views), or every tree again.
  void RenderOnlyTree(const tagTreeS* tree) { mOnlyTree = tree; }
  void RenderAllTrees() { mOnlyTree = nullptr; }
  const tagTreeS* GetOnlyTree() const { return mOnlyTree; }
  // The trees of a kind take the course's colour for the kind (white without one).
  void ColorizeTree(int kind);
  // The colour the trees of a kind are drawn with; white before ColorizeTree.
  CColorFloat GetTreeColor(int kind) const;
  // Where a tree's model stands in the world: base, then scaled to the kind's height (the model is
  // one unit tall) and moved to the tree (its ground height when onGround). reserved is unused.
  CMatrix4 ComputeTreeMatrix(const tagTreeS& tree, const CMatrix4& base, int reserved, bool onGround);

 private:
  BYTE mForceUpdate = 0;
  VegetationBufferS mBuffers[2];
  LowLODSwitchModeE mLowLODSwitchMode = LOWLOD_SWITCH_DISTANCE;
  BYTE mFrontFade = 1;
  bool mForceLeafRotation = false;
  int mFinestLevel = 0;
  int mAnimatedTrees = -1;
  VegetationLODBoundary mBoundary;
  CStackArray<CachableTextureC*, kTextures> mTextures;
  std::unique_ptr<VegetationInstances> mTrees;
  std::vector<tagTreeS> mHoleTrees;
  std::vector<APosition> mHoleLine;
  const tagTreeS* mOnlyTree = nullptr;
  std::map<int, CColorFloat> mTreeColors;

  // Where a tree stands, how tall and in which colour, for this frame.
  struct PlacedTree {
    const tagTreeS* tree;
    CVector3 foot;
    float height;
    float distance;
  };
  // What a tree is drawn as this frame: up to two levels (kDetails: the low detail) with the
  // share each is shown by, times the share its fade before the eye leaves.
  struct TreeLook {
    int levels[2] = {0, -1};
    float shares[2] = {1.0f, 0.0f};
    float front = 1.0f;
  };
  void PlaceTrees(const CVector3& eye, std::vector<PlacedTree>& placed);
  TreeLook LookOf(const PlacedTree& tree, const CVector3& eye, const CVector3& look, const float lod[kDetails]) const;
  void TurnLeaves(const CVector3& eye);
  // The distances the finer levels end at, as the boundary sets them.
  void DetailDistances(float lod[kDetails]) const;
  // Which placed trees are in view, as what, and which of them sway this frame.
  void JudgeTrees(const std::vector<PlacedTree>& placed, const CVector3& eye, const CVector3& look,
                  const float lod[kDetails], std::vector<TreeLook>& looks, std::vector<bool>& shown,
                  std::vector<bool>& sways) const;
  // Fills the frame's batches (whole, blending, faded) with the trees in view and counts them.
  void BatchTrees(const std::vector<PlacedTree>& placed, const std::vector<TreeLook>& looks,
                  const std::vector<bool>& shown, const std::vector<bool>& sways, float seconds);
  // Draws the filled batches; returns the number of draws.
  long DrawBatches(Render3D& renderer);
  D3DCOLOR TintOf(int kind);
  CachableTextureC* LeafTexture();

  SkyLook mSky = SkyLook::Of(0.5f, 0.0f, 0.0f);
  float mViewReach = 1.0e9f;
  int mDrawn[kDetails + 1] = {};
  int mBlending = 0;
  int mFrontFaded = 0;
  int mSwaying = 0;
  std::vector<float> mLeafTurns;
  std::vector<bool> mLeafTurned;
  std::size_t mNextLeafTurn = 0;
  std::map<int, std::shared_ptr<TreeSkinnedMeshC>> mModels;
  std::map<int, float> mHeights;
  std::shared_ptr<CachableTextureC> mLeaves;
  FadedTrees mFaded;
  std::vector<std::vector<SceneVertex>> mCasters;
  std::vector<const tagTreeS*> mCasterTrees;
  static inline std::uint64_t holeTreesSet = 0;
  std::uint64_t mHoleTreesStamp = 0;
  std::vector<SceneVertex> mBatch[kDetails];
  std::vector<std::uint32_t> mBatchIndices[kDetails];
  // The trees shown by a share (blending or faded before the eye), drawn over the whole ones.
  std::vector<SceneVertex> mBlend[kDetails];
  std::vector<std::uint32_t> mBlendIndices[kDetails];
  std::vector<SceneVertex> mSwayed;
};
