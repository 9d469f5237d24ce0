#pragma once
// A frame that draws a picture: at a position, at a scale, optionally cut to a part of it.
// Its size is the picture's unless one was set (Size); SetImageData chooses the part of the
// picture shown.
#include "scene/frames/AnimFrame.h"

class CachableTextureC;

class ImageFrame : public AnimFrame {
 public:
  // A clip rectangle is the part of the picture shown, in its own pixels from its top-left corner
  // (its left and top are taken as 0): the picture is cut to it wherever it stands. Null draws the
  // whole picture.
  ImageFrame(CPoint position, float scale, const CRect* clip);
  ImageFrame(const ImageFrame&) = default;
  ImageFrame& operator=(const ImageFrame&) = default;
  ~ImageFrame() override;

  using AnimFrame::Move;
  bool Move(const APosition& position) override;
  using AnimFrame::Size;
  bool Size(const CSize& size) override;
  bool Scale(float scale) override;
  void Preload(WORD first, WORD last) override;
  APosition CPos() override;
  float CScale() override;
  float CWidth() override;
  float CHeight() override;

  // The part of the picture shown: its left, top, width and height.
  virtual void SetImageData(int x, int y, int width, int height);
  // The scale, and a rotation in radians the frames that turn use.
  virtual void SetBaseData(float scale, float rotation);

  const CRect& GetClipRect() const { return mClip; }
  bool HasClip() const { return mHasClip; }

 protected:
  // Works out where the picture lands (the frame's rectangle); false when nothing of it shows.
  virtual bool ClipRects();
  // Learns the picture's size; false without a picture.
  virtual bool GetImageData();
  // Takes the picture's size from the texture unless a size was set; false without a picture.
  bool ReadTextureSize(CachableTextureC* texture);
  // Draws the picture of the texture where ClipRects put it.
  CRect& DrawPicture(CachableTextureC* texture);

  CRect mSource;
  CRect mDestination;
  CRect mClip;
  int mImageX = 0;
  int mImageY = 0;
  int mImageWidth = 0;
  int mImageHeight = 0;
  APosition mPosition;
  DWORD mReservedImage = 0;
  float mScale = 1.0f;
  float mRotation = 0.0f;
  bool mHasClip = false;
  bool mSizeSet = false;  // the size was set, not taken from the picture
};
