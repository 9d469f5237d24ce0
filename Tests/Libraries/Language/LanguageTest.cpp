/*
 * Checks the text table, the lookups that go through it, and the printing and reading of numbers
 * and money. GetString, CatString, LoadStringA on the text module and CString's own loading all
 * draw on one table shared by the whole process. The fixture therefore resets that state, loads a
 * small table from text and resets again afterwards. Tests of first use call Reset once more, so
 * that the next lookup has to go to the install folder's file. The number and money tests work on
 * their arguments and need no entry of the table.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "Host/HostPath.h"
#include "Language/Language.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Utils/Utils.h"
#include "Win32/Resources.h"

namespace {

// Each line is an id, a tab and the text. The doubled backslashes leave the escapes for the
// table's own reader: \x20 keeps a space at the end of a line visible, and \n puts a line break
// inside a text.
const char* const kTable =
    "# a comment\n"
    "129\tTest Title\n"
    "24000\tThe Game\n"
    "24138\tFolder missing:\\x20\n"
    "24955\tLow memory.\\nGo on?\n"
    "25291\tMode failed (0x%08X).\n";

class LanguageTest : public ::testing::Test {
 protected:
  // Each case gets an install folder of its own, so a table one case writes
  // there is never seen by another running in the same process.
  Support::ScopedEnv mInstall{Platform::kInstallDirVariable, Support::MakeTempFolder("install").c_str()};

  // The fixture's member is built before SetUp and destroyed after TearDown, so the install folder
  // variable is in force during both resets.
  void SetUp() override {
    Utils::ResetProcessState();
    Language::Reset();
    ASSERT_TRUE(Language::LoadTextTableFromText(kTable, "test table").ok());
  }
  void TearDown() override {
    Language::Reset();
    Utils::ResetProcessState();
  }
};

TEST_F(LanguageTest, GetStringAnswersTheTextOrNullForAMissingId) {
  // Starts with old contents, so the checks show a found text replacing them and a missing id
  // clearing them.
  CString text("stale");
  EXPECT_STREQ(GetString(24955, text), "Low memory.\nGo on?");
  EXPECT_STREQ(text, "Low memory.\nGo on?");
  EXPECT_EQ(GetString(4242, text), nullptr);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(GetString(0, text), nullptr);
}

TEST_F(LanguageTest, CatStringAppendsAndLeavesTheTextAloneWhenMissing) {
  CString message;
  GetString(24138, message);
  EXPECT_STREQ(CatString(24000, message), "Folder missing: The Game");
  // Unlike GetString, a miss here must not clear the text, since it already holds the caller's
  // first half.
  EXPECT_EQ(CatString(4242, message), nullptr);
  EXPECT_STREQ(message, "Folder missing: The Game");
}

TEST_F(LanguageTest, TheTextModuleAnswersLoadStringAndCString) {
  char title[100];
  // The answer counts characters without the closing null: "Test Title" has 10.
  EXPECT_EQ(LoadStringA(GetTxtInstance(), 129, title, sizeof title), 10);
  EXPECT_STREQ(title, "Test Title");
  CString s;
  EXPECT_TRUE(s.LoadString(24000));
  EXPECT_STREQ(s, "The Game");
  // As a LONG this value is negative; %08X prints its bits as eight hex digits, with no sign.
  s.Format(25291, static_cast<LONG>(0x8876086C));  // a text used as a format
  EXPECT_STREQ(s, "Mode failed (0x8876086C).");
}

TEST_F(LanguageTest, TheTableIsReadFromTheInstallFolderOnFirstUse) {
  // SetUp has already loaded a table, and with it in place the file would not be read.
  Language::Reset();
  const std::string install = Platform::InstallFolder().path;
  ASSERT_TRUE(Support::WriteTextFile(install + "/Data/Text/English.txt", "129\tFrom the install folder\n"));
  CString text;
  EXPECT_STREQ(GetString(129, text), "From the install folder");
  EXPECT_EQ(Language::TextTablePath(), Platform::ProgramPath(install) + "\\Data\\Text\\English.txt");
}

TEST_F(LanguageTest, AMissingTableAnswersNotFoundWithoutCrashing) {
  Language::Reset();  // the test install folder has no table
  CString text;
  EXPECT_EQ(GetString(129, text), nullptr);
  const Tables::LoadResult result = Language::LoadTextTable(Support::TestRoot() + "/nowhere/English.txt");
  EXPECT_FALSE(result.read);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].line, 0);
}

// A screen asking for a text the shipped table lacks shows nothing there: the id is told on
// stderr, once, whichever way it was asked for. A test's own table and a table that could not be
// read tell nothing; id 0 is "no text".
TEST_F(LanguageTest, ATextTheTableFromItsFileLacksIsToldOnce) {
  const std::string install = Platform::InstallFolder().path;
  ASSERT_TRUE(Support::WriteTextFile(install + "/Data/Text/English.txt", "129\tTitle\n"));
  // Runs the lookups with stderr captured and returns just what they wrote, so each step is judged
  // apart from the one before.
  const auto told = [](const std::function<void()>& ask) {
    testing::internal::CaptureStderr();
    ask();
    return testing::internal::GetCapturedStderr();
  };
  CString text;
  char buffer[16];
  // The test's own table (given as text).
  EXPECT_EQ(told([&] { GetString(4242, text); }), "");
  // The table of the install folder, read on first use.
  Language::Reset();
  // Id 4242 is asked for in three ways and gives one line, 4243 gives its own, and neither id 0
  // nor the present 129 adds anything.
  EXPECT_EQ(told([&] {
              GetString(4242, text);
              CatString(4242, text);
              LoadStringA(GetTxtInstance(), 4242, buffer, sizeof buffer);
              Language::TextOrMark(4243);
              GetString(0, text);
              GetString(129, text);
            }),
            "text 4242 is not in the text table\ntext 4243 is not in the text table\n");
  // Loaded again, it tells again; an unreadable table tells nothing.
  ASSERT_TRUE(Language::LoadTextTable(Language::TextTablePath()).ok());
  EXPECT_EQ(told([&] { GetString(4242, text); }), "text 4242 is not in the text table\n");
  // Both steps are needed: Reset forgets the loaded table, and removing the file makes the read
  // that follows fail.
  Language::Reset();
  std::filesystem::remove(install + "/Data/Text/English.txt");
  // Only the id is looked for, so a message about the unreadable file itself would not fail the
  // test.
  EXPECT_EQ(told([&] { GetString(4242, text); }).find("4242"), std::string::npos);
}

TEST_F(LanguageTest, ATableKeepsItsGoodLinesAndReportsTheBadOnesByLine) {
  const Tables::LoadResult result = Language::LoadTextTableFromText(
      "10\tTen\n"
      "\n"
      "ten\tno id\n"
      "11\n"
      "10\tTen again\n"
      "12\tbad \\q escape\n"
      "13\tlone \\\n"
      "70000\ttoo large\n"
      "14x\tjoined\n"
      "15\tFifteen\r\n"
      "16\t\\xZZ\n",
      "bad table");
  EXPECT_TRUE(result.read);
  EXPECT_EQ(result.entries, 2u);
  std::vector<int> lines;
  for (const Tables::Problem& p : result.problems) lines.push_back(p.line);
  EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 11}));
  EXPECT_NE(result.problems[2].message.find("line 1"), std::string::npos);  // the duplicate names the first
  CString text;
  EXPECT_STREQ(GetString(10, text), "Ten");
  EXPECT_STREQ(GetString(15, text), "Fifteen");
  EXPECT_EQ(GetString(12, text), nullptr);
}

TEST_F(LanguageTest, MoneyTextsAndTheirAmounts) {
  struct Case {
    unsigned int amount;
    bool cents;
    const char* text;
    int readBack;
  };
  // The amount is in whole dollars: the cents flag only adds ".00", and reading back stops at the
  // point, so 1500 returns as 1500 and not 150000. The printed amount is unsigned and the one read
  // back is an int, hence the cap in the last case.
  const Case cases[] = {
      {0, false, "$0", 0},
      {7, false, "$7", 7},
      {999, false, "$999", 999},
      {1000, false, "$1,000", 1000},
      {1500, true, "$1,500.00", 1500},
      {1234567, false, "$1,234,567", 1234567},
      {INT_MAX, false, "$2,147,483,647", INT_MAX},
      {UINT_MAX, false, "$4,294,967,295", INT_MAX},  // beyond int: the largest int
  };
  for (const Case& c : cases) {
    CString text;
    PrintAmericanMoney(text, c.amount, c.cents);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(ConvertMoneyToInt(text), c.readBack) << c.text;
  }
}

TEST_F(LanguageTest, NumbersAreGroupedByThousandsWithTheirSign) {
  // The sign is not counted as a digit, so -45 gets no comma. INT_MIN has no positive counterpart
  // in an int, so its digits cannot be had by simply negating it.
  const std::pair<int, const char*> cases[] = {
      {0, "0"},
      {7, "7"},
      {-45, "-45"},
      {1000, "1,000"},
      {-45000, "-45,000"},
      {123456, "123,456"},
      {INT_MAX, "2,147,483,647"},
      {INT_MIN, "-2,147,483,648"},
  };
  for (const auto& [number, text] : cases) {
    CString out;
    PrintNumber(out, number);
    EXPECT_STREQ(out, text);
  }
}

TEST_F(LanguageTest, PositiveNumbersAreGroupedAndNeverBelowZero) {
  const std::pair<int, const char*> cases[] = {{0, "0"}, {36, "36"}, {12345, "12,345"}, {-1, "0"}, {INT_MIN, "0"}};
  for (const auto& [number, text] : cases) {
    CString out;
    PrintPositiveNumber(out, number);
    EXPECT_STREQ(out, text);
  }
}

TEST_F(LanguageTest, FloatsPrintThroughTheirOneConversion) {
  // 4.875 and 71.25 are exact in binary and lie halfway between two results, and both go to the
  // even digit: 4.88 but 71.2. In the last case %s takes the number as text and %n stays as plain
  // characters, so a format from a table cannot make the call write to memory.
  const struct {
    const char* format;
    double value;
    const char* text;
  } cases[] = {{"%.1f%%", 50.0, "50.0%"},
               {"%.2f", 4.875, "4.88"},
               {"%.1f", 71.25, "71.2"},
               {"no value", 1.0, "no value"},
               {"%s%n", 2.5, "2.5%n"}};
  for (const auto& c : cases) {
    CString out;
    PrintFloat(out, c.format, c.value);
    EXPECT_STREQ(out, c.text) << c.format;
  }
}

TEST_F(LanguageTest, MoneyTextsTypedByThePlayer) {
  struct Case {
    const char* text;
    int amount;
  };
  // Leading spaces and a dollar sign are skipped and commas are passed over wherever they stand.
  // Reading ends at the first other character, so "$12.99" and "12abc" both give 12. A minus sign
  // on either side of the dollar gives 0, and a number too large for an int gives INT_MAX instead
  // of wrapping.
  const Case cases[] = {
      {"1500", 1500}, {"  $25", 25}, {"$12.99", 12}, {"1,0,00", 1000},         {"", 0}, {"abc", 0}, {"-$5", 0},
      {"-5", 0},      {"$-5", 0},    {"12abc", 12},  {"99999999999", INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertMoneyToInt(c.text), c.amount) << c.text;
}

}  // namespace
