#pragma once
// A shell with children that owns a background frame: the bitmap behind its
// children. The root shell and every display of the front end are one.
#include "shell/GolfShell.h"

class BackgroundFrame;

class CDisplayableShell : public CGolfShell {
 public:
  // Owns a new background frame with the flags.
  CDisplayableShell(const RECT& rect, DWORD backgroundFlags);
  // Deletes the background frame unless a subclass has taken it.
  ~CDisplayableShell() override;

  // OnSize with the rectangle's size, then the tree's start cascade. The
  // tree starts a child again when its parent starts after the child was
  // added, so only the first start of a life (until End) does this work.
  void Start() override;
  int End() override;
  UINT GetPriority() override { return 100; }

  virtual void RedrawBackground() {}
  // Shows the bitmap of the module (null: the bitmap module) on the frame;
  // RedrawBackground when the module or the bitmap changed.
  virtual void SetBackground(WORD bitmapId, DWORD flags, HINSTANCE module);
  virtual void OnSize(const SIZE&) {}

  // The frame's flags (0 once the frame is gone); 16 makes a display resizable.
  void SetBackgroundFlags(DWORD flags);
  DWORD GetBackgroundFlags() const;

 protected:
  // True from the first Start until End.
  bool IsStarted() const { return mStarted; }

  BackgroundFrame* mBackground;

 private:
  bool mStarted = false;
};
