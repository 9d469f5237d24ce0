/*
 * Packs byte sequences by run length and unpacks them again, checking that the data returns intact
 * and that input which does not fill the output exactly is refused. The caller supplies the
 * unpacked size, as the packed bytes do not carry it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CourseData/PackBits.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The parentheses matter: Bytes{n, value} would mean a list of two bytes.
Bytes Repeated(std::size_t n, unsigned char value) { return Bytes(n, value); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The fixed seed gives the same bytes on each run. Bits 16 to 23 are used because the low bits of
// such a generator repeat quickly.
Bytes Noise(std::size_t n) {
  Bytes out(n);
  std::uint32_t state = 12345;
  for (auto& b : out) {
    state = state * 1103515245u + 12345u;
    b = static_cast<unsigned char>(state >> 16);
  }
  return out;
}

TEST(PackBitsTest, RoundTripsRunsLiteralsAndTheirBoundaries) {
  const Bytes cases[] = {
      {},
      {7},
      {1, 1},
      Repeated(3, 0),
      Repeated(127, 9),
      Repeated(128, 9),
      Repeated(129, 9),
      Repeated(300, 0),
      Noise(127),
      Noise(128),
      Noise(129),
      Noise(1000),
      Join({Noise(5), Repeated(2, 4), Noise(3), Repeated(200, 0), {1, 2, 2, 3, 3, 3}, Noise(130)}),
  };
  for (const Bytes& data : cases) {
    SCOPED_TRACE(data.size());
    const Bytes packed = CourseData::PackBits(data.data(), data.size());
    Bytes out(data.size());
    ASSERT_TRUE(CourseData::UnpackBits(packed.data(), packed.size(), out.data(), out.size()));
    EXPECT_EQ(out, data);
    // Incompressible data may grow by one header per 128 literals: 129 bytes may take 129 + 1 + 1
    // = 131.
    EXPECT_LE(packed.size(), data.size() + data.size() / 128 + 1);
  }
  // Runs of zeros pack to two bytes per 128.
  EXPECT_EQ(CourseData::PackBits(Repeated(1280, 0).data(), 1280).size(), 20u);
}

TEST(PackBitsTest, RefusesWhatDoesNotFitExactly) {
  struct Case {
    const char* name;
    Bytes packed;
    std::size_t outSize;
  };
  // A header of 3 announces four literals. Above 0x80, a header h repeats the next byte 257 - h
  // times: 0xFE gives 3 and 0x81 gives 128.
  const Case cases[] = {
      {"literal past the packed end", {3, 1, 2}, 4}, {"literal past the output", {3, 1, 2, 3, 4}, 3},
      {"run without its byte", {0xFE}, 3},           {"run past the output", {0x81, 5}, 10},  // 128 bytes
      {"output not filled", {0xFE, 5}, 4},           {"skip bytes only", {0x80, 0x80}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes out(c.outSize, 0xEE);
    EXPECT_FALSE(CourseData::UnpackBits(c.packed.data(), c.packed.size(), out.data(), out.size()));
  }
  Bytes out(3);
  const Bytes withSkip{0x80, 0xFE, 5};
  EXPECT_TRUE(CourseData::UnpackBits(withSkip.data(), withSkip.size(), out.data(), out.size()));
  EXPECT_EQ(out, Bytes(3, 5));
}

}  // namespace
