/*
 * Drives the lesson pop-ups and the skills event detail through a live shell tree. Each test adds
 * a shell under the fixture's root, ticks, reads back its texts, rectangles or exit code, and
 * closes it with mouse, key or clock input. What a lesson card shows depends on two settings, the
 * lesson type and the control method of the first selected golfer, so both are set before a card
 * is built. Expected lesson texts are looked up by string id, which keeps the tests free of
 * wording. The tests pass new shells to the tree and do not delete them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "Language/Language.h"
#include "Support/ShellQueries.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "records/ShotLessonChooseControlShell.h"
#include "records/ShotLessonDisplayShell.h"
#include "records/ShotLessonInformShell.h"
#include "records/SkillsDetailShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/ShellRegistry.h"

namespace HudTests {
namespace {

using Owner = ExitCodeOwner;

class ShotLessonPopUpsTest : public HudTest {
 protected:
  // Runs before the base fixture's destructor, so pop-ups a test left open leave the tree while
  // the fixture's members still exist.
  ~ShotLessonPopUpsTest() override { root.RemoveAllChildren(); }

  static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
  // The lesson's golfer, first of the selected, swinging by `method`.
  void Golfer(DWORD method) {
    // Only a call that finds the list empty makes a golfer. Later calls change the control method
    // of the same one, which lets a table of cases run within one test.
    PlayerRefArray& selected = *Settings().GetSelectedPlayers();
    if (selected.GetSize() == 0) {
      auto* reference = new PlayerReference;
      reference->CreatePlayer(HumanPlayer::kPlayerType)->SetName("Ann");
      selected.Add(reference);
    }
    selected[0]->GetPlayer()->SetControlMethod(method);
  }
  template <class PopUp>
  PopUp* Show(PopUp* popUp) {
    root.AddChild(popUp);
    Tick();
    return popUp;
  }
  // Searches by type instead of through a pointer, so it can still be asked once the pop-up has
  // closed and the caller's pointer may be stale.
  template <class PopUp>
  bool IsUp() {
    return !Support::ChildrenOf<PopUp>(root).empty();
  }
  // A press and release inside the button at its top-left corner.
  void Click(POINT at) {
    // Two ticks follow the release, so that a pop-up closed by the click has left the tree by the
    // time the caller looks.
    ControlTest::Mouse(WM_LBUTTONDOWN, at.x + 4, at.y + 4);
    ControlTest::Mouse(WM_LBUTTONUP, at.x + 4, at.y + 4);
    Tick();
    Tick();
  }
  static std::string Text(AnimatedText* text) {
    CString out;
    text->GetTextInfo()->GetText(out);
    return out.GetString();
  }
  static std::string TextOf(int id) {
    CString text;
    GetString(static_cast<UINT>(id), text);
    return text.GetString();
  }
  static std::string Label(CHighlightBtnShell* button) {
    CString out;
    button->GetLabel()->GetText(out);
    return out.GetString();
  }
};

TEST_F(ShotLessonPopUpsTest, TheCardPagesThroughItsInstructionAndThenCloses) {
  // The pages depend on lesson and method together: lesson 1 has three other pages under 1024 than
  // under 256, and lesson 11 adds a third page under 512 to the two it has under 2048. Lessons 0
  // and 24 expect the same title and page.
  const struct {
    int lesson;
    DWORD method;
    int title;
    std::vector<int> pages;
  } cases[] = {
      {1, 256, 31488, {24347, 24348, 24349}},
      {1, 1024, 31488, {24344, 24345, 24346}},
      {2, 512, 31489, {24350}},
      {3, 2048, 31490, {24355}},
      {11, 2048, 24365, {24372, 24373}},
      {11, 512, 24365, {24372, 24373, 24374}},
      {4, 512, 31491, {24356}},
      {23, 512, 31936, {25513}},
      {0, 512, 31540, {24362}},
      {24, 512, 31540, {24362}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lesson) + " " + std::to_string(c.method));
    Settings().CareerLessonType(static_cast<LESSONTYPE>(c.lesson));
    Golfer(c.method);
    ShotLessonDisplayShell* card = Show(new ShotLessonDisplayShell());
    EXPECT_EQ(Text(card->GetTitleText()), TextOf(c.title));
    // Worked out once before the loop, because the click on the last page closes the card and its
    // origin can't be read after that.
    const POINT at{card->GetOrigin().x + 338, card->GetOrigin().y + 224};
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
      // An ASSERT, so a card that closed too early ends the test before the lines below use its
      // pointer.
      ASSERT_TRUE(IsUp<ShotLessonDisplayShell>());
      EXPECT_EQ(card->GetInstructionTextId(), c.pages[page]);
      EXPECT_EQ(Text(card->GetInstructionText()), TextOf(c.pages[page]));
      // The button reads 24342 while another page follows and 24343 on the last one, so a one-page
      // card starts with 24343.
      EXPECT_EQ(Label(card->GetButton()), TextOf(page + 1 < c.pages.size() ? 24342 : 24343));
      Click(at);
    }
    EXPECT_FALSE(IsUp<ShotLessonDisplayShell>());
  }
}

TEST_F(ShotLessonPopUpsTest, LessonTenAloneShowsItsPictureOverAnUncentredText) {
  Golfer(512);
  // Lesson 9 is the contrast with the same golfer: no picture, and format 20, which is lesson 10's
  // 16 plus the bit 4.
  for (int lesson : {10, 9}) {
    Settings().CareerLessonType(static_cast<LESSONTYPE>(lesson));
    ShotLessonDisplayShell* card = Show(new ShotLessonDisplayShell());
    EXPECT_EQ(card->GetLessonPicture() != nullptr, lesson == 10);
    EXPECT_EQ(card->GetInstructionText()->GetTextInfo()->GetFormat(), lesson == 10 ? 16u : 20u);
    root.RemoveChild(card);
  }
}

TEST_F(ShotLessonPopUpsTest, ThePopUpsScaleWithTheScreenWidth) {
  Golfer(512);
  Settings().CareerLessonType(static_cast<LESSONTYPE>(4));
  // Offsets are scaled and cut on their own, then added to the cut origin. At width 800 the
  // origin's 300 becomes 234, and the title's offset of 8 becomes 6, giving 240; its width of 400
  // becomes 312, so it ends at 552, where scaling 708 outright would give 553. The font size goes
  // from 10 to 8, not to the 7 that cutting 7.8 would leave.
  const struct {
    int width;
    int height;
    POINT origin;
    CRect title;
    CRect instruction;
    int fontSize;
  } cases[] = {
      {1024, 768, {300, 221}, CRect(308, 221, 708, 252), CRect(310, 260, 718, 434), 10},
      // s = 0.78125: the right and bottom edges follow the truncated left and top.
      {800, 600, {234, 172}, CRect(240, 172, 552, 196), CRect(241, 202, 559, 338), 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    UseScreen(c.width, c.height);
    ShotLessonDisplayShell* card = Show(new ShotLessonDisplayShell());
    EXPECT_EQ(card->GetOrigin().x, c.origin.x);
    EXPECT_EQ(card->GetOrigin().y, c.origin.y);
    EXPECT_EQ(card->GetTitleText()->GetTextInfo()->GetRect(), c.title);
    EXPECT_EQ(card->GetInstructionText()->GetTextInfo()->GetRect(), c.instruction);
    EXPECT_EQ(card->GetInstructionText()->GetTextInfo()->GetFontSize(), c.fontSize);
    // The button sits at (X + 338s, Y + 224s).
    Click(POINT{c.origin.x + static_cast<LONG>(338 * c.width / 1024),
                c.origin.y + static_cast<LONG>(224 * c.width / 1024)});
    EXPECT_FALSE(IsUp<ShotLessonDisplayShell>());
  }
}

TEST_F(ShotLessonPopUpsTest, TheCardTakesReturnAndSpaceForItsButton) {
  Golfer(256);
  Settings().CareerLessonType(static_cast<LESSONTYPE>(1));
  ShotLessonDisplayShell* card = Show(new ShotLessonDisplayShell());
  // The card has three pages here: Space turns 24347 to 24348, the first Return goes on to 24349,
  // and the second Return closes it.
  Key(WM_KEYDOWN, VK_SPACE);
  Tick();
  EXPECT_EQ(card->GetInstructionTextId(), 24348);
  Key(WM_KEYDOWN, VK_RETURN);
  Tick();
  Key(WM_KEYDOWN, VK_RETURN);
  Tick();
  Tick();
  EXPECT_FALSE(IsUp<ShotLessonDisplayShell>());
}

TEST_F(ShotLessonPopUpsTest, TheChooserClosesWithTheMethodPickedOrNone) {
  // For the three method buttons the exit code is also the string id of the label, so one column
  // serves both. The fourth button closes with 0 and has a label of its own, 24377.
  const std::pair<int, int> cases[] = {{0, 24363}, {1, 24364}, {2, 24365}, {3, 0}};
  const int lefts[] = {10, 115, 218, 320};
  for (auto [button, exitCode] : cases) {
    SCOPED_TRACE(button);
    auto* owner = new Owner;
    root.AddChild(owner);
    auto* chooser = new ShotLessonChooseControlShell();
    owner->AddChild(chooser);
    Tick();
    EXPECT_EQ(Label(chooser->GetButton(button)), TextOf(button == 3 ? 24377 : exitCode));
    // Uses the lesson card's origin at width 1024. Button 2 is at (518, 486), and Click presses
    // four pixels further in, at (522, 490).
    Click(POINT{300 + lefts[button], 221 + 265});
    EXPECT_FALSE(IsUp<ShotLessonChooseControlShell>());
    // Comparing the whole vector also shows that the owner was told exactly once.
    EXPECT_EQ(owner->exitCodes, std::vector<int>{exitCode});
    root.RemoveChild(owner);
  }
}

TEST_F(ShotLessonPopUpsTest, TheHintShowsItsTextsAndItsOkCloses) {
  auto* hint = new ShotLessonInformShell();
  hint->SetTexts(24387, 24385);
  Show(hint);
  EXPECT_EQ(Text(hint->GetTitleText()), TextOf(24387));
  EXPECT_EQ(Text(hint->GetMessageText()), TextOf(24385));
  EXPECT_EQ(hint->GetMessageText()->GetTextInfo()->GetRect(), CRect(310, 241, 710, 458));
  EXPECT_EQ(GetTopModalShell(), hint);
  Click(POINT{300 + 338, 221 + 224});
  EXPECT_FALSE(IsUp<ShotLessonInformShell>());
}

}  // namespace
}  // namespace HudTests

namespace HudTests {
namespace {

class SkillsDetailTest : public HudTest {
 protected:
  ~SkillsDetailTest() override { root.RemoveAllChildren(); }
};

TEST_F(SkillsDetailTest, TheEventsPopUpShowsItsTextsAndClosesAfterFiveSeconds) {
  UseScreen(800, 600);
  auto* detail = new CSkillsDetailShell("Long Drive", "Hit the longest drive.");
  root.AddChild(detail);
  Tick();
  CString heading;
  detail->GetHeadingText()->GetTextInfo()->GetText(heading);
  EXPECT_STREQ(heading, "Long Drive");
  // (350,305)-(769,320), ending inside the panel's right edge (777), and (360,335)-(742,480) at 800/1024.
  EXPECT_EQ(detail->GetHeadingText()->GetTextInfo()->GetRect(), CRect(273, 238, 600, 250));
  // Unlike on the lesson card, each edge is scaled by itself and cut: 742 gives 579.7 and so 579,
  // and 335 gives 261.7 and so 261.
  EXPECT_EQ(detail->GetBodyText()->GetTextInfo()->GetRect(), CRect(281, 261, 579, 375));
  EXPECT_EQ(GetTopModalShell(), detail);
  // Pins the edge of the time limit: after exactly kShownMs the pop-up is still up, and one
  // millisecond more closes it.
  clock->Advance(CSkillsDetailShell::kShownMs);
  Tick();
  EXPECT_EQ(Support::ChildrenOf<CSkillsDetailShell>(root).size(), 1u);
  clock->Advance(1);
  Tick();
  EXPECT_TRUE(Support::ChildrenOf<CSkillsDetailShell>(root).empty());
}

}  // namespace
}  // namespace HudTests
