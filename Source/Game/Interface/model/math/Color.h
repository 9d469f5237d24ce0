#pragma once
// The engine's colours: CColorFloat (r, g, b, a floats on a 0-1 scale, laid out like D3DXCOLOR)
// and CColorDWORD (one packed ARGB value, a D3DCOLOR). The default constructors leave the values
// unset.
#include "D3D/D3DX.h"
#include "Win32/WinTypes.h"

class CColorFloat : public D3DXCOLOR {
 public:
  CColorFloat() = default;
  CColorFloat(float cr, float cg, float cb, float ca) : D3DXCOLOR(cr, cg, cb, ca) {}
  explicit CColorFloat(const float* values) : D3DXCOLOR(values[0], values[1], values[2], values[3]) {}
  CColorFloat(const D3DCOLORVALUE& value) : D3DXCOLOR(value) {}
  CColorFloat(const D3DXCOLOR& value) : D3DXCOLOR(value) {}
  // Each byte of the packed value times the float nearest 1/255.
  CColorFloat(DWORD argb);
};

class CColorDWORD {
 public:
  CColorDWORD() = default;
  CColorDWORD(BYTE r, BYTE g, BYTE b, BYTE a);
  CColorDWORD(BYTE r, BYTE g, BYTE b);
  // Each channel times 255, truncated toward zero and held to 0-255 (not-a-number gives 0).
  CColorDWORD(float r, float g, float b, float a);
  CColorDWORD(float r, float g, float b);
  CColorDWORD(const DWORD& value) : m_color(value) {}
  // Each channel rounded to the nearest byte: 255 from 1.0 up, 0 from 0.0 down (and for
  // not-a-number).
  CColorDWORD(const CColorFloat& color);

  operator D3DCOLOR() const { return m_color; }

  BYTE Alpha() const { return static_cast<BYTE>(m_color >> 24); }
  BYTE Red() const { return static_cast<BYTE>(m_color >> 16); }
  BYTE Green() const { return static_cast<BYTE>(m_color >> 8); }
  BYTE Blue() const { return static_cast<BYTE>(m_color); }

 private:
  D3DCOLOR m_color;
};

static_assert(sizeof(CColorFloat) == 16);
static_assert(sizeof(CColorDWORD) == 4);
