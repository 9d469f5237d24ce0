#pragma once
// Helpers shared by the D3DX sources (not part of the D3DX interface).

namespace D3DXDetail {

// The value divided by a length (or squared length), or zero when that is zero or not a number,
// so normalising or inverting a zero value gives zero instead of dividing by zero.
inline float DivideOrZero(float value, float divisor) { return divisor > 0.0f ? value / divisor : 0.0f; }

}  // namespace D3DXDetail
