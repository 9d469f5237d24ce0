#pragma once
// The frame that shows a golfer's body on the animator: it stands where the body stands (a course
// position, not a screen point) and shows the golfer's figure in its motion, in the open 3-D
// scene, with depth.
#include "scene/course/BodyC.h"
#include "scene/frames/AnimFrame.h"

class BodyC;
class CPlayer;

class BodyFrame : public AnimFrame {
 public:
  explicit BodyFrame(BodyC* body = nullptr) : mBody(body) {}

  bool Move(const APosition& position) override;
  // Draws the golfer's figure where the frame stands; its rectangle is the figure's on screen.
  CRect& Draw(Animator* animator) override;
  APosition CPos() override { return mPosition; }
  bool IsGolfer() override { return true; }

  BodyC* GetBody() const { return mBody; }
  // The golfer whose figure, outfit and motion the frame shows (not owned).
  void SetGolfer(CPlayer* player) { mPlayer = player; }
  WORD GetMotionFrame() const { return mMotionFrame; }

 protected:
  void SelectFrame(WORD frame) override { mMotionFrame = frame; }
  void LoadFrame(WORD /*frame*/) override {}

 private:
  BodyC* mBody;
  CPlayer* mPlayer = nullptr;
  APosition mPosition;
  WORD mMotionFrame = 0;
};
