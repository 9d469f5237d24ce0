/*
 * Exercises the skills score board against a real three-event game. The helpers start the game,
 * play events to an end and open a board, whose list lines, texts, keys, timer and exit code the
 * tests then compare with strings built from the same language ids and formatters. The board's
 * title and its single-event flag live outside any board object, so they are set before a board
 * opens and are expected back at their defaults once it closes. A game has to be started with
 * StartSkills before a helper that goes through gameId is used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "Host/HostPath.h"
#include "Host/RunTimeFolders.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "model/course/CourseInfoC.h"
#include "records/SkillsBoard.h"
#include "records/SkillsDisplayShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ShellRegistry.h"

namespace HudTests {
namespace {

// Notes the exit codes of a board placed under it, for the tests that need to see what an
// end-of-round board hands to its parent. It covers the whole 800 by 600 screen.
class Owner : public ExitCodeOwner {
 public:
  Owner() : ExitCodeOwner(RECT{0, 0, 800, 600}) {}
};

// What the title reads when nobody has set one, and what closing a board puts back.
constexpr const char* kDefaultTitle = "Skills Competition";

std::string TextOf(DWORD id) {
  CString text;
  GetString(id, text);
  return static_cast<const char*>(text);
}

// Event names appear on the board in capitals, so the expected heading goes through the same
// conversion.
std::string Upper(DWORD id) {
  CString text;
  GetString(id, text);
  text.MakeUpper();
  return static_cast<const char*>(text);
}

class SkillsBoardTest : public HudTest {
 protected:
  SkillsBoardTest() {
    // The title and the single-event flag outlast a board, so a value left by an earlier test is
    // cleared before this one starts.
    ResetSkillsBoard();
    UseScreen(800, 600);
    CGameSettings& settings = Settings();
    settings.TypeOfPlay(TYPEOFPLAY_SKILLS);
    settings.SingleSkillType(static_cast<SKILLTYPE>(-2));
    // Shared over the three events StartSkills sets up, this makes each won event worth 1000, the
    // sum the tests below expect.
    settings.SetTotalSkillsPurse(3000);
    // A board closes at once when the watch group is -1, so most tests need a group here.
    // StartSkills puts its golfers in the same pairing, 0.
    settings.WatchGroup(0);
  }
  ~SkillsBoardTest() override {
    // Boards go first and the shared title and flag are reset last, so a board that is still
    // closing can't leave its state to the next test.
    root.RemoveAllChildren();
    ResetSkillsBoard();
  }

  static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
  // Finds the round afresh by id on each call and dereferences it without a null test, so
  // StartSkills must have set gameId before.
  Engine::RoundGame& Round() { return *Engine::StateOf(&booted.kernel)->FindRound(gameId); }
  CPlayer* Golfer(int index) { return CGameCommand(gameId).GetPlayer(index); }

  // A skills game of three events over Wrenfold's first three holes, the first in play.
  void StartSkills(const std::vector<const char*>& names) {
    // A failed ASSERT in this helper leaves only the helper. The test body carries on, so the
    // first failure reported is the one to read.
    ASSERT_NE(Support::LoadBuiltCourse(*booted.kernel.CourseManager(), "Wrenfold", Support::kWrenfold), nullptr);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(3);
    for (const char* name : names) {
      // The list adopts the golfer and owns it from here on. Golfers keep the order of the names,
      // so index 0 is the first name given.
      auto golfer = std::make_unique<HumanPlayer>(name);
      golfer->Pairing(0);
      static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(golfer));
    }
    // The id must be stored before anything else, as Round, Golfer and FinishEvent all reach the
    // game through it. The first hole is started here; later ones are up to the test.
    gameId = CGameCommand().Create(0);
    CGameCommand game(gameId);
    ASSERT_TRUE(game.StartGame(nullptr));
    ASSERT_TRUE(game.StartHole());
  }
  // The event in play ends: the golfer (if any) plays it out, the others pick up.
  void FinishEvent(int winner) {
    // With -1 nobody strikes a ball. Otherwise the golfer shoots until PlayShot returns false, and
    // the limit of 40 ends the loop even if it keeps returning true.
    if (winner >= 0)
      for (int shots = 0; shots < 40 && Round().PlayShot(winner); ++shots) {
      }
    // Every ball is picked up, the winner's as well, before the hole is finished. The next event
    // does not begin until the caller starts another hole.
    for (int i = 0; i < Round().GetNumPlayers(); ++i) Round().PickupBall(i);
    CGameCommand(gameId).FinishHole();
  }

  CSkillsDisplayShell* Open(bool endOfRound, CGolfShell* parent = nullptr) {
    auto* board = new CSkillsDisplayShell(endOfRound);
    if (parent)
      parent->AddChild(board);
    else
      root.AddChild(board);
    Tick();
    return board;
  }
  bool IsUp() { return !Support::ChildrenOf<CSkillsDisplayShell>(root).empty(); }
  static std::string BoardText(CSkillsDisplayShell* board, int index) {
    CString text;
    board->GetBoardText(index)->GetTextInfo()->GetText(text);
    return static_cast<const char*>(text);
  }
  static std::vector<std::string> Lines(CSkillsDisplayShell* board) {
    std::vector<std::string> lines;
    CListBoxShell* list = board->GetResultList();
    ListBoxInfo* info = list->GetListInfo();
    for (int i = 0; i < list->GetNumLines(); ++i) lines.emplace_back(static_cast<const char*>(info->GetLine(i)));
    return lines;
  }
  // Builds a golfer's line as the list holds it: a leading tab, then name, distance and money
  // parted by tabs. An event's heading has no tabs, and money that isn't shown is an empty last
  // column, so the line then ends in a tab.
  static std::string Line(const char* name, const std::string& distance, const std::string& money) {
    return std::string("\t") + name + "\t" + distance + "\t" + money;
  }
  static std::string Money(int amount) {
    CString text;
    PrintAmericanMoney(text, static_cast<unsigned>(amount), false);
    return static_cast<const char*>(text);
  }

  int gameId = -1;
};

TEST_F(SkillsBoardTest, DistancesAndEventNamesReadAsTheBoardShowsThem) {
  struct Case {
    float distance;
    std::string shown;
  };
  CString yards;
  PrintLongDistance(yards, 3600.0f, false);
  // Below zero and NaN both read as 24037, while exactly zero has its own text, 24049. NaN needs
  // its own case because every ordered comparison with it is false, so a plain test for less than
  // zero would miss it.
  const Case cases[] = {{-1.0f, TextOf(24037)},
                        {std::numeric_limits<float>::quiet_NaN(), TextOf(24037)},
                        {0.0f, TextOf(24049)},
                        {3600.0f, static_cast<const char*>(yards)}};
  for (const Case& c : cases)
    EXPECT_STREQ(CSkillsDisplayShell::FormatSkillDistance(c.distance), c.shown.c_str()) << c.distance;
  // Skills 0 to 8 take the ids from 25130 on, so skill 8 reads 25138. The neighbours -1 and 9 give
  // an empty string.
  EXPECT_STREQ(CSkillsDisplayShell::GetSkillName(0), Upper(25130).c_str());
  EXPECT_STREQ(CSkillsDisplayShell::GetSkillName(8), Upper(25138).c_str());
  for (int skill : {-1, 9}) EXPECT_STREQ(CSkillsDisplayShell::GetSkillName(skill), "") << skill;
}

TEST_F(SkillsBoardTest, WithoutAWatchGroupTheBoardClosesAtOnceBuildingNothing) {
  StartSkills({"Ann", "Bea"});
  Settings().WatchGroup(-1);
  // Title and flag are given values other than their defaults, so the end of the test can show
  // that a board which builds nothing still resets them. It also still reports its exit code,
  // being opened for the end of a round.
  SetSkillsBoardTitle("Ann wins the event");
  SetSkillsBoardSingleEvent(true);
  auto* owner = new Owner;
  root.AddChild(owner);
  owner->AddChild(new CSkillsDisplayShell(true));
  Tick();
  EXPECT_TRUE(Support::ChildrenOf<CSkillsDisplayShell>(*owner).empty());
  EXPECT_EQ(owner->exitCodes, std::vector<int>{APPSHELL_ROUND_OVER});
  EXPECT_EQ(GetSkillsBoardTitle(), kDefaultTitle);
  EXPECT_FALSE(GetSkillsBoardSingleEvent());
}

TEST_F(SkillsBoardTest, TheScoreBoardListsTheEventInPlayThenTheFinishedOnesAndClosesByTab) {
  StartSkills({"Ann", "Bea"});
  FinishEvent(-1);  // event 0: no one strikes a ball
  ASSERT_TRUE(CGameCommand(gameId).StartHole());
  FinishEvent(0);  // event 1: Ann holes out
  ASSERT_TRUE(CGameCommand(gameId).StartHole());
  // One stroke gives Bea a distance in the event still in play, while Ann, who hasn't struck,
  // reads 24037. No money stands beside either until the event is finished.
  ASSERT_TRUE(Round().PlayShot(1));  // event 2 in play: Bea has struck once
  CString bea;
  PrintLongDistance(bea, Round().BestSkillsShotDistance(Golfer(1)->GetTeam()), false);

  auto* board = Open(false);
  EXPECT_EQ(GetTopModalShell(), board);
  // Three lines to an event, the one in play first and then the finished ones from newest to
  // oldest. Ann's win in event 1 pays 1000, a third of the 3000 purse, so the share of event 0,
  // which nobody won, isn't added to it.
  EXPECT_EQ(Lines(board),
            (std::vector<std::string>{Upper(25132), Line("Ann", TextOf(24037), ""),
                                      Line("Bea", static_cast<const char*>(bea), ""), Upper(25131),
                                      Line("Ann", TextOf(24049), Money(1000)), Line("Bea", TextOf(24037), ""),
                                      Upper(25130), Line("Ann", TextOf(24037), ""), Line("Bea", TextOf(24037), "")}));
  EXPECT_EQ(BoardText(board, 0), kDefaultTitle);
  EXPECT_EQ(BoardText(board, 12), TextOf(25335));
  EXPECT_EQ(BoardText(board, 14), "Ann");
  EXPECT_EQ(BoardText(board, 15), Money(1000));
  EXPECT_EQ(BoardText(board, 11), TextOf(25332));
  // At width 800 every place is the plain layout's.
  EXPECT_EQ(board->GetBoardText(0)->GetTextInfo()->GetRect(), CRect(175, 80, 605, 105));
  EXPECT_TRUE(board->GetCloseButton()->IsShown());

  // Down with no line selected picks the first; Up at the top stays there.
  EXPECT_TRUE(board->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_DOWN}));
  EXPECT_EQ(board->GetResultList()->GetSelection(0), 0);
  EXPECT_TRUE(board->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_DOWN}));
  EXPECT_EQ(board->GetResultList()->GetSelection(0), 1);
  EXPECT_TRUE(board->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_UP}));
  EXPECT_TRUE(board->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_UP}));
  EXPECT_EQ(board->GetResultList()->GetSelection(0), 0);

  // Set while the board is up, so that finding the default afterwards shows that closing put it
  // back.
  SetSkillsBoardTitle("Bea wins the event");
  EXPECT_TRUE(board->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_TAB}));
  Tick();
  Tick();
  EXPECT_FALSE(IsUp());
  EXPECT_EQ(GetSkillsBoardTitle(), kDefaultTitle);
}

TEST_F(SkillsBoardTest, TheSingleEventBoardListsFinishedEventsAndClosesAfterTenSeconds) {
  StartSkills({"Ann", "Bea"});
  FinishEvent(0);
  ASSERT_TRUE(CGameCommand(gameId).StartHole());
  SetSkillsBoardTitle("Ann wins the event");
  SetSkillsBoardSingleEvent(true);
  auto* board = Open(false);
  // The single-event board isn't modal and hides its close button, so it is the clock that ends
  // it.
  EXPECT_NE(GetTopModalShell(), board);
  EXPECT_FALSE(board->GetCloseButton()->IsShown());
  EXPECT_EQ(BoardText(board, 0), "Ann wins the event");
  // Event 1 has been started but is not listed: this form of the board leaves out the event in
  // play.
  EXPECT_EQ(Lines(board), (std::vector<std::string>{Upper(25130), Line("Ann", TextOf(24049), Money(1000)),
                                                    Line("Bea", TextOf(24037), "")}));
  // At exactly ten seconds the board stays; it takes one millisecond more to close it.
  clock->Advance(10000);
  Tick();
  EXPECT_TRUE(IsUp());
  clock->Advance(1);
  Tick();
  Tick();
  EXPECT_FALSE(IsUp());
  EXPECT_FALSE(GetSkillsBoardSingleEvent());
  EXPECT_EQ(GetSkillsBoardTitle(), kDefaultTitle);
}

TEST_F(SkillsBoardTest, AHoleStartingClosesTheBoardAtItsNextTickAndAnEndOfRoundBoardAsksForTheNextScreen) {
  StartSkills({"Ann", "Bea"});
  auto* owner = new Owner;
  root.AddChild(owner);
  auto* board = Open(true, owner);
  EXPECT_EQ(BoardText(board, 12), TextOf(25333));
  // The message only marks the board for closing. The ticks after it carry that out, and the owner
  // then has the round-over code.
  board->OnShellMessage(ShellMessage{0, GM_HOLESTARTED, 0, 0});
  Tick();
  Tick();
  EXPECT_TRUE(Support::ChildrenOf<CSkillsDisplayShell>(*owner).empty());
  EXPECT_EQ(owner->exitCodes, std::vector<int>{APPSHELL_ROUND_OVER});
}

TEST_F(SkillsBoardTest, AWorldTourScenarioHidesTheMoneyOfTheEventInPlayOnly) {
  Settings().UserMode(static_cast<USERMODE>(7));
  Settings().SingleSkillType(static_cast<SKILLTYPE>(-2));
  StartSkills({"Ann", "Bea"});
  FinishEvent(0);
  ASSERT_TRUE(CGameCommand(gameId).StartHole());
  auto* board = Open(false);
  // These three texts are blank in this mode, but text 14 between them still names the leader.
  for (int text : {11, 13, 15}) EXPECT_EQ(BoardText(board, text), "") << text;
  EXPECT_EQ(BoardText(board, 14), "Ann");
  const std::vector<std::string> lines = Lines(board);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], Line("Ann", TextOf(24049), Money(1000)));
}

// Leaders sharing the best score: the board weighs the winnings of the leaders
// among the last game's first four golfers and names the richest, or says they are tied;
// the money beside is the one named, never that of a golfer behind them. In a world-tour
// scenario the names stay and the money is hidden.
TEST_F(SkillsBoardTest, TiedLeadersAreNamedByTheWinningsOfTheLeadersAmongTheGamesFirstFour) {
  struct Case {
    const char* what;
    int scores[3];
    int winnings[3];
    std::string name;
    std::string money;
  };
  // The lowest score leads. In "leaders apart in the walk" the scores 0, 1, 0 make Ann and Cy
  // leaders; Bea's 900 is passed over, and Cy's 200 beats Ann's 100. A sole leader is named even
  // with no winnings, tied leaders who have won nothing read 24090, and those with equal winnings
  // read 25141.
  const Case cases[] = {
      {"one leader", {-1, 0, 2}, {0, 500, 900}, "Ann", Money(0)},
      {"no winnings", {0, 0, 1}, {0, 0, 0}, TextOf(24090), Money(0)},
      {"equal winnings", {0, 0, 1}, {400, 400, 300}, TextOf(25141), Money(400)},
      {"the richer leader", {0, 0, 1}, {100, 200, 0}, "Bea", Money(200)},
      // Cy is behind the leaders: his money is not weighed (he was once named the leader).
      {"a richer golfer behind the leaders", {0, 0, 1}, {100, 200, 900}, "Bea", Money(200)},
      {"tied leaders and a richer golfer behind", {0, 0, 1}, {300, 300, 900}, TextOf(25141), Money(300)},
      {"leaders apart in the walk", {0, 1, 0}, {100, 900, 200}, "Cy", Money(200)},
      // Ann, behind, was once shown with her money beside "None".
      {"leaders without winnings and a richer golfer behind", {1, 0, 0}, {900, 0, 0}, TextOf(24090), Money(0)},
      {"a leader with winnings and a richer golfer behind", {1, 0, 0}, {900, 500, 0}, "Bea", Money(500)},
      {"tied leaders and a golfer behind without winnings", {0, 0, 1}, {300, 300, 0}, TextOf(25141), Money(300)},
  };
  StartSkills({"Ann", "Bea", "Cy"});
  const USERMODE mode = Settings().UserMode();
  for (const bool hidden : {false, true}) {
    Settings().UserMode(hidden ? static_cast<USERMODE>(7) : mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (hidden ? ", money hidden" : ""));
      for (int i = 0; i < 3; ++i) {
        Golfer(i)->SetTotalScore(c.scores[i]);
        Golfer(i)->SetWinnings(c.winnings[i]);
      }
      // Each case gets a new board, opened after the scores and winnings are in place, and it is
      // removed before the next case changes them.
      auto* board = Open(false);
      EXPECT_EQ(BoardText(board, 14), c.name);
      EXPECT_EQ(BoardText(board, 15), hidden ? "" : c.money);
      root.RemoveAllChildren();
    }
  }
  Settings().UserMode(mode);
}

// The course's logo file when it is there; else the install folder's "add a
// course" picture when that is there; else no logo. A logo file that is there
// but cannot be read shows no logo rather than the other picture.
TEST_F(SkillsBoardTest, TheLogoIsTheCoursesFileElseTheInstallFoldersAddCoursePicture) {
  StartSkills({"Ann"});
  Settings().CourseGuid(CGUIDUtils::GUIDFromString(Support::kWrenfold));
  CourseInfoC* info = Settings().GetCourseInfo();
  ASSERT_NE(info, nullptr);
  const std::string folder = Support::TestRoot() + "/skills-logo";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(Support::WriteTextFile(folder + "/Wrenfold.ini", std::string("[Course]\nGuid=") + Support::kWrenfold +
                                                                   "\nName=Wrenfold\nLogo=Logo.bmp\n"));
  // Reading this description makes the course look for Logo.bmp in the test's own folder, where
  // the cases can write, damage or remove it freely.
  ASSERT_TRUE(info->InitFromDescription(Platform::ProgramPath(folder + "/Wrenfold.ini").c_str()));
  const std::string logo = folder + "/Logo.bmp";
  const std::string addCourse = Platform::InstallFolder().path + "/AddCrs.bmp";
  const Image::Picture picture(8, 8, 0xFF336699u);
  enum File { kGood, kDamaged, kMissing };
  const struct {
    const char* what;
    File logo;
    File addCourse;
    bool shown;
  } cases[] = {
      {"the course's own", kGood, kMissing, true},
      {"missing, the install folder's instead", kMissing, kGood, true},
      {"missing, and no other", kMissing, kMissing, false},
      {"there but damaged", kDamaged, kGood, false},
  };
  // An ASSERT inside this lambda returns from the lambda only, and it needs the void return type
  // the lambda has.
  const auto put = [&](const std::string& path, File file) {
    // Each case starts from no file, so nothing is carried over from the case before and kMissing
    // needs no further step. Removing a path that doesn't exist is not an error.
    std::filesystem::remove(path);
    if (file == kGood) ASSERT_EQ(Image::WritePictureFile(Platform::ProgramPath(path).c_str(), picture), 0u);
    if (file == kDamaged) ASSERT_TRUE(Support::WriteTextFile(path, "not a picture"));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put(logo, c.logo);
    put(addCourse, c.addCourse);
    auto* board = Open(false);
    EXPECT_EQ(board->IsLogoShown(), c.shown);
    root.RemoveAllChildren();
  }
  // This one lies in the install folder and not in the test's own, so it must not be left for
  // other tests to find.
  std::filesystem::remove(addCourse);
}

}  // namespace
}  // namespace HudTests
