/*
 * Exercises the text form of a registry tree in both directions. A tree built in memory is
 * formatted, parsed back and compared; hand-written text is parsed with the liberties it may take;
 * damaged text must be refused with an error that says where. ParseRegistry fills the key it is
 * given and reports failure by its result and the error string, while lookups of keys and values
 * ignore case.
 */
#include <gtest/gtest.h>

#include <string>

#include "Host/RegistryTree.h"

using namespace std::string_literals;
using Platform::ParseRegistry;
using Platform::RegistryKey;

TEST(RegistryTreeTest, EveryByteSurvivesTheTextForm) {
  std::string allBytes;
  for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
  std::string keyName;  // anything but the path separator
  // Starting at 1 leaves out the null byte as well; only value names and data are tried with all
  // 256.
  for (int c = 1; c < 256; ++c)
    if (c != '\\') keyName += static_cast<char>(c);
  RegistryKey root;
  root.values.push_back({"at the root", 3, "\x01\x02"s});
  RegistryKey& key = root.AddSubkey("Software").AddSubkey(keyName);
  key.values.push_back({allBytes, 1, allBytes});
  key.values.push_back({"", 4, "\x78\x56\x34\x12"s});
  // Two bytes are too few for a dword, so the text form must keep the real length instead of
  // padding it to four.
  key.values.push_back({"odd dword", 4, "\x01\x02"s});
  // The s suffix keeps the embedded nulls: this value is five bytes long, where a plain literal
  // would end after "a".
  key.values.push_back({"type 7", 7, "a\0b\0\0"s});
  root.AddSubkey("Empty");

  const std::string text = Platform::FormatRegistry(root, "HKEY_CURRENT_USER");
  RegistryKey back;
  std::string error;
  ASSERT_TRUE(ParseRegistry(text, back, error)) << error << "\n" << text;
  // Formatting the parsed tree again compares it as a whole, including the entries not looked up
  // one by one below.
  EXPECT_EQ(Platform::FormatRegistry(back, "HKEY_CURRENT_USER"), text);
  ASSERT_NE(back.FindSubkey("EMPTY"), nullptr);
  const RegistryKey* read = back.FindSubkey("software");
  ASSERT_NE(read, nullptr);
  read = read->FindSubkey(keyName);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->name, keyName);
  ASSERT_EQ(read->values.size(), 4u);
  EXPECT_EQ(read->values[0].name, allBytes);
  EXPECT_EQ(read->values[0].data, allBytes);
  EXPECT_EQ(read->values[2].data, "\x01\x02"s);
  EXPECT_EQ(read->values[3].type, 7u);
  EXPECT_EQ(text.find_first_of("\x01\x7f\x80\xff"s), std::string::npos);  // plain ASCII on disk
}

TEST(RegistryTreeTest, HandEditedFileIsRead) {
  // Mixes both line endings, comments, blank lines and trailing spaces. The second key line
  // differs only in case and so reopens the first key, "[]" means the root itself, and %25 is an
  // escaped percent sign.
  const std::string text =
      "Brackenfall registry 1\r\n"
      "; edited by hand\r\n"
      "\r\n"
      "[Software\\A]  \r\n"
      "\"v\"=dword:1\r\n"
      "[software\\a]\n"
      "\"w\"=sz:\"x%25y\"\n"
      "\"v\"=dword:2\n"
      "[]\n"
      "\"root\"=hex:\n"
      "END\n"
      "\n"
      "; trailing comment\n";
  RegistryKey root;
  std::string error;
  ASSERT_TRUE(ParseRegistry(text, root, error)) << error;
  const RegistryKey* a = root.FindSubkey("SOFTWARE") ? root.FindSubkey("SOFTWARE")->FindSubkey("A") : nullptr;
  ASSERT_NE(a, nullptr);
  // Three value lines leave two values, because "v" is given twice under the same key.
  ASSERT_EQ(a->values.size(), 2u);
  EXPECT_EQ(a->FindValue("v")->data, "\x02\0\0\0"s);  // the later line wins
  EXPECT_EQ(a->FindValue("W")->data, "x%y");
  ASSERT_NE(root.FindValue("root"), nullptr);
  // A hex value without digits exists and is empty, which differs from a missing value.
  EXPECT_EQ(root.FindValue("root")->data, "");
}

TEST(RegistryTreeTest, DamageIsFoundAndPlaced) {
  const std::string head = "Brackenfall registry 1\n";
  struct Case {
    const char* what;
    std::string text;
    const char* where;
  } cases[] = {
      {"empty file", "", "an empty file"},
      {"other signature", "Brackenfall registry 2\n[A]\nEND\n", "line 1"},
      {"value before a key", head + "\"v\"=dword:1\nEND\n", "line 2"},
      {"dword too long", head + "[A]\n\"v\"=dword:123456789\nEND\n", "line 3"},
      {"odd hex", head + "[A]\n\"v\"=hex:1,02\nEND\n", "line 3"},
      {"hex with a dangling comma", head + "[A]\n\"v\"=hex:01,\nEND\n", "line 3"},
      {"empty key name", head + "[A\\\\B]\nEND\n", "line 2"},
      {"escaped separator in a key name", head + "[A%5CB]\nEND\n", "line 2"},
      {"raw quote in a text", head + "[A]\n\"v\"=sz:\"a\"b\"\nEND\n", "line 3"},
      {"broken escape", head + "[A]\n\"v\"=sz:\"%4\"\nEND\n", "line 3"},
      {"unknown type", head + "[A]\n\"v\"=qword:1\nEND\n", "line 3"},
      {"stray line", head + "[A]\nv=1\nEND\n", "line 3"},
      {"text after END", head + "[A]\nEND\n[B]\n", "line 4"},
      {"no END", head + "[A]\n\"v\"=dword:1\n", "no END"},
      {"last line unfinished", head + "[A]\nEND", "unfinished"},
  };
  for (const Case& c : cases) {
    RegistryKey root;
    std::string error;
    EXPECT_FALSE(ParseRegistry(c.text, root, error)) << c.what;
    EXPECT_NE(error.find(c.where), std::string::npos) << c.what << ": " << error;
  }
}
