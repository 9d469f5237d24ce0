#pragma once
// The frame of a button: its picture and, over it, its caption (drawn after the picture and moved
// with it). Without a picture (bitmap id 0) only the caption is drawn.
#include "scene/frames/SurfaceFrame.h"

class TextInfo;

class ButtonFrame : public SurfaceFrame {
 public:
  ButtonFrame(WORD bitmapId, CPoint position, float scale, HINSTANCE module, TextInfo* caption);
  ButtonFrame(const ButtonFrame&) = default;
  ButtonFrame& operator=(const ButtonFrame&) = default;
  ~ButtonFrame() override;

  using SurfaceFrame::Move;
  // Moves the picture to the position and the caption with it.
  bool Move(const APosition& position) override;
  CRect& Draw(Animator* animator) override;

  // A dimmed picture draws at half opacity.
  void SetDimmed(bool dimmed) { mDimmed = dimmed; }
  bool IsDimmed() const { return mDimmed; }
  TextInfo* GetCaption() const { return mCaption; }

 private:
  TextInfo* mCaption;
  bool mDimmed = false;
};
