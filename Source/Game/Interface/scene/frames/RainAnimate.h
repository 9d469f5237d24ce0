#pragma once
// Rain over the whole display: a fixed set of streaks falling from the top to the bottom and
// coming in again at the top, the same fall on every machine for the same time.
#include "scene/frames/Animation.h"

class RainAnimate : public Animation {
 public:
  static constexpr int kDropCount = 48;

  RainAnimate();
  RainAnimate(const RainAnimate&) = default;
  RainAnimate& operator=(const RainAnimate&) = default;
  ~RainAnimate() override;

  CRect& Draw(Animator* animator) override;

 protected:
  // Rain always moves.
  bool NextFrame(float t) override;
};
