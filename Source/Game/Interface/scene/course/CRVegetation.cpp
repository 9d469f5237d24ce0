/*
 * Draws a hole's trees at a level of detail chosen by distance, and also yields their shadow
 * shapes and tests rays against their crowns. SetHoleTrees supplies the list, and most other state
 * is indexed by it or points into it. Draw turns the leaves, places the trees, judges how each
 * looks, then batches their points in world space and submits them: whole trees first, blending
 * ones next, crossed quads last. Models, heights and the leaf picture are made on first need and
 * kept. LOD distances come from the settings, or from defaults until a boundary has been set.
 */
#include "scene/course/CRVegetation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Animator/GlobalClock.h"
#include "DXWrap/MemoryTexture.h"
#include "model/course/Course.h"
#include "model/device/CachableTexture.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/ColorPacking.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/CRTerrain.h"
#include "scene/course/Scatter.h"

// The assignment frees whatever the pointers hold, so the members must already start out null when
// this body runs.
VegetationBufferS::VegetationBufferS(const VegetationBufferS& other) { *this = other; }

VegetationBufferS& VegetationBufferS::operator=(const VegetationBufferS& other) {
  // Without this check Allocate would free the very arrays about to be copied from.
  if (this == &other) return *this;
  Allocate(other.mCount);
  if (mCount > 0) {
    std::copy(other.mFirst, other.mFirst + mCount, mFirst);
    std::copy(other.mSecond, other.mSecond + mCount, mSecond);
  }
  return *this;
}

// Replaces the old arrays with two zero-filled ones of equal size; a count of 0 leaves both null.
// The count is set last, so it is not raised if an allocation throws, and Free can still release
// what was obtained.
void VegetationBufferS::Allocate(DWORD count) {
  Free();
  if (count == 0) return;
  mFirst = new BYTE[count]();
  mSecond = new BYTE[count]();
  mCount = count;
}

// Can be called repeatedly: the pointers are nulled, and deleting null does nothing.
void VegetationBufferS::Free() {
  delete[] mFirst;
  delete[] mSecond;
  mFirst = nullptr;
  mSecond = nullptr;
  mCount = 0;
}

CRVegetation::CRVegetation(const CRVegetation& other) : CRBaseWithData(other) { *this = other; }

CRVegetation& CRVegetation::operator=(const CRVegetation& other) {
  if (this == &other) return *this;
  CRBaseWithData::operator=(other);
  mForceUpdate = other.mForceUpdate;
  mBuffers[0] = other.mBuffers[0];
  mBuffers[1] = other.mBuffers[1];
  mLowLODSwitchMode = other.mLowLODSwitchMode;
  mFrontFade = other.mFrontFade;
  mForceLeafRotation = other.mForceLeafRotation;
  mFinestLevel = other.mFinestLevel;
  mAnimatedTrees = other.mAnimatedTrees;
  mBoundary = other.mBoundary;
  mTextures = other.mTextures;
  // The tree set is cloned, so the two objects do not share one; a null set stays null.
  mTrees = other.mTrees != nullptr ? other.mTrees->Clone() : nullptr;
  mHoleTrees = other.mHoleTrees;
  // The copy takes a new stamp instead of the other's, because its trees live at different
  // addresses even though their contents match.
  mHoleTreesStamp = ++holeTreesSet;
  mHoleLine = other.mHoleLine;
  // The tree drawn alone is one of the other's trees; the copy draws all of its own.
  mOnlyTree = nullptr;
  mTreeColors = other.mTreeColors;
  mSky = other.mSky;
  mViewReach = other.mViewReach;
  mLeafTurns = other.mLeafTurns;
  mLeafTurned = other.mLeafTurned;
  mNextLeafTurn = other.mNextLeafTurn;
  // Models, heights and the leaf picture are made again as the copy draws.
  mModels.clear();
  mHeights.clear();
  mLeaves.reset();
  return *this;
}

// Raising the revision marks the boundary as set: DetailDistances uses its defaults only while the
// revision is 0, and TakeSettings compares distances only once it is above 0.
void CRVegetation::SetupLODBoundary(const CVector3& eye, float transition, float lod1, float lod2, float lod3,
                                    float bias, FadeObjectModeE fade) {
  const int revision = mBoundary.revision + 1;
  mBoundary = VegetationLODBoundary{eye, transition, lod1, lod2, lod3, bias, fade, revision};
  ForceUpdate();
}

// Does nothing while there is no kernel or it has no render settings; the values already taken
// stay in force.
void CRVegetation::SettingsChanged() {
  const CGolfKernel* kernel = CGolfKernel::GetKernel();
  if (const CRenderSettings* settings = kernel != nullptr ? kernel->RenderSettings() : nullptr) TakeSettings(*settings);
}

void CRVegetation::TakeSettings(const CRenderSettings& settings) {
  mFinestLevel = static_cast<int>(std::min<unsigned>(settings.TreeLOD(), kDetails - 1));
  // The cap comes before the conversion to int: a huge DWORD such as 0xFFFFFFFF would otherwise
  // turn negative, which JudgeTrees reads as "sway them all".
  mAnimatedTrees = static_cast<int>(std::min<DWORD>(settings.NumberAnimatedTrees(), 1u << 20));
  const float named[] = {static_cast<float>(settings.TreeLODTransition()), static_cast<float>(settings.TreeLOD1Dist()),
                         static_cast<float>(settings.TreeLOD2Dist()), static_cast<float>(settings.TreeLOD3Dist())};
  // Tuned settings name their distances even when every one is 0 (every tree at its low detail).
  const bool none =
      !settings.UseAutoSettings() && named[0] == 0.0f && named[1] == 0.0f && named[2] == 0.0f && named[3] == 0.0f;
  // The revision test makes the first boundary go in even if its distances happen to equal the
  // initial ones.
  const bool same = mBoundary.revision > 0 && named[0] == mBoundary.transition && named[1] == mBoundary.lod1 &&
                    named[2] == mBoundary.lod2 && named[3] == mBoundary.lod3;
  // Only the four distances change here; the eye, bias and fade mode of the present boundary are
  // carried over.
  if (!none && !same)
    SetupLODBoundary(mBoundary.eye, named[0], named[1], named[2], named[3], mBoundary.bias, mBoundary.fade);
  // Needed even when the distances stay the same, since the finest level and the number of
  // animated trees may have changed.
  ForceUpdate();
}

namespace {

// The distance on the ground plane from a point to the nearest point of a line of points.
float DistanceToLine(float x, float z, const std::vector<APosition>& line) {
  // An empty line leaves this at infinity, so no finite range takes in a tree.
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < line.size(); ++i) {
    const APosition& a = line[i];
    // The last point is paired with itself, a segment of no length, so a line of a single point
    // still gives a distance.
    const APosition& b = i + 1 < line.size() ? line[i + 1] : a;
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float length2 = dx * dx + dz * dz;
    // How far along the segment the nearest point lies, held to its ends. For a segment from (0,
    // 0) to (10, 0) and a point at (15, 0), t is 1.5 held to 1, and the distance is 5. The length
    // test avoids dividing by zero where two points coincide.
    const float t = length2 > 0.0f ? std::clamp(((x - a.x) * dx + (z - a.z) * dz) / length2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, std::hypot(x - (a.x + t * dx), z - (a.z + t * dz)));
  }
  return best;
}

}  // namespace

// Replaces the list and drops what referred to the old one: the tree drawn alone and the caster
// list are pointers into it. Heights are dropped as well, since they were read from the course.
// Models stay, because they are built from the kind alone. With every turned flag false, the next
// TurnLeaves faces all the new trees to the eye at once.
void CRVegetation::SetHoleTrees(std::vector<tagTreeS> trees, std::vector<APosition> holeLine) {
  mHoleTrees = std::move(trees);
  mHoleLine = std::move(holeLine);
  mOnlyTree = nullptr;
  mHeights.clear();
  mCasters.clear();
  mCasterTrees.clear();
  mHoleTreesStamp = ++holeTreesSet;
  mLeafTurns.assign(mHoleTrees.size(), 0.0f);
  mLeafTurned.assign(mHoleTrees.size(), false);
  mNextLeafTurn = 0;
}

// Measures each tree of the kind against the hole line on the ground plane. Without nearest, the
// first match in list order is returned; with it, the closest, the earlier one winning a tie. The
// pointer leads into mHoleTrees and is good only until that list is replaced.
tagTreeS* CRVegetation::FindTreeOfType(int kind, float range, bool nearest) {
  tagTreeS* found = nullptr;
  float foundDistance = 0.0f;
  for (tagTreeS& tree : mHoleTrees) {
    if (tree.kind != kind) continue;
    const float distance = DistanceToLine(tree.position[0], tree.position[2], mHoleLine);
    // Written as a negation so that a distance that is not a number is rejected too.
    if (!(distance <= range)) continue;
    if (!nearest) return &tree;
    if (!found || distance < foundDistance) {
      found = &tree;
      foundDistance = distance;
    }
  }
  return found;
}

// Copies the course's colour for the kind into mTreeColors, which is all that drawing reads. A
// later change in the course therefore shows only after another call; without a course the kind
// becomes white.
void CRVegetation::ColorizeTree(int kind) {
  CColorFloat color(1.0f, 1.0f, 1.0f, 1.0f);
  if (CCourse* course = GetCourse()) course->GetTreeColor(kind, color);
  mTreeColors[kind] = color;
  ForceUpdate();
}

// A kind that was never colorized is white, which leaves the model's own colours unchanged when
// multiplied in.
CColorFloat CRVegetation::GetTreeColor(int kind) const {
  const auto found = mTreeColors.find(kind);
  return found != mTreeColors.end() ? found->second : CColorFloat(1.0f, 1.0f, 1.0f, 1.0f);
}

// Scales by the tree's height, which suits a model one unit tall, and moves it to the tree's
// place. With onGround the foot takes the terrain's height at that spot; otherwise, or without a
// course, it keeps the stored height.
CMatrix4 CRVegetation::ComputeTreeMatrix(const tagTreeS& tree, const CMatrix4& base, int /*reserved*/, bool onGround) {
  CCourse* course = GetCourse();
  const float height = course ? course->GetTreeHeight(tree.kind) : CCourse::kDefaultTreeHeight;
  const float ground =
      onGround && course ? course->GetTerrainHeight(tree.position[0], tree.position[2]) : tree.position[1];
  CMatrix4 scale;
  scale.Scaling(height, height, height);
  CMatrix4 place;
  place.Translation(tree.position[0], ground, tree.position[2]);
  CMatrix4 matrix = base;
  matrix.MultiplyLeft(scale);
  matrix.MultiplyLeft(place);
  return matrix;
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Appends a model's points turned about its trunk (turn, radians), placed on a foot at a height,
// tinted, to a batch.
void Place(const std::vector<SceneVertex>& model, const std::vector<std::uint32_t>& indices, const CVector3& foot,
           float height, float turn, D3DCOLOR tint, std::vector<SceneVertex>& points, std::vector<std::uint32_t>& out) {
  // The model's indices count from 0, so they are shifted by the number of points already in the
  // batch.
  const auto first = static_cast<std::uint32_t>(points.size());
  // A turn of 90 degrees takes the model's +z to +x. This is the sense in which TurnLeaves
  // measures its angle, so the model's +z side ends up facing the eye.
  const float c = std::cos(turn), s = std::sin(turn);
  // Taken by value: the model is shared by all trees of its kind and must not be altered.
  for (SceneVertex p : model) {
    const float x = p.x * c + p.z * s, z = p.z * c - p.x * s;
    const float nx = p.nx * c + p.nz * s, nz = p.nz * c - p.nx * s;
    p.x = foot.x + x * height;
    p.y = foot.y + p.y * height;
    p.z = foot.z + z * height;
    // Normals are turned but not scaled or moved; scaling equally on all axes leaves their
    // direction as it was.
    p.nx = nx;
    p.nz = nz;
    p.color = ModulatedColor(p.color, tint);
    points.push_back(p);
  }
  for (std::uint32_t i : indices) out.push_back(first + i);
}

// The tint with its alpha the share shown (1 whole).
D3DCOLOR Shown(D3DCOLOR tint, float share) {
  // Replaces the tint's alpha, keeping its colour. A share of 0.5 gives 127.5, rounded to 128
  // (0x80). The clamp keeps the value within one byte.
  return (tint & 0x00FFFFFFu) | (static_cast<D3DCOLOR>(std::lround(std::clamp(share, 0.0f, 1.0f) * 255.0f)) << 24);
}

}  // namespace

// Lets go of the leaf picture; LeafTexture makes it again at the next draw.
long CRVegetation::InvalidateDeviceObjects() {
  mLeaves.reset();
  return 0;
}

// Asks the course once per kind and keeps the answer until SetHoleTrees or an assignment clears
// it.
float CRVegetation::TreeHeight(int kind) {
  const auto found = mHeights.find(kind);
  if (found != mHeights.end()) return found->second;
  CCourse* course = GetCourse();
  const float height = course != nullptr ? course->GetTreeHeight(kind) : CCourse::kDefaultTreeHeight;
  mHeights[kind] = height;
  return height;
}

// One model serves all trees of a kind, built at the first request with kDetails levels, 0 the
// finest. The reference stays good while mModels keeps its entry.
const TreeSkinnedMeshC& CRVegetation::GetTreeModel(int kind) {
  std::shared_ptr<TreeSkinnedMeshC>& model = mModels[kind];
  if (model == nullptr) {
    model = std::make_shared<TreeSkinnedMeshC>(nullptr, true);
    model->BuildTree(TreeShapeS::OfKind(kind), kDetails);
  }
  return *model;
}

// The kind's colour darkened by the same shade as the ground, so that rain changes both alike. The
// alpha is set later by Shown.
D3DCOLOR CRVegetation::TintOf(int kind) {
  const CColorFloat color = GetTreeColor(kind);
  return ModulatedColor(PackColorRGBA(color.r, color.g, color.b, 1.0f), CRTerrain::GroundShade(mSky));
}

// Paints the picture on first use and returns the kept one afterwards. On failure it returns null
// and stores nothing, so the next draw tries again.
CachableTextureC* CRVegetation::LeafTexture() {
  if (mLeaves != nullptr) return mLeaves.get();
  // Leaves in light and shade on a clear ground, and a solid corner the bark draws from.
  constexpr int kSide = 64;
  DXWrap::MemoryTexture* memory = DXWrap::MemoryTexture::Create(kSide, kSide);
  if (memory == nullptr) return nullptr;
  auto texture = std::make_shared<CachableTextureC>();
  texture->Adopt(std::make_shared<CDirect3DTexture>(memory, CString("tree leaves")));
  (*texture)->Clamp(true);
  D3DLOCKED_RECT locked{};
  if ((*texture)->LockRect(0, &locked, nullptr, 0) != D3D_OK) return nullptr;
  // Pixels no leaf covers keep an alpha of 0, which the alpha test in DrawBatches discards.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide, 0);
  Scatter scatter(0x9E3779B9u);
  const auto next = [&scatter] { return scatter.Next(); };
  // The leaves fill a round clump in the quad's part of the picture (0 to 0.85).
  const float span = kSide * 0.85f;
  for (int leaf = 0; leaf < 160; ++leaf) {
    // The square root spreads the leaves evenly over the disc's area; a plain radius would crowd
    // them at the centre. With next() running from 0 to 1, centres lie at 0.08 to 0.92 of the 54.4
    // pixel span, about 4.4 to 50, and a leaf reaches at most 3.8 further, so none touches the
    // solid corner.
    const float a = next() * 2.0f * kPi, r = std::sqrt(next()) * 0.42f;
    const float cx = (0.5f + std::cos(a) * r) * span, cy = (0.5f + std::sin(a) * r) * span;
    const float size = 1.6f + next() * 2.2f, turn = next() * kPi;
    // Only shades of grey, so the hue comes from the vertex colours multiplied with the picture.
    const auto grey = static_cast<BYTE>(170 + next() * 85);
    for (int y = static_cast<int>(cy - size - 1); y <= static_cast<int>(cy + size + 1); ++y)
      for (int x = static_cast<int>(cx - size - 1); x <= static_cast<int>(cx + size + 1); ++x) {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide) continue;
        const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
        // The pixel's offset in the leaf's own axes. The test below keeps those inside an ellipse
        // with a half length of size and a half width of about 0.55 of it (the root of 0.3).
        const float along = dx * std::cos(turn) + dy * std::sin(turn);
        const float across = -dx * std::sin(turn) + dy * std::cos(turn);
        if (along * along / (size * size) + across * across / (size * size * 0.3f) <= 1.0f)
          pixels[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)] =
              PackColorARGB(255, grey, grey, grey);
      }
  }
  // 64 * 0.88 is 56.32, cut to 56, so the solid corner covers pixels 56 to 63 both ways.
  const auto corner = static_cast<int>(kSide * 0.88f);
  for (int y = corner; y < kSide; ++y)
    for (int x = corner; x < kSide; ++x)
      pixels[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)] = 0xFFFFFFFFu;
  // Copied row by row because the locked rows are Pitch bytes apart, which can be more than the
  // picture's own width.
  for (int y = 0; y < kSide; ++y)
    std::copy_n(pixels.data() + static_cast<std::ptrdiff_t>(y) * kSide, kSide,
                reinterpret_cast<std::uint32_t*>(static_cast<char*>(locked.pBits) +
                                                 static_cast<std::ptrdiff_t>(y) * locked.Pitch));
  (*texture)->UnlockRect(0);
  mLeaves = std::move(texture);
  return mLeaves.get();
}

// Lists the trees to consider, or just mOnlyTree when one is set. The distance runs to the middle
// of the tree, half its height above the foot. Each entry points into mHoleTrees, from which
// BatchTrees later works out the tree's index.
void CRVegetation::PlaceTrees(const CVector3& eye, std::vector<PlacedTree>& placed) {
  placed.clear();
  for (const tagTreeS& tree : mHoleTrees) {
    if (mOnlyTree != nullptr && &tree != mOnlyTree) continue;
    const float height = TreeHeight(tree.kind);
    const CVector3 foot(tree.position[0], tree.position[1], tree.position[2]);
    const CVector3 middle = foot + CVector3(0.0f, height * 0.5f, 0.0f);
    placed.push_back({&tree, foot, height, std::sqrt((middle - eye).LengthSq())});
  }
}

// Picks one or two levels for a tree by its distance, with the share each is shown at, and how
// much of it remains when it stands before the eye. The look direction must be of unit length.
// Levels 0 to kDetails - 1 are models; kDetails stands for the crossed quads.
CRVegetation::TreeLook CRVegetation::LookOf(const PlacedTree& tree, const CVector3& eye, const CVector3& look,
                                            const float lod[kDetails]) const {
  TreeLook out;
  const float d = tree.distance;
  // The levels in turn from the eye, each from where it starts: a level that starts where the next
  // does (or before the eye) has no trees; one finer than the settings allow is the finest allowed.
  struct Stop {
    int level;
    float from;
  };
  // The first stop starts at minus infinity, so any distance falls into some stop.
  Stop stops[kDetails + 1] = {{std::max(0, mFinestLevel), -std::numeric_limits<float>::infinity()}};
  int count = 1;
  // Only the distance mode has a last stop that swaps the coarsest model for the crossed quads;
  // the other modes keep that model.
  const int switches = mLowLODSwitchMode == LOWLOD_SWITCH_DISTANCE ? kDetails : kDetails - 1;
  for (int i = 1; i <= switches; ++i) {
    // With distances 100, 200, 300, a finest level of 1 and no bias, level 1 runs from the eye:
    // the stop at 100 is the same level and adds nothing, and level 2 starts at 200. With
    // distances 100, 100, 300 and finest level 0, the second stop overwrites the first, so level 0
    // gives way to 2 at 100.
    const Stop stop{i == kDetails ? kDetails : std::max(i, mFinestLevel), lod[i - 1] + mBoundary.bias};
    if (stop.from <= 0.0f || stop.from <= stops[count - 1].from)
      stops[count - 1].level = stop.level;
    else if (stop.level != stops[count - 1].level)
      stops[count++] = stop;
  }
  int at = 0;
  while (at + 1 < count && d >= stops[at + 1].from) ++at;
  out.levels[0] = stops[at].level;
  // Before a change, over the transition (at most half the level being left), the next level
  // comes in as this one fades: at the change's distance it stands whole.
  const float transition = std::max(mBoundary.transition, 0.0f);
  if (at + 1 < count && transition > 0.0f) {
    const float edge = stops[at + 1].from;
    const float start = at == 0 ? 0.0f : std::max(stops[at].from, 0.0f);
    // For a level running from 100 to 200 and a transition of 80, the width is held to 50. At 175,
    // t is 0.5 and both levels are shown by half. The limit keeps the blend out of the nearer half
    // of the level.
    const float width = std::min(transition, (edge - start) * 0.5f);
    if (width > 0.0f && d > edge - width) {
      const float t = std::clamp((d - (edge - width)) / width, 0.0f, 1.0f);
      out.levels[1] = stops[at + 1].level;
      out.shares[0] = 1.0f - t;
      out.shares[1] = t;
    }
  }
  // The far end: the coarsest model fades out past the last distance when it switches by fading;
  // everything fades over the last part of the view's reach.
  const float last = lod[kDetails - 1] + mBoundary.bias;
  float far = std::clamp((mViewReach - d) / (mViewReach * kFarFade), 0.0f, 1.0f);
  if (mLowLODSwitchMode == LOWLOD_SWITCH_FADE && d > last) {
    // Without a transition the fade runs over half the last distance. With a last distance of 300
    // and a transition of 100, a tree at 350 keeps half its share. When there is no reach at all
    // it vanishes at once.
    const float reach = mBoundary.transition > 0.0f ? mBoundary.transition : 0.5f * std::max(last, 0.0f);
    far = std::min(far, reach > 0.0f ? std::clamp(1.0f - (d - last) / reach, 0.0f, 1.0f) : 0.0f);
  }
  out.shares[0] *= far;
  out.shares[1] *= far;
  // A crown across the line of sight close before the eye lets the view through.
  if (mFrontFade != 0 && mBoundary.fade == FADEOBJECT_NEAR) {
    const TreeShapeS shape = TreeShapeS::OfKind(tree.tree->kind);
    // The crown spans from crownBottom to the top: with a crownBottom of 0.3 its centre lies at
    // 0.65 of the height and its half height is 0.35. The ball takes the larger of that half
    // height and the crown's radius.
    const CVector3 centre = tree.foot + CVector3(0.0f, tree.height * (1.0f + shape.crownBottom) * 0.5f, 0.0f);
    const float radius = tree.height * std::max(shape.crownRadius, (1.0f - shape.crownBottom) * 0.5f);
    const CVector3 toCentre = centre - eye;
    const float along = toCentre.x * look.x + toCentre.y * look.y + toCentre.z * look.z;
    // The squared distance of the crown's centre from the line of sight, by Pythagoras; it holds
    // only for a unit look vector.
    const float across2 = toCentre.LengthSq() - along * along;
    // True when the crown is not wholly behind the eye, the line of sight passes through it, and
    // its near side is closer than kFrontFadeReach. The share then grows with the near side's
    // distance; an eye inside the crown makes that negative and gets kLeastFrontShare.
    if (along + radius > 0.0f && across2 < radius * radius && along - radius < kFrontFadeReach)
      out.front = std::clamp((along - radius) / kFrontFadeReach, kLeastFrontShare, 1.0f);
  }
  return out;
}

// Keeps one turn angle per tree, in the order of mHoleTrees. It must run before BatchTrees, which
// reads these angles.
void CRVegetation::TurnLeaves(const CVector3& eye) {
  const std::size_t trees = mHoleTrees.size();
  if (mLeafTurns.size() != trees) {
    mLeafTurns.assign(trees, 0.0f);
    mLeafTurned.assign(trees, false);
  }
  if (trees == 0) return;
  const auto turn = [&](std::size_t i) {
    const tagTreeS& tree = mHoleTrees[i];
    // The x difference comes first so that the angle is 0 along +z, as Place expects.
    mLeafTurns[i] = std::atan2(eye.x - tree.position[0], eye.z - tree.position[2]);
    mLeafTurned[i] = true;
  };
  // A tree never turned, or every tree when forced, faces the eye at once; the rest follow a few
  // a frame.
  for (std::size_t i = 0; i < trees; ++i)
    if (mForceLeafRotation || !mLeafTurned[i]) turn(i);
  // Goes round the list from where the last frame stopped. The second condition keeps a short list
  // from being turned more than once in a frame.
  for (int k = 0; k < kLeafTurnsPerFrame && static_cast<std::size_t>(k) < trees; ++k) {
    turn(mNextLeafTurn % trees);
    mNextLeafTurn = (mNextLeafTurn + 1) % trees;
  }
}

// Gives distances that never decrease. With 300, 200 and 400 set, the result is 300, 300, 400:
// level 1 would start where level 2 does, and LookOf skips it.
void CRVegetation::DetailDistances(float lod[kDetails]) const {
  lod[0] = mBoundary.lod1;
  lod[1] = mBoundary.lod2;
  lod[2] = mBoundary.lod3;
  // Before a boundary is set the trees draw at the defaults.
  if (mBoundary.revision == 0) {
    lod[0] = kDefaultLOD1;
    lod[1] = kDefaultLOD2;
    lod[2] = kDefaultLOD3;
  }
  // A level set nearer than the one before it is skipped.
  for (int i = 1; i < kDetails; ++i) lod[i] = std::max(lod[i], lod[i - 1]);
}

// Fills three lists parallel to placed: the look, whether the tree is drawn, and whether it sways.
// Trees left out keep a default look, so shown must be checked first.
void CRVegetation::JudgeTrees(const std::vector<PlacedTree>& placed, const CVector3& eye, const CVector3& look,
                              const float lod[kDetails], std::vector<TreeLook>& looks, std::vector<bool>& shown,
                              std::vector<bool>& sways) const {
  looks.assign(placed.size(), TreeLook{});
  shown.assign(placed.size(), false);
  // The nearest trees drawn at the finest level sway, as many as the settings animate; the far
  // ones' sway would not show.
  std::vector<std::pair<float, std::size_t>> swayers;
  for (std::size_t t = 0; t < placed.size(); ++t) {
    const PlacedTree& tree = placed[t];
    // Behind the eye, by more than the tree's own size: not in view.
    const CVector3 toTree = tree.foot + CVector3(0.0f, tree.height * 0.5f, 0.0f) - eye;
    if (toTree.x * look.x + toTree.y * look.y + toTree.z * look.z < -tree.height) continue;
    if (tree.distance >= mViewReach) continue;
    looks[t] = LookOf(tree, eye, look, lod);
    shown[t] = true;
    // Both levels are checked because the finest may be the one fading out next to a coarser one.
    // A settings limit above level 0 therefore leaves no tree swaying.
    for (int k = 0; k < 2; ++k)
      if (looks[t].levels[k] == 0 && looks[t].shares[k] * looks[t].front > 0.0f) swayers.emplace_back(tree.distance, t);
  }
  // Orders by distance, and by place in the list where distances are equal, so the nearest come
  // first for the cut below.
  std::sort(swayers.begin(), swayers.end());
  // A negative count means no limit.
  const std::size_t swaying =
      mAnimatedTrees < 0 ? swayers.size() : std::min<std::size_t>(swayers.size(), mAnimatedTrees);
  sways.assign(placed.size(), false);
  for (std::size_t i = 0; i < swaying; ++i) sways[swayers[i].second] = true;
}

// Sorts each shown tree's points into the opaque batch, the blending batch or the crossed quads,
// one set per level, and counts them for the draw's figures.
void CRVegetation::BatchTrees(const std::vector<PlacedTree>& placed, const std::vector<TreeLook>& looks,
                              const std::vector<bool>& shown, const std::vector<bool>& sways, float seconds) {
  for (int i = 0; i < kDetails; ++i) {
    mBatch[i].clear();
    mBatchIndices[i].clear();
    mBlend[i].clear();
    mBlendIndices[i].clear();
  }
  mFaded.Clear();
  for (std::size_t t = 0; t < placed.size(); ++t) {
    if (!shown[t]) continue;
    const PlacedTree& tree = placed[t];
    const TreeLook& seen = looks[t];
    const int kind = tree.tree->kind;
    const D3DCOLOR tint = TintOf(kind);
    // The tree's place in mHoleTrees, from its address; placed must have been made from the
    // present list.
    const auto index = static_cast<std::size_t>(tree.tree - mHoleTrees.data());
    const float turn = index < mLeafTurns.size() ? mLeafTurns[index] : 0.0f;
    int levels = 0;
    for (int k = 0; k < 2; ++k) {
      const int level = seen.levels[k];
      const float share = seen.shares[k] * seen.front;
      // Skips an unused second level, and shares too faint to reach one step of an 8-bit alpha.
      if (level < 0 || share * 255.0f < 1.0f) continue;
      ++levels;
      // The level can equal kDetails here, so the counter array needs one entry more than there
      // are models.
      ++mDrawn[level];
      if (level == kDetails) {
        const TreeShapeS shape = TreeShapeS::OfKind(kind);
        // The quads have no model colours of their own, so the kind's leaf colour is tinted here;
        // their width is the crown's full diameter.
        mFaded.Add(tree.foot, tree.height, tree.height * shape.crownRadius * 2.0f, ModulatedColor(shape.leaves, tint),
                   share);
        continue;
      }
      const auto& mesh = static_cast<const CTreeSkinMesh&>(*GetTreeModel(kind).GetSubmesh(level));
      // Whole trees go to the opaque batch, which writes depth; a tree shown by a share must go to
      // the blending one.
      const bool whole = share >= 1.0f;
      std::vector<SceneVertex>& points = whole ? mBatch[level] : mBlend[level];
      std::vector<std::uint32_t>& indices = whole ? mBatchIndices[level] : mBlendIndices[level];
      if (level == 0 && sways[t]) {
        // The instance number shifts the time, so that trees of different instances do not move in
        // step. The swayed points are used with the model's own indices and so must keep its
        // vertex order.
        mesh.Sway(seconds + static_cast<float>(tree.tree->instance) * 0.37f, 0.3f, mSwayed);
        Place(mSwayed, mesh.GetModelIndices(), tree.foot, tree.height, turn, Shown(tint, share), points, indices);
      } else {
        Place(mesh.GetModelVertices(), mesh.GetModelIndices(), tree.foot, tree.height, turn, Shown(tint, share), points,
              indices);
      }
    }
    if (levels == 2) ++mBlending;
    if (levels > 0 && seen.front < 1.0f) ++mFrontFaded;
    if (levels > 0 && sways[t]) ++mSwaying;
  }
}

// Submits the batches and answers how many draws succeeded. The order matters: whole trees write
// depth first, then the see-through ones are blended over them.
long CRVegetation::DrawBatches(Render3D& renderer) {
  CachableTextureC* leaves = LeafTexture();
  // Place has already put the points in world space.
  renderer.SetTransform(D3DTS_WORLD, &renderer.GetIdentityMatrix());
  renderer.SetTexture(0, leaves);
  // Lit by the sun as the ground is.
  renderer.SetRenderState(D3DRS_LIGHTING, TRUE);
  renderer.SetRenderState(D3DRS_AMBIENT, mSky.ambient);
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  // Whole trees are not blended: the alpha test cuts out the holes between the leaves, so depth
  // settles what hides what and the trees need no sorting.
  renderer.SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  renderer.SetRenderState(D3DRS_ALPHAREF, 0x80);
  renderer.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  long draws = 0;
  const auto drawBatches = [&](std::vector<SceneVertex>* points, std::vector<std::uint32_t>* indices,
                               const char* name) {
    for (int i = 0; i < kDetails; ++i) {
      if (indices[i].empty()) continue;
      ScopedDrawLabel label(name);
      if (SUCCEEDED(renderer.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(points[i].size()),
                                                    static_cast<UINT>(indices[i].size() / 3), indices[i].data(),
                                                    points[i].data())))
        ++draws;
    }
  };
  drawBatches(mBatch, mBatchIndices, "trees");
  // The trees shown by a share over the whole ones: each leaf by its share of the picture, the
  // holes between the leaves left out, hiding nothing drawn after them.
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // Under the earlier limit of 0x80 a tree shown by a quarter, with an alpha of 64, would
  // disappear entirely.
  renderer.SetRenderState(D3DRS_ALPHAREF, 0x01);
  renderer.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  drawBatches(mBlend, mBlendIndices, "trees blending");
  renderer.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  renderer.SetRenderState(D3DRS_ALPHAREF, 0x80);
  // The crossed quads are drawn without the alpha test, and DrawFaded sets the blending it needs
  // itself.
  renderer.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  draws += mFaded.DrawFaded(leaves);
  renderer.SetTexture(0, nullptr);
  return draws;
}

long CRVegetation::Draw(bool /*first*/, bool /*second*/) {
  // Cleared before the early return, so a draw that does nothing leaves counts of 0.
  for (int& drawn : mDrawn) drawn = 0;
  mBlending = mFrontFaded = mSwaying = 0;
  Render3D* renderer = gpRenderer;
  if (renderer == nullptr || !renderer->InScene() || mHoleTrees.empty()) return 0;
  const CVector3 eye = renderer->GetPosition();
  CVector3 look = renderer->GetDirection();
  const float lookLength = std::sqrt(look.LengthSq());
  // LookOf and JudgeTrees need a unit vector; a direction of no length becomes +z.
  look = lookLength > 0.0f ? look * (1.0f / lookLength) : CVector3(0.0f, 0.0f, 1.0f);
  float lod[kDetails];
  DetailDistances(lod);
  // The clock is wrapped each hour before the conversion, since a float holding a very large
  // number of seconds loses the fractions the sway needs.
  const float seconds = static_cast<float>(Anim::GlobalTime() % 3600000) / 1000.0f;
  TurnLeaves(eye);

  std::vector<PlacedTree> placed;
  PlaceTrees(eye, placed);
  std::vector<TreeLook> looks;
  std::vector<bool> shown;
  std::vector<bool> sways;
  JudgeTrees(placed, eye, look, lod, looks, shown, sways);
  BatchTrees(placed, looks, shown, sways, seconds);
  // Both requests last for one draw. They are cleared only here because TurnLeaves has to see the
  // forced rotation first.
  mForceUpdate = 0;
  mForceLeafRotation = false;
  return DrawBatches(*renderer);
}

// Builds world-space triangle lists for the trees nearest the eye, with mCasterTrees naming the
// tree of each at the same index. The returned list is a member that the next call refills.
const std::vector<std::vector<SceneVertex>>& CRVegetation::GetShadowCasters(const CVector3& eye) {
  mCasters.clear();
  mCasterTrees.clear();
  std::vector<PlacedTree> placed;
  PlaceTrees(eye, placed);
  std::sort(placed.begin(), placed.end(),
            [](const PlacedTree& a, const PlacedTree& b) { return a.distance < b.distance; });
  for (const PlacedTree& tree : placed) {
    // The list is sorted by distance, so the first tree out of reach ends the search, and a full
    // list holds the nearest ones.
    if (static_cast<int>(mCasters.size()) >= kMostCasters || tree.distance > kCastReach) break;
    // The coarsest model is used whatever level the tree is drawn at.
    const auto& mesh = static_cast<const CTreeSkinMesh&>(*GetTreeModel(tree.tree->kind).GetSubmesh(kDetails - 1));
    std::vector<SceneVertex> triangles;
    triangles.reserve(mesh.GetModelIndices().size());
    for (std::uint32_t i : mesh.GetModelIndices()) {
      // The indices are spelled out into separate points. The leaves' turn is left out, so a
      // tree's shadow shape does not change as the eye moves round it.
      SceneVertex p = mesh.GetModelVertices()[i];
      p.x = tree.foot.x + p.x * tree.height;
      p.y = tree.foot.y + p.y * tree.height;
      p.z = tree.foot.z + p.z * tree.height;
      triangles.push_back(p);
    }
    mCasters.push_back(std::move(triangles));
    mCasterTrees.push_back(tree.tree);
  }
  return mCasters;
}

// Tests the ray against a ball for each crown and stops at the first hit; trunks are not tested.
// The direction must be of unit length, or the distances along it are wrong.
bool CRVegetation::BlocksRay(const CVector3& from, const CVector3& direction, float range) {
  for (const tagTreeS& tree : mHoleTrees) {
    if (mOnlyTree != nullptr && &tree != mOnlyTree) continue;
    const TreeShapeS shape = TreeShapeS::OfKind(tree.kind);
    const float height = TreeHeight(tree.kind);
    // The crown as a ball a little inside its leaves' reach.
    const CVector3 centre(tree.position[0], tree.position[1] + height * (1.0f + shape.crownBottom) * 0.5f,
                          tree.position[2]);
    const float radius = height * std::max(shape.crownRadius, (1.0f - shape.crownBottom) * 0.5f) * 0.8f;
    const CVector3 offset = centre - from;
    const float along = offset.x * direction.x + offset.y * direction.y + offset.z * direction.z;
    // Skips crowns whose centre lies behind the start, or so far past the range that the ball
    // cannot reach back to it.
    if (along < 0.0f || along > range + radius) continue;
    // An offset of (3, 0, 4) along a direction of (0, 0, 1) gives 25 - 16 = 9, so a crown of
    // radius 3 or more blocks the ray.
    if (offset.LengthSq() - along * along <= radius * radius) return true;
  }
  return false;
}

// Adds a tree as two upright quads crossing at its foot, one along x and one along z, so that it
// shows some width from any side. They begin at a tenth of the height.
void FadedTrees::Add(const CVector3& foot, float height, float width, D3DCOLOR color, float shown) {
  shown = std::clamp(shown, 0.0f, 1.0f);
  const D3DCOLOR faded = (color & 0x00FFFFFFu) | (static_cast<D3DCOLOR>(std::lround(shown * 255.0f)) << 24);
  const float half = width * 0.5f;
  for (int cross = 0; cross < 2; ++cross) {
    const auto first = static_cast<std::uint32_t>(mPoints.size());
    const float ax = cross == 0 ? half : 0.0f, az = cross == 0 ? 0.0f : half;
    // Covers the leaf clump's part of the picture only, leaving out the solid corner. v runs
    // downwards, so the lower corners take 0.85.
    const float u[4] = {0.0f, 0.85f, 0.85f, 0.0f}, v[4] = {0.85f, 0.85f, 0.0f, 0.0f};
    const CVector3 corners[4] = {foot + CVector3(-ax, height * 0.1f, -az), foot + CVector3(ax, height * 0.1f, az),
                                 foot + CVector3(ax, height, az), foot + CVector3(-ax, height, -az)};
    for (int i = 0; i < 4; ++i) {
      SceneVertex p = ColoredVertex(corners[i].x, corners[i].y, corners[i].z, faded);
      p.u = u[i];
      p.v = v[i];
      mPoints.push_back(p);
    }
    mIndices.insert(mIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
}

// Draws the gathered quads in one call and answers 1 or 0. The quads are not cleared here;
// BatchTrees does that before gathering new ones.
long FadedTrees::DrawFaded(CachableTextureC* leaves) {
  Render3D* renderer = gpRenderer;
  if (renderer == nullptr || !renderer->InScene() || mIndices.empty()) return 0;
  renderer->SetTexture(0, leaves);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // The quads are tested against depth but do not write it, so their clear parts hide nothing
  // drawn later.
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  ScopedDrawLabel label("faded trees");
  const bool drew = SUCCEEDED(renderer->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(mPoints.size()),
                                                               static_cast<UINT>(mIndices.size() / 3), mIndices.data(),
                                                               mPoints.data()));
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  return drew ? 1 : 0;
}
