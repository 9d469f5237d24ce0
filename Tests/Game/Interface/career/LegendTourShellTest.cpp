/*
 * Drives the Legend Tour screen against scenario files written for the golfer Pat, checking which
 * challenges are open, hidden or locked and what starting or leaving the screen puts into the
 * settings and exit code. The screen reads the files as it opens, so a test writes its tiers
 * first, calls Open, and then reads the screen through one-letter marks or clicks through Choose.
 * Tests that open several screens clear the root's children in between. Challenge commands are
 * numbered across tiers, six to a tier, and the legend challenges have a file and a command range
 * of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppShell.h"
#include "ScenarioScreenFixture.h"
#include "Support/ShellQueries.h"
#include "career/LegendTourShell.h"
#include "career/ScenarioDetailShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/SoundCommand.h"
#include "scene/frames/AnimFrame.h"
#include "scene/frames/Animate.h"

namespace MenuTests {
namespace {

const GUID kDowns = CGUIDUtils::GUIDFromString("{92111111-2222-3333-4444-555555555555}");
// No course is installed under this id here, so a challenge that names it has nothing to be played
// on.
const GUID kMissing = CGUIDUtils::GUIDFromString("{93111111-2222-3333-4444-555555555555}");

// A missing picture reads as 0, which LegendMarks takes to mean that no picture lies over the
// challenge.
int PictureOf(Animate* picture) { return picture ? picture->GetFrame()->CFrame() : 0; }

class LegendTourShellTest : public ScenarioScreenTest {
 protected:
  LegendTourShellTest() {
    // The build's texts, though the install folder is the test's own.
    EXPECT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
    EXPECT_TRUE(Support::InstallCompositeCourse(kDowns, "Downs", kScenarioMoor));
    // The search has to follow the installation above, or the course manager would not have come
    // across Downs.
    CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
  }

  // Pat's tier file.
  static Engine::ScenarioSet Tier(int tier, const std::vector<int>& finishes, bool complete = false) {
    // The set is only built in memory here, so a test can change a course or an opponent before it
    // writes the file. The finishes are one per challenge: 0 is gold, 1 is silver, and 4 is not
    // yet played.
    char name[MAX_PATH];
    EXPECT_TRUE(WTCommand::GetLTFileName(tier, name));
    return PatSet(name, finishes, complete, "tier " + std::to_string(tier));
  }
  static void WriteTier(int tier, const std::vector<int>& finishes, bool complete = false) {
    // A failed ASSERT in a void helper leaves only the helper; the calling test records the
    // failure and runs on.
    ASSERT_TRUE(Support::WriteScenarioSet(Tier(tier, finishes, complete)));
  }
  static void WriteOpenTiers() {
    // The bound is inclusive because the legend challenges' file is numbered after the ordinary
    // tiers and is needed as well.
    for (int tier = 0; tier <= LegendTourShell::kLegendTier; ++tier) WriteTier(tier, {4, 4, 4, 4, 4, 4});
  }

  // The screen joins the root and gets one root tick before it is returned. The pointer must not
  // be used after root.RemoveAllChildren().
  LegendTourShell* Open() {
    auto* screen = new LegendTourShell(&root);
    root.AddChild(screen);
    root.Tick();
    return screen;
  }
  // What each challenge of a tier shows: o open, h hidden (gold), l locked.
  static std::string TierMarks(const LegendTourShell& screen, int tier) {
    std::string marks;
    for (int k = 0; k < LegendTourShell::kChallenges; ++k) {
      CHighlightBtnShell* button = screen.GetTierButton(tier, k);
      // Hidden is asked before disabled, so a gold challenge gives h whatever its disabled state
      // is.
      marks += !button->IsShown() ? 'h' : button->IsDisabled() ? 'l' : 'o';
    }
    return marks;
  }
  // What each legend challenge shows: b button, g gold picture, l lock picture.
  static std::string LegendMarks(const LegendTourShell& screen) {
    static constexpr int kGold[] = {1855, 1851, 1863, 1847, 1859, 1867};
    static constexpr int kLock[] = {1852, 1848, 1860, 1844, 1856, 1864};
    std::string marks;
    for (int k = 0; k < LegendTourShell::kChallenges; ++k) {
      const int picture = PictureOf(screen.GetLegendPicture(k));
      const bool button = screen.GetLegendButton(k) != nullptr;
      // A gold or lock picture decides the mark whether or not there is a button. A combination
      // that fits none of the three gives a question mark, which no expected row contains, so it
      // fails the comparison.
      marks += button && picture == 0 ? 'b' : picture == kGold[k] ? 'g' : picture == kLock[k] ? 'l' : '?';
    }
    return marks;
  }
  std::vector<ScenarioDetailShell*> PopUps(LegendTourShell& screen) {
    return Support::ChildrenOf<ScenarioDetailShell>(screen);
  }
  // The screen's own steps, as its parent runs them; the root is left out so
  // that a screen closing stays to be looked at.
  static void Steps(LegendTourShell& screen, int steps = 3) {
    // Each step takes one command and then processes, so a command that the pop-up's closing
    // leaves behind can still be handled in a later step.
    for (int i = 0; i < steps; ++i) {
      screen.PopCommand();
      screen.Process();
    }
  }
  // Clicks the challenge and presses the pop-up's button; the screen takes what follows.
  void Choose(LegendTourShell& screen, int command, int button) {
    screen.ExecuteCommand(command);
    const std::vector<ScenarioDetailShell*> shown = PopUps(screen);
    // Exactly one pop-up must be up: this guards the index below, and it also catches a pop-up
    // left over from an earlier choice.
    ASSERT_EQ(shown.size(), 1u);
    shown[0]->ExecuteCommand(button);
    Steps(screen);
  }
};

// Counting from 0, an unplayed challenge 0, 2 or 4 locks those above it in its tier, while 1 and 3
// lock nothing. With finishes 3, 4, 3, 4, 4, 4 the first unplayed even one is challenge 4, so only
// challenge 5 is locked and the marks are oooool.
TEST_F(LegendTourShellTest, AnUnplayedLowerChallengeLocksTheRestOfItsTier) {
  struct Row {
    const char* what;
    std::vector<int> finishes;
    const char* marks;
  };
  const Row rows[] = {
      {"new golfer", {4, 4, 4, 4, 4, 4}, "olllll"},
      {"first played", {3, 4, 4, 4, 4, 4}, "ooolll"},
      {"odd ones never lock", {3, 4, 3, 4, 4, 4}, "oooool"},
      {"gold hidden, never locked", {4, 0, 4, 0, 4, 4}, "ohlhll"},
      {"gold among the played", {0, 1, 0, 4, 2, 3}, "hohooo"},
      // A challenge the tier file lacks cannot start.
      {"short file", {3, 4, 3}, "ooolll"},
  };
  for (const Row& row : rows) {
    for (int tier = 0; tier < LegendTourShell::kTiers; ++tier) WriteTier(tier, row.finishes);
    LegendTourShell* screen = Open();
    std::size_t locks = 0;
    for (int tier = 0; tier < LegendTourShell::kTiers; ++tier) {
      EXPECT_EQ(TierMarks(*screen, tier), row.marks) << row.what << " tier " << tier;
      // The same marks are expected in each tier, so the locks add up: olllll has five, which
      // makes 20 over the four tiers.
      locks += static_cast<std::size_t>(std::count(row.marks, row.marks + 6, 'l'));
    }
    ASSERT_EQ(screen->GetLockPictures().size(), locks) << row.what;
    for (Animate* lock : screen->GetLockPictures()) EXPECT_EQ(PictureOf(lock), LegendTourShell::kLockPicture);
    // Each lock lies over its button: the last one over tier 3's last challenge.
    if (locks > 0) {
      // Each row with any lock also locks challenge 5, so the last picture in the list belongs to
      // tier 3, challenge 5. The row without locks must skip this, as back() on an empty vector is
      // undefined.
      const APosition at = screen->GetLockPictures().back()->CPos();
      EXPECT_EQ(static_cast<int>(at.x), screen->GetTierButton(3, 5)->GetRect()->left) << row.what;
      EXPECT_EQ(static_cast<int>(at.y), screen->GetTierButton(3, 5)->GetRect()->top) << row.what;
    }
    root.RemoveAllChildren();
  }
  // Without its tier files nothing can start.
  ForgetUserData();
  LegendTourShell* screen = Open();
  // Even challenge 0, open in the rows above whenever it is not gold, is locked when there is no
  // file to start it from.
  EXPECT_EQ(TierMarks(*screen, 0), "llllll");
  EXPECT_EQ(LegendMarks(*screen), "llllll");
}

// Legend challenge k of the first three opens when tiers k and k+1 are complete. With tiers 1 to 3
// complete, challenge 0 lacks tier 0 and stays locked, while 1 and 2 open, giving lbblll. The
// upper three look at gold in legend challenges instead: gold in 0 and 1 opens 3 even with no tier
// complete.
TEST_F(LegendTourShellTest, LegendChallengesOpenByTiersBelowThenByGoldBelow) {
  struct Row {
    const char* what;
    std::vector<bool> complete;
    std::vector<int> legends;
    const char* marks;
  };
  const Row rows[] = {
      {"new golfer", {false, false, false, false}, {4, 4, 4, 4, 4, 4}, "llllll"},
      {"tiers 0 and 1", {true, true, false, false}, {4, 4, 4, 4, 4, 4}, "blllll"},
      {"tiers 1 to 3", {false, true, true, true}, {4, 4, 4, 4, 4, 4}, "lbblll"},
      {"gold below, whatever the tiers", {false, false, false, false}, {0, 0, 4, 4, 4, 4}, "gglbll"},
      {"silver is not gold", {true, true, true, true}, {1, 1, 1, 4, 4, 4}, "bbblll"},
      {"the top needs gold in 3 and 4", {true, true, true, true}, {0, 0, 0, 0, 0, 4}, "gggggb"},
      {"only 3 gold", {true, true, true, true}, {0, 0, 2, 0, 4, 4}, "ggbgll"},
  };
  for (const Row& row : rows) {
    // The finishes are the same in every row and only the complete flag changes, so the flag
    // stored in the file decides, not the results beside it.
    for (int tier = 0; tier < LegendTourShell::kTiers; ++tier) WriteTier(tier, {3, 3, 3, 3, 3, 3}, row.complete[tier]);
    WriteTier(LegendTourShell::kLegendTier, row.legends);
    LegendTourShell* screen = Open();
    for (int tier = 0; tier < LegendTourShell::kTiers; ++tier)
      EXPECT_EQ(screen->IsTierComplete(tier), row.complete[tier]) << row.what;
    EXPECT_EQ(LegendMarks(*screen), row.marks) << row.what;
    // The tiers were read one after another and let go.
    EXPECT_FALSE(State().scenarios.has_value()) << row.what;
    root.RemoveAllChildren();
  }
}

TEST_F(LegendTourShellTest, ALegendChallengeOnACompositeCourseStartsThroughItsMovieFromTee4) {
  // With every tier complete, legend challenge 2 is open and can be chosen although no legend
  // challenge has been played.
  for (int tier = 0; tier < LegendTourShell::kTiers; ++tier) WriteTier(tier, {3, 3, 3, 3, 3, 3}, true);
  Engine::ScenarioSet legends = Tier(LegendTourShell::kLegendTier, {4, 4, 4, 4, 4, 4});
  legends.scenarios[2].course = kDowns;
  ASSERT_TRUE(Support::WriteScenarioSet(legends));
  LegendTourShell* screen = Open();
  Choose(*screen, LegendTourShell::kFirstLegendCommand + 2, ScenarioDetailShell::kStartCommand);
  EXPECT_TRUE(screen->IsClosedForward());
  // An ordinary challenge leaves APPSHELL_PAIRING here, as the next test shows; the composite
  // course takes another way out of the screen.
  EXPECT_EQ(screen->GetExitCode(), 222);
  EXPECT_EQ(static_cast<int>(Settings().Tee()), 4);
  EXPECT_EQ(Settings().UserMode(), USERMODE_LEGEND_TOUR);
  EXPECT_EQ(Settings().CourseGuid(), kDowns);
  EXPECT_STREQ(Settings().TourName(), "Players\\Pat\\wtfs\\LegendTour4.wtf");
  // The event is the challenge's index within its own file, so it is 2 here and not an offset
  // counted over all tiers.
  EXPECT_EQ(Settings().TournamentEvent(), 2);
}

TEST_F(LegendTourShellTest, AnOrdinaryChallengeStartsAtThePairingAndAMissingCourseKeepsTheScreen) {
  WriteOpenTiers();
  // Challenge 0 counts as played so that challenge 1, which gets the missing course, is open. With
  // a 4 in first place it would be locked.
  Engine::ScenarioSet tier = Tier(1, {3, 4, 4, 4, 4, 4});
  tier.scenarios[1].course = kMissing;
  ASSERT_TRUE(Support::WriteScenarioSet(tier));
  // The rank is set before the screen opens, and the ordinary challenge is expected to start from
  // tee 2, unlike the tee 4 of the legend challenge above.
  pat->SetRank(static_cast<Rank>(2));
  LegendTourShell* screen = Open();

  // Only the increase is checked, so boxes recorded earlier do not matter.
  const std::size_t boxes = Boxes().size();
  // Six challenges to a tier make offset 6 + 1 tier 1, challenge 1. The refused start brings up
  // one box, closes the pop-up and leaves the screen open, which the second choice below relies
  // on.
  Choose(*screen, LegendTourShell::kFirstChallengeCommand + 6 + 1, ScenarioDetailShell::kStartCommand);
  EXPECT_EQ(Boxes().size(), boxes + 1);
  EXPECT_FALSE(screen->IsClosedForward());
  EXPECT_TRUE(PopUps(*screen).empty());

  Choose(*screen, LegendTourShell::kFirstChallengeCommand + 6, ScenarioDetailShell::kStartCommand);
  EXPECT_TRUE(screen->IsClosedForward());
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_PAIRING);
  EXPECT_EQ(screen->GetSelectedTier(), 1);
  EXPECT_STREQ(Settings().TourName(), "Players\\Pat\\wtfs\\LegendTour1.wtf");
  EXPECT_EQ(Settings().TournamentEvent(), 0);
  EXPECT_EQ(Settings().CourseGuid(), kScenarioMoor);
  EXPECT_EQ(static_cast<int>(Settings().Tee()), 2);
  // Next again does nothing once the screen has closed.
  EXPECT_FALSE(screen->OnNext());
}

TEST_F(LegendTourShellTest, BackGoesToTheWorldTourInTheGuideElseToTheMenuWithItsMusic) {
  WriteOpenTiers();
  LegendTourShell* screen = Open();
  EXPECT_TRUE(screen->OnBack());
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_MAIN_MENU);
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
  EXPECT_FALSE(State().scenarios.has_value());
  root.RemoveAllChildren();

  // The guide state must be set before Open, since the guide's pop-up is expected as a child of
  // the newly opened screen. Back then leads to the world tour instead of the main menu.
  NewbieShell::SetGuideState(3, false);
  screen = Open();
  EXPECT_EQ(Support::ChildrenOf<NewbieShell>(*screen).size(), 1u);
  EXPECT_TRUE(screen->OnBack());
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_WORLD_TOUR_SCENARIO);
}

TEST_F(LegendTourShellTest, TheScreenHasOnlyBackInTheRightSlotAndNoLowerStripsOrCornerPicture) {
  WriteOpenTiers();
  LegendTourShell* screen = Open();
  // The count is asserted because the next line indexes the list.
  ASSERT_EQ(screen->GetDialogControls().size(), 1u);
  CButtonShell* back = screen->GetDialogControls()[0];
  EXPECT_EQ(back->GetId(), DIALOG_BACK);
  EXPECT_EQ(back->GetRect()->left, 679);
  EXPECT_TRUE(screen->GetLowerPiece(0)->IsHidden());
  EXPECT_TRUE(screen->GetLowerPiece(1)->IsHidden());
  EXPECT_FALSE(screen->GetUpperPiece(0)->IsHidden());
}

TEST_F(LegendTourShellTest, WithoutOneCareerGolferTheScreenGoesBackToTheMainMenu) {
  SelectOnlyAHuman();
  // A set loaded elsewhere is left as it is.
  ASSERT_TRUE(Support::WriteScenarioSet(Support::ScenarioSetOf("Elsewhere")));
  ASSERT_TRUE(WTCommand().LoadFromFile("Elsewhere"));
  // Built without Open, so the boxes and the missing career golfer are seen as the constructor
  // leaves them, before the screen joins the root. No root tick is run, and the screen is already
  // closed back once it is added.
  auto* screen = new LegendTourShell(&root);
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{31457, 31541}));
  EXPECT_EQ(screen->GetCareerPlayer(), nullptr);
  root.AddChild(screen);
  EXPECT_TRUE(screen->IsClosedBack());
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_MAIN_MENU);
  // In this state the screen has no challenge buttons, and the getter returns null.
  EXPECT_EQ(screen->GetTierButton(0, 0), nullptr);
  EXPECT_TRUE(State().scenarios.has_value());
}

TEST_F(LegendTourShellTest, TheLegendsMusicPlaysWhenItsFileIsThere) {
  WriteOpenTiers();
  // Menu music is started first so that the screen leaving it alone can be told from the screen
  // starting its own.
  CSoundCommand().StartMusic(MUSIC_MENU);
  Open();
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
  root.RemoveAllChildren();

  const std::filesystem::path music = std::filesystem::path(Support::InstallPath("")) / "Sounds/Music/Legends.mp3";
  std::filesystem::create_directories(music.parent_path());
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the screen opens. Its content is not real music; the test needs only its presence and name.
  std::ofstream(music) << "music";
  Open();
  // Music played from a file is recorded by its file name, while the numbered music state goes to
  // none.
  EXPECT_EQ(State().sound.music, MUSICSTATE_NONE);
  EXPECT_NE(State().sound.musicFile.find("Legends.mp3"), std::string::npos);
}

TEST_F(LegendTourShellTest, TheDetailsShowTheChallengeAndCloseLeavesTheScreenAsItWas) {
  WriteOpenTiers();
  Engine::ScenarioSet tier = Tier(2, {1, 4, 4, 4, 4, 4});
  std::snprintf(tier.scenarios[0].opponents, sizeof tier.scenarios[0].opponents, "Pro 2\\Test Golfer.plr");
  ASSERT_TRUE(Support::WriteScenarioSet(tier));
  LegendTourShell* screen = Open();
  // Offset 12 is tier 2, challenge 0, at six challenges to a tier. The details report the index
  // within the tier, so GetChallenge gives 0.
  screen->ExecuteCommand(LegendTourShell::kFirstChallengeCommand + 12);
  std::vector<ScenarioDetailShell*> shown = PopUps(*screen);
  ASSERT_EQ(shown.size(), 1u);
  ScenarioDetailShell& details = *shown[0];
  EXPECT_EQ(details.GetChallenge(), 0);
  EXPECT_EQ(Text(details.GetNameText()), "Scenario 0");
  EXPECT_EQ(Text(details.GetCourseText()), "Course: Moor Heath");
  EXPECT_EQ(Text(details.GetOpponentText()), "Opponent: Test Golfer");
  // The gold purse, though the golfer has silver already.
  EXPECT_EQ(Text(details.GetPurseText()), "Gold purse: " + Money(5000));
  EXPECT_EQ(Text(details.GetDescriptionText()), "Scenario 0 of tier 2.");
  EXPECT_EQ(details.GetStartButton()->GetRect()->left, 452);
  EXPECT_EQ(details.GetCloseButton()->GetRect()->left, 542);

  // The reference to the details must not be used after the steps below, which take the closed
  // pop-up off the screen.
  details.ExecuteCommand(ScenarioDetailShell::kCloseCommand);
  Steps(*screen);
  EXPECT_TRUE(PopUps(*screen).empty());
  EXPECT_FALSE(screen->IsClosedForward());
  EXPECT_FALSE(screen->IsClosedBack());
  EXPECT_EQ(screen->GetExitCode(), 0);
  // The same challenge opens again, so closing the details has left the screen able to take
  // commands.
  screen->ExecuteCommand(LegendTourShell::kFirstChallengeCommand + 12);
  EXPECT_EQ(PopUps(*screen).size(), 1u);
}

TEST_F(LegendTourShellTest, TheDetailsNameAGolferFileByItsNameAndAGroupByTheFieldText) {
  struct Row {
    const char* opponents;
    const char* shown;
  };
  // The rows keep pointers into this string, so it has to outlive them. It must not be empty, or
  // the group rows would pass on a blank text.
  const std::string field = TextOf(29677);
  ASSERT_FALSE(field.empty());
  // A name ending in .plr loses its folder and that ending only: Legends\A.B. Smith.plr keeps its
  // inner dots and shows A.B. Smith. Without the ending, as with Pro 2 or an empty entry, the
  // field text is shown.
  const Row rows[] = {
      {"Pro 2\\Test Golfer.plr", "Test Golfer"},
      {"Test Golfer.plr", "Test Golfer"},
      {"Legends\\A.B. Smith.plr", "A.B. Smith"},
      {"Pro 2", field.c_str()},
      {"", field.c_str()},
  };
  for (const Row& row : rows)
    EXPECT_STREQ(ScenarioDetailShell::OpponentText(row.opponents).GetString(), row.shown) << row.opponents;
}

}  // namespace
}  // namespace MenuTests
