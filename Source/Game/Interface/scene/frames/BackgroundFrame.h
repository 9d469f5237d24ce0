#pragma once
// The background of a display shell: one picture, chosen by frame number (its bitmap id, Swap)
// from a module (SetInstance), drawn at the frame's position and scale. Swap only names the
// picture; it is loaded when the frame is next prepared (Prep, which the animator and
// DrawBackground run before drawing). The frame keeps flags for the shells (16: the shell may be
// resized by its edges); drawing reads none of them.
//
// A copy loads the same picture into a holder of its own.
#include "DXWrap/HeldPicture.h"
#include "model/course/APosition.h"
#include "scene/frames/AnimFrame.h"

class BackgroundFrame : public AnimFrame {
 public:
  static constexpr DWORD kResizable = 0x10;

  // No picture, no module, flags 0, at (0, 0), scale 1.
  BackgroundFrame();
  BackgroundFrame(const BackgroundFrame&) = default;
  BackgroundFrame& operator=(const BackgroundFrame&) = default;
  ~BackgroundFrame() override;

  void SetFlags(DWORD flags) { mFlags = flags; }
  DWORD GetFlags() const { return mFlags; }
  // Answers whether the module or the flags changed. Another module's picture is loaded afresh.
  bool SetInstance(HINSTANCE module, DWORD flags);
  HINSTANCE GetInstance() const { return mModule; }
  void SetScale(float scale) { mScale = scale; }
  // From now on the picture is made at this scale (each side truncated) and drawn at its own size:
  // a 1024x768 background fills a smaller screen without being stretched as it is drawn.
  void MakePictureAtScale(float scale);
  // From now on the picture is made at that size and drawn at it: a shade over a screen of any
  // size. No size (0 by 0) is its own.
  void MakePictureAtSize(CSize size);
  float GetScale() const { return mScale; }
  // Whether the camera builds its view on this background; the camera sets it.
  bool UpdateCamera() const { return mUpdateCamera; }
  void SetUpdateCamera(bool update) { mUpdateCamera = update; }

  using AnimFrame::Move;
  // The picture's top-left on the screen.
  bool Move(const APosition& position) override;
  // Loads the picture of the current frame number unless it is the one loaded.
  void Prep(Animator* animator) override;
  // Draws the picture at its position, its size times the scale; answers where.
  CRect& Draw(Animator* animator) override;
  // Prepares and draws the picture now, into a scene the caller has open: stretched over the
  // rectangle with each side times the scale (truncated), or, for a null rectangle, as Draw
  // does. Answers where it drew; an empty rectangle when there is no picture to draw.
  CRect DrawBackground(Animator* animator, CRect* rect);

  // Whether the picture of the current frame number is loaded (after Prep).
  bool HasPicture() const { return !mPicture.IsNull() && mPicture.GetId() == CFrame(); }
  const APosition& GetPosition() const { return mPosition; }

 protected:
  void SelectFrame(WORD frame) override;
  void LoadFrame(WORD frame) override;

 private:
  CRect DrawInto(const CRect& destination);

  HINSTANCE mModule = nullptr;
  DWORD mFlags = 0;
  APosition mPosition;
  bool mUpdateCamera = false;
  // The scale the picture is made at; 0: its own size.
  float mMadeScale = 0.0f;
  // The size the picture is made at; 0 by 0: none asked.
  CSize mMadeSize{0, 0};
  float mScale = 1.0f;
  DXWrap::HeldPicture mPicture;
};
