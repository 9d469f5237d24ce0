#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engine/ScriptManager.h"
#include "Host/HostPath.h"
#include "Language/Language.h"
#include "Sound/SoundFiles.h"
#include "Utils/HostFiles.h"
#include "presentation/CommentaryCueTable.h"

namespace {

// The cues in the order of their text ids, 25550 on.
const char* const kCues[] = {
    "M_ZRV_INT_047", "M_ZRV_INT_048", "M_ZRV_INT_049", "M_ZRV_INT_050", "M_ZRV_INT_053", "M_ZRV_INT_054",
    "M_ZRV_INT_033", "M_ZRV_INT_034", "M_ZRV_INT_052", "M_ZRV_INT_011", "M_ZRV_INT_012", "M_ZRV_INT_009",
    "M_ZRV_INT_018", "M_ZRV_INT_019", "M_ZRV_INT_020", "M_ZRV_INT_021", "M_ZRV_INT_022", "M_ZRV_INT_027EDIT",
    "M_ZRV_INT_028", "M_ZRV_INT_025", "M_ZRV_INT_026", "M_ZRV_INT_023", "M_ZRV_INT_024", "M_ZRV_INT_039",
    "M_ZRV_INT_040", "M_ZRV_INT_038", "M_ZRV_INT_030", "M_ZRV_INT_031", "M_ZRV_INT_029", "M_ZRV_INT_044",
    "M_ZRV_INT_045", "M_ZRV_INT_046", "M_ZRV_INT_035", "M_ZRV_INT_036", "M_ZRV_INT_037", "M_ZRV_INT_041",
    "M_ZRV_INT_042", "M_ZRV_INT_043", "M_ZRV_INT_010", "M_ZRV_INT_032", "F_ZRV_GAM_005", "F_ZRV_GAM_001",
    "M_ZRV_GAM_102", "M_ZRV_GAM_094", "M_ZRV_GAM_096", "M_ZRV_GAM_097", "M_ZRV_GAM_098", "F_ZRV_GAM_006",
    "M_ZRV_GAM_099", "M_ZRV_GAM_100", "M_ZRV_GAM_101", "F_ZRV_GAM_004", "F_ZRV_GAM_002", "F_ZRV_GAM_003",
    "M_ZRV_GAM_105", "M_ZRV_GAM_106", "M_ZRV_GAM_109", "M_ZRV_GAM_108", "M_ZRV_GAM_026", "M_ZRV_GAM_041",
    "M_ZRV_GAM_071", "M_ZRV_GAM_021", "M_ZRV_GAM_036", "M_ZRV_GAM_066", "M_ZRV_GAM_025", "M_ZRV_GAM_040",
    "M_ZRV_GAM_070", "M_ZRV_GAM_019", "M_ZRV_GAM_034", "M_ZRV_GAM_064", "M_ZRV_GAM_020", "M_ZRV_GAM_035",
    "M_ZRV_GAM_065", "M_ZRV_GAM_023", "M_ZRV_GAM_038", "M_ZRV_GAM_068", "M_ZRV_GAM_024", "M_ZRV_GAM_039",
    "M_ZRV_GAM_069", "M_ZRV_GAM_027", "M_ZRV_GAM_042", "M_ZRV_GAM_072", "M_ZRV_GAM_022", "M_ZRV_GAM_037",
    "M_ZRV_GAM_067", "M_ZRV_GAM_043", "M_ZRV_GAM_004", "M_ZRV_GAM_005", "M_ZRV_GAM_006", "M_ZRV_GAM_007",
    "M_ZRV_GAM_008", "M_ZRV_GAM_009", "M_ZRV_GAM_010", "M_ZRV_GAM_011", "M_ZRV_GAM_012", "M_ZRV_GAM_013",
    "M_ZRV_GAM_016", "M_ZRV_GAM_028", "M_ZRV_GAM_031", "M_ZRV_GAM_046", "M_ZRV_GAM_073", "M_ZRV_GAM_076",
    "M_ZRV_INT_060", "M_ZRV_INT_061", "M_ZRV_INT_062", "M_ZRV_INT_063", "M_ZRV_TI_050", "M_ZRV_TI_051",
    "M_ZRV_TI_052",
};

TEST(CommentaryCueTableTest, EveryCueHasTheNextTextIdInOrder) {
  static_assert(std::size(kCues) == 109);
  const CommentaryCueTable table;
  std::set<int> ids;
  int expected = 25550;
  for (const char* cue : kCues) {
    const int id = table.FindTextId(cue);
    EXPECT_EQ(id, expected++) << cue;
    EXPECT_TRUE(ids.insert(id).second) << cue;
  }
  EXPECT_EQ(expected - 1, 25658);
}

TEST(CommentaryCueTableTest, OnlyTheWholeNameAsWrittenIsFound) {
  const CommentaryCueTable table;
  const struct {
    const char* cue;
    int id;
  } rows[] = {
      {"M_ZRV_INT_047", 25550}, {"M_ZRV_INT_027EDIT", 25567}, {"M_ZRV_INT_032", 25589}, {"F_ZRV_GAM_005", 25590},
      {"M_ZRV_GAM_076", 25651}, {"M_ZRV_INT_060", 25652},     {"M_ZRV_TI_052", 25658},  {"M_ZRV_INT_027", 0},
      {"m_zrv_int_047", 0},     {" M_ZRV_INT_047", 0},        {"M_ZRV_INT_047 ", 0},    {"", 0},
      {nullptr, 0},
  };
  for (const auto& row : rows) EXPECT_EQ(table.FindTextId(row.cue), row.id) << (row.cue ? row.cue : "(null)");
}

// The scripts the build lays out load, their sounds play, and every opening
// line of the announcer has its written version.
TEST(ShippedScriptsTest, TheCommentaryAndAmbienceScriptsLoadWhole) {
  const std::string folder = Platform::ProgramPath(QUILLON_BUILD_DIR) + "\\Scripts\\";
  for (const char* name : {"announcer", "analyst", "ambience"}) {
    std::string text;
    ASSERT_EQ(Utils::ReadWholeFile((folder + name + ".scr").c_str(), text), 0u) << name;
    std::string error;
    const auto script = Engine::ParseScript(text, name, name, error);
    ASSERT_NE(script, nullptr) << error;
    EXPECT_GT(script->TotalNumResponses(), 0) << name;
  }
  std::string text;
  ASSERT_EQ(Utils::ReadWholeFile((folder + "announcer.scr").c_str(), text), 0u);
  std::string error;
  const auto announcer = Engine::ParseScript(text, "announcer", "announcer", error);
  const ScriptSituation* opening = announcer->FindSituation("BeginTournament");
  ASSERT_NE(opening, nullptr);
  const CommentaryCueTable table;
  Language::Reset();
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  for (const auto& response : opening->responses) {
    CString cue;
    response->GetDescription(cue);
    const int id = table.FindTextId(cue);
    EXPECT_NE(id, 0) << cue.GetString();
    CString written;
    EXPECT_TRUE(GetString(static_cast<UINT>(id), written) && !written.IsEmpty()) << cue.GetString();
  }
  Language::Reset();
  for (const char* sound : {"Breeze", "Birds"}) {
    std::string problem;
    const std::string path = Platform::ProgramPath(QUILLON_BUILD_DIR) + "\\Sounds\\Ambience\\" + sound + ".wav";
    EXPECT_TRUE(Platform::Sound::LoadSoundFile(path.c_str(), problem)) << problem;
  }
}

}  // namespace
