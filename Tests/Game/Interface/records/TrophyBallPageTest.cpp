// The record book's trophy ball page on a book opened for the profile's
// career golfer: the balls earned, their detail pop-up and the replay of the
// shot that earned a ball.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "Host/RunTimeFolders.h"
#include "Support/CourseFixtures.h"
#include "Support/GolferSelection.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Utils/GuidText.h"
#include "career/TrophyDetailShells.h"
#include "controls/ScaleBtnShell.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "records/RecordBookShell.h"
#include "records/TrophyBallTab.h"
#include "scene/frames/AnimFrame.h"
#include "scene/frames/ShowAnimate.h"
#include "shell/MessagePump.h"
#include "shell/ShellRegistry.h"

namespace MenuTests {
namespace {

// Answers each ball pop-up as soon as it shows, noting its ball: with the
// replay button when `replay`, else with its close button.
class BallWatch : public CMessagePump {
 public:
  // Claims a message while a pop-up waits, so a loop that asks before it pumps gets to PumpMessage
  // even with an empty queue.
  bool HasPendingMessage() override { return Up() || CMessagePump::HasPendingMessage(); }
  bool PumpMessage(int& quitCode) override {
    if (TrophyBallDetailShell* popUp = Up()) {
      // The ball is noted before the command goes out, because the command may close the pop-up.
      shown.push_back(static_cast<int>(popUp->ball));
      popUp->ExecuteCommand(replay ? TrophyBallDetailShell::kReplayCommand : TrophyBallDetailShell::kCloseCommand);
      return true;
    }
    return CMessagePump::PumpMessage(quitCode);
  }
  bool replay = false;
  std::vector<int> shown;

 private:
  static TrophyBallDetailShell* Up() {
    auto* top = dynamic_cast<TrophyBallDetailShell*>(GetTopModalShell());
    // A pop-up already closing may still be on top for a while. Passing it over keeps it from
    // being noted and answered a second time.
    return top && top->GetState() != SHELL_CLOSE ? top : nullptr;
  }
};

class TrophyBallPageTest : public MenuTest {
 protected:
  TrophyBallPageTest() {
    booted.kernel.CourseManager()->FindAllCourses(false, true);
    // Each test begins with nobody selected, so the golfer it adds is the only one.
    Settings().GetSelectedPlayers()->RemoveAll();
  }
  ~TrophyBallPageTest() override {
    // A BallWatch is a local of the test body and is already gone here, so the pointer to it is
    // cleared before the shells are removed.
    SetMessagePump(nullptr);
    root.RemoveAllChildren();
  }

  CareerPlayer* SelectGolfer(const char* name) {
    CareerPlayer* golfer = AddGolfer(name, true);
    CSystemCommand().InitUnivGolfer();
    return golfer;
  }
  // Returns the ball page whichever tab the book opens on, so a test can hold a page that has not
  // been shown yet. The tree has the book after AddChild, and the member only points at the latest
  // one opened.
  TrophyBallTab* Open(int tab = RBTAB_TROPHY_BALLS) {
    book = new CRecordBookShell(&root, APPSHELL_MAIN_MENU, tab);
    root.AddChild(book);
    return static_cast<TrophyBallTab*>(book->GetPage(RBTAB_TROPHY_BALLS));
  }
  // The shot, written by the kernel where the page looks for the ball's replay.
  void WriteReplay(TrophyBallTab* page, int ball, const char* courseGuid) {
    // The path comes from the page itself, so file and reader agree on the place. Everything
    // before the last backslash is the folder to create.
    const std::string path = page->BallReplayPath(static_cast<TROPHYBALLS>(ball)).GetString();
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(Engine::MakeFolders(path.substr(0, path.rfind('\\'))));
    GUID guid;
    ASSERT_TRUE(Utils::ParseGuid(courseGuid, guid));
    // The course is set in the live settings and then saved with them, so the file names the
    // course wanted. The live settings keep that course afterwards.
    Settings().CourseGuid(guid);
    ASSERT_TRUE(Settings().SaveToFile(path.c_str(), false));
  }
  // A replay leaves the book through the load-game exit, so this code tells a started replay from
  // a refused one.
  bool BookClosing() const { return book->GetExitCode() == APPSHELL_LOAD_GAME; }

  CRecordBookShell* book = nullptr;
};

// The index into the table of balls, not a command: entry 10 has the command id 1691 and the name
// 31510.
constexpr int kFirstPar = 10;

TEST_F(TrophyBallPageTest, EachBallStandsWhereTheTableSaysAndShowsOnlyWhenEarned) {
  // The ids cover 1686 to 1704 once each, but not in table order, so a command can't be turned
  // into a ball by subtraction. The help ids do run in order, 20270 plus the index.
  const struct {
    int id, x, y, help, name;
  } balls[TrophyBallTab::kBalls] = {
      {1700, 342, 123, 20270, 31520}, {1693, 608, 114, 20271, 31523}, {1697, 342, 200, 20272, 31521},
      {1699, 608, 195, 20273, 31522}, {1695, 342, 276, 20274, 31514}, {1696, 410, 276, 20275, 31524},
      {1687, 477, 275, 20276, 31513}, {1688, 543, 275, 20277, 31512}, {1689, 612, 275, 20278, 31511},
      {1690, 341, 353, 20279, 31519}, {1691, 410, 353, 20280, 31510}, {1692, 477, 354, 20281, 31516},
      {1686, 543, 354, 20282, 31528}, {1702, 612, 349, 20283, 31518}, {1701, 341, 429, 20284, 31527},
      {1694, 410, 430, 20285, 31515}, {1698, 477, 432, 20286, 31525}, {1703, 543, 430, 20287, 31526},
      {1704, 612, 432, 20288, 31517}};
  CareerPlayer* golfer = SelectGolfer("Pat");
  golfer->EarnedFirstPar(true);
  TrophyBallTab* page = Open();
  ASSERT_NE(page->GetBackground(), nullptr);
  EXPECT_TRUE(page->GetBackground()->InUse());
  for (int ball = 0; ball < TrophyBallTab::kBalls; ++ball) {
    SCOPED_TRACE(ball);
    EXPECT_EQ(TrophyBallTab::BallForCommand(balls[ball].id), ball);
    CString name;
    GetString(static_cast<UINT>(balls[ball].name), name);
    EXPECT_EQ(TrophyBallTab::GetBallReplayName(static_cast<TROPHYBALLS>(ball)), name);
    CScaleBtnShell* button = page->GetBallButton(ball);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsShown());
    // All the slots are shown in their places, but one not earned has id 0 and no overlay. Command
    // 0 belongs to no ball, so clicking such a slot opens nothing.
    EXPECT_EQ(button->GetId(), ball == kFirstPar ? balls[ball].id : 0);
    EXPECT_EQ(button->GetOverlay() != nullptr, ball == kFirstPar);
    EXPECT_EQ(button->GetHelpTextId(), balls[ball].help);
    EXPECT_EQ(button->GetRect()->left, balls[ball].x);
    EXPECT_EQ(button->GetRect()->top, balls[ball].y);
    EXPECT_EQ(button->GetRect()->right - button->GetRect()->left, 60);
    EXPECT_EQ(button->GetRect()->bottom - button->GetRect()->top, 58);
  }
  // 1685 and 1705 lie just outside the range of ids on either side.
  for (int command : {0, 1685, 1705, TrophyBallTab::kReplayCommand})
    EXPECT_EQ(TrophyBallTab::BallForCommand(command), -1);
  CString firstBirdie;
  GetString(31511, firstBirdie);
  // Balls run from 0 to 18, so 19 is one past the end. It gets 31511, the name of ball 8, instead
  // of reading beyond the table.
  EXPECT_EQ(TrophyBallTab::GetBallReplayName(static_cast<TROPHYBALLS>(19)), firstBirdie);

  // The earned ball grows at its hover place under the pointer and goes back.
  ShowAnimate* overlay = page->GetBallButton(kFirstPar)->GetOverlay();
  root.OnMouse(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, POINT{430, 380}});
  // The pointer at (430, 380) is inside the slot, which starts at (410, 353) and is 60 by 58. The
  // overlay moves 4 left and 5 up as it grows by a tenth, and the move to (30, 590) undoes both.
  EXPECT_EQ(overlay->CPos().x, 406.0f);
  EXPECT_EQ(overlay->CPos().y, 348.0f);
  EXPECT_FLOAT_EQ(overlay->GetFrame()->CScale(), 1.1f);
  root.OnMouse(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, POINT{30, 590}});
  EXPECT_EQ(overlay->CPos().x, 410.0f);
  EXPECT_EQ(overlay->CPos().y, 353.0f);
  EXPECT_FLOAT_EQ(overlay->GetFrame()->CScale(), 1.0f);
}

TEST_F(TrophyBallPageTest, AnEarnedBallOpensItsDetailAndAnEmptySlotOpensNothing) {
  BallWatch pump;
  SetMessagePump(&pump);
  SelectGolfer("Pat")->EarnedFirstPar(true);
  TrophyBallTab* page = Open();
  // Tried both ways, by the click and by the command an empty slot would send.
  page->GetBallButton(0)->OnClicked();
  page->ExecuteCommand(0);
  EXPECT_TRUE(pump.shown.empty());
  page->GetBallButton(kFirstPar)->OnClicked();
  // The pop-up has been shown and answered by the time OnClicked returns, so the list can be read
  // straight away.
  EXPECT_EQ(pump.shown, std::vector<int>{kFirstPar});
  EXPECT_EQ(page->GetSelectedBall(), kFirstPar);
  // Closing the detail sends the page no command; only the replay button does that.
  EXPECT_TRUE(Support::DrainQueue(*page).empty());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TrophyBallPageTest, TheReplayOfABallIsReadFromTheGolfersReplaysFolder) {
  SetCurrentProfile("G");
  SelectGolfer("G");
  TrophyBallTab* page = Open();
  CString stem;
  GetString(31510, stem);
  EXPECT_EQ(std::string(page->BallReplayPath(static_cast<TROPHYBALLS>(kFirstPar)).GetString()),
            UserData() + "\\Career\\Players\\G\\Replays\\" + stem.GetString() + ".rpl");

  // A path that does not fit whole is no replay: never a cut one.
  Support::ScopedEnv deep{Platform::kUserDirVariable, "/tmp/" + std::string(220, 'u')};
  // The folders take 26 more characters and the extension 4, so the path would reach 255 before
  // the name of the ball is even added.
  ASSERT_EQ(UserData().size(), 225u);
  EXPECT_STREQ(page->BallReplayPath(static_cast<TROPHYBALLS>(kFirstPar)).GetString(), "");
  // An empty path ends like a file that can't be read: false is returned and the same box appears.
  EXPECT_FALSE(page->PlayBallReplay(static_cast<TROPHYBALLS>(kFirstPar)));
  EXPECT_EQ(Boxes(), std::vector<DWORD>{static_cast<DWORD>(TrophyBallTab::kUnreadableReplay)});
}

TEST_F(TrophyBallPageTest, AReplayThatCannotBePlayedLeavesTheBookAndTheKernelsGameAlone) {
  // The pass without a file has to come first, because the second one writes a replay to the same
  // golfer's folder.
  for (bool written : {false, true}) {
    SCOPED_TRACE(written ? "course missing" : "no file");
    SelectGolfer("Pat");
    TrophyBallTab* page = Open();
    if (written) WriteReplay(page, kFirstPar, "{0A0B0C0D-1111-2222-3333-444455556666}");
    // Set after WriteReplay, so whatever saving did to these values can't be mistaken for the work
    // of PlayBallReplay.
    Settings().SaveFile("before");
    Settings().SetGameJustLoaded(false);
    // The list of boxes grows over both passes, so each one counts from where it started.
    const std::size_t boxes = Boxes().size();
    EXPECT_FALSE(page->PlayBallReplay(static_cast<TROPHYBALLS>(kFirstPar)));
    ASSERT_EQ(Boxes().size(), boxes + 1);
    if (written) {
      EXPECT_NE(booted.sink.Boxes().back().text.find("another course"), std::string::npos);
    } else {
      EXPECT_EQ(Boxes().back(), static_cast<DWORD>(TrophyBallTab::kUnreadableReplay));
      EXPECT_EQ(booted.sink.Boxes().back().captionId, static_cast<DWORD>(TrophyBallTab::kCaption));
    }
    EXPECT_STREQ(Settings().SaveFile(), "before");
    EXPECT_FALSE(Settings().IsGameJustLoaded());
    // The golfer must outlast a refused replay; the test of a successful one expects it to be
    // gone.
    EXPECT_TRUE(State().univGolfer);
    EXPECT_FALSE(BookClosing());
    root.RemoveAllChildren();
    Support::SelectOnly(Settings(), "");
  }
}

TEST_F(TrophyBallPageTest, TheDetailsReplayButtonHandsTheShotToTheKernelAndClosesTheBook) {
  BallWatch pump;
  pump.replay = true;
  SetMessagePump(&pump);
  SelectGolfer("Pat")->EarnedFirstPar(true);
  TrophyBallTab* page = Open();
  WriteReplay(page, kFirstPar, Support::kGorsebeck);
  // A backup is made on purpose, so that its absence at the end shows the replay dropped it.
  ASSERT_TRUE(Settings().SaveBackUp());
  Settings().SetGameJustLoaded(false);
  page->GetBallButton(kFirstPar)->OnClicked();
  ASSERT_EQ(pump.shown, std::vector<int>{kFirstPar});
  // The pop-up's request reaches the page.
  ASSERT_EQ(Support::DrainQueue(*page), std::vector<int>{TrophyBallTab::kReplayCommand});
  // DrainQueue has taken the request off the queue, so the test runs the command itself.
  page->ExecuteCommand(TrophyBallTab::kReplayCommand);
  EXPECT_STREQ(Settings().SaveFile(), page->BallReplayPath(static_cast<TROPHYBALLS>(kFirstPar)).GetString());
  EXPECT_TRUE(Settings().IsGameJustLoaded());
  EXPECT_FALSE(Settings().BackUpExists());
  EXPECT_FALSE(State().univGolfer);
  EXPECT_TRUE(BookClosing());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TrophyBallPageTest, BallsOfAPageNeverShownAreThePagesAndShowingTwiceAddsNothing) {
  SelectGolfer("Pat")->EarnedFirstPar(true);
  TrophyBallTab* page = Open(RBTAB_SUMMARY);
  ASSERT_NE(page->GetBallButton(kFirstPar), nullptr);
  // The balls exist as soon as the book is built but join its children only when the tab is shown.
  EXPECT_FALSE(page->GetBallButton(kFirstPar)->IsChild());
  book->SelectTab(RBTAB_TROPHY_BALLS);
  EXPECT_TRUE(page->GetBallButton(kFirstPar)->IsChild());
  const int children = book->GetChildCount();
  // Showing a page that is already up returns false, and the unchanged child count shows that no
  // ball was added twice.
  EXPECT_FALSE(page->Show());
  EXPECT_EQ(book->GetChildCount(), children);
  // A book closed before its ball page was ever shown frees the balls too
  // (the leak checker sees the rest).
  root.RemoveAllChildren();
  Support::SelectOnly(Settings(), "Pat");
  // This book stays on its summary tab until the fixture's destructor removes it, with its ball
  // page still not shown.
  Open(RBTAB_SUMMARY);
}

}  // namespace
}  // namespace MenuTests
