#pragma once
// The hole seen from above, drawn in memory from the loaded course's surface
// and height grid: the HUD's overhead view shows it, and the camera can be
// pointed at a point of it.
//
// The picture is square, kPictureSize pixels a side, A8R8G8B8. The hole runs
// up the picture from its tee to its green; the ground within kCorridorInches
// of the hole's line is drawn opaque, everything else has alpha 0.
#include <cstdint>
#include <memory>
#include <vector>

#include "CourseData/CourseLayout.h"
#include "Win32/WinTypes.h"
#include "model/course/APosition.h"

class CachableTextureC;
class CCourse;

namespace Engine {

class OverheadLayout {
 public:
  static constexpr int kPictureSize = 256;
  // How far beside its line the ground of a hole is drawn: 45 yards.
  static constexpr float kCorridorInches = 45.0f * 36.0f;

  // The layout of the hole; an invalid one for null.
  explicit OverheadLayout(const CourseData::HoleRecord* hole);

  bool IsValid() const { return mValid; }
  // Picture pixels (fractional, unscaled) of a world point, and back; the
  // world point's height is left to the caller.
  void ToPicture(float x, float z, float& px, float& py) const;
  void ToWorld(float px, float py, float& x, float& z) const;
  // The point lies within the corridor of the hole's line.
  bool OnHole(float x, float z) const;
  // The unit direction of play on the ground plane (x, z).
  float AlongX() const { return mAlongX; }
  float AlongZ() const { return mAlongZ; }

 private:
  bool mValid = false;
  float mAlongX = 0.0f, mAlongZ = 1.0f;    // up the picture
  float mAcrossX = 1.0f, mAcrossZ = 0.0f;  // right in the picture
  float mMidAcross = 0.0f, mMidAlong = 0.0f;
  float mPixelsPerInch = 1.0f;
  std::vector<APosition> mLine;
};

// The overhead render target and the texture taken from it. Process-wide, as
// the renderer is: the texture holders outlive any kernel, so a picture frame
// that shows one never points at freed memory.
class OverheadRender {
 public:
  static OverheadRender& Instance();

  // The picture of the loaded course's current hole (the first before any is
  // set up), drawn anew when that is not the hole last drawn. Null without a
  // course with terrain or without that hole. The previous hole's texture
  // stays valid until the next hole is drawn, so a view that still shows it
  // can swap at its own time.
  CachableTextureC* Texture();
  // The horizontal extent of the drawn hole in the last picture, in unscaled
  // pixels: the first opaque column and one past the last. 0 and
  // kPictureSize before any picture.
  int LeftBuffer() const { return mLeft; }
  int RightBuffer() const { return mRight; }
  // The drawing target is let go; the texture taken from it stays.
  void ReleaseTarget() { std::vector<std::uint32_t>().swap(mTarget); }
  bool HasTarget() const { return !mTarget.empty(); }
  // The hole last drawn (0: none).
  int DrawnHole() const { return mHole; }

  // Camera 0 of the loaded course looks at the point; the camera's own place
  // is kept (the first time) for GiveCameraBack. Answers whether a camera moved.
  bool PointCamera(const APosition& point, const OverheadLayout& layout);
  // Camera 0 goes back to where it stood before PointCamera; false when no
  // camera was held.
  bool GiveCameraBack();
  bool IsCameraHeld() const { return mCameraHeld; }

  // Back to a fresh process: no picture, no held camera.
  void Reset();

 private:
  OverheadRender();
  void Draw(const CCourse& course, const CourseData::HoleRecord& hole);
  void DrawGreens(const CCourse& course, const OverheadLayout& layout);

  std::unique_ptr<CachableTextureC> mCurrent;
  std::unique_ptr<CachableTextureC> mPrevious;
  std::vector<std::uint32_t> mTarget;
  // The course drawn, by address and GUID (a new course may take the address).
  const CCourse* mCourse = nullptr;
  GUID mGuid{};
  int mHole = 0;
  int mLeft = 0;
  int mRight = OverheadLayout::kPictureSize;
  bool mCameraHeld = false;
  APosition mHeldPosition;
  APosition mHeldLookAt;
};

}  // namespace Engine
