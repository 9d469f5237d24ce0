#pragma once
// A frame that draws a texture it is given (not owned), turned by a rotation.
#include "scene/frames/ImageFrame.h"

class TextureFrame : public ImageFrame {
 public:
  TextureFrame(CachableTextureC* texture, CPoint position, float scale, const CRect* clip);
  TextureFrame(const TextureFrame&) = default;
  TextureFrame& operator=(const TextureFrame&) = default;
  ~TextureFrame() override;

  bool Rotate(float angle) override;
  CRect& Draw(Animator* animator) override;
  float CRotate() override;

 protected:
  void SelectFrame(WORD frame) override;
  void LoadFrame(WORD frame) override;
  bool GetImageData() override;
  // Where the picture lands before clipping.
  CRect GetScreenRect() const { return mDestination; }

 private:
  CachableTextureC* mTexture;
};
