#pragma once
// Pictures that belong to the loaded course (its hole and lie pictures): a picture frame that
// shows its picture only once it is given a course (not owned), and nothing before.
#include "scene/frames/SurfaceFrame.h"

class CCourse;

class CourseSurfaceFrame : public SurfaceFrame {
 public:
  CourseSurfaceFrame(WORD bitmapId, CPoint position, float scale, HINSTANCE module, const CRect* clip);
  CourseSurfaceFrame(const CourseSurfaceFrame&) = default;
  CourseSurfaceFrame& operator=(const CourseSurfaceFrame&) = default;
  ~CourseSurfaceFrame() override;

  virtual void SetCourse(CCourse* course);
  CCourse* GetCourse() const { return mCourse; }

 protected:
  bool GetImageData() override;

 private:
  CCourse* mCourse = nullptr;
};

// The picture of the ball's lie.
class LieSurfaceFrame : public CourseSurfaceFrame {
 public:
  using CourseSurfaceFrame::CourseSurfaceFrame;
  LieSurfaceFrame(const LieSurfaceFrame&) = default;
  LieSurfaceFrame& operator=(const LieSurfaceFrame&) = default;
  ~LieSurfaceFrame() override;
};
