#pragma once
// A triangle of three 2-D points. Built unset, as the kernel builds it; a copy
// copies the six coordinates.
class CTri2D {
 public:
  CTri2D() {}

  float x1, y1;
  float x2, y2;
  float x3, y3;
};
