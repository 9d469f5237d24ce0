#pragma once
// The frame that shows a golfer's body on the animator: it stands where the body stands (a course
// position, not a screen point) and shows the body's motion frame.
#include "scene/AnimFrame.h"

class BodyC;

// Least form: keeps the body's place and frame; lacks drawing the 3-D body, which comes with the
// golfer models (Draw marks the frame drawn at its rectangle).
class BodyFrame : public AnimFrame {
 public:
  explicit BodyFrame(BodyC* body = nullptr) : mBody(body) {}

  bool Move(const APosition& position) override;
  CRect& Draw(Animator* animator) override;
  APosition CPos() override { return mPosition; }
  bool IsGolfer() override { return true; }

  BodyC* GetBody() const { return mBody; }
  WORD GetMotionFrame() const { return mMotionFrame; }

 protected:
  void SelectFrame(WORD frame) override { mMotionFrame = frame; }
  void LoadFrame(WORD /*frame*/) override {}

 private:
  BodyC* mBody;
  APosition mPosition;
  WORD mMotionFrame = 0;
};
