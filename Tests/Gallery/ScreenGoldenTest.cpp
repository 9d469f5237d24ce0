// The gallery's capture of the booted program's screens: what the draw record says of a screen, and
// screens of the gallery kept as golden pictures (Tests/Golden/screens): each is opened on the booted
// program, drawn on the offscreen device and compared whole, its 3-D part painted over so the course
// and golfers can change without touching a screen's golden picture. A screen is added here once
// its look is right; QUILLON_UPDATE_GOLDEN=1 rewrites the pictures (look at them before keeping them).
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Language/Language.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/LayoutTable.h"
#include "Support/Pictures.h"
#include "Support/ScopedEnv.h"
#include "Support/ScreenGallery.h"
#include "shell/MessagePump.h"
#include "shell/ShellRegistry.h"

namespace {

// Mesa's software rasteriser is exact from run to run; the tolerance covers other drivers' rounding.
constexpr int kTolerance = 8;

// Screens whose look is right; each subsystem's work adds its screens here as it mends them.
const std::vector<const char*> kGoldenScreens = {"9-mainmenu-first", "1-combo-open", "1-edit-typing",
                                                 "13-courseviewer-upkeeppoor", "13-courseviewer-upkeepkept"};

// The main menu's record names its controls, pictures and texts: its entries are buttons, each
// drawn somewhere, and what a button draws is its own.
void ExpectTheRecordNamesControlsPicturesAndTexts(const LayoutCheck::ScreenRecord& record) {
  EXPECT_EQ(record.width, 800);
  EXPECT_EQ(record.height, 600);
  int buttons = 0;
  for (const LayoutCheck::ControlDraw& control : record.controls)
    if (control.kind == "button") {
      ++buttons;
      EXPECT_GT(control.area.Width(), 0) << control.name;
      EXPECT_EQ(control.name.rfind("button ", 0), 0u) << control.name;
    }
  EXPECT_GE(buttons, 4);
  int owned = 0;
  for (const LayoutCheck::TextDraw& text : record.texts) {
    EXPECT_GT(text.box.Width(), 0) << text.text;
    // A detailed record has the glyphs' own extent and, over the menu's pictures, what is behind.
    EXPECT_LE(text.extent.Height(), text.fontSize * 2) << text.text;
    if (const LayoutCheck::ControlDraw* owner = record.Control(text.owner); owner && owner->kind == "button") ++owned;
  }
  EXPECT_GE(owned, 1);
  // Every picture of the front end is a bitmap of the table, with its own size.
  ASSERT_FALSE(record.pictures.empty());
  for (const LayoutCheck::PictureDraw& picture : record.pictures) {
    EXPECT_GT(picture.id, 0);
    EXPECT_GT(picture.sourceWidth, 0) << picture.id;
  }
}

// Paints over what shows of the 3-D area around a box drawn over it.
void PaintOverAround(Image::Picture& picture, const RECT& threeD, const RECT& box) {
  for (const RECT& part : {RECT{std::max(box.right, threeD.left), threeD.top, threeD.right, threeD.bottom},
                           RECT{threeD.left, threeD.top, std::min(box.right, threeD.right), box.top},
                           RECT{threeD.left, box.bottom, std::min(box.right, threeD.right), threeD.bottom},
                           RECT{threeD.left, threeD.top, std::min(box.left, threeD.right), threeD.bottom}})
    if (part.right > part.left && part.bottom > part.top) Support::PaintOver(picture, part);
}

class ScreenGoldenTest : public LayoutTable::OffscreenProgramTest {};

}  // namespace

TEST_F(ScreenGoldenTest, ScreensLookAsTheirGoldenPictures) {
  ASSERT_TRUE(mStarted);
  for (const char* name : kGoldenScreens) {
    SCOPED_TRACE(name);
    const Support::ScreenState* state = Support::FindGalleryState(name);
    ASSERT_NE(state, nullptr);
    const Support::ScreenSize size = state->sizes.front();
    Support::CapturedScreen captured;
    std::string problem;
    ASSERT_TRUE(Support::CaptureGalleryState(*state, size, captured, problem)) << problem;
    if (std::string_view(name) == "9-mainmenu-first") ExpectTheRecordNamesControlsPicturesAndTexts(captured.record);
    Support::PaintOver(captured.picture, state->threeD);
    // As the gallery opens it; the front-end layout tests keep the screens opened as a player does.
    EXPECT_TRUE(Support::MatchesGolden(captured.picture, "screens/gallery/" + Support::GalleryPictureName(*state, size),
                                       kTolerance));
  }
}

// A full-screen mode smaller than the screen fills it: each screen pixel takes the frame's pixels
// around its centre, so a frame's corners stay its own and a picture already the screen's size is
// left alone.
TEST(ScreenGoldenShownOn, AFrameSmallerThanTheScreenFillsIt) {
  Image::Picture frame(2, 2);
  frame.At(0, 0) = 0xFF000000u;
  frame.At(1, 0) = 0xFFFF0000u;
  frame.At(0, 1) = 0xFF0000FFu;
  frame.At(1, 1) = 0xFFFFFFFFu;
  const Image::Picture shown = Support::AsShownOn(frame, {4, 4});
  ASSERT_EQ(shown.width, 4);
  ASSERT_EQ(shown.height, 4);
  EXPECT_EQ(shown.At(0, 0), 0xFF000000u);
  EXPECT_EQ(shown.At(3, 0), 0xFFFF0000u);
  EXPECT_EQ(shown.At(0, 3), 0xFF0000FFu);
  EXPECT_EQ(shown.At(3, 3), 0xFFFFFFFFu);
  // A quarter of the way from black to red; three quarters of the way across and down.
  EXPECT_EQ(shown.At(1, 0), 0xFF400000u);
  EXPECT_EQ(shown.At(2, 2), 0xFFBF8FBFu);
  EXPECT_EQ(Support::AsShownOn(shown, {4, 4}).pixels, shown.pixels);
}

// Every state is shown on both screens: the front end in its own 800x600 mode, the round in the
// mode a first start recommends for the 1024x768 screen (the largest offered mode that fits it,
// 800x600), each filling the larger screen with its record in the mode's pixels.
TEST_F(ScreenGoldenTest, TheFrontEndAndTheRoundFillTheLargerScreenFromTheirModes) {
  ASSERT_TRUE(mStarted);
  const Support::ScreenSize large{1024, 768};
  for (const char* name : {"9-mainmenu-first", "6-hud-first"}) {
    SCOPED_TRACE(name);
    const Support::ScreenState* state = Support::FindGalleryState(name);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->sizes.back().width, large.width);
    Support::CapturedScreen captured;
    std::string problem;
    ASSERT_TRUE(Support::CaptureGalleryState(*state, large, captured, problem)) << problem;
    EXPECT_EQ(captured.picture.width, large.width);
    EXPECT_EQ(captured.picture.height, large.height);
    constexpr int kModeWidth = 800;
    EXPECT_EQ(captured.record.width, kModeWidth);
    // Something stands at the mode's right edge: the layout is that of the mode's width.
    int right = 0;
    for (const LayoutCheck::PictureDraw& picture : captured.record.pictures)
      right = std::max(right, picture.area.right);
    for (const LayoutCheck::TextDraw& text : captured.record.texts) right = std::max(right, text.extent.right);
    EXPECT_GT(right, kModeWidth * 9 / 10);
  }
}

// A state's boxes and modal loops wait for a player the gallery does not have: each is captured
// and answered, and a loop nothing ends is ended at its bound instead of hanging the run. The
// gallery's boxes, raised after the first one, are kept as golden pictures: the load failure's
// (its text in its body, its one button to answer it with), the three-button one and the big one.
TEST_F(ScreenGoldenTest, ABoxIsCapturedAndAnsweredAndALoopWithoutEndIsEnded) {
  ASSERT_TRUE(mStarted);
  const Support::ScreenState* menu = Support::FindGalleryState("9-mainmenu-first");
  ASSERT_NE(menu, nullptr);
  std::vector<const Support::ScreenState*> boxes;
  for (const char* name : {"1-messagebox-loadfailed", "1-messagebox-yesnocancel", "1-messagebox-big"}) {
    boxes.push_back(Support::FindGalleryState(name));
    ASSERT_NE(boxes.back(), nullptr) << name;
  }
  int answer = 0;
  Support::ScreenState box = *menu;
  box.open = [&answer, &boxes](Support::BootedProgram& program) {
    answer = MB(static_cast<LPCSTR>("Gallery box"), 0, MB_YESNO);
    for (const Support::ScreenState* raised : boxes)
      if (!raised->open(program)) return false;
    return true;
  };
  Support::CapturedScreen captured;
  std::string problem;
  ASSERT_TRUE(Support::CaptureGalleryState(box, box.sizes.front(), captured, problem)) << problem;
  // The way out of a Yes/No box is No; the box was drawn before it was answered.
  EXPECT_EQ(answer, IDNO);
  ASSERT_EQ(captured.popUps.size(), 1 + boxes.size());
  bool shown = false;
  for (const LayoutCheck::TextDraw& text : captured.popUps[0].record.texts) shown |= text.text == "Gallery box";
  EXPECT_TRUE(shown);
  // The menu's golfer stands behind the boxes: what shows of it around each box (centred, 431 by
  // 250; the big one 578 by 349) is painted over.
  const RECT standard{184, 175, 615, 425};
  const RECT big{111, 125, 689, 474};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(boxes[i]->state);
    Image::Picture picture = captured.popUps[i + 1].picture;
    PaintOverAround(picture, menu->threeD, std::string_view(boxes[i]->state) == "big" ? big : standard);
    EXPECT_TRUE(Support::MatchesGolden(
        picture, "screens/gallery/" + Support::GalleryPictureName(*boxes[i], box.sizes.front(), 1), kTolerance));
  }

  Support::ScreenState endless = *menu;
  endless.open = [](Support::BootedProgram&) {
    while (RunNestedLoopPass(TickBelowRoot)) {
    }
    return true;
  };
  Support::CapturedScreen stuck;
  EXPECT_FALSE(Support::CaptureGalleryState(endless, endless.sizes.front(), stuck, problem));
  EXPECT_NE(problem.find("did not settle"), std::string::npos) << problem;
  EXPECT_EQ(stuck.popUps.size(), 1u);
}
