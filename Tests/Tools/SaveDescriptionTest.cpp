/*
 * Writes small text descriptions of a saved game into a temporary folder, has SaveMaker turn them
 * into CGameSettings, and checks the outcome. The accepted description goes the full way round: it
 * is parsed, saved to disk, loaded into a fresh CGameSettings and compared value by value. The
 * refused ones stop at the parser, where the problem text is searched for the key. Both tests lean
 * on the golfer files the fixture writes first, since the descriptions name them by paths relative
 * to the same folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "savemaker/SaveDescription.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeath = "{36159A69-9C26-4266-AD1C-EE17B1925051}";

class SaveDescriptionTest : public testing::Test {
 protected:
  // The folder member is initialised before this body runs, so its path is ready here. Kind=10 is
  // expected to load as a local human and Kind=11 as a player who is not one.
  SaveDescriptionTest() {
    fs::create_directories(folder + "/Golfers");
    EXPECT_TRUE(Support::WriteTextFile(folder + "/Golfers/Ada.golfer", "[Golfer]\nKind=10\nName=Ada Penrose\n"));
    EXPECT_TRUE(Support::WriteTextFile(folder + "/Golfers/Otto.golfer", "[Golfer]\nKind=11\nName=Otto Brandt\n"));
  }
  // Passing an error_code keeps a failed removal from throwing, which in a destructor would end
  // the whole test program.
  ~SaveDescriptionTest() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // Puts the body under the [Game] heading and returns the file's path, not its text. The name is
  // the same on each call, so a description has to be read before the next is written.
  std::string Describe(const std::string& body) {
    const std::string path = folder + "/Saved.game";
    EXPECT_TRUE(Support::WriteTextFile(path, "[Game]\n" + body));
    return path;
  }

  std::string folder = Support::MakeTempFolder("savemaker");
};

// What the description says is what the game's own reader finds in the file written from it;
// the file's extension makes it a saved game or a saved shot.
TEST_F(SaveDescriptionTest, TheWrittenFileReadsBackAsDescribed) {
  // Stroke lists are given both with and without a space after the comma. Golfer1 has no Pairing
  // key, and the checks below expect 0 for it.
  const std::string description =
      Describe(std::string("Course=") + kHeath +
               "\nFirstHole=1\nLastHole=4\nHole=3\nTypeOfPlay=2\n"
               "Golfer1=Golfers/Ada.golfer\nStrokes1=4, 5\nGolfer2=Golfers/Otto.golfer\nPairing2=1\n"
               "Strokes2=3,6\n");
  CGameSettings made;
  std::string problem;
  ASSERT_TRUE(SaveMaker::ReadSaveDescription(description, made, problem)) << problem;
  for (const bool shot : {false, true}) {
    const std::string file = folder + (shot ? "/Saved.rpl" : "/Saved.tsg");
    ASSERT_TRUE(made.SaveToFile(file.c_str(), false)) << file;
    CGameSettings read;
    ASSERT_TRUE(read.LoadFromFile(file.c_str(), true)) << file;
    EXPECT_EQ(read.IsLoadedReplay(), shot) << file;
    EXPECT_EQ(read.IsLoadedGame(), !shot) << file;
    GUID heath;
    // Has to succeed before the comparison, because heath holds no value until it is parsed.
    ASSERT_TRUE(Utils::ParseGuid(kHeath, heath));
    const GUID course = read.CourseGuid();
    EXPECT_EQ(std::memcmp(&course, &heath, sizeof heath), 0) << file;
    EXPECT_EQ(read.FirstHoleNumber(), 1);
    EXPECT_EQ(read.LastHoleNumber(), 4);
    EXPECT_EQ(read.GetHoleNumber(), 3);
    EXPECT_EQ(static_cast<int>(read.TypeOfPlay()), 2);
    const PlayerRefArray& players = *read.GetSelectedPlayers();
    // Stops the test on a wrong count, as the lines below index both players.
    ASSERT_EQ(players.GetSize(), 2) << file;
    EXPECT_STREQ(players[0]->GetPlayer()->GetName(), "Ada Penrose");
    EXPECT_TRUE(players[0]->GetPlayer()->IsLocalHuman());
    EXPECT_EQ(players[0]->GetPlayer()->Pairing(-1), 0);
    EXPECT_STREQ(players[1]->GetPlayer()->GetName(), "Otto Brandt");
    EXPECT_FALSE(players[1]->GetPlayer()->IsLocalHuman());
    EXPECT_EQ(players[1]->GetPlayer()->Pairing(-1), 1);
    // The game stands on hole 3 with holes 1 and 2 played.
    EXPECT_EQ(players[0]->GetPlayer()->GetStrokesEntry(1), 4);
    EXPECT_EQ(players[0]->GetPlayer()->GetStrokesEntry(2), 5);
    EXPECT_EQ(players[1]->GetPlayer()->GetStrokesEntry(1), 3);
    EXPECT_EQ(players[1]->GetPlayer()->GetStrokesEntry(2), 6);
    // Hole 3 is still to be played, so its entry reads 0.
    EXPECT_EQ(players[0]->GetPlayer()->GetStrokesEntry(3), 0);
  }
}

// A faulty description is refused naming the key at fault.
TEST_F(SaveDescriptionTest, AFaultyDescriptionIsRefusedByItsKey) {
  // Each body breaks one rule: with holes 2 to 4, for example, Hole=5 lies past the last.
  // Saved.game does exist when it is named as a golfer, being the description itself, but it has a
  // [Game] section and no [Golfer] one.
  const std::string course = std::string("Course=") + kHeath + "\n";
  const struct {
    std::string body;
    const char* key;
  } cases[] = {
      {"Hole=1\nGolfer1=Golfers/Ada.golfer\n", "Course"},
      {"Course=the heath\nHole=1\nGolfer1=Golfers/Ada.golfer\n", "Course"},
      {course + "Golfer1=Golfers/Ada.golfer\n", "Hole"},
      {course + "FirstHole=2\nLastHole=4\nHole=5\nGolfer1=Golfers/Ada.golfer\n", "Hole"},
      {course + "Hole=3x\nGolfer1=Golfers/Ada.golfer\n", "Hole"},
      {course + "FirstHole=5\nLastHole=4\nHole=5\nGolfer1=Golfers/Ada.golfer\n", "LastHole"},
      {course + "FirstHole=0\nHole=1\nGolfer1=Golfers/Ada.golfer\n", "FirstHole"},
      {course + "Hole=1\n", "Golfer1"},
      {course + "Hole=1\nGolfer1=Golfers/Nobody.golfer\n", "Golfer1"},
      {course + "Hole=1\nGolfer1=Saved.game\n", "Golfer1"},
      {course + "Hole=1\nGolfer1=Golfers/Ada.golfer\nPairing1=-1\n", "Pairing1"},
      // Strokes on the hole the game stands on, or beyond it, were never played.
      {course + "Hole=2\nGolfer1=Golfers/Ada.golfer\nStrokes1=4,5\n", "Strokes1"},
      {course + "Hole=3\nGolfer1=Golfers/Ada.golfer\nStrokes1=4,,5\n", "Strokes1"},
      {course + "Hole=3\nGolfer1=Golfers/Ada.golfer\nStrokes1=0\n", "Strokes1"},
  };
  for (const auto& row : cases) {
    CGameSettings made;
    std::string problem;
    EXPECT_FALSE(SaveMaker::ReadSaveDescription(Describe(row.body), made, problem)) << row.body;
    EXPECT_NE(problem.find(row.key), std::string::npos) << row.body << " gave: " << problem;
  }
  CGameSettings made;
  std::string problem;
  // Nothing writes None.game, so the message is about reading the file and not about a key.
  EXPECT_FALSE(SaveMaker::ReadSaveDescription(folder + "/None.game", made, problem));
  EXPECT_NE(problem.find("cannot read"), std::string::npos) << problem;
}

}  // namespace
