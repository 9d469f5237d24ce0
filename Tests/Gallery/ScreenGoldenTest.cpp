// The gallery's capture of the booted program's screens: what the draw record says of a screen, and
// screens of the gallery kept as golden pictures (Tests/Golden/screens): each is opened on the booted
// program, drawn on the offscreen device and compared whole, its 3-D part painted over so the course
// and golfers can change without touching a screen's golden picture. A screen is added here once
// its look is right; QUILLON_UPDATE_GOLDEN=1 rewrites the pictures (look at them before keeping them).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Language/Language.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/ScopedEnv.h"
#include "Support/ScreenGallery.h"
#include "shell/MessagePump.h"
#include "shell/ShellRegistry.h"

namespace {

// Mesa's software rasteriser is exact from run to run; the tolerance covers other drivers' rounding.
constexpr int kTolerance = 8;

// Screens whose look is right; each subsystem's work adds its screens here as it mends them.
const std::vector<const char*> kGoldenScreens = {"9-mainmenu-first"};

class ScreenGoldenTest : public Support::HeadlessDisplayTest {
 protected:
  ScreenGoldenTest() {
    std::string problem;
    mStarted = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
    EXPECT_TRUE(mStarted) << problem;
  }
  ~ScreenGoldenTest() override { Platform::Video::Stop(); }

  // The build's pictures, texts and courses stand in for an install.
  Support::ScopedEnv mInstall{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  bool mStarted = false;
};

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

// Every state is shown on both screens: the front end in its own 800x600 mode filling the
// 1024x768 screen (its record in the mode's pixels), the round in the 1024x768 mode its render
// settings ask for, its heads-up display at the 1024 layout.
TEST_F(ScreenGoldenTest, TheFrontEndFillsTheLargerScreenAndTheRoundDrawsAtItsSize) {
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
    const int drawnWidth = state->inRound ? large.width : 800;
    EXPECT_EQ(captured.record.width, drawnWidth);
    // Something stands at the drawn screen's right edge: the layout is that of the width drawn.
    int right = 0;
    for (const LayoutCheck::PictureDraw& picture : captured.record.pictures)
      right = std::max(right, picture.area.right);
    for (const LayoutCheck::TextDraw& text : captured.record.texts) right = std::max(right, text.box.right);
    EXPECT_GT(right, drawnWidth * 9 / 10);
  }
}

TEST_F(ScreenGoldenTest, TheRecordOfAScreenNamesItsControlsPicturesAndTexts) {
  ASSERT_TRUE(mStarted);
  const Support::ScreenState* state = Support::FindGalleryState("9-mainmenu-first");
  ASSERT_NE(state, nullptr);
  Support::CapturedScreen captured;
  std::string problem;
  ASSERT_TRUE(Support::CaptureGalleryState(*state, state->sizes.front(), captured, problem)) << problem;
  const LayoutCheck::ScreenRecord& record = captured.record;
  EXPECT_EQ(record.width, 800);
  EXPECT_EQ(record.height, 600);
  // The menu's entries are buttons, each drawn somewhere, and what a button draws is its own.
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

// A state's boxes and modal loops wait for a player the gallery does not have: each is captured
// and answered, and a loop nothing ends is ended at its bound instead of hanging the run. The
// second box, the load failure's, is kept as a golden picture: its text in its body, its one
// button to answer it with.
TEST_F(ScreenGoldenTest, ABoxIsCapturedAndAnsweredAndALoopWithoutEndIsEnded) {
  ASSERT_TRUE(mStarted);
  const Support::ScreenState* menu = Support::FindGalleryState("9-mainmenu-first");
  const Support::ScreenState* loadFailed = Support::FindGalleryState("1-messagebox-loadfailed");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(loadFailed, nullptr);
  int answer = 0;
  Support::ScreenState box = *menu;
  box.open = [&answer, loadFailed](Support::BootedProgram& program) {
    answer = MB(static_cast<LPCSTR>("Gallery box"), 0, MB_YESNO);
    return loadFailed->open(program);
  };
  Support::CapturedScreen captured;
  std::string problem;
  ASSERT_TRUE(Support::CaptureGalleryState(box, box.sizes.front(), captured, problem)) << problem;
  // The way out of a Yes/No box is No; the box was drawn before it was answered.
  EXPECT_EQ(answer, IDNO);
  ASSERT_EQ(captured.popUps.size(), 2u);
  bool shown = false;
  for (const LayoutCheck::TextDraw& text : captured.popUps[0].record.texts) shown |= text.text == "Gallery box";
  EXPECT_TRUE(shown);
  // The menu's golfer stands behind the box, which covers its left edge: what shows of it is
  // painted over around the box (427 by 250, centred).
  Image::Picture loadFailedBox = captured.popUps[1].picture;
  const RECT golfer = menu->threeD;
  const RECT box427{186, 175, 613, 425};
  for (const RECT& part : {RECT{box427.right, golfer.top, golfer.right, golfer.bottom},
                           RECT{golfer.left, golfer.top, box427.right, box427.top},
                           RECT{golfer.left, box427.bottom, box427.right, golfer.bottom}})
    Support::PaintOver(loadFailedBox, part);
  EXPECT_TRUE(Support::MatchesGolden(
      loadFailedBox, "screens/gallery/" + Support::GalleryPictureName(*loadFailed, box.sizes.front(), 1), kTolerance));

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
