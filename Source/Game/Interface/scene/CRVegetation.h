#pragma once
// The vegetation renderer: draws the course's trees with their textures, levels of detail and
// fades. It owns two buffer records and the placed trees; a copy gets copies of its own.
#include <map>
#include <memory>
#include <vector>

#include "Win32/WinTypes.h"
#include "model/APosition.h"
#include "model/Color.h"
#include "model/Matrix4.h"
#include "model/Vector.h"
#include "model/tagTree.h"
#include "scene/CRBase.h"
#include "scene/CRLayers.h"
#include "scene/StackArray.h"
#include "scene/TerrainGrass.h"
#include "scene/TreeSkinMesh.h"

class CachableTextureC;

// How trees in front of the camera fade.
enum FadeObjectModeE : int {
  FADEOBJECT_NONE = 0,
  FADEOBJECT_NEAR = 2,
};

// Where the trees change their level of detail, from the eye (inches).
struct VegetationLODBoundary {
  CVector3 eye;
  float transition = 0.0f;
  float lod1 = 0.0f;
  float lod2 = 0.0f;
  float lod3 = 0.0f;
  float bias = 0.0f;
  FadeObjectModeE fade = FADEOBJECT_NONE;
  int revision = 0;  // how often the boundary was set
};

// How the trees switch to their low level of detail.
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
// (the boundary's distances), its leaves swaying; past the last distance the trees fade out. The
// trees near the eye cast into the shadow map.
class CRVegetation : public CRBaseWithData {
 public:
  static constexpr int kTextures = 64;
  static constexpr int kDetails = 3;
  // The boundary the trees take before one is set (inches from the eye).
  static constexpr float kDefaultLOD1 = 2400.0f;
  static constexpr float kDefaultLOD2 = 7200.0f;
  static constexpr float kDefaultLOD3 = 14400.0f;
  // How far past the last distance the faded trees reach, as a share of it.
  static constexpr float kFadeReach = 0.5f;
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
  // Draws the trees in front of the eye of the open scene (the renderer's viewer): one draw for
  // each level of detail that has trees, one for the faded ones; the number of draws made.
  long Draw(bool first, bool second) override;
  long InvalidateDeviceObjects() override;
  // The light of the frame about to draw.
  void SetSky(const SkyLook& look) { mSky = look; }
  // How many trees the last draw drew at each level of detail (kDetails: the faded ones).
  int GetDrawnTrees(int level) const { return level >= 0 && level <= kDetails ? mDrawn[level] : 0; }
  // The model of a kind, one unit tall, with a sub-mesh per level of detail (finest first).
  const TreeSkinnedMeshC& GetTreeModel(int kind);
  // The trees nearest the eye that cast into the shadow map: each one's triangles (a list, in
  // the course's space) at the coarsest level of detail.
  const std::vector<std::vector<SceneVertex>>& GetShadowCasters(const CVector3& eye);
  // Whether a tree's crown stands on the ray from a point along a unit direction, within range.
  bool BlocksRay(const CVector3& from, const CVector3& direction, float range);
  // A tree's height (inches), as the course gives it for the kind.
  float TreeHeight(int kind);
  using CRBase::UnloadHole;

  // Moves the trees' detail boundaries to those distances from the eye; the trees take them up on
  // their next update.
  void SetupLODBoundary(const CVector3& eye, float transition, float lod1, float lod2, float lod3, float bias,
                        FadeObjectModeE fade);
  const VegetationLODBoundary& GetLODBoundary() const { return mBoundary; }
  void ForceUpdate() { mForceUpdate = 1; }
  bool IsUpdateForced() const { return mForceUpdate != 0; }
  // The leaves turn to face the camera anew on the next frame.
  void ForceLeafRotation() { mForceLeafRotation = true; }
  bool IsLeafRotationForced() const { return mForceLeafRotation; }
  void SetLowLODSwitchMode(LowLODSwitchModeE mode) { mLowLODSwitchMode = mode; }
  LowLODSwitchModeE GetLowLODSwitchMode() const { return mLowLODSwitchMode; }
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
  BYTE mFrontFade = 0;
  bool mForceLeafRotation = false;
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
  void PlaceTrees(const CVector3& eye, std::vector<PlacedTree>& placed);
  D3DCOLOR TintOf(int kind);
  CachableTextureC* LeafTexture();

  SkyLook mSky = SkyLook::Of(0.5f, 0.0f, 0.0f);
  int mDrawn[kDetails + 1] = {};
  std::map<int, std::shared_ptr<TreeSkinnedMeshC>> mModels;
  std::map<int, float> mHeights;
  std::shared_ptr<CachableTextureC> mLeaves;
  FadedTrees mFaded;
  std::vector<std::vector<SceneVertex>> mCasters;
  std::vector<SceneVertex> mBatch[kDetails];
  std::vector<std::uint32_t> mBatchIndices[kDetails];
  std::vector<SceneVertex> mSwayed;
};
