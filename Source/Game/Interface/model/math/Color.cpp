/*
 * Converts colours between four floats and one packed ARGB value. Packing a CColorFloat rounds,
 * while packing loose floats truncates, so 0.5 gives 128 one way and 127 the other.
 */
#include "model/math/Color.h"

#include "model/math/ColorPacking.h"

namespace {

// The float nearest 1/255 (0.003921569).
constexpr float kByteToUnit = 1.0f / 255.0f;

// For 0xFF804020 a shift of 16 picks 0x80, and 128 / 255 is about 0.502.
float Channel(DWORD argb, int shift) { return static_cast<float>((argb >> shift) & 0xFF) * kByteToUnit; }

BYTE RoundedChannel(float component) { return SaturateColorByte(component * 255.0f + 0.5f); }

}  // namespace

CColorFloat::CColorFloat(DWORD argb)
    : D3DXCOLOR(Channel(argb, 16), Channel(argb, 8), Channel(argb, 0), Channel(argb, 24)) {}

CColorDWORD::CColorDWORD(BYTE r, BYTE g, BYTE b, BYTE a) : m_color(PackColorARGB(a, r, g, b)) {}

CColorDWORD::CColorDWORD(BYTE r, BYTE g, BYTE b) : CColorDWORD(r, g, b, BYTE{255}) {}

CColorDWORD::CColorDWORD(float r, float g, float b, float a) : m_color(PackColorRGBA(r, g, b, a)) {}

CColorDWORD::CColorDWORD(float r, float g, float b) : CColorDWORD(r, g, b, 1.0f) {}

CColorDWORD::CColorDWORD(const CColorFloat& color)
    : m_color(PackColorARGB(RoundedChannel(color.a), RoundedChannel(color.r), RoundedChannel(color.g),
                            RoundedChannel(color.b))) {}
