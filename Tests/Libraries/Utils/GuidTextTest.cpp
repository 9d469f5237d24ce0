/*
 * Checks GUID text both ways: FormatGuid writes braces and upper-case digits, while ParseGuid also
 * accepts lower case, insists on the exact braced layout and changes its output only on success.
 */
#include <gtest/gtest.h>

#include "Utils/GuidText.h"

namespace {

const GUID kGuid = {0x6B2D5E1A, 0x3C4F, 0x4E8B, {0x9A, 0x71, 0x2F, 0x0C, 0x5D, 0x9E, 0x8B, 0x13}};

TEST(GuidTextTest, GuidsReadAsTheRegistryWritesThem) {
  EXPECT_EQ(Utils::FormatGuid(kGuid), "{6B2D5E1A-3C4F-4E8B-9A71-2F0C5D9E8B13}");
  GUID read{};
  ASSERT_TRUE(Utils::ParseGuid("{6b2d5e1a-3c4f-4e8b-9a71-2f0c5d9e8b13}", read));
  EXPECT_TRUE(read == kGuid);
  EXPECT_EQ(Utils::FormatGuid(GUID{}), "{00000000-0000-0000-0000-000000000000}");
}

TEST(GuidTextTest, AnythingElseIsRefusedAndLeavesTheGuidAlone) {
  // Among these near misses are a missing digit, a trailing character, + for a dash, G for a
  // digit, and a dash one place late in a text of the right length.
  for (const char* text : {"", "{}", "6B2D5E1A-3C4F-4E8B-9A71-2F0C5D9E8B13", "{6B2D5E1A-3C4F-4E8B-9A71-2F0C5D9E8B1}",
                           "{6B2D5E1A-3C4F-4E8B-9A71-2F0C5D9E8B13}x", "{6B2D5E1A-3C4F-4E8B-9A71+2F0C5D9E8B13}",
                           "{6B2D5E1A-3C4F-4E8B-9A7G-2F0C5D9E8B13}", "{6B2D5E1A3-C4F-4E8B-9A71-2F0C5D9E8B13}",
                           "(6B2D5E1A-3C4F-4E8B-9A71-2F0C5D9E8B13)"}) {
    // A fresh copy for each text, so that a stray write shows up under the text that caused it.
    GUID kept = kGuid;
    EXPECT_FALSE(Utils::ParseGuid(text, kept)) << text;
    EXPECT_TRUE(kept == kGuid) << text;
  }
  GUID kept = kGuid;
  EXPECT_FALSE(Utils::ParseGuid(nullptr, kept));
}

}  // namespace
