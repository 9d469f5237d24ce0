/*
 * Drives scroll bars and sliders through simulated mouse input and a test clock, and checks where
 * their pieces stand, which position they hold and which commands they send. A mouse event enters
 * at the root and reaches the control under the pointer; the resulting commands collect in
 * screen->commands and the sounds in Sounds(), so tests with several cases clear these between
 * cases. Repeating depends on two further inputs, the clock and the physical button state, which
 * the control looks at on a tick and not on the mouse message. The later tests cover the labelled
 * slider and the slider with fixed stops, whose arrows are separate children of the screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "Host/InputScript.h"
#include "Win32/Input.h"
#include "controls/HighlightBtnShell.h"
#include "controls/PlayerScrollBarShell.h"
#include "controls/ScrollBarShell.h"
#include "controls/StateSlider.h"
#include "scene/frames/AnimatedButton.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"

namespace ControlTests {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

// A list's rectangle; its bar stands 20 pixels to the right: (320, 100)-(332, 200).
const CRect kList(100, 100, 300, 200);
// A slider: track 200 - 13 = 187 pixels long.
const CRect kSlider(100, 300, 300, 320);

// The caption of the sliders.
constexpr int kLabelId = 30100;

class ScrollBarShellTest : public ControlTest {
 protected:
  // The caption text must be in the language table before a labelled slider is built with
  // kLabelId, so it is loaded ahead of each test body.
  ScrollBarShellTest() { EXPECT_TRUE(Language::LoadTextTableFromText("30100\tVolume\n", "test").ok()); }

  // Inserts the bar without showing it; the first SetPosition with a value of 0 or more is what
  // brings it into view, so callers get a visible bar.
  CScrollBarShell* AddListBar(float position) {
    auto* bar = new CScrollBarShell(screen, screen, &kList, SCROLLSTYLE_RIGHTOF, 1040, nullptr, 0, 1.0f);
    screen->InsertControl(bar, false);
    bar->SetPosition(position);
    return bar;
  }
  // Setting position 0 shows the slider with its thumb at the left end. The linked array is passed
  // on as a pointer, so a caller may fill its entries after the sliders are built.
  CScrollBarShell* AddSlider(const CRect& rect, CScrollBarShell** linked = nullptr, int count = 0) {
    auto* bar = new CScrollBarShell(screen, screen, &rect, SCROLLSTYLE_SLIDER, 2130, linked, count, 1.0f);
    screen->InsertControl(bar, false);
    bar->SetPosition(0);
    return bar;
  }
  // The key flags decide how a move during a drag is read: with MK_LBUTTON the drag goes on, with
  // 0 it ends.
  bool MouseWith(UINT message, UINT keys, LONG x, LONG y) {
    return root.OnMouse(ShellMouseEvent{message, keys, 0, POINT{x, y}});
  }
  // The physical button, as the input device leaves it.
  static void Button(const char* line) {
    ASSERT_FALSE(Platform::QueueInputScript(line));
    // Pumping messages works off the queued script line. The messages are removed and not
    // dispatched, so this changes the device state without the bar seeing a second press besides
    // the one sent with Mouse.
    MSG msg;
    while (Platform::PendingInputLines() > 0) PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
  }
  // The clock moves first, so that the tick already sees the new time and a step due exactly then
  // is taken.
  void AdvanceAndTick(std::uint64_t ms) {
    clock->Advance(ms);
    Tick();
  }
};

TEST_F(ScrollBarShellTest, AVerticalBarPlacesItsPiecesAndItsThumbByThePosition) {
  CScrollBarShell* bar = AddListBar(0.5f);
  EXPECT_EQ(CRect(*bar->GetRect()), CRect(320, 100, 332, 200));
  EXPECT_TRUE(bar->IsVertical());
  EXPECT_EQ(bar->GetTrackLength(), 54);  // 100 - 2 * 12 - 16 - 6
  // The thumb starts 2 + 12 pixels below the bar's top and travels position * track length, 0.5 *
  // 54 = 27, which gives 141. It is 14 wide and 16 high, so it reaches 4 pixels beyond the bar's
  // right edge at 332.
  EXPECT_EQ(bar->GetThumbRect(), CRect(322, 100 + 2 + 27 + 12, 336, 157));
  EXPECT_EQ(bar->GetThumb()->CPos().x, 322.0f);
  EXPECT_EQ(bar->GetThumb()->CPos().y, 141.0f);
  EXPECT_EQ(bar->GetUpArrow()->CPos().y, 102.0f);
  EXPECT_EQ(bar->GetDownArrow()->CPos().y, 184.0f);  // 200 - 12 - 4
  EXPECT_EQ(bar->GetPriority(), 2u);
  EXPECT_EQ(bar->GetClickSound(), INTERFACESOUND_LISTSELECT);

  // The list moves: the bar and its pieces follow.
  const CRect moved(0, 0, 200, 200);
  // Layout takes the list's rectangle, not the bar's, and keeps the position: the new track is 200
  // - 24 - 16 - 6 = 154 long, and half of it, 77, places the thumb at 91.
  bar->Layout(&moved);
  EXPECT_EQ(CRect(*bar->GetRect()), CRect(220, 0, 232, 200));
  EXPECT_EQ(bar->GetTrackLength(), 154);
  // Unchanged from before the move, because both lists end at y 200.
  EXPECT_EQ(bar->GetDownArrow()->CPos().y, 184.0f);
  EXPECT_EQ(bar->GetThumbRect().top, 2 + 77 + 12);

  // The order given to the bar is handed on to its pieces, which are drawn as separate items.
  bar->SetSortOrder(13);
  EXPECT_EQ(bar->GetThumb()->GetSortOrder(), 13);
  EXPECT_EQ(bar->GetTrack()->GetSortOrder(), 13);
}

TEST_F(ScrollBarShellTest, TheStylesPlaceTheBarAgainstTheRectangle) {
  struct Case {
    ScrollBarStyle style;
    CRect bar;
    bool vertical;
  };
  // At scale 2 every size doubles: a vertical bar is 24 wide, the gap 40.
  const Case cases[] = {
      {SCROLLSTYLE_VERTICAL, CRect(100, 100, 124, 200), true},
      {SCROLLSTYLE_SLIDER, CRect(100, 100, 300, 200), false},
      {SCROLLSTYLE_RIGHTOF, CRect(340, 100, 364, 200), true},
      {SCROLLSTYLE_BELOW, CRect(100, 176, 300, 276), false},
  };
  // RIGHTOF puts the bar at 300 + 40 = 340. BELOW keeps the rectangle's height of 100 but starts
  // one doubled bar width above its bottom, at 200 - 24 = 176. The arrows exist just for the
  // vertical styles.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    // Built on the stack and not inserted into the screen, so each bar is destroyed before the
    // next style is tried; the placement is done by the constructor alone.
    CScrollBarShell bar(screen, screen, &kList, c.style, 1040, nullptr, 0, 2.0f);
    EXPECT_EQ(CRect(*bar.GetRect()), c.bar);
    EXPECT_EQ(bar.IsVertical(), c.vertical);
    EXPECT_EQ(bar.GetUpArrow() != nullptr, c.vertical);
  }
}

TEST_F(ScrollBarShellTest, SettingThePositionHidesAndShowsTheBar) {
  CScrollBarShell* bar = AddListBar(0.5f);
  EXPECT_TRUE(bar->IsShown());
  EXPECT_FALSE(bar->GetThumb()->IsHidden());
  // A negative position means there is nothing to scroll. It is stored as given, the pieces are
  // hidden and the thumb's rectangle becomes empty, so no point can hit it.
  bar->SetPosition(-1);
  EXPECT_FALSE(bar->IsShown());
  EXPECT_TRUE(bar->GetThumb()->IsHidden());
  EXPECT_TRUE(bar->GetThumbRect().IsRectEmpty());
  EXPECT_EQ(bar->GetPosition(), -1.0f);
  bar->SetPosition(0);
  EXPECT_TRUE(bar->IsShown());
  EXPECT_FALSE(bar->IsDisabled());
  // Position 0 adds no travel: 100 + 2 + 12 = 114.
  EXPECT_EQ(bar->GetThumbRect().top, 114);

  // The same value again does nothing: the bar hidden meanwhile stays hidden.
  screen->HideControl(bar);
  bar->SetPosition(0);
  EXPECT_FALSE(bar->IsShown());

  float reported = 0;
  // Asking reports the current position and clears the mark, so the second call returns false
  // until the position changes again.
  EXPECT_TRUE(bar->HasPositionChanged(&reported));
  EXPECT_EQ(reported, 0.0f);
  EXPECT_FALSE(bar->HasPositionChanged(&reported));
}

TEST_F(ScrollBarShellTest, APressBesideTheThumbStepsTowardsItOnceWithTheClickSound) {
  struct Case {
    LONG y;
    int command;
  };
  // The thumb covers x 322-335, y 141-156; x 320 is on the bar but off the thumb.
  const Case cases[] = {{120, SCROLLBAR_LINEUP}, {180, SCROLLBAR_LINEDOWN}, {141, SCROLLBAR_LINEUP}};
  // At y 141 the pointer is level with the thumb's top edge, and this still counts as a step up.
  // Stepping down needs a point below that edge.
  CScrollBarShell* bar = AddListBar(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    screen->commands.clear();
    Sounds().clear();
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 320, c.y));
    EXPECT_THAT(screen->commands, ElementsAre(c.command));
    EXPECT_THAT(Sounds(), ElementsAre(INTERFACESOUND_LISTSELECT));
    // The press itself starts the repeat; the tick finds no physical button down and ends it, so a
    // click shorter than one tick cannot keep scrolling.
    Tick();  // no button is down: the press does not repeat
    EXPECT_FALSE(bar->IsRepeating());
  }
}

// The steps fall at 0 ms with the press, at 500 ms after the first delay, and then 100 ms apart,
// at 600 and 700 ms.
TEST_F(ScrollBarShellTest, AHeldPressRepeatsFromTheTicksUntilTheButtonsAreUp) {
  CScrollBarShell* bar = AddListBar(0.5f);
  // The device state has to be down before the press is followed by a tick, otherwise the first
  // tick would end the repeat.
  Button("mouse down left 320 120");
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 320, 120));
  EXPECT_THAT(screen->commands, ElementsAre(SCROLLBAR_LINEUP));
  AdvanceAndTick(499);
  EXPECT_THAT(screen->commands, ElementsAre(SCROLLBAR_LINEUP));
  AdvanceAndTick(1);
  EXPECT_THAT(screen->commands, ElementsAre(SCROLLBAR_LINEUP, SCROLLBAR_LINEUP));
  // At 550 ms nothing is due yet; the next 50 ms complete the 100 ms interval.
  AdvanceAndTick(50);
  EXPECT_EQ(screen->commands.size(), 2u);
  AdvanceAndTick(50);
  EXPECT_EQ(screen->commands.size(), 3u);
  // The direction is decided again against the position the list scrolled to.
  bar->SetPosition(0.1f);
  // At position 0.1 the thumb's top is near 114 + 5.4, just above the pointer at y 120, so the
  // held press now steps down instead of up.
  AdvanceAndTick(100);
  EXPECT_EQ(screen->commands.back(), SCROLLBAR_LINEDOWN);
  EXPECT_THAT(Sounds(), ElementsAre(INTERFACESOUND_LISTSELECT));  // only the first step sounds

  Button("mouse up left 320 120");
  // No mouse-up message reaches the bar here. The tick alone notices the released button, and the
  // count stays at the four steps already taken.
  AdvanceAndTick(100);
  EXPECT_EQ(screen->commands.size(), 4u);
  EXPECT_FALSE(bar->IsRepeating());

  // The right button holds the repeat as well.
  screen->commands.clear();
  Button("mouse down right 320 120");
  // The message is a left press while the device holds the right button, which shows that the
  // repeat asks whether a mouse button is down and not which one.
  Mouse(WM_LBUTTONDOWN, 320, 120);
  AdvanceAndTick(500);
  EXPECT_EQ(screen->commands.size(), 2u);
  // Leaves no button held down in the device state at the end of the test.
  Button("mouse up right 320 120");
}

TEST_F(ScrollBarShellTest, DraggingTheThumbReportsGrabMovesAndRelease) {
  struct Case {
    bool slow;
    std::vector<int> afterMoves;
    std::vector<int> afterRelease;
  };
  // The press sends 2110, a move 1042 and the release 1043. A slow slider holds back the command
  // of its moves and sends a single 1042 just before the release, so its owner does costly work
  // once per drag.
  const Case cases[] = {
      {false, {2110, 1042, 1042}, {2110, 1042, 1042, 1043}},
      {true, {2110}, {2110, 1042, 1043}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slow);
    screen->commands.clear();
    CScrollBarShell* slider = AddSlider(kSlider);
    // Slow affects the commands alone: the position checks below hold during the moves in both
    // cases.
    slider->SetSlow(c.slow);
    EXPECT_EQ(slider->GetThumbRect(), CRect(100, 295, 113, 313));
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 105, 305));
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_EQ(slider->GetThumb()->GetButtonState(), BUTTONSTATE_SELECTED);
    // The pointer travels from 105 to 198, 93 pixels of the 187-pixel track. The thumb keeps its
    // distance to the pointer, so it does not jump when it is grabbed off its edge.
    EXPECT_TRUE(MouseWith(WM_MOUSEMOVE, MK_LBUTTON, 198, 305));
    EXPECT_THAT(slider->GetPosition(), FloatEq(93.0f / 187.0f));
    // The drag keeps receiving moves outside the slider's rectangle, and the position is limited
    // to 1.
    EXPECT_TRUE(MouseWith(WM_MOUSEMOVE, MK_LBUTTON, 900, 305));  // held beyond the end
    EXPECT_EQ(slider->GetPosition(), 1.0f);
    EXPECT_EQ(screen->commands, c.afterMoves);
    Mouse(WM_LBUTTONUP, 900, 305);
    EXPECT_EQ(screen->commands, c.afterRelease);
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(slider->GetThumb()->GetButtonState(), BUTTONSTATE_NORMAL);
    // Both cases put their slider at the same place, so the first must be gone before the second
    // is pressed.
    screen->RemoveControl(slider, true);
  }
}

TEST_F(ScrollBarShellTest, AMoveWithTheButtonUpReleasesAMissedDrag) {
  CScrollBarShell* slider = AddSlider(kSlider);
  Mouse(WM_LBUTTONDOWN, 105, 305);
  // The button was let go where the slider did not hear of it. The move without MK_LBUTTON ends
  // the drag and sends no move command for the 45 pixels travelled.
  EXPECT_TRUE(MouseWith(WM_MOUSEMOVE, 0, 150, 305));
  EXPECT_THAT(screen->commands, ElementsAre(SCROLLBAR_THUMBGRAB, SCROLLBAR_THUMBRELEASE));
  EXPECT_FALSE(slider->IsDragging());
}

TEST_F(ScrollBarShellTest, ASliderTakesPressesOnItsTrackAndTheWheelWithoutActing) {
  CScrollBarShell* slider = AddSlider(kSlider);
  // x 250 lies on the track, right of the thumb at 100-113. The press is consumed with no step,
  // while the wheel event is reported as not handled.
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 250, 310));
  EXPECT_FALSE(root.OnMouse(ShellMouseEvent{WM_MOUSEWHEEL, 0, -120, POINT{250, 310}}));
  EXPECT_THAT(screen->commands, IsEmpty());
  EXPECT_THAT(Sounds(), IsEmpty());
  EXPECT_EQ(slider->GetPosition(), 0.0f);
  EXPECT_FALSE(slider->IsRepeating());
}

TEST_F(ScrollBarShellTest, PointingAtOneSliderUnhighlightsItsLinkedSliders) {
  CScrollBarShell* linked[2] = {};
  // Both entries are still null when the first slider is built; it finds its neighbour because it
  // reads the shared array later.
  linked[0] = AddSlider(kSlider, linked, 2);
  linked[1] = AddSlider(CRect(100, 400, 300, 420), linked, 2);
  // Highlighted by hand, so that there is something for the link to undo.
  linked[1]->SetPartsState(BUTTONSTATE_SELECTED);
  // Called on the slider directly and not through the root, so the second slider gets no mouse
  // event and its change can come from the link alone.
  linked[0]->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, POINT{105, 305}});
  EXPECT_EQ(linked[0]->GetThumb()->GetButtonState(), BUTTONSTATE_SELECTED);
  EXPECT_EQ(linked[1]->GetThumb()->GetButtonState(), BUTTONSTATE_NORMAL);
  // Off the slider its thumb goes back to normal.
  Mouse(WM_MOUSEMOVE, 600, 500);
  EXPECT_EQ(linked[0]->GetThumb()->GetButtonState(), BUTTONSTATE_NORMAL);
}

TEST_F(ScrollBarShellTest, AVerticalBarHighlightsTheArrowTowardsThePointer) {
  CScrollBarShell* bar = AddListBar(0.5f);
  // x 320 is on the bar but left of the thumb, so the arrow is chosen by height: 110 is above the
  // thumb and 190 below it. Over the thumb itself, at (325, 145), the thumb lights up and both
  // arrows rest.
  Mouse(WM_MOUSEMOVE, 320, 110);
  EXPECT_EQ(bar->GetUpArrow()->GetButtonState(), BUTTONSTATE_SELECTED);
  EXPECT_EQ(bar->GetDownArrow()->GetButtonState(), BUTTONSTATE_NORMAL);
  Mouse(WM_MOUSEMOVE, 320, 190);
  EXPECT_EQ(bar->GetUpArrow()->GetButtonState(), BUTTONSTATE_NORMAL);
  EXPECT_EQ(bar->GetDownArrow()->GetButtonState(), BUTTONSTATE_SELECTED);
  Mouse(WM_MOUSEMOVE, 325, 145);
  EXPECT_EQ(bar->GetThumb()->GetButtonState(), BUTTONSTATE_SELECTED);
  EXPECT_EQ(bar->GetDownArrow()->GetButtonState(), BUTTONSTATE_NORMAL);
}

TEST_F(ScrollBarShellTest, BarsWithoutATrackLengthTakePosition0) {
  // A slider as wide as its thumb, and a list bar too short for its arrows and thumb.
  CScrollBarShell* slider = AddSlider(CRect(100, 300, 113, 320));
  // 13 - 13 leaves no travel. The drag must not divide by this zero length, and the position stays
  // 0.
  EXPECT_EQ(slider->GetTrackLength(), 0);
  Mouse(WM_LBUTTONDOWN, 105, 305);
  MouseWith(WM_MOUSEMOVE, MK_LBUTTON, 150, 305);
  EXPECT_EQ(slider->GetPosition(), 0.0f);

  const CRect shortList(100, 500, 300, 540);
  auto* bar = new CScrollBarShell(screen, screen, &shortList, SCROLLSTYLE_RIGHTOF, 1040, nullptr, 0, 1.0f);
  screen->InsertControl(bar, false);
  bar->SetPosition(0.5f);
  // 40 - 24 - 16 - 6 = -6. A negative length is treated like zero, so a point near the bottom
  // gives 0 and not a value outside 0 to 1.
  EXPECT_LT(bar->GetTrackLength(), 0);
  EXPECT_EQ(bar->PositionAtPoint(POINT{320, 539}), 0.0f);
}

// ---------------------------------------------------------------------------
// Labelled and state sliders

TEST_F(ScrollBarShellTest, ALabelledSliderShowsItsCaptionBeforeIt) {
  auto* slider = new CPlayerScrollBarShell(screen, screen, &kSlider, kLabelId, nullptr, 0, 1.0f);
  screen->AddControl(slider);
  slider->SetPosition(0.25f);
  EXPECT_FALSE(slider->IsVertical());
  // The caption is 200 pixels wide and ends 5 pixels before the slider's left edge at 100; its
  // left side may lie off the screen.
  EXPECT_EQ(slider->GetLabel()->GetTextInfo()->GetRect(), CRect(-105, 300, 95, 320));
  EXPECT_STREQ(slider->GetLabel()->GetTextInfo()->Text().GetString(), "Volume");
  EXPECT_EQ(slider->GetLabel()->GetSortOrder(), 12);
  EXPECT_FALSE(slider->GetLabel()->IsHidden());
  // The caption has to follow the slider's visibility, or it would stay behind as loose text.
  screen->HideControl(slider);
  EXPECT_TRUE(slider->GetLabel()->IsHidden());
  EXPECT_TRUE(slider->GetThumb()->IsHidden());
}

TEST_F(ScrollBarShellTest, AStateSliderStepsBetweenItsStopsAndWraps) {
  auto* slider = new StateSlider(screen, screen, &kSlider, kLabelId, 5, nullptr, 0, 1.0f);
  screen->AddControl(slider);
  // The caption ends 20 pixels before the slider instead of 5, which leaves room for the left
  // arrow starting at 85.
  EXPECT_EQ(slider->GetLabel()->GetTextInfo()->GetRect().right, 80);
  EXPECT_EQ(slider->GetPosition(), -1.0f);

  // With five stops the spacing is 1 / (5 - 1) = 0.25. A slider without a position steps left to
  // the last stop, and a step right from there wraps to 0.
  slider->StepLeft();  // from no position
  EXPECT_EQ(slider->GetPosition(), 1.0f);
  slider->StepRight();
  EXPECT_EQ(slider->GetPosition(), 0.0f);
  // Quarters are exact in binary floating point, so the positions can be compared without a
  // tolerance.
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.0f};
  for (float position : expected) {
    slider->StepRight();
    EXPECT_EQ(slider->GetPosition(), position);
  }
  slider->StepLeft();
  EXPECT_EQ(slider->GetPosition(), 1.0f);
  // One command for each of the 1 + 1 + 5 + 1 steps above, wrapping steps included.
  EXPECT_EQ(screen->commands, std::vector<int>(8, SCROLLBAR_THUMBGRAB));

  // The arrows stand beside the slider and step it through its tick.
  screen->commands.clear();
  Mouse(WM_LBUTTONDOWN, 90, 300);  // the left arrow: (85, 295)-(100, 315)
  EXPECT_EQ(slider->GetPosition(), 0.75f);
  Mouse(WM_LBUTTONDOWN, 305, 300);  // the right arrow: (302, 295)-(322, 315)
  EXPECT_EQ(slider->GetPosition(), 1.0f);
  EXPECT_THAT(screen->commands, ElementsAre(SCROLLBAR_THUMBGRAB, SCROLLBAR_THUMBGRAB));
  // The arrows are controls of their own, yet after pressing them the focus is on the slider.
  EXPECT_EQ(screen->GetFocus(), slider);

  // Only the caption, the arrows and the value text show.
  Tick();
  EXPECT_TRUE(slider->GetThumb()->IsHidden());
  EXPECT_TRUE(slider->GetTrack()->IsHidden());
  slider->SetValueText("Medium");
  EXPECT_STREQ(slider->GetValueText()->GetTextInfo()->Text().GetString(), "Medium");
  EXPECT_FALSE(slider->GetValueText()->IsHidden());
}

// One stop would make the spacing 1 / 0, and zero stops would wrap the unsigned stop count, so
// stepping leaves the position at -1 and sends nothing.
TEST_F(ScrollBarShellTest, StateSlidersWithFewerThanTwoStopsDoNotStep) {
  for (UINT stops : {0u, 1u}) {
    SCOPED_TRACE(stops);
    auto* slider = new StateSlider(screen, screen, &kSlider, kLabelId, stops, nullptr, 0, 1.0f);
    screen->AddControl(slider);
    slider->StepRight();
    slider->StepLeft();
    EXPECT_EQ(slider->GetPosition(), -1.0f);
    EXPECT_THAT(screen->commands, IsEmpty());
    screen->RemoveAllChildren();
  }
}

TEST_F(ScrollBarShellTest, AStateSliderTakesItsArrowsAlongWhenItGoes) {
  auto* shown = new StateSlider(screen, screen, &kSlider, kLabelId, 3, nullptr, 0, 1.0f);
  screen->AddControl(shown);
  // The caption is not counted: it belongs to the slider and is not a child of the screen.
  EXPECT_EQ(screen->GetChildCount(), 3);  // the slider and its two arrows
  // Hiding disables the arrows as well as hiding them, so an invisible arrow cannot step the
  // slider; showing it again enables them.
  screen->HideControl(shown);
  EXPECT_TRUE(shown->GetLeftArrow()->IsDisabled());
  EXPECT_TRUE(shown->GetRightArrow()->IsHidden());
  screen->ShowControl(shown);
  EXPECT_FALSE(shown->GetLeftArrow()->IsDisabled());
  screen->RemoveControl(shown, true);
  EXPECT_EQ(screen->GetChildCount(), 0);

  // Never shown: the arrows are no one else's. Shown when the screen goes: the
  // screen deletes the arrows first and the slider does not reach them.
  auto* hidden = new StateSlider(screen, screen, &kSlider, kLabelId, 3, nullptr, 0, 1.0f);
  screen->InsertControl(hidden, false);
  screen->RemoveControl(hidden, true);
  screen->AddControl(new StateSlider(screen, screen, &kSlider, kLabelId, 3, nullptr, 0, 1.0f));
  root.RemoveAllChildren();
}

}  // namespace
}  // namespace ControlTests
