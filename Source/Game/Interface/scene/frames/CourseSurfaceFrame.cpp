/*
 * Holds back a course picture's image until a course is set; SetCourse then fetches the image and,
 * if that succeeds, works out the clipping.
 */
#include "scene/frames/CourseSurfaceFrame.h"

CourseSurfaceFrame::CourseSurfaceFrame(WORD bitmapId, CPoint position, float scale, HINSTANCE module, const CRect* clip)
    : SurfaceFrame(bitmapId, position, scale, module, clip) {}

CourseSurfaceFrame::~CourseSurfaceFrame() = default;

void CourseSurfaceFrame::SetCourse(CCourse* course) {
  mCourse = course;
  if (GetImageData()) ClipRects();
}

// The course is tested first, so without one the base class is not asked for the image.
bool CourseSurfaceFrame::GetImageData() { return mCourse != nullptr && SurfaceFrame::GetImageData(); }

LieSurfaceFrame::~LieSurfaceFrame() = default;
