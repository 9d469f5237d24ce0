#pragma once
// The screen background of the kernel's frames: the bitmap behind a display
// shell's children (BackgroundFrame) and the animation that shows it on an
// animator and swaps its picture (AnimatedBackground).
#include "Win32/WinTypes.h"
#include "scene/AnimFrame.h"
#include "scene/Animate.h"

// Least form: only what the display shells call (construction, the flags,
// SetInstance, swapping and a redraw request); lacks DrawBackground, the
// scale, the update-camera flag and all drawing: nothing is drawn. To be
// replaced whole by the kernel's own frames (BackgroundFrame, AnimatedBackground).
class BackgroundFrame : public AnimFrame {
 public:
  BackgroundFrame() = default;

  void SetFlags(DWORD flags) { mFlags = flags; }
  DWORD GetFlags() const { return mFlags; }
  // Takes the module the pictures come from; true when that changed anything.
  bool SetInstance(HINSTANCE module, DWORD value);
  HINSTANCE GetInstance() const { return mModule; }

 protected:
  void SelectFrame(WORD) override {}
  void LoadFrame(WORD) override {}

 private:
  DWORD mFlags = 0;
  HINSTANCE mModule = nullptr;
  DWORD mValue = 0;
};

// Least form: see BackgroundFrame.
class AnimatedBackground : public Animate {
 public:
  // Shows the frame and owns it.
  explicit AnimatedBackground(BackgroundFrame* frame);

  // Stands on the animator from now on (null: on none).
  void SetAnimator(Animator* animator);
  // Shows the bitmap of the module with the flags.
  void SwapAnim(int bitmapId, HINSTANCE module, DWORD flags);
  // Asks for the whole background to be drawn again.
  void ForceRedraw() { TouchAnim(); }
  // A background is never done, so the animator never deletes it.
  bool Done() override { return false; }

  BackgroundFrame* GetBackground() const { return static_cast<BackgroundFrame*>(GetFrame()); }
};
