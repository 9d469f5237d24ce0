/*
 * Packs bytes as alternating repeats and literal stretches, and unpacks them into a buffer of
 * known size. Both directions share the signed count byte; unpacking tests each count against what
 * is left on both sides before copying.
 */
#include "CourseData/PackBits.h"

#include <cstring>

namespace CourseData {
namespace {

constexpr std::size_t kMaxRun = 128;
constexpr std::size_t kMinRun = 3;  // shorter runs cost as much as literals

// Needs i below size; the answer is 1 to kMaxRun.
std::size_t RunAt(const unsigned char* data, std::size_t size, std::size_t i) {
  std::size_t run = 1;
  while (i + run < size && run < kMaxRun && data[i + run] == data[i]) ++run;
  return run;
}

}  // namespace

std::vector<unsigned char> PackBits(const unsigned char* data, std::size_t size) {
  std::vector<unsigned char> out;
  out.reserve(size / 2 + 16);
  std::size_t i = 0;
  while (i < size) {
    const std::size_t run = RunAt(data, size, i);
    if (run >= kMinRun) {
      // A run of 5 gives 252, which reads back as -4, and 1 + 4 = 5.
      out.push_back(static_cast<unsigned char>(257 - run));  // 1 - run as a signed byte
      out.push_back(data[i]);
      i += run;
      continue;
    }
    // The literal stretch stops where a worthwhile run begins. Its first byte is known not to
    // start one, so each pass takes at least one byte.
    std::size_t end = i;
    while (end < size && end - i < kMaxRun && !(end > i && RunAt(data, size, end) >= kMinRun)) ++end;
    out.push_back(static_cast<unsigned char>(end - i - 1));
    out.insert(out.end(), data + i, data + end);
    i = end;
  }
  return out;
}

bool UnpackBits(const unsigned char* packed, std::size_t packedSize, unsigned char* out, std::size_t outSize) {
  std::size_t in = 0, done = 0;
  while (in < packedSize) {
    const int n = static_cast<signed char>(packed[in++]);
    if (n >= 0) {
      const auto count = static_cast<std::size_t>(n) + 1;
      // Comparing with the remainders avoids sums that could overflow.
      if (count > packedSize - in || count > outSize - done) return false;
      std::memcpy(out + done, packed + in, count);
      in += count;
      done += count;
    } else if (n != -128) {
      const auto count = static_cast<std::size_t>(1 - n);
      if (in >= packedSize || count > outSize - done) return false;
      std::memset(out + done, packed[in++], count);
      done += count;
    }
  }
  return done == outSize;
}

}  // namespace CourseData
