/*
 * Builds a small top-down picture of the current hole and moves the round's camera to look at a
 * chosen point. OverheadLayout turns a hole record into two perpendicular axes, a middle and a
 * scale, and both drawing and camera work rely on it. Texture compares the loaded course and hole
 * with the ones last drawn and calls Draw when they differ; Draw colours pixels by lie, lets
 * DrawGreens repaint the greens, then shades by height and hands the pixels to the texture holder.
 * In mTarget a pixel value of 0 means "not drawn" through all of these steps. PointCamera and
 * GiveCameraBack work as a pair around one saved camera place.
 */
#include "Engine/OverheadPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "DXWrap/RenderTarget.h"
#include "DXWrap/TextureCache.h"
#include "Engine/Ground.h"
#include "Engine/KernelState.h"
#include "model/course/Course.h"
#include "model/course/Position.h"
#include "model/device/CachableTexture.h"
#include "model/device/Direct3DTexture.h"
#include "model/kernel/GolfKernel.h"
#include "scene/course/Camera.h"

namespace Engine {

namespace {

constexpr float kHalfPicture = OverheadLayout::kPictureSize / 2.0f;

float Dot(float ax, float az, float bx, float bz) { return ax * bx + az * bz; }

// Distance on the ground plane from (x, z) to the segment a-b.
float SegmentDistance(float x, float z, const APosition& a, const APosition& b) {
  // Despite its name, length is the squared length, which is what the projection divides by.
  // Clamping t measures from the nearer end for points beyond the segment: with a at (0, 0), b at
  // (0, 100) and the point at (30, 150), t goes from 1.5 to 1 and the distance is about 58.3. A
  // segment of no length keeps t at 0 and gives the distance to a.
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  const float length = dx * dx + dz * dz;
  float t = length > 0.0f ? Dot(x - a.x, z - a.z, dx, dz) / length : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(x - (a.x + dx * t), z - (a.z + dz * t));
}

// The colour of the ground by its lie (ARGB, opaque), before the height shade.
std::uint32_t LieColour(DWORD lie) {
  // A lie can carry several flags, so the first match decides the colour. Every colour returned
  // has full alpha, which keeps a drawn pixel from being mistaken for the 0 of an undrawn one.
  if (lie & LIE_WATER) return 0xFF3A6EA5;
  if (lie & LIE_BUNKER) return 0xFFC9B27C;
  if (lie & LIE_GREEN) return 0xFF6FB35A;
  if (lie & LIE_FRINGE) return 0xFF5FA050;
  if (lie & LIE_TEE_BOX) return 0xFF58A04E;
  if (lie & LIE_FAIRWAY) return 0xFF4C8F45;
  if (lie & LIE_OUT_OF_BOUNDS) return 0xFF6E6E5E;
  return 0xFF2F6B3C;
}

// Higher ground is drawn lighter: share 0 is the lowest drawn point, 1 the highest.
std::uint32_t Shaded(std::uint32_t colour, float share) {
  // The factor runs from 0.8 to 1.2, so a share of 0.5 leaves the colour as it is.
  const float factor = 0.8f + 0.4f * std::clamp(share, 0.0f, 1.0f);
  std::uint32_t out = colour & 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float channel = static_cast<float>((colour >> shift) & 0xFFu) * factor;
    // The cap matters for light colours: the green edge's 227 times 1.2 is 272.4, which would
    // otherwise spill into the next channel's bits.
    out |= static_cast<std::uint32_t>(std::min(channel, 255.0f)) << shift;
  }
  return out;
}

// Whether the grid has a sample nearest the point (off it there is no ground to draw).
bool OnGrid(const CCourse& course, float x, float z) {
  const CourseData::TerrainGrid& grid = course.GetTerrainGrid();
  const CVector3 origin = course.GetTerrainMesh().GetMinCoords();
  // The indices stay floats until they are compared, so points far off the grid, or not finite,
  // fail the range test without an integer conversion.
  const float column = std::round((x - origin.x + 0.5f) / static_cast<float>(grid.columnSpacing));
  const float row = std::round((z - origin.z + 0.5f) / static_cast<float>(grid.rowSpacing));
  return column >= 0.0f && row >= 0.0f && column < static_cast<float>(grid.columns) &&
         row < static_cast<float>(grid.rows);
}

// How green the point is, 0 to 1: the grid's four samples around it, each green or not, mixed by
// nearness. Its half-way line runs smoothly between the samples where the nearest sample's lie
// would step from one to the next.
float GreenShare(const CCourse& course, float x, float z) {
  const CourseData::TerrainGrid& grid = course.GetTerrainGrid();
  const CVector3 origin = course.GetTerrainMesh().GetMinCoords();
  // The same half-inch offset as in OnGrid, but unrounded: the whole part picks the first sample
  // and the fraction is the weight of the next one.
  const float column = (x - origin.x + 0.5f) / static_cast<float>(grid.columnSpacing);
  const float row = (z - origin.z + 0.5f) / static_cast<float>(grid.rowSpacing);
  const float firstColumn = std::floor(column), firstRow = std::floor(row);
  const float acrossShare = column - firstColumn, downShare = row - firstRow;
  float share = 0.0f;
  for (int dr = 0; dr < 2; ++dr)
    for (int dc = 0; dc < 2; ++dc) {
      const float c = firstColumn + static_cast<float>(dc), r = firstRow + static_cast<float>(dr);
      // Samples off the grid count as not green, so the share falls towards 0 at the border.
      if (c < 0.0f || r < 0.0f || c >= static_cast<float>(grid.columns) || r >= static_cast<float>(grid.rows)) continue;
      if (!(course.GetTerrainAttributes(static_cast<unsigned short>(c), static_cast<unsigned short>(r)) & LIE_GREEN))
        continue;
      // The four weights add up to 1. At column 3.25 and row 5.0, a green sample at column 3 gives
      // 0.75 and one at column 4 gives 0.25.
      share += (dc ? acrossShare : 1.0f - acrossShare) * (dr ? downShare : 1.0f - downShare);
    }
  return share;
}

// A share of 0 gives from and 1 gives to; the result is opaque whatever alpha the two colours had.
std::uint32_t Mixed(std::uint32_t from, std::uint32_t to, float share) {
  share = std::clamp(share, 0.0f, 1.0f);
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float a = static_cast<float>((from >> shift) & 0xFFu), b = static_cast<float>((to >> shift) & 0xFFu);
    out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * share)) << shift;
  }
  return out;
}

// The green's edge and the ring drawn along it.
constexpr std::uint32_t kGreenEdge = 0xFFB9E39A;

}  // namespace

// ---------------------------------------------------------------------------
// Layout

OverheadLayout::OverheadLayout(const CourseData::HoleRecord* hole) {
  if (!hole) return;
  const int linePoints = std::clamp(hole->linePoints, 0, CourseData::kMaxHoleLinePoints);
  mLine.assign(hole->line, hole->line + linePoints);
  // The direction needs two points, so a hole without a line runs from its first tee to its first
  // pin, and a single line point is joined to that pin.
  if (mLine.empty()) mLine.push_back(hole->tees[0]);
  if (mLine.size() == 1) mLine.push_back(hole->pins[0]);
  float dx = mLine.back().x - mLine.front().x;
  float dz = mLine.back().z - mLine.front().z;
  float length = std::hypot(dx, dz);
  // Written as a negated test so that NaN is caught too. Such a hole gets the direction +z, which
  // avoids dividing by zero below.
  if (!(length > 0.0f) || !std::isfinite(length)) {
    dx = 0.0f, dz = 1.0f, length = 1.0f;
  }
  mAlongX = dx / length, mAlongZ = dz / length;
  // Seen from above with the hole running up, its right hand is the across direction.
  mAcrossX = mAlongZ, mAcrossZ = -mAlongX;

  // The pins are added to the extent only, not to mLine, so they shape the framing but not the
  // corridor.
  std::vector<APosition> points = mLine;
  const int pins = std::clamp(hole->pinCount, 0, CourseData::kMaxPins);
  points.insert(points.end(), hole->pins, hole->pins + pins);
  float minAcross = 0.0f, maxAcross = 0.0f, minAlong = 0.0f, maxAlong = 0.0f;
  bool first = true;
  for (const APosition& p : points) {
    const float across = Dot(p.x, p.z, mAcrossX, mAcrossZ);
    const float along = Dot(p.x, p.z, mAlongX, mAlongZ);
    // Leaving here keeps mValid false, and OnHole then refuses every point.
    if (!std::isfinite(across) || !std::isfinite(along)) return;
    minAcross = first ? across : std::min(minAcross, across);
    maxAcross = first ? across : std::max(maxAcross, across);
    minAlong = first ? along : std::min(minAlong, along);
    maxAlong = first ? along : std::max(maxAlong, along);
    first = false;
  }
  mMidAcross = (minAcross + maxAcross) / 2.0f;
  mMidAlong = (minAlong + maxAlong) / 2.0f;
  // The larger extent sets one scale for both directions, and the corridor is added on both sides
  // so that it fits whole. A straight hole of 14400 inches gives a span of 17640, about 69 inches
  // to a pixel.
  const float span = std::max(maxAcross - minAcross, maxAlong - minAlong) + 2.0f * kCorridorInches;
  mPixelsPerInch = static_cast<float>(kPictureSize) / span;
  mValid = true;
}

void OverheadLayout::ToPicture(float x, float z, float& px, float& py) const {
  px = kHalfPicture + (Dot(x, z, mAcrossX, mAcrossZ) - mMidAcross) * mPixelsPerInch;
  // Picture rows count downwards, so the along part is subtracted to make the hole run up.
  py = kHalfPicture - (Dot(x, z, mAlongX, mAlongZ) - mMidAlong) * mPixelsPerInch;
}

// The exact reverse of ToPicture. The two axes are perpendicular unit vectors, so adding up their
// multiples restores the world point; a change to one method needs the same change in the other.
void OverheadLayout::ToWorld(float px, float py, float& x, float& z) const {
  const float across = mMidAcross + (px - kHalfPicture) / mPixelsPerInch;
  const float along = mMidAlong + (kHalfPicture - py) / mPixelsPerInch;
  x = across * mAcrossX + along * mAlongX;
  z = across * mAcrossZ + along * mAlongZ;
}

bool OverheadLayout::OnHole(float x, float z) const {
  if (!mValid) return false;
  for (std::size_t i = 0; i + 1 < mLine.size(); ++i)
    if (SegmentDistance(x, z, mLine[i], mLine[i + 1]) <= kCorridorInches) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Render target

OverheadRender::OverheadRender()
    : mCurrent(std::make_unique<CachableTextureC>()), mPrevious(std::make_unique<CachableTextureC>()) {}

OverheadRender& OverheadRender::Instance() {
  static OverheadRender render;
  return render;
}

CachableTextureC* OverheadRender::Texture() {
  const CCourse* course = LoadedCourse();
  if (!course || !course->HasTerrain()) return nullptr;
  // Holes count from 1 here and in mHole, while GetHoleInfo is asked with an index from 0.
  const int hole = std::max(course->GetCurrentHole(), 1);
  const CourseData::HoleRecord* record = course->GetHoleInfo(hole - 1);
  if (!record) return nullptr;
  const GUID guid = course->GetGuid();
  if (course != mCourse || std::memcmp(&guid, &mGuid, sizeof guid) != 0 || hole != mHole || mCurrent->IsNull()) {
    // Swapping the owners leaves the texture objects where they are, so a pointer handed out
    // earlier still shows the old hole. It must come before Draw, which fills mCurrent.
    std::swap(mCurrent, mPrevious);
    Draw(*course, *record);
    mCourse = course;
    mGuid = guid;
    mHole = hole;
  }
  return mCurrent.get();
}

void OverheadRender::Draw(const CCourse& course, const CourseData::HoleRecord& hole) {
  constexpr int kSize = OverheadLayout::kPictureSize;
  const OverheadLayout layout(&hole);
  mTarget.assign(static_cast<std::size_t>(kSize) * kSize, 0u);
  std::vector<float> heights(mTarget.size(), 0.0f);
  float low = 0.0f, high = 0.0f;
  bool any = false;
  int left = kSize, right = 0;
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      float x, z;
      // Half a pixel is added to sample the ground at the pixel's centre.
      layout.ToWorld(static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f, x, z);
      if (!layout.OnHole(x, z) || !OnGrid(course, x, z)) continue;
      const DWORD lie = course.GetTerrainLie(x, z);
      const std::size_t at = static_cast<std::size_t>(row) * kSize + static_cast<std::size_t>(column);
      const float height = course.GetTerrainHeight(x, z);
      heights[at] = height;
      mTarget[at] = LieColour(lie);
      low = any ? std::min(low, height) : height;
      high = any ? std::max(high, height) : height;
      any = true;
      left = std::min(left, column);
      right = std::max(right, column + 1);
    }
  }
  // This must run before the shading, because DrawGreens recognises green pixels by their exact
  // unshaded colour.
  DrawGreens(course, layout);
  const float range = high - low;
  // Heights are scaled between the lowest and highest drawn points; flat ground takes 0.5 and
  // keeps its plain colours.
  for (std::size_t at = 0; at < mTarget.size(); ++at)
    if (mTarget[at]) mTarget[at] = Shaded(mTarget[at], range > 0.0f ? (heights[at] - low) / range : 0.5f);
  // A picture with nothing drawn reports the full width rather than the crossed starting values.
  mLeft = any ? left : 0;
  mRight = any ? right : kSize;

  DXWrap::PictureInfo info;
  info.width = kSize;
  info.height = kSize;
  info.pixels = mTarget;
  mCurrent->Adopt(DXWrap::TextureCache::FromPixels(info, DXWrap::RenderTargetName("overhead")));
}

// The greens are drawn with a smooth edge and a light ring along it: at the picture's scale the
// grid's samples are a few pixels each, and a green drawn sample by sample is a few blocks with
// no outline, hard to tell from its fringe.
void OverheadRender::DrawGreens(const CCourse& course, const OverheadLayout& layout) {
  constexpr int kSize = OverheadLayout::kPictureSize;
  const CourseData::TerrainGrid& grid = course.GetTerrainGrid();
  float x0, z0, x1, z1;
  // Mapping two neighbouring pixel corners to the world gives the size of a pixel in inches.
  layout.ToWorld(0.0f, 0.0f, x0, z0);
  layout.ToWorld(1.0f, 0.0f, x1, z1);
  const float pixel = std::hypot(x1 - x0, z1 - z0);
  const float spacing = static_cast<float>(std::min(grid.columnSpacing, grid.rowSpacing));
  if (!(pixel > 0.0f) || !(spacing > 0.0f)) return;
  // The share changes by about one across a sample's spacing: this many pixels.
  const float pixelsPerShare = spacing / pixel;
  const std::uint32_t around = LieColour(LIE_FRINGE);
  const std::uint32_t green = LieColour(LIE_GREEN);
  // How much of each pixel of the drawn hole the green covers, its edge smoothed over a pixel.
  std::vector<float> cover(mTarget.size(), 0.0f);
  for (int row = 0; row < kSize; ++row)
    for (int column = 0; column < kSize; ++column) {
      const std::size_t at = static_cast<std::size_t>(row) * kSize + static_cast<std::size_t>(column);
      if (mTarget[at] == 0) continue;
      float x, z;
      layout.ToWorld(static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f, x, z);
      // The edge lies where the share is 0.5, and the slope makes the change about a pixel wide.
      // With 180-inch samples and 60-inch pixels, a share of 1/3 gives 0, 0.6 gives 0.8 and 2/3
      // gives 1.
      cover[at] = std::clamp((GreenShare(course, x, z) - 0.5f) * pixelsPerShare + 0.5f, 0.0f, 1.0f);
    }
  // The ring stands where the cover changes from a pixel to its neighbour.
  const auto coverAt = [&](int row, int column) {
    // Outside the picture the cover is 0, as it is for undrawn pixels, so a green cut off by the
    // corridor also gets a ring there.
    if (row < 0 || column < 0 || row >= kSize || column >= kSize) return 0.0f;
    return cover[static_cast<std::size_t>(row) * kSize + static_cast<std::size_t>(column)];
  };
  std::vector<std::uint32_t> drawn = mTarget;
  for (int row = 0; row < kSize; ++row)
    for (int column = 0; column < kSize; ++column) {
      const std::size_t at = static_cast<std::size_t>(row) * kSize + static_cast<std::size_t>(column);
      if (mTarget[at] == 0) continue;
      const float here = cover[at];
      float step = 0.0f;
      for (const auto& [dr, dc] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
        step = std::max(step, std::fabs(here - coverAt(row + dr, column + dc)));
      // Pixels away from the green are kept, except those the nearest sample had coloured green:
      // the smooth edge leaves them outside, so they are repainted as fringe.
      if (here <= 0.0f && step <= 0.0f && mTarget[at] != green) continue;
      const std::uint32_t under = mTarget[at] == green ? around : mTarget[at];
      // The ring goes over the blended green. A step of 0.5 gives three quarters of the edge
      // colour, and from 2/3 upwards it is the edge colour alone.
      drawn[at] = Mixed(Mixed(under, green, here), kGreenEdge, std::min(1.0f, 1.5f * step));
    }
  mTarget.swap(drawn);
}

// ---------------------------------------------------------------------------
// Camera

namespace {

// Looked up afresh on each use, since the camera belongs to the kernel's state and this object
// outlives it.
Camera* RoundCamera() {
  KernelState* state = StateOf(CGolfKernel::GetKernel());
  return state ? state->FindCamera(0) : nullptr;
}

// Where the pointed camera stands: back along the hole from the point and above it.
constexpr float kLookBackInches = 1200.0f;
// The eye stands 1200 inches back and 900 up, a slope of 3 to 4, about 37 degrees below level.
constexpr float kLookAboveInches = 900.0f;

}  // namespace

bool OverheadRender::PointCamera(const APosition& point, const OverheadLayout& layout) {
  Camera* camera = RoundCamera();
  if (!camera || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
  // Only the first call saves the place. Saving again on a later call would store a pointed view,
  // and GiveCameraBack would return to that instead of the player's view.
  if (!mCameraHeld) {
    mHeldPosition = *camera->GetPosition();
    mHeldLookAt = camera->GetLookAt();
    mCameraHeld = true;
  }
  const APosition from(point.x - layout.AlongX() * kLookBackInches, point.y + kLookAboveInches,
                       point.z - layout.AlongZ() * kLookBackInches);
  camera->PlaceAt(from, point);
  return true;
}

bool OverheadRender::GiveCameraBack() {
  if (!mCameraHeld) return false;
  // The hold ends even when no camera is found, so a saved place is not applied later to another
  // round's camera.
  mCameraHeld = false;
  Camera* camera = RoundCamera();
  if (!camera) return false;
  camera->PlaceAt(mHeldPosition, mHeldLookAt);
  return true;
}

// The holders are emptied, not destroyed, so pointers to them stay usable. Clearing mCourse makes
// the next Texture call draw again, and a held camera is forgotten without being moved back.
void OverheadRender::Reset() {
  mCurrent->Free();
  mPrevious->Free();
  ReleaseTarget();
  mCourse = nullptr;
  mHole = 0;
  mLeft = 0;
  mRight = OverheadLayout::kPictureSize;
  mCameraHeld = false;
}

}  // namespace Engine
