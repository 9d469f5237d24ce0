/*
 * Drives the small in-round score card through a HUD built by the shared fixture and checks what
 * it holds after each call. The fixture switches the card on and loads a text table in which most
 * labels read as "t" plus their id, so a test can tell which label was chosen without depending on
 * wording. Build must run before the stepping helper or any direct use of the card, since both go
 * through the same stored pointer. Time moves when a test advances the fixture's clock, so the
 * fades are checked to the millisecond.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "Language/Language.h"
#include "Win32/Messages.h"
#include "model/course/Hole.h"
#include "model/course/Position.h"
#include "model/settings/MachineSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "scores/MiniScoreShell.h"
#include "shell/ScreenStyle.h"

namespace HudTests {
namespace {

// Looks the label up in the same loaded table the card's texts come from, so an expectation names
// a text id instead of its wording.
std::string TextOf(DWORD id) {
  CString text;
  GetString(id, text);
  return static_cast<const char*>(text);
}

// Reads the text the line currently holds, which is empty once the line has been cleared.
std::string Shown(AnimatedText* text) {
  CString value;
  text->GetTextInfo()->GetText(value);
  return static_cast<const char*>(value);
}

class MiniScoreTest : public HudTest {
 protected:
  // Runs before any card is built, so Build finds the mini card switched on and group 0 watched.
  MiniScoreTest() {
    Machine().ShowMiniScore(true);
    Settings().WatchGroup(0);
    // These two labels carry a %s for a value to be filled in. The others need none and become,
    // for example, "t25308" for id 25308, so that no two labels read alike.
    std::string texts = "24108\t%s\n24107\t%s to the pin\n";
    for (int id : {24037, 24047, 24048, 24049, 24250, 24251, 24252, 29630, 29631, 29632, 25302,
                   25303, 25304, 25305, 25306, 25307, 25308, 25309, 25310, 25311, 25312, 25313})
      texts += std::to_string(id) + "\tt" + std::to_string(id) + "\n";
    Language::LoadTextTableFromText(texts, "mini score card");
  }
  // Puts back the text table and the machine setting, then drops the HUD here, ahead of the base
  // fixture's own teardown.
  ~MiniScoreTest() override {
    Language::LoadTextTableFromText("", "none");
    Machine().ShowMiniScore(false);
    hud.reset();
  }
  static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
  static CMachineSettings& Machine() { return *CSystemCommand().GetMachineSettings(); }

  // Places the card's corner at (600, 3), the point the drag test measures from, and keeps the
  // pointer for the helpers.
  MiniScoreShell* Build() {
    mini = Add(new MiniScoreShell(hud.get(), POINT{600, 3}));
    return mini;
  }
  // Records the mode after each step, so the starting mode is not in the result. Steps from one
  // call carry over to the next unless SetStatMode comes between.
  std::vector<int> Steps(bool forward, int count) {
    std::vector<int> modes;
    for (int i = 0; i < count; ++i) {
      if (forward)
        mini->NextStatMode();
      else
        mini->PreviousStatMode();
      modes.push_back(mini->GetStatMode());
    }
    return modes;
  }
  // Advances the clock, publishes the new time, then processes the HUD twice at that same time.
  // Pass(0) therefore runs the processing without letting any time go by.
  void Pass(DWORD ms) {
    clock->Advance(ms);
    UpdateGlobalClock();
    hud->Process();
    hud->Process();
  }

  // Null until Build; Steps uses it unchecked.
  MiniScoreShell* mini = nullptr;
};

TEST_F(MiniScoreTest, ADraggedCardStaysExactlyWhereItIsDropped) {
  Build();
  ASSERT_TRUE(mini->IsOpen());
  mini->SlideIn(0);
  // Read after the slide in, so that the later difference comes from the drag alone.
  const POINT nameAt = mini->GetNameText(0)->GetTextInfo()->GetRect().TopLeft();
  // An odd x and a y between the HUD rows: the other boxes would be snapped off this place.
  ASSERT_TRUE(Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 610, 10));
  // The press at (610, 10) grips the card 10 right of and 7 below its corner. Released at (647,
  // 141), the corner must land at (637, 134), the same grip kept.
  ASSERT_TRUE(mini->IsDragging());
  Mouse(WM_MOUSEMOVE, MK_RBUTTON, 647, 141);
  Mouse(WM_RBUTTONUP, 0, 647, 141);
  EXPECT_FALSE(mini->IsDragging());
  EXPECT_EQ(mini->GetPosition().x, 637);
  EXPECT_EQ(mini->GetPosition().y, 134);
  EXPECT_EQ(mini->GetRect()->left, 637);
  EXPECT_EQ(mini->GetRect()->top, 134);
  // The texts travel with the panel by the full drag: 647 - 610 = 37 across and 141 - 10 = 131
  // down.
  EXPECT_EQ(mini->GetNameText(0)->GetTextInfo()->GetRect().TopLeft(), CPoint(nameAt.x + 37, nameAt.y + 131));
}

TEST_F(MiniScoreTest, TheArrowsStepTheStatisticPassingOverModesThatDoNotApply) {
  StartRound();
  Build();
  EXPECT_EQ(mini->GetRowCount(), 2);
  // Nine steps from mode 0 run through 1 to 7, wrap to 0 and reach 1 again. Modes 8 and 9 are
  // passed over because neither match play nor side bets are on yet.
  EXPECT_EQ(Steps(true, 9), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
  mini->SetStatMode(0);
  // Stepping back from 0 wraps to the last mode that applies, 7, and then reaches 6, whose title
  // is checked next.
  EXPECT_EQ(Steps(false, 2), (std::vector<int>{7, 6}));
  EXPECT_EQ(Shown(mini->GetTitleText()), TextOf(25308));

  // Match play and side bets make both shown: 7, 9, 8, 0.
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(2));
  Settings().AllowSideBets(true);
  mini->SetStatMode(7);
  // Mode 9 comes before 8 in the stepping order, so the order is not simply numeric.
  EXPECT_EQ(Steps(true, 3), (std::vector<int>{9, 8, 0}));
  // Continues from the 0 reached above and must undo the forward steps in reverse.
  EXPECT_EQ(Steps(false, 3), (std::vector<int>{8, 9, 7}));

  // The skills competition alternates the score and the money.
  Settings().TypeOfPlay(TYPEOFPLAY_SKILLS);
  mini->SetStatMode(0);
  // With two modes left, forward and backward steps give the same sequence.
  EXPECT_EQ(Steps(true, 2), (std::vector<int>{7, 0}));
  EXPECT_EQ(Steps(false, 2), (std::vector<int>{7, 0}));
  EXPECT_EQ(Shown(mini->GetTitleText()), TextOf(25313));

  Settings().GameType(PLAYGOLF_PRACTICE);
  // In practice no other mode applies, so a step from 0 comes back to 0.
  EXPECT_EQ(Steps(true, 1), (std::vector<int>{0}));
}

// A new distance is first marked pending, then taken up by the next processing pass if the card is
// slid in. The steps below sit on the edges of each phase, so a change to a duration or to a
// comparison such as > against >= shows up here.
TEST_F(MiniScoreTest, TheDistanceLineFadesInStaysFadesOutAndEmpties) {
  const int game = StartRound();
  Build();
  mini->SlideIn(0);
  CPlayer* ann = CGameCommand(game).GetPlayer(0);
  *ann->GetBallPosition() = Position(ann->GetPosition()->x + 3600.0f, 0.0f, ann->GetPosition()->z);
  // The ball now lies 3600 units along x from the golfer. The text is written at once, while the
  // pending mark stays until the HUD is processed.
  mini->UpdateDistance(ann);
  EXPECT_TRUE(mini->IsDistancePending());
  EXPECT_FALSE(Shown(mini->GetDistanceText()).empty());
  Pass(0);
  EXPECT_FALSE(mini->IsDistancePending());
  // At exactly 7000 ms the line is still staying; the next millisecond starts the fade out.
  Pass(7000);
  Pass(1);  // fades out from here
  // After exactly 600 ms of fading the text is still held, and one millisecond later it is
  // emptied.
  Pass(600);
  EXPECT_FALSE(Shown(mini->GetDistanceText()).empty());
  Pass(1);
  EXPECT_TRUE(Shown(mini->GetDistanceText()).empty());

  // Written while slid out, the line waits for the next slide in; sliding out empties it.
  mini->SlideOut(0);
  mini->UpdateDistance(ann);
  // Processing alone does not take up the line while the card is out.
  Pass(0);
  EXPECT_TRUE(mini->IsDistancePending());
  // The slide in clears the pending mark itself, with no processing pass in between.
  mini->SlideIn(0);
  EXPECT_FALSE(mini->IsDistancePending());
  mini->SlideOut(0);
  EXPECT_TRUE(Shown(mini->GetDistanceText()).empty());
  // No golfer, or no distance: the line stays as it was.
  mini->UpdateDistance(nullptr);
  *ann->GetBallPosition() = *ann->GetPosition();
  // Ball and golfer share one position, so the distance is zero and nothing becomes pending.
  mini->UpdateDistance(ann);
  EXPECT_FALSE(mini->IsDistancePending());
}

TEST_F(MiniScoreTest, HoleAndParTextsCoverPracticePlacesAndShortHoles) {
  const int game = StartRound();
  Build();
  CPlayer* ann = CGameCommand(game).GetPlayer(0);
  mini->SetPlayer(ann);
  EXPECT_EQ(Shown(mini->GetHoleText()), TextOf(24048) + " 1");
  // The par comes from the golfer's current hole, so the expected number is read from there
  // instead of being fixed.
  EXPECT_EQ(Shown(mini->GetParText()), TextOf(24047) + " " + std::to_string(ann->GetCurrentHole()->Par()));
  HumanPlayer loose("Lou");
  // Running numbers 19 to 21 stand for no numbered hole: the hole text shows "--" and the par text
  // takes a label of its own, 29630 plus the offset from 19. Hole 20, for instance, gives 29631.
  for (int hole : {19, 20, 21}) {
    loose.RunningHoleNumber(hole);
    mini->SetPlayer(&loose);
    EXPECT_EQ(Shown(mini->GetHoleText()), TextOf(24048) + " --");
    EXPECT_EQ(Shown(mini->GetParText()), TextOf(29630 + static_cast<DWORD>(hole - 19)));
  }
  // No hole yet: no par.
  loose.RunningHoleNumber(4);
  mini->SetPlayer(&loose);
  EXPECT_EQ(Shown(mini->GetParText()), "-");
}

TEST_F(MiniScoreTest, TheViewedGolferIsHighlightedAndHisMugShotLoadedOnce) {
  const int game = StartRound();
  Build();
  CPlayer* ann = CGameCommand(game).GetPlayer(0);
  CPlayer* bea = CGameCommand(game).GetPlayer(1);
  mini->SetPlayer(bea);
  EXPECT_EQ(mini->GetNameText(1)->GetTextInfo()->GetTextColor(), MiniScoreShell::kTurnColour);
  // Counted after the golfer's first showing, so that setting the same golfer again must add no
  // load.
  const int loads = mini->GetMugLoads();
  mini->SetPlayer(bea);
  EXPECT_EQ(mini->GetMugLoads(), loads);
  // Moving to another golfer must also return the former row to white, or two rows would look
  // current.
  mini->SetPlayer(ann);
  EXPECT_EQ(mini->GetNameText(0)->GetTextInfo()->GetTextColor(), MiniScoreShell::kTurnColour);
  EXPECT_EQ(mini->GetNameText(1)->GetTextInfo()->GetTextColor(), HUD_TEXT_WHITE);
  // And so they are drawn: the rows white on the dark panel, the viewed golfer's row lit.
  for (int row = 0; row < 2; ++row) {
    // GetTextColor above is the colour assigned to the text; CurrentColor is the one it is drawn
    // in. Both the name and the value of a row must agree with the highlight.
    const DWORD drawn = row == 0 ? MiniScoreShell::kTurnColour : HUD_TEXT_WHITE;
    EXPECT_EQ(mini->GetNameText(row)->GetTextInfo()->CurrentColor(), drawn) << row;
    EXPECT_EQ(mini->GetValueText(row)->GetTextInfo()->CurrentColor(), drawn) << row;
  }
  // Someone not among the rows leaves the highlight where it was.
  HumanPlayer other("Ann");
  mini->SetPlayer(&other);
  EXPECT_EQ(mini->GetNameText(0)->GetTextInfo()->GetTextColor(), MiniScoreShell::kTurnColour);
}

TEST_F(MiniScoreTest, AMugShotNameIsTakenOnlyAsAPlainFileName) {
  // The path given for a null name serves as the yardstick: a refused name must yield exactly this
  // path.
  const std::string fallback = MiniScoreShell::MugShotPath(nullptr);
  EXPECT_NE(fallback.find("generic_hv_pic.dds"), std::string::npos);
  EXPECT_NE(MiniScoreShell::MugShotPath("ann.dds").find("\\data\\players\\ann.dds"), std::string::npos);
  // Names with parent steps, separators or a drive colon, one of 65 characters and an empty one
  // are all refused whole, not trimmed into something usable.
  for (const std::string& bad : {std::string(".."), std::string("..\\..\\secret"), std::string("a/b"),
                                 std::string(65, 'x'), std::string("C:evil"), std::string()})
    EXPECT_EQ(MiniScoreShell::MugShotPath(bad.c_str()), fallback) << bad;
}

TEST_F(MiniScoreTest, TheArrowsLightUnderThePointerAndStepOnClicksUnlessDisabled) {
  StartRound();
  Build();
  const CRect next = mini->GetNextArrowRect();
  const CRect previous = mini->GetPreviousArrowRect();
  // The step happens on the press. The release below is still consumed, returning true, but must
  // not step again, or one click would count twice.
  EXPECT_TRUE(mini->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, 0, 0, next.CenterPoint()}));
  EXPECT_EQ(mini->GetStatMode(), 1);
  EXPECT_TRUE(mini->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, 0, 0, previous.CenterPoint()}));
  EXPECT_EQ(mini->GetStatMode(), 0);
  EXPECT_TRUE(mini->OnMouse(ShellMouseEvent{WM_LBUTTONUP, 0, 0, next.CenterPoint()}));
  EXPECT_EQ(mini->GetStatMode(), 0);
  // With the pointer over the next arrow, the two arrows must show different frames.
  mini->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, next.CenterPoint()});
  EXPECT_EQ(mini->GetNextArrow()->CFrame(), 1792);
  EXPECT_EQ(mini->GetPreviousArrow()->CFrame(), 1791);
  mini->Disable();
  // Once disabled, the card leaves the press unconsumed and the mode stays as it was.
  EXPECT_FALSE(mini->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, 0, 0, next.CenterPoint()}));
  EXPECT_EQ(mini->GetStatMode(), 0);
}

}  // namespace
}  // namespace HudTests
