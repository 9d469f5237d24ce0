/*
 * Exercises BSTR allocation, conversion between UTF-16 and the ANSI code page, which is UTF-8
 * here, and VARIANT copying. One table drives the conversions in both directions before broken
 * input is tried. The last test fills variants by hand, so it has to keep the rule that a variant
 * owns what it points at until VariantClear.
 */
#include <gtest/gtest.h>

#include "Com/Automation.h"
#include "TallyObject.h"

namespace ComTests {
namespace {

TEST(Bstr, KeepsItsLengthBeforeTheTextAndEndsInNul) {
  // The length is passed because a NUL inside the text would end a plain string; three UTF-16
  // units make six bytes, and text[3] is the terminator outside the counted length.
  BSTR text = SysAllocStringLen(u"a\0b", 3);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(SysStringByteLen(text), 6u);
  EXPECT_EQ(text[1], u'\0');
  EXPECT_EQ(text[3], u'\0');
  SysFreeString(text);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);
}

struct Conversion {
  std::u16string wide;
  std::string ansi;
};

TEST(AnsiText, Utf16AndTheAnsiCodePageConvertBothWays) {
  const Conversion cases[] = {
      {u"", ""},
      {u"Gorse Heath", "Gorse Heath"},
      {u"Caf\u00e9", "Caf\xc3\xa9"},
      {u"\U0001F3CC", "\xf0\x9f\x8f\x8c"},  // a pair of surrogates
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(Platform::AnsiFromUtf16(c.wide.data(), c.wide.size()), c.ansi);
    EXPECT_EQ(Platform::Utf16FromAnsi(c.ansi.data(), c.ansi.size()), c.wide);
  }
}

TEST(AnsiText, BrokenInputBecomesReplacementCharacters) {
  const std::u16string lone = u"a\xD800z";
  EXPECT_EQ(Platform::AnsiFromUtf16(lone.data(), lone.size()), "a\xef\xbf\xbdz");
  // In turn: a byte that starts nothing, a two-byte lead alone, a three-byte sequence cut after
  // two, an overlong NUL and an encoded surrogate.
  const std::string bad[] = {"\xff", "\xc3", "\xe2\x82", "\xc0\x80", "\xed\xa0\x80"};
  for (const std::string& text : bad) {
    const std::u16string wide = Platform::Utf16FromAnsi(text.data(), text.size());
    ASSERT_FALSE(wide.empty()) << text;
    EXPECT_EQ(wide[0], u'\xFFFD') << text;
  }
  BSTR empty = Platform::BstrFromAnsi(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);
}

TEST_F(TallyTest, VariantsCopyTextAndCountObjectReferences) {
  CComObject<Tally>* tally = NewTally();
  VARIANT object;
  VariantInit(&object);
  object.vt = VT_DISPATCH;
  object.pdispVal = tally;
  // The variant needs a reference of its own, because VariantClear gives one back.
  tally->AddRef();
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &object), S_OK);
  EXPECT_EQ(tally->Release(), 2u);  // the two variants hold the rest
  VariantClear(&copy);
  VariantClear(&object);
  EXPECT_EQ(copy.vt, VT_EMPTY);

  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = Platform::BstrFromAnsi("tee");
  ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
  // Each variant must own its own string, or clearing both would free one string twice.
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  EXPECT_EQ(Platform::AnsiFromBstr(copy.bstrVal), "tee");
  VariantClear(&copy);
  VariantClear(&text);
}

}  // namespace
}  // namespace ComTests
