#pragma once
// Packing colour channels into a 32-bit ARGB value. Every float-to-byte conversion of a colour
// goes through SaturateColorByte: converting a float outside 0-255 (or not a number) straight to
// an integer is undefined, and keeping its low byte made an over-bright channel wrap to a dark one.
#include "D3D/D3D9Types.h"
#include "Win32/WinTypes.h"

// A channel already scaled to 0-255: truncated toward zero, then held to 0-255; negative values
// and not-a-number give 0.
inline BYTE SaturateColorByte(float scaled) {
  if (!(scaled > 0.0f)) return 0;
  if (scaled >= 255.0f) return 255;
  return static_cast<BYTE>(scaled);
}

// A in bits 24-31, R 16-23, G 8-15, B 0-7.
constexpr D3DCOLOR PackColorARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
  return (static_cast<D3DCOLOR>(a) << 24) | (static_cast<D3DCOLOR>(r) << 16) | (static_cast<D3DCOLOR>(g) << 8) |
         static_cast<D3DCOLOR>(b);
}

// Channels on a 0-1 scale: each times 255, truncated and saturated.
inline D3DCOLOR PackColorRGBA(float r, float g, float b, float a) {
  return PackColorARGB(SaturateColorByte(a * 255.0f), SaturateColorByte(r * 255.0f), SaturateColorByte(g * 255.0f),
                       SaturateColorByte(b * 255.0f));
}

// A colour with each of its channels times a factor, saturated; alpha kept.
inline D3DCOLOR ScaledColor(D3DCOLOR color, float factor) {
  const auto channel = [&](int shift) {
    return SaturateColorByte(static_cast<float>((color >> shift) & 0xFF) * factor);
  };
  return PackColorARGB(static_cast<BYTE>(color >> 24), channel(16), channel(8), channel(0));
}

// Two colours multiplied channel by channel (alpha too), as a light lays one over the other.
constexpr D3DCOLOR ModulatedColor(D3DCOLOR a, D3DCOLOR b) {
  const auto channel = [&](int shift) {
    return static_cast<BYTE>(((a >> shift) & 0xFFu) * ((b >> shift) & 0xFFu) / 255u);
  };
  return PackColorARGB(channel(24), channel(16), channel(8), channel(0));
}

// An ARGB colour as a COLORREF (0x00BBGGRR), its alpha left out.
constexpr COLORREF ColorrefOf(D3DCOLOR color) {
  return ((color >> 16) & 0xFFu) | (color & 0xFF00u) | ((color & 0xFFu) << 16);
}
