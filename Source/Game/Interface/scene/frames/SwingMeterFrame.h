#pragma once
// The swing meter's frame: two pictures, the meter and its face over it, both drawn into the
// meter's rectangle. It owns both pictures; a copy loads the same pictures into holders of its
// own, so a copy and its source never free one texture twice. The face is let go of before the
// meter.
#include "DXWrap/HeldPicture.h"
#include "scene/frames/AnimFrame.h"

class SwingMeterFrame : public AnimFrame {
 public:
  // The meter's picture and its face (0: none); the meter starts at the meter picture's size.
  SwingMeterFrame(int meterBitmapId, int faceBitmapId);
  SwingMeterFrame(const SwingMeterFrame&) = default;
  SwingMeterFrame& operator=(const SwingMeterFrame&) = default;
  ~SwingMeterFrame() override;

  using AnimFrame::Size;
  // Truncated to whole pixels; a size beyond the int range is held to it.
  bool Size(float width, float height) override;
  CRect& Draw(Animator* animator) override;

  int GetMeterPicture() const { return mMeter.GetId(); }
  int GetFacePicture() const { return mFace.GetId(); }

 protected:
  void SelectFrame(WORD frame) override;
  void LoadFrame(WORD frame) override;

 private:
  DXWrap::HeldPicture mMeter;
  DXWrap::HeldPicture mFace;
};
