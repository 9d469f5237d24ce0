#pragma once
// The element that draws a display shell's background frame on an animator, under every other
// element (sort order 0). It owns the frame and deletes it with itself. It is never done, so the
// animator never deletes it: its shell does. A copy shows the same frame without owning it and
// stands on no animator.
#include "scene/frames/Animate.h"

class BackgroundFrame;

class AnimatedBackground : public Animate {
 public:
  static constexpr SortOrder kBackgroundOrder = 0;

  explicit AnimatedBackground(BackgroundFrame* frame);
  AnimatedBackground(const AnimatedBackground&) = default;
  AnimatedBackground& operator=(const AnimatedBackground&) = default;
  ~AnimatedBackground() override;

  // Takes it off the animator it stands on and places it on this one (null: on none).
  void SetAnimator(Animator* animator);
  // Gives the frame the module and flags, then the picture (the low 16 bits of the id); asks
  // for a redraw when any of them changed.
  void SwapAnim(int bitmapId, HINSTANCE module, DWORD flags);
  using Animate::SwapAnim;
  // Asks for a redraw although nothing changed.
  void ForceRedraw();
  bool Done() override;

  BackgroundFrame* GetBackgroundFrame() const;
};
