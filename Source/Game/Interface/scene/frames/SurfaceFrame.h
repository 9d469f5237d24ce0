#pragma once
// Picture frames. A PassedSurfaceFrame draws a texture it is given (and does not own); a
// SurfaceFrame loads its picture itself by bitmap id through the texture cache, and Swap loads
// another. Every picture of the program comes from the bitmap library, whatever module a caller
// names; the module is kept for who asks.
#include "DXWrap/HeldPicture.h"
#include "scene/frames/ImageFrame.h"

class CachableTextureC;

class PassedSurfaceFrame : public ImageFrame {
 public:
  PassedSurfaceFrame(CachableTextureC* texture, CPoint position, float scale, const CRect* clip);
  PassedSurfaceFrame(const PassedSurfaceFrame&) = default;
  PassedSurfaceFrame& operator=(const PassedSurfaceFrame&) = default;
  ~PassedSurfaceFrame() override;

  void Prep(Animator* animator) override;
  CRect& Draw(Animator* animator) override;

  void SetSurface(CachableTextureC* texture);
  CachableTextureC* GetSurface() const { return mTexture; }

 protected:
  void SelectFrame(WORD frame) override;
  void LoadFrame(WORD frame) override;
  bool GetImageData() override;

  CRect mSurfaceRect;
  CachableTextureC* mTexture = nullptr;
  DWORD mReservedSurface = 0;
  BYTE mReservedSurfaceByte = 0;
};

class SurfaceFrame : public PassedSurfaceFrame {
 public:
  // The picture of the bitmap id (0: no picture) in the module's kind of interface pictures.
  SurfaceFrame(WORD bitmapId, CPoint position, float scale, HINSTANCE module, const CRect* clip);
  // A copy shows the same picture through its own holder of the cached texture.
  SurfaceFrame(const SurfaceFrame& other);
  SurfaceFrame& operator=(const SurfaceFrame& other);
  ~SurfaceFrame() override;

  void Preload(WORD first, WORD last) override;

  HINSTANCE GetInstance() const { return mModule; }
  // Whether the present picture was found.
  bool HasPicture() const;

  // From now on each picture is made at the frame's scale (each side truncated) and drawn at its
  // own size, rather than stretched as it is drawn: a layout scaled to the screen (the heads-up
  // display's) gets pictures made for its places, sharp and of the truncated sizes it lays out.
  void MakePicturesAtScale();
  // From now on each picture is made at that size and drawn at it: a place the layouts give one
  // size whose id has a picture of another (a button face shared by two screens). The frame's
  // scale then no longer changes what is drawn.
  void MakePicturesAtSize(CSize size);
  bool Scale(float scale) override;
  float CScale() override;

 protected:
  void LoadFrame(WORD frame) override;

 private:
  void LoadPicture(WORD bitmapId);

  HINSTANCE mModule = nullptr;
  DXWrap::HeldPicture mPicture;
  // The scale the pictures are made at; 0 while they are drawn at the frame's scale.
  float mMadeScale = 0.0f;
  // The size the pictures are made at; 0 by 0 unless MakePicturesAtSize set one.
  CSize mMadeSize;
};
