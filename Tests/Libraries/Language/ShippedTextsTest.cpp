#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Language/Language.h"

namespace {

std::vector<UINT> Range(UINT first, UINT last, UINT step = 1) {
  std::vector<UINT> ids;
  for (UINT id = first; id <= last; id += step) ids.push_back(id);
  return ids;
}

// Every text id that the application frame and the screen framework use.
std::vector<UINT> FrameworkTextIds() {
  std::vector<UINT> ids = {
      129,   24000, 24955, 24138, 24127, 23107, 25296, 25295, 25294, 25291, 25293, 24235, 24236, 31194,
      26539, 26544, 26545, 24090, 29000, 29001, 29002, 29004, 29005, 29007, 29008, 29013, 29018, 29072,
      31729, 32067, 30030, 30040, 30041, 29717, 29718, 29719, 29630, 29631, 29632, 29633, 31924,
  };
  for (const auto& range :
       {Range(25130, 25138), Range(25150, 25158),    Range(30042, 30045), Range(30047, 30056), Range(29702, 29705),
        Range(29707, 29716), Range(29286, 29289),    Range(29281, 29285), Range(29253, 29258), Range(29751, 29755),
        Range(29747, 29749), Range(29735, 29739),    Range(31612, 31615), Range(31814, 31818), Range(31488, 31494),
        Range(31496, 31498), Range(31912, 31936, 2), Range(1265, 1270),   Range(1272, 1273),   Range(1275, 1295),
        Range(1297, 1297)})
    ids.insert(ids.end(), range.begin(), range.end());
  return ids;
}

TEST(ShippedTextsTest, TheTableLoadsCleanAndHoldsEveryTextTheFrameworkUses) {
  Language::Reset();
  const Tables::LoadResult result = Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt");
  ASSERT_TRUE(result.ok());
  CString text;
  for (UINT id : FrameworkTextIds()) EXPECT_NE(GetString(id, text), nullptr) << id;
  // The title reads as one line and the install-folder message ends in a
  // space, since the program's title is appended to it.
  GetString(129, text);
  EXPECT_EQ(text.Find('\n'), -1);
  GetString(24138, text);
  EXPECT_STREQ(text.Right(1), " ");
  // Saved-shot names become file names.
  for (UINT id : {26539u, 26544u, 26545u}) {
    GetString(id, text);
    EXPECT_EQ(std::string(text).find_first_of("\\/:*?\"<>|"), std::string::npos) << id;
  }
  Language::Reset();
}

// The lie names of the positions and the control methods of the swing toggle.
TEST(ShippedTextsTest, TheTableHoldsTheLieAndSwingMethodNames) {
  Language::Reset();
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  CString text;
  for (const auto& range : {Range(23020, 23032), Range(24363, 24365)})
    for (UINT id : range) EXPECT_NE(GetString(id, text), nullptr) << id;
  Language::Reset();
}

// The in-round menu's buttons read their commands' texts; the round's loading box and the
// season's boxes have theirs.
TEST(ShippedTextsTest, TheTableHoldsTheInRoundMenuAndRoundBoxTexts) {
  Language::Reset();
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  std::vector<UINT> ids = {28201, 28202, 28203, 28206, 28207, 28208, 28209, 28210, 28211, 28216, 28220, 28245,
                           28246, 28247, 28248, 28252, 28254, 28255, 28256, 28257, 28258, 28261, 28262, 28263,
                           28292, 28293, 23275, 24230, 25288, 25289, 24400, 24401, 24402, 24418, 29983};
  for (const auto& range : {Range(28221, 28223), Range(28226, 28226), Range(28264, 28296)})
    ids.insert(ids.end(), range.begin(), range.end());
  CString text;
  for (UINT id : ids) EXPECT_NE(GetString(id, text), nullptr) << id;
  Language::Reset();
}

// Texts that several screens share must read right in each: 30299 stands where a results value
// or a lesson description is not filled in yet, so it shows nothing; 27519 tells both the lobby
// and the login that the host closed the game; 24250 is the leader's "3 up" on the mini score
// card (beside 24251's "down") and ends the match-over line; 24090 names both a golfer without a
// sponsor and the skills board's leader when no one has won money.
TEST(ShippedTextsTest, SharedTextsReadRightOnEveryScreenThatShowsThem) {
  Language::Reset();
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  CString text;
  ASSERT_NE(GetString(30299, text), nullptr);
  EXPECT_EQ(std::string(text).find_first_not_of(' '), std::string::npos) << text.GetString();
  ASSERT_NE(GetString(27519, text), nullptr);
  EXPECT_NE(std::string(text).find("closed"), std::string::npos) << text.GetString();
  CString down;
  ASSERT_NE(GetString(24250, text), nullptr);
  ASSERT_NE(GetString(24251, down), nullptr);
  for (const CString& word : {text, down}) EXPECT_EQ(word.Find(' '), -1) << word.GetString();
  ASSERT_NE(GetString(24090, text), nullptr);
  EXPECT_EQ(text.Find("Sponsor"), -1) << text.GetString();
  Language::Reset();
}

}  // namespace
