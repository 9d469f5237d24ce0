/*
 * Turns each D3DX type into a plain array of floats through the Components overloads, so that one
 * loop, FloatsNear, can compare them all. Both forms of Near end there, and the first component
 * out of tolerance is reported along with all the values of both sides.
 */
#pragma once
// Comparing D3DX values component by component within a tolerance, with a readable message.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <sstream>

#include "D3D/D3DX.h"

namespace Support {

template <std::size_t N>
using Floats = std::array<float, N>;

inline Floats<2> Components(const D3DXVECTOR2& v) { return {v.x, v.y}; }
inline Floats<3> Components(const D3DVECTOR& v) { return {v.x, v.y, v.z}; }
inline Floats<4> Components(const D3DXVECTOR4& v) { return {v.x, v.y, v.z, v.w}; }
// Compared as four plain numbers: q and -q count as different although they are the same rotation.
inline Floats<4> Components(const D3DXQUATERNION& q) { return {q.x, q.y, q.z, q.w}; }
inline Floats<4> Components(const D3DXPLANE& p) { return {p.a, p.b, p.c, p.d}; }
inline Floats<16> Components(const D3DMATRIX& m) {
  Floats<16> r{};
  // Row by row: i = 6 reads m[1][2].
  for (int i = 0; i < 16; ++i) r[i] = m.m[i / 4][i % 4];
  return r;
}

template <std::size_t N>
::testing::AssertionResult FloatsNear(const Floats<N>& actual, const Floats<N>& expected, float tolerance) {
  for (std::size_t i = 0; i < N; ++i) {
    // Written as a negated <= so that a NaN on either side fails; a difference of exactly the
    // tolerance passes.
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
      std::ostringstream text;
      text << "component " << i << " is " << actual[i] << ", expected " << expected[i] << "\n  actual:  ";
      for (float f : actual) text << f << ' ';
      text << "\n  expected: ";
      for (float f : expected) text << f << ' ';
      return ::testing::AssertionFailure() << text.str();
    }
  }
  return ::testing::AssertionSuccess();
}

// Near(value, {expected components...}) for any of the types above.
template <typename T, std::size_t N>
::testing::AssertionResult Near(const T& actual, const float (&expected)[N], float tolerance = 1e-5f) {
  // N comes from the braces, so a list of the wrong length for the type does not compile.
  Floats<N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = expected[i];
  return FloatsNear(Components(actual), values, tolerance);
}

template <typename T>
::testing::AssertionResult Near(const T& actual, const T& expected, float tolerance = 1e-5f) {
  return FloatsNear(Components(actual), Components(expected), tolerance);
}

}  // namespace Support
