/*
 * Checks how golfers move between files on disk and the lists of CGameSettings. The fixture
 * empties the user data folder around each test and points the install folder at the build, so a
 * test starts from the shipped golfers alone, adds files of its own, loads the settings and
 * compares the names. From there golfers are followed into the selected list, out of their groups,
 * into the folder their kind and group call for, and through a backup. Failing calls are checked
 * for leaving lists and files alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Engine/PlayerFile.h"
#include "Host/RunTimeFolders.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/GameSettings.h"

namespace {

namespace fs = std::filesystem;

// A career player whose rank a test can force out of range, as a faulty career would.
class TestCareer : public CareerPlayer {
 public:
  // CPlayer is a virtual base, so this most derived class has to pass it the name itself.
  explicit TestCareer(const char* name = "") : CPlayer(name), CareerPlayer(name) {}
  // Writes the member directly, because SetRank would clamp the value to 0 to 5.
  void ForceRank(int rank) { mRank = static_cast<Rank>(rank); }
};

std::vector<std::string> Names(const PlayerRefArray& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetSize(); ++i) names.push_back(list[i]->GetPlayer()->GetName());
  return names;
}

PlayerReference* Ref(CPlayer* player) { return new PlayerReference(player); }

// Every test starts with an empty user data folder and the install folder of the build.
class PlayerListTest : public testing::Test {
 protected:
  // The golfers written here would replace the shipped ones for every later test of the process.
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    std::error_code ec;
    fs::remove_all(User(), ec);
  }
  static std::string User() { return Platform::UserDataFolder().path; }
  static void WriteGolfer(const std::string& path, const CPlayer& player) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_EQ(Engine::WritePlayerFile(path.c_str(), player), ERROR_SUCCESS);
  }

  // A member is built before SetUp runs, so the install folder is already set when the first line
  // of a test executes.
  Support::ScopedEnv mInstall{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
};

}  // namespace

TEST_F(PlayerListTest, TheShippedGolfersAreAvailable) {
  CGameSettings settings;
  EXPECT_EQ(settings.LoadAvailablePlayers(), 3);
  const PlayerRefArray& available = *settings.GetAvailablePlayers();
  // The list is sorted by name, and a group appears in it as one entry beside the single golfers.
  ASSERT_EQ(Names(available), (std::vector<std::string>{"Club Pros", "Maren Holt", "Tobias Fenwick"}));
  for (int i = 0; i < available.GetSize(); ++i) EXPECT_TRUE(available[i]->GetPlayer()->IsShippedPlayer()) << i;

  auto* club = dynamic_cast<AIGroup*>(available[0]->GetPlayer());
  ASSERT_NE(club, nullptr);
  EXPECT_TRUE(club->IsAIGroup());
  ASSERT_EQ(Names(*club->GetGroupList()),
            (std::vector<std::string>{"Bryony Keld", "Gil Marrow", "Hal Brennock", "Ida Rusk", "Nell Ashcombe",
                                      "Owen Petrie", "Rafe Coulter", "Tamsin Voss"}));
  // A member carries the name of its group, which also decides the folder it is saved in.
  EXPECT_STREQ(dynamic_cast<AIGolfer*>(club->GetGroupList()->GetAt(0)->GetPlayer())->GetGroup(), "Club Pros");

  auto* maren = dynamic_cast<AIGolfer*>(available[1]->GetPlayer());
  auto* tobias = dynamic_cast<AIGolfer*>(available[2]->GetPlayer());
  ASSERT_NE(maren, nullptr);
  ASSERT_NE(tobias, nullptr);
  EXPECT_FALSE(maren->IsMale());
  EXPECT_TRUE(tobias->IsMale());
  EXPECT_EQ(maren->GetAverageDistance(), 238.0f * 36.0f);
  EXPECT_EQ(tobias->GetAverageDistance(), 281.0f * 36.0f);

  // Loading again gives the same list, not a longer one.
  EXPECT_EQ(settings.LoadAvailablePlayers(), 3);
  settings.FlushAvailablePlayers();
  EXPECT_EQ(settings.GetAvailablePlayers()->GetSize(), 0);
}

TEST_F(PlayerListTest, TheUsersGolfersJoinAndReplaceTheShippedOnes) {
  // An edited copy of a shipped golfer, a golfer of the user's, a career
  // player, a group of the user's, and files that are not players.
  auto maren = std::make_unique<AIGolfer>("Maren Holt");
  // The changed distance tells the user's file from the shipped Maren Holt of 238 * 36 when the
  // list is read below.
  maren->GetAIAbility()->values.values[AI_AVERAGE_DISTANCE] = 250.0f;
  WriteGolfer(User() + "/Players/Maren Holt.plr", *maren);
  WriteGolfer(User() + "/Players/Ada.plr", HumanPlayer("Ada"));
  WriteGolfer(User() + "/Career/Players/Greta.plr", CareerPlayer("Greta"));
  WriteGolfer(User() + "/Players/Weekenders/Bo.plr", AIGolfer("Bo"));
  WriteGolfer(User() + "/Players/Weekenders/Cy.plr", AIGolfer("Cy"));
  // None of the next three adds a golfer or a group: a human golfer in a group folder is left out
  // of the group, an unreadable player file is skipped, and a folder without golfers makes no
  // group.
  WriteGolfer(User() + "/Players/Weekenders/Human.plr", HumanPlayer("Human"));
  ASSERT_TRUE(Support::WriteTextFile(User() + "/Players/Broken.plr", "QLPL not a player"));
  ASSERT_TRUE(Support::WriteTextFile(User() + "/Players/Empty Group/readme.txt", "no golfers"));

  CGameSettings settings;
  // A golfer already selected is not offered again.
  settings.GetSelectedPlayers()->Add(Ref(new AIGolfer("tobias fenwick")));
  // Five entries: the three shipped ones, less Tobias Fenwick who is already selected (the match
  // ignores case), plus Ada, Greta and Weekenders. The user's Maren Holt takes the place of the
  // shipped one and adds nothing to the count.
  EXPECT_EQ(settings.LoadAvailablePlayers(), 5);
  const PlayerRefArray& available = *settings.GetAvailablePlayers();
  EXPECT_EQ(Names(available), (std::vector<std::string>{"Ada", "Club Pros", "Greta", "Maren Holt", "Weekenders"}));
  const auto* edited = dynamic_cast<AIGolfer*>(available[3]->GetPlayer());
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->GetAverageDistance(), 250.0f);
  EXPECT_FALSE(edited->IsShippedPlayer());
  EXPECT_TRUE(available[2]->GetPlayer()->IsCareerPlayer());
  auto* weekenders = dynamic_cast<AIGroup*>(available[4]->GetPlayer());
  ASSERT_NE(weekenders, nullptr);
  EXPECT_EQ(Names(*weekenders->GetGroupList()), (std::vector<std::string>{"Bo", "Cy"}));
}

TEST_F(PlayerListTest, GroupsGiveWayToTheirMembersAndNamedPlayersAreSelected) {
  CGameSettings settings;
  ASSERT_EQ(settings.LoadAvailablePlayers(), 3);

  // The online player becomes the only selected player.
  settings.GetSelectedPlayers()->Add(Ref(new HumanPlayer("Ada")));
  // An unknown name returns false and leaves Ada selected. A known one, matched without regard to
  // case, replaces the selection and moves from the available list to the selected one.
  EXPECT_FALSE(settings.SetOnlinePlayer("Nobody"));
  EXPECT_EQ(Names(*settings.GetSelectedPlayers()), std::vector<std::string>{"Ada"});
  EXPECT_TRUE(settings.SetOnlinePlayer("MAREN HOLT"));
  EXPECT_EQ(Names(*settings.GetSelectedPlayers()), std::vector<std::string>{"Maren Holt"});
  EXPECT_EQ(Names(*settings.GetAvailablePlayers()), (std::vector<std::string>{"Club Pros", "Tobias Fenwick"}));

  // Career opponents join in the list's order; names not available are passed over.
  EXPECT_EQ(settings.AddCareerOpponentList(" Tobias Fenwick ;nobody,, club pros"), 2);
  EXPECT_EQ(Names(*settings.GetSelectedPlayers()),
            (std::vector<std::string>{"Maren Holt", "Tobias Fenwick", "Club Pros"}));
  EXPECT_EQ(settings.GetAvailablePlayers()->GetSize(), 0);
  EXPECT_EQ(settings.AddCareerOpponentList(nullptr), 0);

  // The group gives way to its members, in its place.
  auto* club = dynamic_cast<AIGroup*>(settings.GetSelectedPlayers()->GetAt(2)->GetPlayer());
  ASSERT_NE(club, nullptr);
  // Zed joins after loading, and Ada stands behind the group. After expansion the nine members
  // start at index 2, where the group was, with Zed last among them, and Ada has moved from index
  // 3 to 11.
  ASSERT_TRUE(club->AddMember(std::make_unique<AIGolfer>("Zed")));
  settings.GetSelectedPlayers()->Add(Ref(new HumanPlayer("Ada")));
  settings.ExpandGroupReferences();
  EXPECT_EQ(
      Names(*settings.GetSelectedPlayers()),
      (std::vector<std::string>{"Maren Holt", "Tobias Fenwick", "Bryony Keld", "Gil Marrow", "Hal Brennock", "Ida Rusk",
                                "Nell Ashcombe", "Owen Petrie", "Rafe Coulter", "Tamsin Voss", "Zed", "Ada"}));
  EXPECT_TRUE(settings.GetSelectedPlayers()->GetAt(2)->GetPlayer()->IsShippedPlayer());
  settings.FlushSelectedPlayers();
  EXPECT_EQ(settings.GetSelectedPlayers()->GetSize(), 0);
}

// A career event names its field by the tour level's group folder, which is
// not offered among the golfers to choose: the whole group joins, once, and
// gives way to its golfers as any group does.
TEST_F(PlayerListTest, ACareerFieldNamedByItsGroupFolderJoinsAsThatGroupOnce) {
  CGameSettings settings;
  ASSERT_EQ(settings.LoadAvailablePlayers(), 3);
  settings.GetSelectedPlayers()->Add(Ref(new CareerPlayer("Ada")));
  EXPECT_EQ(settings.AddCareerOpponentList("amateur 2"), 1);
  EXPECT_EQ(settings.AddCareerOpponentList("Amateur 2;..;Players"), 0) << "the group is in; no other folder is one";
  ASSERT_EQ(settings.GetSelectedPlayers()->GetSize(), 2);
  auto* field = dynamic_cast<AIGroup*>(settings.GetSelectedPlayers()->GetAt(1)->GetPlayer());
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->IsShippedPlayer());
  settings.ExpandGroupReferences();
  EXPECT_EQ(Names(*settings.GetSelectedPlayers()),
            (std::vector<std::string>{"Ada", "Alys Penhallow", "Bram Tolley", "Cerys Wardle", "Dunstan Oakes"}));
  const auto* golfer = dynamic_cast<AIGolfer*>(settings.GetSelectedPlayers()->GetAt(1)->GetPlayer());
  ASSERT_NE(golfer, nullptr);
  EXPECT_STREQ(golfer->GetGroup(), "amateur 2");
  // The field came from its folder, not from the available list, so all three entries are still on
  // offer.
  EXPECT_EQ(Names(*settings.GetAvailablePlayers()),
            (std::vector<std::string>{"Club Pros", "Maren Holt", "Tobias Fenwick"}));
}

TEST_F(PlayerListTest, GolfersAreSavedIntoTheirOwnFolders) {
  auto pro = std::make_unique<CareerPlayer>("Greta");
  pro->SetRank(static_cast<Rank>(5));
  AIGolfer grouped("Bo");
  grouped.SetGroup("Weekenders");
  // Career players go to Career/Players, golfers with a group to the folder of that group; the
  // ungrouped human below goes straight into Players.
  const struct {
    CPlayer* player;
    const char* file;
  } cases[] = {
      {pro.get(), "Career/Players/Greta.plr"},
      {&grouped, "Players/Weekenders/Bo.plr"},
  };
  HumanPlayer ada("Ada");
  ASSERT_TRUE(PlayerReference(&ada).SaveFile());
  EXPECT_TRUE(fs::exists(User() + "/Players/Ada.plr"));
  for (const auto& c : cases) {
    ASSERT_TRUE(PlayerReference::SavePlayer(c.player)) << c.file;
    PlayerReference read;
    ASSERT_TRUE(read.LoadFile((User() + "/" + c.file).c_str())) << c.file;
    EXPECT_EQ(Engine::EncodePlayer(*read.GetPlayer(), false), Engine::EncodePlayer(*c.player, false));
    read.DeletePlayer();
  }

  // A name that is not a file name writes nothing anywhere.
  auto everyFile = [] {
    std::vector<std::string> files;
    // The walk starts at TestRoot and not at the user folder, so a file that ../../escape placed
    // further up, within the test folder, would be found as well.
    for (const auto& entry : fs::recursive_directory_iterator(Support::TestRoot())) {
      if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    return files;
  };
  const std::vector<std::string> before = everyFile();
  for (const char* name : {"../../escape", "a\\b", "..", "c:x", "nul?"}) {
    HumanPlayer bad(name);
    EXPECT_FALSE(PlayerReference::SavePlayer(&bad)) << name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
  }
  AIGolfer badGroup("Bo");
  // The group becomes a folder in the path, so it is checked like the golfer's own name: Bo is
  // accepted, .. is not.
  badGroup.SetGroup("..");
  EXPECT_FALSE(PlayerReference::SavePlayer(&badGroup));
  EXPECT_FALSE(PlayerReference::SavePlayer(nullptr));
  EXPECT_EQ(everyFile(), before);

  // A file that fails its checks leaves the held player as it was.
  ASSERT_TRUE(Support::WriteTextFile(User() + "/Players/Ada.plr", "not a player"));
  PlayerReference held(new HumanPlayer("Kept"));
  EXPECT_FALSE(held.LoadFile((User() + "/Players/Ada.plr").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_STREQ(held->GetName(), "Kept");
  held.DeletePlayer();
}

// Names typed before the typing rule (a soft hyphen, an undefined byte of the code page) are still
// paths: such golfers, profiles and groups load, get their folders and save. A name that holds a
// separator is not, however it was stored.
TEST_F(PlayerListTest, GolfersAndGroupsStoredBeforeTheTypingRuleLoadAndSave) {
  // A hexadecimal escape takes in all the hexadecimal digits that follow it. Here the r ends it; a
  // letter from a to f next to it would become part of the escape, and the literal would have to
  // be split.
  for (const std::string name : {"Ma\xADren", "Ma\x81ren"}) {
    SCOPED_TRACE(testing::PrintToString(name));
    // SetUp runs once for the test, not once for each name, so the folder is emptied by hand
    // before the second round.
    Clear();
    CareerPlayer pro(name.c_str());
    HumanPlayer human(name.c_str());
    AIGolfer grouped("Bo");
    grouped.SetGroup(("Club " + name).c_str());
    // The career player and the human have the same name but do not overwrite each other, as they
    // are saved into Career/Players and Players.
    for (CPlayer* player : std::initializer_list<CPlayer*>{&pro, &human, &grouped})
      ASSERT_TRUE(PlayerReference::SavePlayer(player)) << player->GetName();
    EXPECT_TRUE(fs::exists(User() + "/Career/Players/" + name + ".plr"));
    EXPECT_TRUE(fs::exists(User() + "/Players/Club " + name + "/Bo.plr"));
    EXPECT_TRUE(PlayerReference::CopyCareerFiles(name.c_str()));
    EXPECT_TRUE(fs::is_directory(User() + "/Career/Players/" + name + "/Save"));
    CString tourney;
    EXPECT_TRUE(pro.GetCareerTourneyFilePath(tourney, static_cast<TourStatus>(CareerPlayer::kCurrentSeason)));

    CGameSettings settings;
    settings.LoadAvailablePlayers();
    const std::vector<std::string> names = Names(*settings.GetAvailablePlayers());
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Club " + name), names.end());
    PlayerReference read;
    ASSERT_TRUE(read.LoadFile((User() + "/Players/" + name + ".plr").c_str()));
    EXPECT_EQ(read.GetPlayer()->GetName(), name);
    EXPECT_TRUE(read.SaveFile());
    read.DeletePlayer();
  }
  // A file whose golfer names a way out of the folder is never followed.
  Clear();
  HumanPlayer escaping("..\\Escape");
  // WriteGolfer writes to the path it is given, whatever the golfer is called. The file then
  // loads, because its contents are valid; SaveFile goes by the name inside and refuses.
  WriteGolfer(User() + "/Players/Escape.plr", escaping);
  PlayerReference read;
  ASSERT_TRUE(read.LoadFile((User() + "/Players/Escape.plr").c_str()));
  EXPECT_FALSE(read.SaveFile());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
  read.DeletePlayer();
  CareerPlayer career("a/b");
  CString tourney;
  EXPECT_FALSE(career.GetCareerTourneyFilePath(tourney, static_cast<TourStatus>(CareerPlayer::kCurrentSeason)));
  EXPECT_FALSE(PlayerReference::CopyCareerFiles("a/b"));
  EXPECT_FALSE(fs::exists(Support::TestRoot() + "/Escape.plr"));
}

TEST_F(PlayerListTest, ACareerPlayerGetsItsCareerFolders) {
  // 32 characters is the longest name accepted; 33 is refused without leaving a folder behind.
  const std::string name32(32, 'n');
  EXPECT_TRUE(PlayerReference::CopyCareerFiles("Greta"));
  EXPECT_TRUE(PlayerReference::CopyCareerFiles(name32.c_str()));
  for (const std::string& who : {std::string("Greta"), name32}) {
    EXPECT_TRUE(fs::is_directory(User() + "/Career/Players/" + who + "/Save")) << who;
    EXPECT_TRUE(fs::is_directory(User() + "/Career/Players/" + who + "/Replays")) << who;
  }
  const std::string name33(33, 'n');
  // The cast gives the null the same type as the others; a bare nullptr would keep the element
  // type of the list from being deduced.
  for (const char* name : {name33.c_str(), "..", "../../Escape", "", static_cast<const char*>(nullptr)}) {
    EXPECT_FALSE(PlayerReference::CopyCareerFiles(name)) << (name ? name : "(null)");
  }
  EXPECT_FALSE(fs::exists(User() + "/Career/Players/" + name33));
  EXPECT_FALSE(fs::exists(Support::TestRoot() + "/Escape"));
}

TEST_F(PlayerListTest, ACareerPlayerGetsItsOwnScenarioFilesAndKeepsItsProgress) {
  ASSERT_TRUE(Support::WriteTextFile(User() + "/Career/wtfs/Scenario0.wtf", "template 0"));
  ASSERT_TRUE(Support::WriteTextFile(User() + "/Career/wtfs/LegendTour0.wtf", "tier 0"));
  ASSERT_TRUE(Support::WriteTextFile(User() + "/Career/wtfs/Notes.txt", "not a scenario file"));
  // Hana already has a Scenario0 of her own. Copying fills in what is missing and leaves existing
  // files, so her progress stays while LegendTour0 arrives from the templates; Notes.txt, which is
  // not a .wtf file, stays behind.
  ASSERT_TRUE(Support::WriteTextFile(User() + "/Career/Players/Hana/wtfs/Scenario0.wtf", "progress"));
  EXPECT_TRUE(PlayerReference::CopyCareerFiles("Hana"));
  const auto text = [](const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string own = User() + "/Career/Players/Hana/wtfs/";
  EXPECT_EQ(text(own + "Scenario0.wtf"), "progress");
  EXPECT_EQ(text(own + "LegendTour0.wtf"), "tier 0");
  EXPECT_FALSE(fs::exists(own + "Notes.txt"));
}

TEST_F(PlayerListTest, ACareerPlayerGetsEachLevelsSeasonAndKeepsTheOneItPlays) {
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  // Tourney0 to Tourney4 hold a season for each level, and Tourney5 holds the one being played.
  // Writing it before the copy shows that a season in progress is not overwritten; Ines, who has
  // none, gets a copy of level 0.
  ASSERT_TRUE(Support::WriteTextFile(User() + "/Career/Players/Hana/Tourney5.trn", "season in play"));
  EXPECT_TRUE(PlayerReference::CopyCareerFiles("Hana"));
  const std::string own = User() + "/Career/Players/Hana/Tourney";
  // Indexed by tour level. Levels 3 and 4 share the Champion season, so five files come from four
  // sources.
  const char* seasons[] = {"Amateur", "Professional", "Tour", "Champion", "Champion"};
  for (int level = 0; level < 5; ++level)
    EXPECT_EQ(Support::ReadTextFile(own + std::to_string(level) + ".trn"),
              Support::ReadTextFile(std::string(QUILLON_BUILD_DIR) + "/Data/Career/" + seasons[level] + ".trn"))
        << level;
  EXPECT_EQ(Support::ReadTextFile(own + "5.trn"), "season in play");
  // A new golfer plays the first level's season.
  EXPECT_TRUE(PlayerReference::CopyCareerFiles("Ines"));
  EXPECT_EQ(Support::ReadTextFile(User() + "/Career/Players/Ines/Tourney5.trn"), Support::ReadTextFile(own + "0.trn"));
}

TEST_F(PlayerListTest, SavedGamesCarryTheSelectedPlayersWithTheirRounds) {
  CGameSettings live;
  live.LoadDefaultGameSettings();
  ASSERT_EQ(live.LoadAvailablePlayers(), 3);
  auto* ada = new HumanPlayer("Ada");
  // The score and the violations belong to the round in play; the backup has to bring them back
  // with the golfer.
  ada->SetTotalScore(41);
  ada->SetViolations(1);
  live.GetSelectedPlayers()->Add(Ref(ada));
  live.GetSelectedPlayers()->Add(Ref(new CareerPlayer("Greta")));
  ASSERT_TRUE(live.SaveBackUp());
  ASSERT_TRUE(live.SaveDefaultSettings());

  // The defaults never change who is selected.
  const PlayerReference* selectedBefore = live.GetSelectedPlayers()->GetAt(0);
  const PlayerReference* availableBefore = live.GetAvailablePlayers()->GetAt(1);
  ASSERT_TRUE(live.LoadDefaultSettings());
  EXPECT_EQ(live.GetSelectedPlayers()->GetAt(0), selectedBefore);
  EXPECT_EQ(live.GetAvailablePlayers()->GetAt(1), availableBefore);
  EXPECT_EQ(Names(*live.GetSelectedPlayers()), (std::vector<std::string>{"Ada", "Greta"}));

  // The backup brings its players back; the available list stays as it was.
  CGameSettings resumed;
  // Selected before the load, so that a backup which added to the list instead of replacing it
  // would leave this golfer in front.
  resumed.GetSelectedPlayers()->Add(Ref(new HumanPlayer("Replaced")));
  ASSERT_EQ(resumed.LoadAvailablePlayers(), 3);
  const PlayerReference* resumedAvailable = resumed.GetAvailablePlayers()->GetAt(0);
  ASSERT_TRUE(resumed.LoadBackUp());
  EXPECT_EQ(resumed.GetAvailablePlayers()->GetAt(0), resumedAvailable);
  ASSERT_EQ(Names(*resumed.GetSelectedPlayers()), (std::vector<std::string>{"Ada", "Greta"}));
  const auto* back = dynamic_cast<HumanPlayer*>(resumed.GetSelectedPlayers()->GetAt(0)->GetPlayer());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->TotalScore(), 41);
  EXPECT_EQ(back->GetViolations(), 1);
  EXPECT_TRUE(resumed.GetSelectedPlayers()->GetAt(1)->GetPlayer()->IsCareerPlayer());

  // A player the checks refuse refuses the whole file, and nothing changes.
  auto* faulty = new TestCareer("Faulty");
  // Rank 7 lies outside 0 to 5. SaveBackUp still writes it, and the check comes on loading: Ada
  // and Greta in the same file are valid, but one faulty golfer is enough for LoadBackUp to refuse
  // it all.
  faulty->ForceRank(7);
  live.GetSelectedPlayers()->Add(Ref(faulty));
  ASSERT_TRUE(live.SaveBackUp());
  EXPECT_FALSE(resumed.LoadBackUp());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_EQ(Names(*resumed.GetSelectedPlayers()), (std::vector<std::string>{"Ada", "Greta"}));
  EXPECT_EQ(resumed.GetAvailablePlayers()->GetAt(0), resumedAvailable);
  live.RemoveBackup();
}
