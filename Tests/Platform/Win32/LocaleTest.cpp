/*
 * Checks the language id that GetLocaleInfoA derives from the environment, as four hexadecimal
 * digits. LC_ALL goes before LC_MESSAGES and that before LANG; with nothing usable the answer is
 * 0409.
 */
#include <gtest/gtest.h>

#include <string>

#include "Support/ScopedEnv.h"
#include "Win32/Locale.h"

TEST(LocaleTest, TheLanguageIdComesFromTheFirstLocaleVariableSet) {
  // An id is the region shifted left by 10 bits plus the language: for fr_CA, 3 * 0x400 + 0x0C =
  // 0C0C. An unknown region leaves its part 0, as fr_SN shows.
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    const char* id;
  } cases[] = {
      {nullptr, nullptr, nullptr, "0409"},
      {"", "", "", "0409"},
      {nullptr, nullptr, "C", "0409"},
      {nullptr, nullptr, "POSIX", "0409"},
      {nullptr, nullptr, "xx_YY.UTF-8", "0409"},
      {nullptr, nullptr, "fr_FR.UTF-8", "040C"},
      {nullptr, nullptr, "fr_CA.UTF-8@euro", "0C0C"},
      {nullptr, nullptr, "fr_SN", "000C"},
      {nullptr, nullptr, "en_CA", "1009"},
      {nullptr, nullptr, "es_MX.UTF-8", "080A"},
      {nullptr, nullptr, "en", "0009"},
      {nullptr, "de_DE.UTF-8", "fr_FR", "0407"},
      {"fr_LU", "de_DE.UTF-8", "en_US", "140C"},
  };
  for (const auto& c : cases) {
    Support::ScopedEnv all("LC_ALL", c.all);
    Support::ScopedEnv messages("LC_MESSAGES", c.messages);
    Support::ScopedEnv lang("LANG", c.lang);
    char text[8] = "";
    // Four digits and the terminating zero.
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE, text, sizeof text), 5);
    EXPECT_STREQ(text, c.id) << (c.lang ? c.lang : "none");
  }
}

TEST(LocaleTest, ASizeOfZeroAsksTheSizeAndOtherRequestsFail) {
  Support::ScopedEnv lang("LANG", "en_US.UTF-8");
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE, nullptr, 0), 5);
  // Filled beforehand to show that a failed call leaves the buffer alone.
  char small[4] = "abc";
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE, small, sizeof small), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_STREQ(small, "abc");
  char text[8];
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, 0x2, text, sizeof text), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}
