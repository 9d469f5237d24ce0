#pragma once
// Text drawn by the 3-D device: a font (CD3DFont) of the frame library's face at a pixel height,
// and a text (CD3DText) placed with its font and colour. Both are device resources: they draw
// only while their device objects are made and restored.
#include <array>

#include "D3D/D3D9Types.h"
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "model/device/DeviceResource.h"

class CD3DFont : public CDeviceResource {
 public:
  static constexpr int kFirstChar = 32;
  static constexpr int kChars = 224;  // 32 to 255
  static constexpr int kGridColumns = 16;

  // The name is kept (cut to fit its 80 characters); a height below 1 counts as 1.
  CD3DFont(const char* name, DWORD height, DWORD flags = 0);

  long InitDeviceObjects(Render3D* render) override;
  long RestoreDeviceObjects() override;
  long InvalidateDeviceObjects() override;
  long DeleteDeviceObjects() override;

  const char* GetName() const { return mName; }
  DWORD GetHeight() const { return mHeight; }
  DWORD GetFlags() const { return mFlags; }
  bool IsReady() const { return mRender != nullptr && mRestored; }
  // Where character c sits in the font's grid of cells: left, top, right, bottom (0 to 1).
  // False for a character outside 32 to 255.
  bool GetTexCoords(unsigned char c, float (&coords)[4]) const;
  // One run of text with its top-left at (x, y) in the colour. D3DERR_INVALIDCALL for null text
  // or while the font is not ready; else the device's answer.
  HRESULT DrawText(int x, int y, D3DCOLOR color, const char* text);

 private:
  char mName[80] = {};
  DWORD mHeight;
  DWORD mFlags;
  Render3D* mRender = nullptr;
  bool mRestored = false;
  std::array<std::array<float, 4>, kChars> mTexCoords{};
};

class CD3DText : public CDeviceResource {
 public:
  // The text's font is the caller's and outlives it.
  CD3DText(CD3DFont* font, int x, int y, D3DCOLOR color) : mFont(font), mX(x), mY(y), mColor(color) {}

  long RestoreDeviceObjects() override;
  long InvalidateDeviceObjects() override;
  long DeleteDeviceObjects() override;

  void SetText(const char* text) { mText = text ? text : ""; }
  const CString& GetText() const { return mText; }
  void Move(int x, int y) {
    mX = x;
    mY = y;
  }
  void SetColor(D3DCOLOR color) { mColor = color; }
  // Draws the text with its font; D3DERR_INVALIDCALL while it or its font is not ready.
  HRESULT Render();

 private:
  CD3DFont* mFont;
  int mX;
  int mY;
  D3DCOLOR mColor;
  bool mRestored = false;
  CString mText;
};
