/*
 * Pins down the 58-byte binary form of a view and its storage as numbered registry presets. A
 * hand-built image with known fields and patterned gaps is the shared reference: it is parsed,
 * edited, saved and loaded, and the bytes are compared after each step. The last test writes
 * damaged values straight to the registry, bypassing the save path, and requires loading to refuse
 * them without touching the caller's view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "model/settings/RegEntry.h"
#include "model/views/ViewSettings.h"

namespace {

constexpr const char* kCameraKey = "Software\\Halvane\\Brackenfall\\Interface\\Camera";

// Writes the float's bit pattern lowest byte first by shifting, so the image doesn't depend on the
// byte order of the machine. 1.0f, which is 0x3F800000, becomes 00 00 80 3F.
void PutFloat(std::uint8_t* at, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// A view as the editor would store it, built by hand at the field offsets.
std::vector<std::uint8_t> HandMadeImage() {
  std::vector<std::uint8_t> image(58);
  // Gives every byte a distinct non-zero value, 0xA0 to 0xD9. Bytes that no field below overwrites
  // (12–19, 22–23, 28–31 and 56–57) keep it, so losing or clearing them shows up in a comparison.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(0xA0 + i);
  PutFloat(&image[0], 0.5f);
  PutFloat(&image[4], -12.25f);
  PutFloat(&image[8], 3.0f);
  image[20] = 0x34;
  image[21] = 0x12;
  // -300: the slider is signed.
  image[24] = 0xD4;
  // The four bytes from 24, lowest first, form 0xFFFFFED4, which is -300 in two's complement.
  image[25] = 0xFE;
  image[26] = 0xFF;
  image[27] = 0xFF;
  PutFloat(&image[32], 100.0f);
  PutFloat(&image[36], 20.5f);
  PutFloat(&image[40], -7.0f);
  PutFloat(&image[44], 0.0f);
  PutFloat(&image[48], 0.0f);
  PutFloat(&image[52], 1.0f);
  return image;
}

TEST(ViewSettingsTest, FieldsSitAtTheirOffsetsAndEveryByteSurvives) {
  const std::vector<std::uint8_t> image = HandMadeImage();
  ViewSettings view;
  ASSERT_TRUE(ViewSettings::FromBytes(image.data(), image.size(), view));
  EXPECT_FLOAT_EQ(view.CameraParameter(), 0.5f);
  EXPECT_FLOAT_EQ(view.FirstAngle(), -12.25f);
  EXPECT_FLOAT_EQ(view.SecondAngle(), 3.0f);
  EXPECT_EQ(view.ListSelection(), 0x1234);
  EXPECT_EQ(view.Slider(), -300);
  EXPECT_FLOAT_EQ(view.Position().x, 100.0f);
  EXPECT_FLOAT_EQ(view.Position().y, 20.5f);
  EXPECT_FLOAT_EQ(view.Position().z, -7.0f);
  EXPECT_FLOAT_EQ(view.SecondPosition().z, 1.0f);
  // Covers the gap bytes too, which no accessor above reads.
  EXPECT_EQ(std::memcmp(view.Bytes(), image.data(), image.size()), 0);

  // Setting a field changes only its own bytes.
  ViewSettings edited = view;
  edited.SetListSelection(7);
  edited.SetSecondPosition(APosition(0.0f, 0.0f, 0.0f));
  std::vector<std::uint8_t> expected = image;
  expected[20] = 7;
  expected[21] = 0;
  // The second position fills bytes 44 to 55. Only its z was non-zero, so the setter's effect
  // shows in bytes 54 and 55.
  std::memset(&expected[44], 0, 12);
  EXPECT_EQ(std::memcmp(edited.Bytes(), expected.data(), expected.size()), 0);

  // A new view is all zero: both positions at the origin.
  const std::vector<std::uint8_t> zero(58, 0);
  EXPECT_EQ(std::memcmp(ViewSettings().Bytes(), zero.data(), zero.size()), 0);
}

TEST(ViewSettingsTest, APresetWrittenToTheRegistryReadsBackByteForByte) {
  const std::vector<std::uint8_t> image = HandMadeImage();
  ViewSettings view;
  ASSERT_TRUE(ViewSettings::FromBytes(image.data(), image.size(), view));
  ASSERT_TRUE(view.SavePreset(9));

  // The registry holds exactly the 58 bytes.
  RegEntry entry(HKEY_CURRENT_USER, kCameraKey);
  // Larger than a view, so a value stored too long could show up in the returned size.
  std::uint8_t stored[64] = {};
  ASSERT_EQ(entry.GetValue("9", stored, sizeof stored), 58u);
  EXPECT_EQ(std::memcmp(stored, image.data(), image.size()), 0);

  ViewSettings loaded;
  ASSERT_TRUE(ViewSettings::LoadPreset(9, loaded));
  EXPECT_EQ(std::memcmp(loaded.Bytes(), image.data(), image.size()), 0);
}

TEST(ViewSettingsTest, ACorruptOrMissingPresetIsRefusedAndLeavesTheViewAlone) {
  const std::vector<std::uint8_t> good = HandMadeImage();
  std::vector<std::uint8_t> nanAngle = good;
  PutFloat(&nanAngle[4], std::numeric_limits<float>::quiet_NaN());
  std::vector<std::uint8_t> infinitePosition = good;
  // Offset 52 is z of the second position, the last float, so a check that stops at the earlier
  // fields would miss it.
  PutFloat(&infinitePosition[52], std::numeric_limits<float>::infinity());
  std::vector<std::uint8_t> shortValue(good.begin(), good.end() - 1);
  std::vector<std::uint8_t> longValue = good;
  longValue.push_back(0);
  // All zeros are valid floats, so only the length can get this one refused.
  std::vector<std::uint8_t> hugeValue(4096, 0);

  struct Case {
    const char* name;
    const std::vector<std::uint8_t>* bytes;
  } cases[] = {{"0", &nanAngle}, {"1", &infinitePosition}, {"2", &shortValue}, {"3", &longValue}, {"4", &hugeValue}};
  {
    // The inner scope destroys the writer before any preset is loaded.
    CreateRegEntry writer(HKEY_CURRENT_USER, kCameraKey);
    for (const Case& c : cases) {
      ASSERT_TRUE(writer.SetValue(c.name, c.bytes->data(), static_cast<DWORD>(c.bytes->size()), REG_BINARY));
    }
  }

  ViewSettings kept;
  // A non-default marker: a refused load that reset or partly filled the view would lose the 42.
  kept.SetSlider(42);
  for (int preset = 0; preset <= 5; ++preset) {  // 5 was never written
    EXPECT_FALSE(ViewSettings::LoadPreset(preset, kept)) << preset;
    EXPECT_EQ(kept.Slider(), 42) << preset;
  }
  // The numbers just outside 0 to 9 must be refused for saving as well as loading.
  for (int preset : {-1, 10}) {
    EXPECT_FALSE(ViewSettings::LoadPreset(preset, kept)) << preset;
    EXPECT_FALSE(kept.SavePreset(preset)) << preset;
  }
  // The length is right here, so the null pointer alone must cause the refusal.
  EXPECT_FALSE(ViewSettings::FromBytes(nullptr, 58, kept));
  EXPECT_EQ(kept.Slider(), 42);
}

}  // namespace
