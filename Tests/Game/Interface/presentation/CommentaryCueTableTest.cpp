/*
 * Checks the commentary cue table against a fixed list of cue names, then checks the built files
 * that depend on it: scripts, ambience sounds and spoken lines. The cue name links them:
 * FindTextId turns it into a text id, the language table turns the id into a written line, and the
 * same name with .wav added is the sound file. SpokenLines reads the list of recordings into a map
 * whose keys are install paths with backslashes, and the later tests look their files up there.
 * The language table is shared by the process, so the tests that load it reset it before and
 * after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Engine/ScriptManager.h"
#include "Host/HostPath.h"
#include "Language/Language.h"
#include "Sound/SoundFiles.h"
#include "Utils/HostFiles.h"
#include "model/kernel/Script.h"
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
    "M_ZRV_INT_060", "M_ZRV_INT_061", "M_ZRV_INT_062", "M_ZRV_INT_063", "M_ZRV_TI_050",  "M_ZRV_TI_051",
    "M_ZRV_TI_052",
};

TEST(CommentaryCueTableTest, EveryCueHasTheNextTextIdInOrder) {
  // A cue added or removed stops the build here until the last id below is changed too: 25550 +
  // 109 - 1 = 25658.
  static_assert(std::size(kCues) == 109);
  const CommentaryCueTable table;
  std::set<int> ids;
  int expected = 25550;
  for (const char* cue : kCues) {
    const int id = table.FindTextId(cue);
    // The expected id moves on after a mismatch too, so one wrong entry is reported by itself and
    // does not shift the ids expected after it.
    EXPECT_EQ(id, expected++) << cue;
    // insert reports false for a value already held, so two cues sharing an id fail here even when
    // neither id is the expected one.
    EXPECT_TRUE(ids.insert(id).second) << cue;
  }
  EXPECT_EQ(expected - 1, 25658);
}

// The found rows stand at the ends of the table and where the name prefix changes, for example
// index 39 (25589) and index 40 (25590). The rows with 0 differ from a real cue by a missing
// suffix, by case or by one space, or are empty or null, so any trimming, case folding or prefix
// match would show.
TEST(CommentaryCueTableTest, OnlyTheWholeNameAsWrittenIsFound) {
  const CommentaryCueTable table;
  const struct {
    const char* cue;
    int id;
  } rows[] = {
      {"M_ZRV_INT_047", 25550},
      {"M_ZRV_INT_027EDIT", 25567},
      {"M_ZRV_INT_032", 25589},
      {"F_ZRV_GAM_005", 25590},
      {"M_ZRV_GAM_076", 25651},
      {"M_ZRV_INT_060", 25652},
      {"M_ZRV_TI_052", 25658},
      {"M_ZRV_INT_027", 0},
      {"m_zrv_int_047", 0},
      {" M_ZRV_INT_047", 0},
      {"M_ZRV_INT_047 ", 0},
      {"", 0},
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
    // ReadWholeFile answers 0 on success. The test stops on anything else, because the parse below
    // would otherwise judge a text that was not read.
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
  // The loop above has already asserted that this same file parses, so the announcer is used here
  // without another null check.
  const ScriptSituation* opening = announcer->FindSituation("BeginTournament");
  ASSERT_NE(opening, nullptr);
  const CommentaryCueTable table;
  Language::Reset();
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  for (const auto& response : opening->responses) {
    CString cue;
    response->GetDescription(cue);
    const int id = table.FindTextId(cue);
    // FindTextId gives 0 for an unknown cue, so this tells a cue missing from the table apart from
    // an id that has no text, which the next check catches.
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

// The spoken lines the build makes: file of the install folder, written as the
// program writes paths -> voice and text id.
struct Spoken {
  // The tests below compare this with "female" or "male", so the list has to use exactly those
  // words.
  std::string voice;
  // Stays 0 when the list line has no readable number in third place.
  int textId = 0;
};
// Each line holds three words parted by blanks, so a file name cannot contain a space. A line such
// as "Sounds/Commentary/M_ZRV_INT_047.wav male 25550" becomes the key
// Sounds\Commentary\M_ZRV_INT_047.wav with that voice and id.
std::map<std::string, Spoken> SpokenLines() {
  std::map<std::string, Spoken> lines;
  std::ifstream in(QUILLON_SOURCE_DIR "/Data/Sounds/Spoken.txt");
  // EXPECT is used because ASSERT can only return from a void function. Without the list the map
  // comes back empty, and the lookups of the callers fail in turn.
  EXPECT_TRUE(in) << "no list of spoken lines";
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string file;
    Spoken spoken;
    words >> file >> spoken.voice >> spoken.textId;
    std::replace(file.begin(), file.end(), '/', '\\');
    // emplace keeps the first entry and refuses the second, so a file listed twice is reported and
    // its later voice and id are ignored.
    EXPECT_TRUE(lines.emplace(file, spoken).second) << file << " is listed twice";
  }
  return lines;
}

std::string Built(const std::string& file) { return Platform::ProgramPath(QUILLON_BUILD_DIR) + "\\" + file; }

// A line made from its own chime description rather than spoken (a build
// without the synthesiser).
bool IsChimed(const std::string& file) {
  // With the synthesiser no line counts as chimed, whatever description files lie in the source
  // tree.
  if (QUILLON_SPOKEN_BY_SYNTHESISER) return false;
  std::string source = file;
  // The key goes back to forward slashes to name a file of the source tree:
  // Sounds\Commentary\X.wav is looked for as Data/Sounds/Commentary/X.wav.sound.
  std::replace(source.begin(), source.end(), '\\', '/');
  return std::filesystem::exists(QUILLON_SOURCE_DIR "/Data/" + source + ".sound");
}

// Gives each test the English texts loaded afresh and drops them afterwards, so no other test sees
// them.
class SpokenLinesTest : public testing::Test {
 protected:
  SpokenLinesTest() {
    Language::Reset();
    EXPECT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  }
  ~SpokenLinesTest() override { Language::Reset(); }
  // An id without a text gives an empty string, which the callers test for or count as no words.
  static std::string Text(int id) {
    CString text;
    return GetString(static_cast<UINT>(id), text) ? std::string(text.GetString()) : std::string();
  }
};

TEST_F(SpokenLinesTest, EveryCueAndEveryTutorLineHasItsTextAndItsFile) {
  const std::map<std::string, Spoken> lines = SpokenLines();
  const CommentaryCueTable table;
  for (const char* cue : kCues) {
    const std::string file = std::string("Sounds\\Commentary\\") + cue + ".wav";
    const auto found = lines.find(file);
    // The iterator is dereferenced just below, so a missing entry must end the test here.
    ASSERT_NE(found, lines.end()) << cue;
    EXPECT_EQ(found->second.textId, table.FindTextId(cue)) << cue;
    // The first letter of the cue decides the voice: F_ZRV_GAM_005 must be listed as female,
    // M_ZRV_INT_047 as male.
    EXPECT_EQ(found->second.voice, cue[0] == 'F' ? "female" : "male") << cue;
  }
  // Every tutor line the lessons play (each once had its chime) is spoken too.
  std::set<std::string> tutor;
  for (const auto& entry : std::filesystem::directory_iterator(QUILLON_SOURCE_DIR "/Data/Sounds/Career")) {
    const std::string name = entry.path().filename().string();
    // Cutting six characters removes ".sound" and leaves the played name: X.mp3.sound becomes
    // Sounds\Career\X.mp3.
    if (name.ends_with(".mp3.sound")) tutor.insert("Sounds\\Career\\" + name.substr(0, name.size() - 6));
  }
  EXPECT_EQ(tutor.size(), 35u);
  for (const std::string& file : tutor) {
    const auto found = lines.find(file);
    ASSERT_NE(found, lines.end()) << file;
    const bool female = file.find("\\F_") != std::string::npos;
    EXPECT_EQ(found->second.voice, female ? "female" : "male") << file;
  }
  // This pass goes over the whole list, so an entry that is neither a cue nor a tutor line must
  // have its text and a playable file as well.
  for (const auto& [file, spoken] : lines) {
    EXPECT_FALSE(Text(spoken.textId).empty()) << file << ": no text " << spoken.textId;
    std::string error;
    const auto sound = Platform::Sound::LoadSoundFile(Built(file).c_str(), error);
    ASSERT_TRUE(sound) << file << ": " << error;
    EXPECT_EQ(sound->format.rate, 22050u) << file;
    EXPECT_EQ(sound->format.channels, 1u) << file;
    EXPECT_GT(sound->LengthMs(), 300u) << file;
  }
}

// The voice keeps the pace of speech, so a line lasts about as long as its
// text takes to say, and of two lines the one with twice the words is the longer.
TEST_F(SpokenLinesTest, ALongerLineGivesALongerFile) {
  struct Line {
    std::string file;
    std::size_t words = 0;
    std::uint32_t ms = 0;
  };
  std::vector<Line> made;
  for (const auto& [file, spoken] : SpokenLines()) {
    // The length of a chime does not follow its words, so it would break the bounds below.
    if (IsChimed(file)) continue;
    std::istringstream text(Text(spoken.textId));
    // The name is copied because the map being walked is a temporary that ends with the loop,
    // while the line is kept in the vector.
    Line line{file, 0, 0};
    for (std::string word; text >> word;) ++line.words;
    std::string error;
    const auto sound = Platform::Sound::LoadSoundFile(Built(file).c_str(), error);
    ASSERT_TRUE(sound) << file << ": " << error;
    line.ms = sound->LengthMs();
    // About 160 words a minute, with room for pauses and long words.
    EXPECT_GT(line.ms, line.words * 150) << file << ", " << line.words << " words";
    // Ten words must last more than 1500 ms and less than 9000 ms. The flat second leaves room for
    // very short lines, where pauses weigh most.
    EXPECT_LT(line.ms, line.words * 800 + 1000) << file << ", " << line.words << " words";
    made.push_back(line);
  }
  // With few lines gathered, the comparison of pairs below would pass without proving much.
  ASSERT_GT(made.size(), 100u);
  for (const Line& longer : made) {
    for (const Line& shorter : made) {
      // Only clearly different lengths are compared: a line of 3 words is set against lines of 8
      // words and more. A line never meets this test against itself.
      if (longer.words >= 2 * shorter.words + 2) EXPECT_GT(longer.ms, shorter.ms) << longer.file << " " << shorter.file;
    }
  }
}

// The shipped scripts play each cue's own file, so the caption of a cue is
// the text of what is heard.
TEST_F(SpokenLinesTest, EveryCommentaryLinePlaysItsCuesSpokenFile) {
  const std::map<std::string, Spoken> lines = SpokenLines();
  const CommentaryCueTable table;
  std::set<std::string> said;
  const struct {
    const char* name;
    std::vector<const char*> situations;
  } scripts[] = {
      {"announcer",
       {"BeginTournament", "BeginHole", "BeginShot", "EndHole", "CommentatorBallInFlight", "OnClubSelectionComment"}},
      {"analyst", {"BeginShot", "Swing", "EndShot", "OnShotSetupComment"}},
  };
  for (const auto& [name, situations] : scripts) {
    std::string text;
    ASSERT_EQ(Utils::ReadWholeFile((Built("Scripts\\") + name + ".scr").c_str(), text), 0u) << name;
    std::string error;
    const auto script = Engine::ParseScript(text, name, name, error);
    ASSERT_NE(script, nullptr) << error;
    // Together with the search for each name below, the equal count means that the script has no
    // situation beyond those listed here.
    EXPECT_EQ(script->TotalNumSituations(), static_cast<int>(situations.size())) << name;
    for (const char* situation : situations) {
      ASSERT_NE(script->FindSituation(situation), nullptr) << name << " " << situation;
      for (const auto& response : script->FindSituation(situation)->responses) {
        // Only a sound response has a cue and a path, so any other kind of response in these
        // situations fails.
        const auto* sound = dynamic_cast<const SoundResponse*>(response.get());
        ASSERT_NE(sound, nullptr) << name;
        EXPECT_NE(table.FindTextId(sound->GetCue().c_str()), 0) << sound->GetCue();
        EXPECT_EQ(sound->GetPath(), "Sounds\\Commentary\\" + sound->GetCue() + ".wav");
        EXPECT_TRUE(lines.contains(sound->GetPath())) << sound->GetPath();
        said.insert(sound->GetCue());
      }
    }
  }
  // The set counts a cue once however often it is said, so the scripts together must use 109
  // different cues.
  EXPECT_EQ(said.size(), std::size(kCues));
}

}  // namespace
