/*
 * Draws a borrowed texture through the image base, which gets the picture's size from
 * GetImageData; the frame-choosing hooks are empty, so one picture serves throughout.
 */
#include "scene/frames/TextureFrame.h"

TextureFrame::TextureFrame(CachableTextureC* texture, CPoint position, float scale, const CRect* clip)
    : ImageFrame(position, scale, clip), mTexture(texture) {
  if (GetImageData()) ClipRects();
}

TextureFrame::~TextureFrame() = default;

bool TextureFrame::Rotate(float angle) {
  // False tells the caller the angle was already this one.
  if (angle == mRotation) return false;
  mRotation = angle;
  return true;
}

CRect& TextureFrame::Draw(Animator*) { return DrawPicture(mTexture); }

float TextureFrame::CRotate() { return mRotation; }

void TextureFrame::SelectFrame(WORD) {}

void TextureFrame::LoadFrame(WORD) {}

bool TextureFrame::GetImageData() { return ReadTextureSize(mTexture); }
