#include "Engine/RegistryImage.h"

#include <string>

#include <gtest/gtest.h>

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
