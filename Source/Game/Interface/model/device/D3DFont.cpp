/*
 * Tracks when a font and a text may draw, and turns a text into one DrawString call on the
 * renderer. A font needs InitDeviceObjects before RestoreDeviceObjects, which fails without a
 * renderer. A text has a restored flag of its own, and drawing it also depends on its font being
 * ready.
 */
#include "model/device/D3DFont.h"

#include <algorithm>
#include <cstring>

#include "model/device/Render3D.h"

CD3DFont::CD3DFont(const char* name, DWORD height, DWORD flags) : mHeight(std::max<DWORD>(height, 1)), mFlags(flags) {
  // At most 79 characters are copied, so the last byte of the zeroed array stays the terminator.
  if (name) std::strncpy(mName, name, sizeof mName - 1);
  constexpr int kRows = kChars / kGridColumns;
  for (int index = 0; index < kChars; ++index) {
    const float column = static_cast<float>(index % kGridColumns);
    const float row = static_cast<float>(index / kGridColumns);
    // For 'A' (65) the index is 33, so column 1 and row 2 of 14: left 1/16, top 2/14, right 2/16,
    // bottom 3/14.
    mTexCoords[static_cast<std::size_t>(index)] = {column / kGridColumns, row / kRows, (column + 1) / kGridColumns,
                                                   (row + 1) / kRows};
  }
}

long CD3DFont::InitDeviceObjects(Render3D* render) {
  if (!render) return E_FAIL;
  mRender = render;
  return S_OK;
}

long CD3DFont::RestoreDeviceObjects() {
  if (!mRender) return E_FAIL;
  mRestored = true;
  return S_OK;
}

long CD3DFont::InvalidateDeviceObjects() {
  mRestored = false;
  return S_OK;
}

long CD3DFont::DeleteDeviceObjects() {
  mRestored = false;
  mRender = nullptr;
  return S_OK;
}

bool CD3DFont::GetTexCoords(unsigned char c, float (&coords)[4]) const {
  // No upper check is needed: 255 gives index 223, the last cell.
  if (c < kFirstChar) return false;
  const auto& cell = mTexCoords[static_cast<std::size_t>(c - kFirstChar)];
  std::copy(cell.begin(), cell.end(), coords);
  return true;
}

HRESULT CD3DFont::DrawText(int x, int y, D3DCOLOR color, const char* text) {
  if (!text || !IsReady()) return D3DERR_INVALIDCALL;
  const LONG height = static_cast<LONG>(mHeight);
  // The area allows one full height per character: 5 characters at height 16 get 80 by 16.
  const RECT area{x, y, x + height * static_cast<LONG>(std::strlen(text)), y + height};
  return mRender->DrawString(&area, text, static_cast<int>(mHeight), color);
}

long CD3DText::RestoreDeviceObjects() {
  mRestored = true;
  return S_OK;
}

long CD3DText::InvalidateDeviceObjects() {
  mRestored = false;
  return S_OK;
}

long CD3DText::DeleteDeviceObjects() {
  mRestored = false;
  return S_OK;
}

HRESULT CD3DText::Render() {
  if (!mRestored || !mFont) return D3DERR_INVALIDCALL;
  return mFont->DrawText(mX, mY, mColor, mText);
}
