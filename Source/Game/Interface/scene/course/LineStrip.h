#pragma once
// A poly-line through points of the course, drawn through the renderer's camera: one line from
// each point to the next; a piece with an end behind the camera is left out.
#include <vector>

#include "model/course/APosition.h"
#include "scene/frames/Animation.h"

class LineStrip : public Animation {
 public:
  LineStrip();
  // The copy holds exactly as many points as the source (no spare storage, none for none).
  LineStrip(const LineStrip& other);
  LineStrip& operator=(const LineStrip& other);
  ~LineStrip() override;

  void AddPoint(const APosition& point);
  void RemoveAll();
  const std::vector<APosition>& GetPoints() const { return mPoints; }
  void SetColor(COLORREF color);
  COLORREF GetColor() const { return mColor; }

  CRect& Draw(Animator* animator) override;

 private:
  std::vector<APosition> mPoints;
  COLORREF mColor = 0xFFFFFF;
};
