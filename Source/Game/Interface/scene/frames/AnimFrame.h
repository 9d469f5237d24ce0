#pragma once
// A frame of the frame library: something an animation shows and the animator draws (a picture,
// a text, a button picture). A frame number names the picture a frame shows: for the bitmap
// frames it is a bitmap id of the frame's module, and Swap changes it.
#include "Mfc/CList.h"
#include "Mfc/CRect.h"
#include "Win32/WinTypes.h"
#include "model/course/APosition.h"

class Animator;

class AnimFrame {
 public:
  AnimFrame() = default;
  AnimFrame(const AnimFrame&) = default;
  AnimFrame& operator=(const AnimFrame&) = default;
  virtual ~AnimFrame();

  // Each answers whether anything changed.
  virtual bool Move(int x, int y, int z);
  virtual bool Move(const APosition& position);
  virtual bool Size(const CSize& size);
  virtual bool Size(float width, float height);
  virtual bool Scale(float scale);
  virtual bool Rotate(float angle);
  // Adds where the frame was last drawn to the area to erase, and that rectangle (the frame's
  // own, not to be freed) to the dirty list.
  virtual void Erase(Animator* animator, CRect& area, CTypedPtrList<CPtrList, CRect*>& dirty);
  // Makes the frames first to last ready to show.
  virtual void Preload(WORD first, WORD last);
  // Called before every draw.
  virtual void Prep(Animator* animator);
  // Draws the frame and answers where.
  virtual CRect& Draw(Animator* animator);
  virtual APosition CPos();
  virtual float CScale();
  virtual float CRotate();
  virtual float CWidth();
  virtual float CHeight();
  // Opacity from 0 (invisible) to 1.
  virtual void Fade(float level);
  virtual bool IsGolfer();
  // A thing of the course, drawn in its 3-D scene (a golfer, the ball, a marker): it belongs to the
  // view and is drawn with it, under every picture of the screen.
  virtual bool IsOnCourse() { return IsGolfer(); }

  // Shows another frame; false when it is already the one shown.
  bool Swap(WORD frame);
  bool WasDrawn() const { return mDrawn; }
  WORD SFrame() const { return mFirstFrame; }
  WORD CFrame() const { return mCurrentFrame; }

  // Starts the frame at a first frame number (which it then shows).
  void SetFirstFrame(WORD frame);
  // Where the frame stands or was last drawn.
  const CRect& GetRect() const { return mRect; }
  float GetFade() const { return mFade; }

 protected:
  virtual void SelectFrame(WORD frame) = 0;
  virtual void LoadFrame(WORD frame) = 0;
  void MarkDrawn() { mDrawn = true; }

  CRect mRect;
  DWORD mReserved = 0;
  BYTE mReservedByte = 0;
  bool mDrawn = false;
  WORD mFirstFrame = 0;
  WORD mCurrentFrame = 0;
  float mFade = 1.0f;
};
