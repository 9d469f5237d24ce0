// The name rules: what a typed name, a received name and a name in a path may hold, whether the
// name comes typed in the code page or as UTF-8.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Engine/NameText.h"
#include "Engine/NetRecords.h"
#include "Engine/PlayerFile.h"

namespace {

TEST(NameText, TheFormatCharactersAreUnicodesCategoryCfAndNothingBesideThem) {
  const struct {
    char32_t point;
    bool format;
  } cases[] = {
      {0x00AC, false},  {0x00AD, true},  {0x00AE, false},  {0x05FF, false}, {0x0600, true},  {0x0605, true},
      {0x0606, false},  {0x061C, true},  {0x06DD, true},   {0x070F, true},  {0x0890, true},  {0x0891, true},
      {0x08E2, true},   {0x180E, true},  {0x200A, false},  {0x200B, true},  {0x200F, true},  {0x2010, false},
      {0x2029, false},  {0x202A, true},  {0x202E, true},   {0x202F, false}, {0x2060, true},  {0x2064, true},
      {0x2065, false},  {0x2066, true},  {0x206F, true},   {0xFEFE, false}, {0xFEFF, true},  {0xFFF9, true},
      {0xFFFB, true},   {0xFFFC, false}, {0x110BD, true},  {0x110CD, true}, {0x13430, true}, {0x1343F, true},
      {0x13440, false}, {0x1BCA3, true}, {0x1D173, true},  {0x1D17A, true}, {0xE0001, true}, {0xE0002, false},
      {0xE0020, true},  {0xE007F, true}, {0xE0080, false}, {'A', false},    {0xE9, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Engine::IsFormatCharacter(c.point), c.format) << std::hex << static_cast<std::uint32_t>(c.point);
  for (char32_t control : {char32_t{0}, char32_t{0x1F}, char32_t{0x7F}, char32_t{0x80}, char32_t{0x9F}})
    EXPECT_TRUE(Engine::IsHiddenCharacter(control)) << std::hex << static_cast<std::uint32_t>(control);
  EXPECT_FALSE(Engine::IsHiddenCharacter(0xA0));
}

// Each name, as the three rules see it: typed or first admitted here, sent by another machine,
// and used in a path.
struct NameCase {
  const char* what;
  std::string name;
  bool typed;
  bool received;
  bool path;
};

TEST(NameText, EachRuleTakesWhatItsPlaceMayHold) {
  const NameCase cases[] = {
      {"plain", "Maren Holt", true, true, true},
      {"an accent typed in the code page", "Mart\xEDn", true, true, true},
      {"an accent in UTF-8", "Mart\xC3\xADn", true, true, true},
      {"the code page's typographic quote", "O\x92Hara", true, true, true},
      // Names stored before the typing rule: they keep their files and play from afar.
      {"a soft hyphen typed in the code page", "Ma\xADren", false, true, true},
      {"a soft hyphen in UTF-8", "Ma\xC2\xADren", false, true, true},
      {"an undefined byte of the code page", "Ma\x81ren", false, true, true},
      {"another undefined byte of the code page", "Ma\x9Dren", false, true, true},
      {"an undefined byte as it travels, in UTF-8", "Ma\xC2\x81ren", false, true, true},
      // What shows nothing or turns the text around never travels, though it could be a file.
      {"a byte-order mark in UTF-8", "\xEF\xBB\xBFMaren", false, false, true},
      {"a word joiner", "Ma\xE2\x81\xA0ren", false, false, true},
      {"an Arabic letter mark", "Maren\xD8\x9C", false, false, true},
      {"a right-to-left override", "Ma\xE2\x80\xAEren", false, false, true},
      {"a tag character", "Maren\xF3\xA0\x80\x81", false, false, true},
      {"a zero-width space", "Ma\xE2\x80\x8Bren", false, false, true},
      {"a next-line control in UTF-8", "Ma\xC2\x85ren", false, false, true},
      {"a control character", "Ma\tren", false, false, false},
      {"a delete", "Ma\x7Fren", false, false, false},
      // The path rule's own refusals: the text shows, but cannot be a file.
      {"a separator", "Ma/ren", true, true, false},
      {"a back slash", "..\\Bin", true, true, false},
      {"a device name", "Con", true, true, false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Engine::IsTypedNameText(c.name), c.typed);
    EXPECT_EQ(Engine::IsReceivedNameText(c.name), c.received);
    EXPECT_EQ(Engine::IsFileNameText(c.name.c_str()), c.path);
    // A player in a room: the name as it travels, from the screens' text.
    EXPECT_EQ(Engine::IsNetName(Engine::NetNameOfText(c.name)), c.typed);
    // A game a host tells of: another machine's name.
    Engine::NetRoom room;
    room.gameName = c.name;
    room.hostId = 1;
    room.members.push_back({1, true, "Host"});
    const std::string record = Engine::EncodeRoom(room);
    Engine::NetRoom read;
    EXPECT_EQ(Engine::DecodeRoom(reinterpret_cast<const unsigned char*>(record.data()), record.size(), read),
              c.received);
  }
}

}  // namespace
