/*
 * Drives button controls of several kinds with simulated mouse, key, tick and frame input, and
 * checks the state they show, the commands that reach the screen and the sounds they play. A
 * typical test builds a control from a descriptor, adds it to the fixture's screen, sends events
 * through the helpers and then compares the recorded lists. Those lists grow through a whole test,
 * so a later check repeats the earlier entries unless the test clears the list first. Buttons of a
 * group share one pointer slot, a local variable of the test, that names the selected button.
 * Positions and captions are checked on the descriptors, and for captions also on the text a frame
 * really drew.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "Win32/Input.h"
#include "controls/ButtonShell.h"
#include "controls/CheckBoxShell.h"
#include "controls/CycleTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/PushButtonShell.h"
#include "controls/ScaleBtnShell.h"
#include "model/Commands/AnimationCommand.h"
#include "scene/frames/AnimFrame.h"
#include "scene/frames/ShowAnimate.h"

namespace ControlTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ButtonShellTest = ControlTest;

// Returns the button under its own type, so that a test can create it, put it on the screen and
// keep a typed pointer in one expression. No test here deletes a button directly; the one that
// wants it gone asks the screen to remove it.
template <class Button>
Button* Add(CAnimatedDisplayShell* screen, Button* button) {
  screen->AddControl(button);
  return button;
}

// The flag and the asked state are independent: the asked state only settles whether the button is
// selected, and the flag picks the plain or the disabled form of that. An enabled button asked for
// BUTTONSTATE_DISABLED_SELECTED therefore shows BUTTONSTATE_SELECTED, and a disabled one asked for
// BUTTONSTATE_NORMAL shows BUTTONSTATE_DISABLED.
TEST_F(ButtonShellTest, TheShownStateFollowsTheDisabledFlag) {
  struct Case {
    bool disabled;
    ButtonState asked;
    ButtonState shown;
  };
  const Case cases[] = {
      {false, BUTTONSTATE_SELECTED, BUTTONSTATE_SELECTED},
      {false, BUTTONSTATE_NORMAL, BUTTONSTATE_NORMAL},
      {false, BUTTONSTATE_DISABLED, BUTTONSTATE_NORMAL},
      {false, BUTTONSTATE_DISABLED_SELECTED, BUTTONSTATE_SELECTED},
      {true, BUTTONSTATE_SELECTED, BUTTONSTATE_DISABLED_SELECTED},
      {true, BUTTONSTATE_NORMAL, BUTTONSTATE_DISABLED},
      {true, BUTTONSTATE_DISABLED, BUTTONSTATE_DISABLED},
      {true, BUTTONSTATE_DISABLED_SELECTED, BUTTONSTATE_DISABLED_SELECTED},
  };
  // One button serves the whole table, so each row starts from the state the row before it left
  // behind. A result that depended on the previous state would show up as a failing row.
  auto* button = Add(screen, new CButtonShell(screen, Info(7, 10, 10), nullptr, Caption("Go"), true, 1.0f, 0));
  for (const Case& c : cases) {
    if (c.disabled)
      button->Disable();
    else
      button->Enable();
    // The flag has to be settled before this call, because the state asked for is translated by
    // the flag in force at that moment.
    button->SetButtonState(c.asked);
    EXPECT_EQ(button->GetButtonState(), c.shown) << "disabled " << c.disabled << ", state " << c.asked;
  }
  // Disabling a selected button shows 3 and dims the caption; enabling it shows 0 again.
  button->Enable();
  button->SetButtonState(BUTTONSTATE_SELECTED);
  button->Disable();
  EXPECT_EQ(button->GetButtonState(), BUTTONSTATE_DISABLED_SELECTED);
  EXPECT_TRUE(button->GetLabel()->IsDisabled());
  button->Enable();
  EXPECT_EQ(button->GetButtonState(), BUTTONSTATE_SELECTED);
  EXPECT_FALSE(button->GetLabel()->IsDisabled());
}

TEST_F(ButtonShellTest, AButtonStandsAtItsDescriptorAndItsCaptionOverIt) {
  TextInfo* caption = Caption("Next");
  auto* button = Add(screen, new CButtonShell(screen, Info(29005, 560, 562), nullptr, caption, true, 1.0f, 0));
  // The descriptor gives the place and a size of 100 by 20, so the right edge is 560 + 100 = 660
  // and the bottom 562 + 20 = 582. The caption was made at (0, 0), which means the button has
  // moved it.
  EXPECT_EQ(CRect(*button->GetRect()), CRect(560, 562, 660, 582));
  EXPECT_EQ(caption->GetRect(), CRect(560, 562, 660, 582));
  EXPECT_EQ(button->GetClickSound(), INTERFACESOUND_CLICK);

  // Moving keeps the size: (100, 200) gives 100 + 100 = 200 and 200 + 20 = 220, for the caption as
  // for the button.
  button->SetPosition(100, 200);
  EXPECT_EQ(CRect(*button->GetRect()), CRect(100, 200, 200, 220));
  EXPECT_EQ(caption->GetRect(), CRect(100, 200, 200, 220));
  // The text is set through the button and read from the test's own descriptor, so this also holds
  // the button to working on that object and not on a copy.
  button->SetLabelText("Onward");
  EXPECT_STREQ(caption->Text().GetString(), "Onward");
}

// What the frame shows of a caption: its one line placed by its format flags inside the button's
// rectangle, wherever the button stands (here 140 by 40 at (200, 100 + 60 per case)).
TEST_F(ButtonShellTest, ACaptionIsDrawnWhereItsFlagsPlaceItInsideTheButton) {
  // The enumerators are used as indices into leftOf and topOf below, so their order must match the
  // order of the entries there.
  enum Across { kLeft, kCentre, kRight };
  enum Down { kTop, kMiddle, kBottom };
  struct Case {
    unsigned format;
    Across across;
    Down down;
  };
  // DT_LEFT and DT_TOP are zero, which is why a format of 0 means the top left corner. The last
  // row expects vertical centring without DT_SINGLELINE, where the DrawText of Windows would
  // ignore DT_VCENTER.
  const Case cases[] = {
      {0, kLeft, kTop},
      {DT_SINGLELINE | DT_CENTER, kCentre, kTop},
      {DT_SINGLELINE | DT_VCENTER, kLeft, kMiddle},                // 36, the check boxes' labels
      {DT_SINGLELINE | DT_VCENTER | DT_CENTER, kCentre, kMiddle},  // 37, most buttons
      {DT_SINGLELINE | DT_VCENTER | DT_RIGHT, kRight, kMiddle},    // 38, the sliders' labels
      {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, kRight, kBottom},
      {DT_SINGLELINE | DT_BOTTOM, kLeft, kBottom},
      {DT_VCENTER | DT_CENTER, kCentre, kMiddle},  // 5, centred both ways (the state sliders' values)
  };
  Animator& animator = *CAnimationCommand().GetAnimator();
  // Each case gets its own strip of the screen, 40 pixels high with 20 free below it. The eighth
  // one starts at 100 + 7 * 60 = 520 and ends at 560, still inside the 600 pixel screen.
  LONG y = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const CRect area(200, y, 340, y + 40);
    y += 60;
    auto* info = new ButtonInfo(GetBmpInstance(), 40, CPoint(area.left, area.top), CRect(0, 0, 140, 40), 20100, 20101,
                                0, BUTTONSTATE_NORMAL);
    auto* caption = new TextInfo("Caption", CRect(0, 0, 140, 40), 12, c.format, 0xFFFFFF, CLR_NONE, true);
    // The buttons of earlier cases stay on the screen, so each frame draws their captions again
    // along with the new one.
    Add(screen, new CButtonShell(screen, info, nullptr, caption, true, 1.0f, 0));
    RunFrame(animator);
    const DrawRecord* drawn = nullptr;
    // The captions share one text, so the place has to tell them apart: earlier ones start above
    // area.top and are passed over. The lower limit is loose by 40 pixels on purpose of the
    // search, so that a caption hanging out below its button is still found and then fails the
    // bounds check, which says more than a missing draw.
    for (const DrawRecord& draw : LastDraws())
      if (draw.kind == DrawKind::Text && draw.text == "Caption" && draw.area.top >= area.top &&
          draw.area.bottom <= area.bottom + 40)
        drawn = &draw;
    ASSERT_NE(drawn, nullptr);
    const CRect run(drawn->area);
    EXPECT_GE(run.left, area.left);
    EXPECT_LE(run.right, area.right);
    EXPECT_GE(run.top, area.top);
    EXPECT_LE(run.bottom, area.bottom);
    // For a run of 60 by 12 in the first area, (200, 100) to (340, 140), room is 80. The left
    // edges are then 200, 240 and 280, and the tops 100, 114 and 128. Integer division drops the
    // half pixel of an odd remainder, which puts the centred run nearer to the left or the top.
    const LONG room = area.Width() - run.Width();
    const LONG leftOf[] = {area.left, area.left + room / 2, area.right - run.Width()};
    const LONG topOf[] = {area.top, area.top + (area.Height() - run.Height()) / 2, area.bottom - run.Height()};
    EXPECT_EQ(run.left, leftOf[c.across]);
    EXPECT_EQ(run.top, topOf[c.down]);
  }
}

// The group slot holds the selected radio button, and selecting another one goes through it to
// reset the old one. Only the button that gains the selection sends a command; the one that loses
// it stays quiet.
TEST_F(ButtonShellTest, RadioButtonsOfAGroupHandTheSelectionOverAndNotifyOnce) {
  CButtonShell* group = nullptr;
  CRadioButtonShell* radios[3];
  for (int i = 0; i < 3; ++i)
    radios[i] =
        Add(screen, new CRadioButtonShell(
                        screen, Info(100 + i, 10, 10 + 30 * i, i == 0 ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL),
                        &group, nullptr, 1.0f, 0));
  // The first button was created selected and has entered itself in the slot without any click.
  EXPECT_EQ(group, radios[0]);

  // The buttons start at y 10, 40 and 70 and are 20 high, so y 45 falls on the second one, whose
  // id is 101.
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 20, 45));
  EXPECT_THAT(screen->commands, ElementsAre(101));
  // The 5 is the value of INTERFACESOUND_CLICK; one press plays it once although two buttons
  // change their state.
  EXPECT_THAT(Sounds(), ElementsAre(5));
  EXPECT_EQ(radios[0]->GetButtonState(), BUTTONSTATE_NORMAL);
  EXPECT_TRUE(radios[1]->IsChecked());
  EXPECT_EQ(group, radios[1]);
  EXPECT_EQ(screen->GetFocus(), radios[1]);

  Mouse(WM_LBUTTONDOWN, 20, 45);  // reselecting notifies nothing
  EXPECT_THAT(screen->commands, ElementsAre(101));
}

TEST_F(ButtonShellTest, ACheckBoxTogglesAloneAndActsAsARadioButtonInAGroup) {
  const CRect top(10, 10, 110, 30);
  const CRect below(10, 50, 110, 70);
  // A null group pointer makes this box stand alone, so each press flips it.
  auto* single = Add(screen, new CheckBoxShell(screen, 0x12345, &top, BUTTONSTATE_NORMAL, nullptr, Caption("Alone"),
                                               15015, 15016, 1.0f));
  EXPECT_EQ(single->GetId(), 0x2345);  // the low 16 bits
  Mouse(WM_LBUTTONDOWN, 20, 20);
  EXPECT_TRUE(single->IsChecked());
  Mouse(WM_LBUTTONDOWN, 90, 20);  // the label takes clicks too
  EXPECT_FALSE(single->IsChecked());
  // Both directions notify, checking as well as unchecking, and with the same id. A receiver has
  // to ask the box which way it went.
  EXPECT_THAT(screen->commands, ElementsAre(0x2345, 0x2345));

  // Emptied so that the check at the end sees only what the grouped box sends.
  screen->commands.clear();
  CButtonShell* group = nullptr;
  auto* grouped = Add(screen, new CheckBoxShell(screen, 50, &below, BUTTONSTATE_NORMAL, &group, Caption("In a group"),
                                                15015, 15016, 1.0f));
  Mouse(WM_LBUTTONDOWN, 20, 60);
  // The second press finds the box already selected in its group, so it neither unchecks it nor
  // sends a second command.
  Mouse(WM_LBUTTONDOWN, 20, 60);
  EXPECT_TRUE(grouped->IsChecked());
  EXPECT_THAT(screen->commands, ElementsAre(50));
}

TEST_F(ButtonShellTest, CheckBoxAndIconButtonPlaceTheirPictureAndLabel) {
  TextInfo* label = Caption("Sound");
  // 1. A 15-pixel box centred in a 31-pixel row, the label after it.
  const CRect rect(10, 20, 210, 51);
  auto* box = Add(screen, new CheckBoxShell(screen, 60, &rect, BUTTONSTATE_NORMAL, nullptr, label, 15015, 15016, 1.0f));
  // The offset is half of the spare height, (31 - 15) / 2 = 8, and so the box stands at y 20 + 8 =
  // 28. The label starts two pixels after the box, at 10 + 15 + 2 = 27, and keeps the top of the
  // row.
  EXPECT_EQ(box->GetBoxOffset(), 8);
  EXPECT_EQ(box->CPos().x, 10.0f);
  EXPECT_EQ(box->CPos().y, 28.0f);
  EXPECT_EQ(label->GetRect().TopLeft(), CPoint(27, 20));
  EXPECT_EQ(label->GetFormat(), 36u);
  // Only the left and top of the rectangle count here, since the size is passed separately. The
  // same sums give y 100 + 8 = 108 and a label at 100 + 15 + 2 = 117.
  box->SetRect(RECT{100, 100, 0, 0}, SIZE{200, 31});
  EXPECT_EQ(box->CPos().y, 108.0f);
  EXPECT_EQ(label->GetRect().TopLeft(), CPoint(117, 100));

  // 2. An icon taller than its row stands at the row's top; it flips in a group too.
  TextInfo* iconLabel = Caption("Icon");
  CButtonShell* group = nullptr;
  CRect row(10, 200, 210, 220);
  auto* icon =
      Add(screen, new LeftIconBtnShell(screen, 61, &row, 30040, 40, 30, BUTTONSTATE_NORMAL, iconLabel, &group, 1.0f));
  // The icon is 30 high in a row of 20, so the offset comes out as (20 - 30) / 2 = -5. It is
  // reported as it is but not applied to the position, otherwise the icon would start at y 195.
  // The label follows at 10 + 40 + 2 = 52.
  EXPECT_EQ(icon->GetBoxOffset(), -5);
  EXPECT_EQ(icon->CPos().y, 200.0f);
  EXPECT_EQ(iconLabel->GetRect().TopLeft(), CPoint(52, 200));
  Mouse(WM_LBUTTONDOWN, 20, 210);
  EXPECT_TRUE(icon->IsChecked());
  // Unlike the grouped check box, the icon button gives up its selection on a second press, and it
  // notifies for that press too.
  Mouse(WM_LBUTTONDOWN, 20, 210);
  EXPECT_FALSE(icon->IsChecked());
  EXPECT_THAT(screen->commands, ElementsAre(61, 61));
}

// The highlight is the selected state here, so being selected says nothing about having been
// clicked. For that reason a press always notifies, where a radio button that is already selected
// would keep quiet.
TEST_F(ButtonShellTest, AHighlightButtonHighlightsUnderThePointerAndClicksEveryTime) {
  auto* lone =
      Add(screen, new CHighlightBtnShell(screen, Info(29005, 10, 10), nullptr, Caption("Next"), true, 1.0f, 0));
  Mouse(WM_MOUSEMOVE, 20, 15);
  EXPECT_EQ(lone->GetButtonState(), BUTTONSTATE_SELECTED);
  EXPECT_THAT(Sounds(), ElementsAre(4));
  Mouse(WM_MOUSEMOVE, 20, 16);  // already highlighted: no second sound
  Mouse(WM_LBUTTONDOWN, 20, 16);
  Mouse(WM_LBUTTONDOWN, 20, 16);
  EXPECT_THAT(screen->commands, ElementsAre(29005, 29005));
  // The 4 belongs to the pointer entering and each 5 to a press. The second move inside the button
  // added nothing.
  EXPECT_THAT(Sounds(), ElementsAre(4, 5, 5));
  Mouse(WM_MOUSEMOVE, 500, 500);
  EXPECT_EQ(lone->GetButtonState(), BUTTONSTATE_NORMAL);

  // In a group the highlight stays until another button of the group takes it.
  CButtonShell* group = nullptr;
  auto* first = Add(screen, new CHighlightBtnShell(screen, Info(1, 10, 100), &group, nullptr, true, 1.0f, 0));
  auto* second = Add(screen, new CHighlightBtnShell(screen, Info(2, 10, 130), &group, nullptr, true, 1.0f, 0));
  // The pointer enters the first button and then leaves for empty ground. A button without a group
  // would go back to normal at that point.
  Mouse(WM_MOUSEMOVE, 20, 105);
  Mouse(WM_MOUSEMOVE, 500, 500);
  EXPECT_EQ(first->GetButtonState(), BUTTONSTATE_SELECTED);
  // Entering the second button resets the first through the shared slot, so the group shows one
  // highlight at a time.
  Mouse(WM_MOUSEMOVE, 20, 135);
  EXPECT_EQ(first->GetButtonState(), BUTTONSTATE_NORMAL);
  EXPECT_EQ(second->GetButtonState(), BUTTONSTATE_SELECTED);
}

// The press only changes the look, and the command waits for the release, which gives the player a
// way to back out by dragging off. The caption's light follows the pointer, separately from the
// pressed state.
TEST_F(ButtonShellTest, APushButtonClicksOnReleaseOverItAndNotAfterBeingDraggedOff) {
  TextInfo* caption = Caption("Push");
  auto* push = Add(screen, new CPushButtonShell(screen, Info(77, 10, 10), nullptr, caption, true, 1.0f, 0));
  EXPECT_FALSE(caption->IsLit());
  Mouse(WM_MOUSEMOVE, 20, 15);
  EXPECT_TRUE(caption->IsLit());
  Mouse(WM_LBUTTONDOWN, 20, 15);
  EXPECT_EQ(push->GetButtonState(), BUTTONSTATE_SELECTED);
  // Pressed but not yet released, so nothing may have been sent.
  EXPECT_THAT(screen->commands, IsEmpty());
  Mouse(WM_LBUTTONUP, 20, 15);
  EXPECT_EQ(push->GetButtonState(), BUTTONSTATE_NORMAL);
  EXPECT_THAT(screen->commands, ElementsAre(77));

  Mouse(WM_LBUTTONDOWN, 20, 15);
  Mouse(WM_MOUSEMOVE, 300, 300);  // dragged off: unlit and released
  EXPECT_FALSE(caption->IsLit());
  EXPECT_EQ(push->GetButtonState(), BUTTONSTATE_NORMAL);
  Mouse(WM_LBUTTONUP, 300, 300);
  // Still just the one command of the first, complete click: leaving the button cancelled the
  // second press for good.
  EXPECT_THAT(screen->commands, ElementsAre(77));
}

// The held button sends its command from the tick of the shell tree, not from the mouse messages.
// The pace therefore depends on how often the tree is processed.
TEST_F(ButtonShellTest, AContinuousButtonRepeatsEveryTickWhileHeldUntilThePointerLeaves) {
  auto* button = Add(screen, new CContinuousActionBtn(screen, Info(88, 10, 10), nullptr, nullptr, true, 1.0f, 0));
  Mouse(WM_MOUSEMOVE, 20, 15);
  Mouse(WM_LBUTTONDOWN, 20, 15);
  EXPECT_TRUE(button->IsHeld());
  for (int i = 0; i < 10; ++i) Tick();
  // Ten ticks give exactly ten commands, so the press itself sends none.
  EXPECT_EQ(screen->commands.size(), 10u);
  EXPECT_THAT(Sounds(), ElementsAre(4));  // the highlight only: the repeat is silent

  Mouse(WM_MOUSEMOVE, 300, 300);
  Tick();
  Mouse(WM_MOUSEMOVE, 20, 15);  // back over it, the button still down
  for (int i = 0; i < 3; ++i) Tick();
  // Leaving ended the hold, and coming back does not resume it: the tick outside and the three
  // after the return add nothing. A new press is needed.
  EXPECT_EQ(screen->commands.size(), 10u);
  EXPECT_FALSE(button->IsHeld());

  Mouse(WM_LBUTTONDOWN, 20, 15);
  Tick();
  Mouse(WM_LBUTTONUP, 20, 15);
  Tick();
  // One tick while held brings 10 to 11. Neither the release nor the tick after it may add
  // another.
  EXPECT_EQ(screen->commands.size(), 11u);
}

// The picture that moves and grows is an element of its own beside the control, so its place,
// scale and visibility have to be kept in step with the button.
TEST_F(ButtonShellTest, AScaleButtonMovesAndScalesItsOverlayWhileHighlighted) {
  const CPoint position(100, 100);
  const CRect rect(0, 0, 50, 50);
  const CPoint hover(90, 90);
  auto* button = Add(screen, new CScaleBtnShell(screen, GetBmpInstance(), 42, &position, &rect, 50050, 1.5f, &hover,
                                                nullptr, nullptr, false, 1.0f, 0));
  ShowAnimate* overlay = button->GetOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->InUse());
  EXPECT_EQ(overlay->GetSortOrder(), 11);

  // The button covers (100, 100) to (150, 150), so this point is inside. The overlay then jumps to
  // the hover position at x 90 and takes the scale of 1.5 given to the constructor.
  Mouse(WM_MOUSEMOVE, 110, 110);
  EXPECT_EQ(button->GetButtonState(), BUTTONSTATE_SELECTED);
  EXPECT_EQ(overlay->CPos().x, 90.0f);
  EXPECT_FLOAT_EQ(overlay->GetFrame()->CScale(), 1.5f);
  Mouse(WM_LBUTTONDOWN, 110, 110);
  EXPECT_THAT(screen->commands, ElementsAre(42));

  Mouse(WM_MOUSEMOVE, 300, 300);
  EXPECT_EQ(overlay->CPos().x, 100.0f);
  EXPECT_FLOAT_EQ(overlay->GetFrame()->CScale(), 1.0f);

  // Hiding the control has to take the separate overlay out of use as well, or the picture would
  // stay behind, and showing the control brings it back.
  screen->HideControl(button);
  EXPECT_FALSE(overlay->InUse());
  screen->ShowControl(button);
  EXPECT_TRUE(overlay->InUse());
}

TEST_F(ButtonShellTest, ASlidingButtonGlidesToItsTargetWhileItsElementRuns) {
  const CPoint target(300, 200);
  auto* slide = new CSlideHighlightBtnShell(screen, &target, Info(9, 100, 100), 0, nullptr, 1.0f);
  // The glide time is set before the control goes on the screen: 1000, counted in the same unit as
  // the steps handed to RunFrame.
  slide->ChangeInterval(1000);
  screen->AddControl(slide);
  Animator& animator = *CAnimationCommand().GetAnimator();
  // This first frame only starts the glide and uses up none of its time, as the sums that follow
  // show.
  RunFrame(animator);
  RunFrame(animator, 500);
  // After 500 of 1000 the button is halfway from (100, 100) to (300, 200), that is at (200, 150).
  // Its clickable rectangle travels with it at an unchanged size of 100 by 20.
  EXPECT_EQ(CRect(*slide->GetRect()), CRect(200, 150, 300, 170));
  RunFrame(animator, 500);
  EXPECT_EQ(CRect(*slide->GetRect()), CRect(300, 200, 400, 220));
  RunFrame(animator, 500);  // arrived: it stays
  EXPECT_EQ(CRect(*slide->GetRect()), CRect(300, 200, 400, 220));
  // Reaching the target does not end the element; the button has to remain on the screen
  // afterwards.
  EXPECT_FALSE(slide->Done());
}

// A click needs the pair of key-down and key-up, both while the button is enabled. The key-down is
// passed on to others, and only the key-up that completes the pair is consumed.
TEST_F(ButtonShellTest, AHotKeyClicksOnItsKeyUpOnlyAfterAKeyDownWhileEnabled) {
  auto* button = Add(screen, new CButtonShell(screen, Info(5, 10, 10), nullptr, nullptr, true, 1.0f, VK_RETURN));
  EXPECT_FALSE(Key(WM_KEYDOWN, VK_RETURN));  // recorded, not consumed
  EXPECT_TRUE(Key(WM_KEYUP, VK_RETURN));
  EXPECT_THAT(screen->commands, ElementsAre(5));
  EXPECT_FALSE(Key(WM_KEYUP, VK_RETURN));  // no key-down before it

  button->Disable();
  // A disabled button does not remember the key-down, so the key-up after enabling it finds
  // nothing to complete.
  EXPECT_FALSE(Key(WM_KEYDOWN, VK_RETURN));
  button->Enable();
  EXPECT_FALSE(Key(WM_KEYUP, VK_RETURN));
  EXPECT_FALSE(Key(WM_KEYDOWN, VK_ESCAPE));
  EXPECT_THAT(screen->commands, ElementsAre(5));
}

TEST_F(ButtonShellTest, ADoubleClickNotifiesItsOwnCommandWhenOneIsSet) {
  auto* button = Add(screen, new CButtonShell(screen, Info(5, 10, 10), nullptr, nullptr, true, 1.0f, 0));
  Mouse(WM_LBUTTONDBLCLK, 20, 15);
  button->SetDoubleClickCommand(55);
  Mouse(WM_LBUTTONDBLCLK, 20, 15);
  // With no command set the double click falls back on the button's id, 5. Once set, 55 takes its
  // place and is not sent in addition.
  EXPECT_THAT(screen->commands, ElementsAre(5, 55));
}

TEST_F(ButtonShellTest, ADeletedButtonLeavesNoGroupSlotNamingIt) {
  CButtonShell* group = nullptr;
  auto* first = Add(screen, new CRadioButtonShell(screen, Info(1, 10, 10), &group, nullptr, 1.0f, 0));
  auto* second = Add(screen, new CRadioButtonShell(screen, Info(2, 10, 40), &group, nullptr, 1.0f, 0));
  // Selecting the first button makes the slot name it, which is the situation the removal has to
  // clean up.
  first->SetButtonState(BUTTONSTATE_SELECTED);
  screen->RemoveControl(first, true);
  EXPECT_EQ(group, nullptr);
  second->SetButtonState(BUTTONSTATE_SELECTED);  // would have reached the deleted button
  EXPECT_EQ(group, second);
}

// The text of the descriptor is string 0, so the strings added later are numbered from 1. A left
// press steps forward and a right press steps back.
TEST_F(ButtonShellTest, ACycleTextWrapsBothWaysAndNotifiesItsCommand) {
  auto* info = new TextInfo("A", CRect(10, 10, 110, 30), 12, 36, 0xFFFFFF, CLR_NONE, true);
  auto* cycle = Add(screen, new CycleTextShell(screen, info, 900));
  EXPECT_FALSE(info->IsLit());
  EXPECT_EQ(cycle->AddString("B"), 1);
  EXPECT_EQ(cycle->AddString("C"), 2);

  // Stepping back from 0 wraps to the last string, 2, which is C. The left press that follows
  // wraps from 2 forward to 0.
  Mouse(WM_RBUTTONDOWN, 20, 20);
  EXPECT_STREQ(info->Text().GetString(), "C");
  Mouse(WM_LBUTTONDOWN, 20, 20);
  EXPECT_STREQ(info->Text().GetString(), "A");
  EXPECT_THAT(screen->commands, ElementsAre(900, 900));
  EXPECT_THAT(Sounds(), ElementsAre(5, 5));

  // With three strings the valid indices are 0 to 2, so 3 is refused and the current string
  // remains 0.
  cycle->SetCurrent(3);
  EXPECT_EQ(cycle->GetCurrent(), 0);
  cycle->SetCurrent(2);
  EXPECT_STREQ(info->Text().GetString(), "C");
  cycle->CycleNext();
  EXPECT_EQ(cycle->GetCurrent(), 0);
  EXPECT_EQ(screen->commands.size(), 2u);  // cycling by code notifies nothing

  Mouse(WM_MOUSEMOVE, 20, 20);
  EXPECT_TRUE(info->IsLit());
  Mouse(WM_MOUSEMOVE, 300, 20);
  EXPECT_FALSE(info->IsLit());

  cycle->SetItemData(0, 7);
  EXPECT_EQ(cycle->GetCurrentItemData(), 7);
  // Three strings exist, so the loop adds numbers 3 to 39 and fills the control to its limit of
  // 40. One more is answered with -1 and leaves the count alone.
  for (int i = 3; i < CycleTextShell::kMaxStrings; ++i) EXPECT_EQ(cycle->AddString("x"), i);
  EXPECT_EQ(cycle->AddString("41st"), -1);
  EXPECT_EQ(cycle->GetCount(), 40);

  // Clearing also drops the item data, so that values do not carry over to strings added later.
  cycle->Clear();
  EXPECT_EQ(cycle->GetCount(), 0);
  EXPECT_EQ(cycle->GetItemDataCount(), 0);
  EXPECT_TRUE(Mouse(WM_RBUTTONDOWN, 20, 20));  // nothing to cycle to: no notify
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 20, 20));
  EXPECT_EQ(screen->commands.size(), 2u);
}

}  // namespace
}  // namespace ControlTests
