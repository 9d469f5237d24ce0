/*
 * Checks that a versioned byte image saved under a registry key is loaded back unchanged, and that
 * the same version and length rules hold when bytes are decoded straight from memory. The first
 * test relies on its order: the load that must fail runs before the save, so nothing may already
 * be stored under the key.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/RegistryImage.h"

namespace {

constexpr const char* kKey = "Software\\Halvane\\Brackenfall\\Test";

TEST(RegistryImageTest, ImagesComeBackOnlyWhenTheyCouldBeRead) {
  std::string fields;
  EXPECT_FALSE(Engine::LoadRegistryImage(kKey, "Image", 1, fields));

  ASSERT_TRUE(Engine::SaveRegistryImage(kKey, "Image", 1, std::string("\x01\x02\x03", 3)));
  ASSERT_TRUE(Engine::LoadRegistryImage(kKey, "Image", 1, fields));
  EXPECT_EQ(fields, std::string("\x01\x02\x03", 3));
  EXPECT_FALSE(Engine::LoadRegistryImage(kKey, "Image", 2, fields));

  // Longer than any record: refused at saving, and the stored image stays.
  EXPECT_FALSE(Engine::SaveRegistryImage(kKey, "Image", 1, std::string(4096, 'x')));
  ASSERT_TRUE(Engine::LoadRegistryImage(kKey, "Image", 1, fields));
  EXPECT_EQ(fields, std::string("\x01\x02\x03", 3));
}

}  // namespace

namespace {

TEST(RegistryImageTest, AValuesBytesDecodeUnderTheSameRules) {
  const std::string image = Engine::EncodeRegistryImage(3, "abc");
  // The version comes first as four bytes, low byte first, so 3 gives 03 00 00 00 and "abc" brings
  // the length to 7.
  EXPECT_EQ(image, std::string("\x03\x00\x00\x00"
                               "abc",
                               7));
  std::string fields = "kept";
  ASSERT_TRUE(Engine::DecodeRegistryImage(image.data(), image.size(), 3, fields));
  EXPECT_EQ(fields, "abc");
  // Resets the marker, so a refused decode that wrote to fields would show.
  fields = "kept";
  const std::string tooLong = Engine::EncodeRegistryImage(3, std::string(1025, 'x'));
  EXPECT_FALSE(Engine::DecodeRegistryImage(image.data(), image.size(), 2, fields));      // another version
  EXPECT_FALSE(Engine::DecodeRegistryImage(image.data(), 3, 3, fields));                 // no whole version
  EXPECT_FALSE(Engine::DecodeRegistryImage(tooLong.data(), tooLong.size(), 3, fields));  // longer than any record
  EXPECT_EQ(fields, "kept");
}

}  // namespace
