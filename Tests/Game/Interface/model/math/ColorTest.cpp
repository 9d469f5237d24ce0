/*
 * Checks how colors turn from floats into packed bytes and back. Two conversions with different
 * rounding are pinned down: separate float arguments are scaled by 255 and truncated, while a
 * CColorFloat is rounded to the nearest byte. Both hold the result to 0 through 255 and turn NaN
 * into 0. The tables list a float color beside its expected bytes, which ExpectBytes compares
 * channel by channel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/math/Color.h"
#include "model/math/ColorPacking.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Alpha comes first here, as in the packed value, although the color constructors take it last.
// Expected rows therefore read in a different order from their inputs.
struct Bytes {
  int a, r, g, b;
};

void ExpectBytes(const CColorDWORD& c, Bytes expected) {
  EXPECT_EQ(c.Alpha(), expected.a);
  EXPECT_EQ(c.Red(), expected.r);
  EXPECT_EQ(c.Green(), expected.g);
  EXPECT_EQ(c.Blue(), expected.b);
}

}  // namespace

TEST(ColorPackingTest, SaturateColorByteTruncatesAndHoldsTheRange) {
  const struct {
    float scaled;
    int byte;
  } cases[] = {
      {0.0f, 0},   {0.999f, 0}, {1.0f, 1},  {127.5f, 127}, {254.99f, 254}, {255.0f, 255}, {306.0f, 255}, {1e30f, 255},
      {kInf, 255}, {-0.5f, 0},  {-1.0f, 0}, {-1e30f, 0},   {-kInf, 0},     {kNaN, 0},     {-kNaN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scaled);
    EXPECT_EQ(SaturateColorByte(c.scaled), c.byte);
  }
}

TEST(ColorPackingTest, PacksArgbInItsBitPositions) {
  EXPECT_EQ(PackColorARGB(0x80, 0x01, 0x02, 0x03), 0x80010203u);
  EXPECT_EQ(PackColorRGBA(1.0f, 0.5f, 0.0f, 1.0f), 0xFFFF7F00u);
  // NaN red gives 00, green 2.0 is held at FF, blue -3.0 at 00, and alpha becomes 51, which is
  // 0x33.
  EXPECT_EQ(PackColorRGBA(kNaN, 2.0f, -3.0f, 0.2f), 0x3300FF00u);  // 0.2 * 255 = 51
}

TEST(ColorDWORDTest, FromFloatsSaturatesInsteadOfWrapping) {
  const struct {
    const char* name;
    float r, g, b, a;
    Bytes expected;
  } cases[] = {
      // 1.2 * 255 = 306 used to keep its low byte (50): an over-bright red turned dark.
      {"over-bright red", 1.2f, 0.5f, 0.0f, 1.0f, {255, 255, 127, 0}},
      {"negative green", 0.25f, -0.1f, 0.999f, 0.5f, {127, 63, 0, 254}},
      {"not a number", kNaN, 1.0f, kNaN, kNaN, {0, 0, 255, 0}},
      {"infinities", kInf, -kInf, 4.0f, 1e9f, {255, 255, 0, 255}},
      {"exact ends", 0.0f, 1.0f, 0.0f, 0.0f, {0, 0, 255, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBytes(CColorDWORD(c.r, c.g, c.b, c.a), c.expected);
    // The three-float form is opaque.
    ExpectBytes(CColorDWORD(c.r, c.g, c.b), {255, c.expected.r, c.expected.g, c.expected.b});
  }
}

// The same 0.5 that truncates to 127 in the float constructor becomes 128 here, since 127.5 rounds
// up. Likewise 0.002 * 255 = 0.51 gives 1, while 0.001 * 255 = 0.255 gives 0.
TEST(ColorDWORDTest, FromColorFloatRoundsToNearest) {
  const struct {
    const char* name;
    CColorFloat color;
    Bytes expected;
  } cases[] = {
      {"clamped ends", CColorFloat(1.2f, 0.5f, -0.1f, 1.0f), {255, 255, 128, 0}},
      {"just under one", CColorFloat(0.999f, 0.002f, 0.001f, 0.997f), {254, 255, 1, 0}},
      {"not a number", CColorFloat(kNaN, kInf, -kInf, kNaN), {0, 0, 255, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBytes(CColorDWORD(c.color), c.expected);
  }
}

TEST(ColorDWORDTest, EveryByteSurvivesTheTripThroughFloats) {
  for (DWORD v = 0; v < 256; ++v) {
    // Each channel runs through all 256 byte values: 7 is odd, so v * 7 modulo 256 repeats none of
    // them. The differing patterns also expose swapped channels, except alpha with green, which
    // both carry v.
    const DWORD argb = (v << 24) | ((255 - v) << 16) | (v << 8) | ((v * 7) & 0xFF);
    EXPECT_EQ(static_cast<D3DCOLOR>(CColorDWORD(CColorFloat(argb))), argb) << v;
  }
}

TEST(ColorDWORDTest, ByteAndValueConstructors) {
  ExpectBytes(CColorDWORD(BYTE{1}, BYTE{2}, BYTE{3}), {255, 1, 2, 3});
  ExpectBytes(CColorDWORD(BYTE{10}, BYTE{20}, BYTE{30}, BYTE{40}), {40, 10, 20, 30});
  const DWORD value = 0x12345678;
  const CColorDWORD c(value);
  EXPECT_EQ(static_cast<D3DCOLOR>(c), 0x12345678u);
  ExpectBytes(c, {0x12, 0x34, 0x56, 0x78});
}

TEST(ColorFloatTest, FromPackedValueScalesEachByte) {
  const CColorFloat c(DWORD{0x80FF0000});
  EXPECT_NEAR(c.a, 0.502f, 0.001f);
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 0.0f);
  EXPECT_EQ(c.b, 0.0f);
  // Each byte times the float nearest 1/255, not divided by 255.
  const CColorFloat d(DWORD{0x00000033});
  // The comparison is exact on purpose, because a division by 255 could differ in the last bit.
  EXPECT_EQ(d.b, 51.0f * 0.003921569f);

  const D3DCOLORVALUE value{0.1f, 0.2f, 0.3f, 0.4f};
  const CColorFloat fromValue(value);
  EXPECT_EQ(fromValue.r, 0.1f);
  EXPECT_EQ(fromValue.a, 0.4f);
  const float values[4] = {0.5f, 0.6f, 0.7f, 0.8f};
  const CColorFloat fromPointer(values);
  EXPECT_EQ(fromPointer.g, 0.6f);
  EXPECT_EQ(fromPointer.a, 0.8f);
}
