#pragma once
// The frame-rate overlay of a round: up to seven diagnostic lines in the upper
// right corner (frame rate, polygons and video memory, the highest frame rate,
// camera 0's position and its script's situation, action and response). Off
// until R, and R works only when the install's ini allows it.
#include "Mfc/CRect.h"
#include "Win32/WinTypes.h"
#include "shell/GolfShell.h"

class AnimatedText;
class ShowAnimate;

class FrameRateDisplayShell : public CGolfShell {
 public:
  static constexpr int kLines = 7;
  // The veils under the frame-rate lines and under the camera's lines.
  static constexpr int kRateBacking = 12991;
  static constexpr int kCameraBacking = 12993;

  // Builds the seven lines, empty, on the animator; the mode is off.
  FrameRateDisplayShell();
  ~FrameRateDisplayShell() override;

  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;

  // 0 off, 1 the frame rate only, 2 every line.
  int GetMode() const { return mMode; }
  AnimatedText* GetLine(int line) const { return line >= 0 && line < kLines ? mLines[line] : nullptr; }

  // Whether "FrameRate" of the install's Bin\Quillon.ini is a non-zero number (the R key's switch).
  static bool FrameRateKeyAllowed();
  // A diagnostic line: white, empty, in the HUD's face, drawn by the animator and owned by the caller.
  static AnimatedText* NewLine(const CRect& rect, int height, unsigned format, int fontSize, int sortOrder);
  // A dark veil under a group of diagnostic lines, so that they read over a bright sky as over the
  // course: a still picture at `at`, hidden, added to the animator (before its lines, so under
  // them) and owned by the caller.
  static ShowAnimate* NewBacking(int bitmapId, CPoint at, int sortOrder);
  ShowAnimate* GetBacking(int group) const { return group == 0 ? mRateBacking : group == 1 ? mCameraBacking : nullptr; }

 private:
  void FillLines();

  AnimatedText* mLines[kLines] = {};
  ShowAnimate* mRateBacking = nullptr;
  ShowAnimate* mCameraBacking = nullptr;
  int mMode = 0;
};
