#include "Support/LayoutTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Animator/GlobalClock.h"
#include "AppShell.h"
#include "Host/Clock.h"
#include "Host/Video.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Support/FrontEndScreens.h"
#include "Support/Pictures.h"
#include "Support/ShellQueries.h"
#include "app/GolfApp.h"
#include "menus/NewbieShell.h"
#include "model/device/Render3D.h"

namespace LayoutTable {

bool Inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left - 1 && inner.top >= outer.top - 1 && inner.right <= outer.right + 1 &&
         inner.bottom <= outer.bottom + 1;
}

// Some pixel of the text's extent is near the text's own colour: the text is not covered.
bool Shows(const Image::Picture& picture, const LayoutCheck::TextDraw& text) {
  for (int y = std::max(0, text.extent.top); y < std::min(picture.height, text.extent.bottom); ++y)
    for (int x = std::max(0, text.extent.left); x < std::min(picture.width, text.extent.right); ++x) {
      const std::uint32_t pixel = picture.At(x, y);
      int distance = 0;
      for (int shift : {0, 8, 16})
        distance += std::abs(int((pixel >> shift) & 0xFF) - int((text.color >> shift) & 0xFF));
      if (distance < 150) return true;
    }
  return false;
}

// One tick of the program as the main loop runs it: the input goes to the windows, the frame clock
// moves on, then the root ticks.
bool Pass(Support::BootedProgram& program) {
  dynamic_cast<Platform::FakeClock&>(Platform::GetClock()).Advance(kPassMs);
  Support::NewGalleryTick();
  for (int quitCode = 0; gApp.HasPendingMessage();)
    if (!gApp.PumpMessage(quitCode)) return false;
  // Slides and fades follow the frame clock, which the main loop reads before each pass.
  UpdateGlobalClock();
  return program.Root().Tick();
}

bool Passes(Support::BootedProgram& program, int count) {
  for (int pass = 0; pass < count; ++pass)
    if (!Pass(program)) return false;
  return true;
}

// Opens the screen as the main menu does: it leaves with the screen's id and closes.
bool Open(Support::BootedProgram& program, const ScreenLayout& layout) {
  if (layout.screen == kStanding) {
    if (layout.choose != nullptr) layout.choose(program);
    return Passes(program, layout.settlePasses);
  }
  CMainMenuShell* menu = Support::MainMenuOf(program);
  if (menu == nullptr) return false;
  if (layout.before != nullptr) layout.before(program);
  if (layout.menuCommand != 0) menu->PostCommand(layout.menuCommand);
  if (layout.screen != 0 && !Support::LeaveMainMenuFor(program, layout.screen)) return false;
  if (!Passes(program, kGlidePasses)) return false;
  if (layout.choose != nullptr) layout.choose(program);
  return Passes(program, layout.settlePasses);
}

// The screen left for the main menu, as its Cancel leaves it (a screen on its own clock, as its
// clock would), and the guide's pop-up ended; the main menu is given its time to slide in.
bool BackToMainMenu(Support::BootedProgram& program) {
  // A box the main menu left for (the course wait) closes with the screens.
  for (CDialogScreen* screen : Support::ChildrenOf<CDialogScreen>(program.Root()))
    if (dynamic_cast<CMainMenuShell*>(screen) == nullptr) {
      screen->SetExitCode(APPSHELL_MAIN_MENU);
      screen->PostCommand(SHELL_CLOSE);
    }
  if (CMainMenuShell* menu = Support::MainMenuOf(program))
    for (NewbieShell* guide : Support::ChildrenOf<NewbieShell>(*menu)) {
      NewbieShell::EndGuide();
      guide->PostCommand(SHELL_CLOSE);
    }
  for (int pass = 0; Support::MainMenuOf(program) == nullptr; ++pass)
    if (pass == kSettlePasses || !Pass(program)) return false;
  // What is opened next is given its own time to settle.
  return Passes(program, kGlidePasses);
}

// A screen stands over the main menu, or in its place.
bool AwayFromMainMenu(Support::BootedProgram& program, const ScreenLayout& layout) {
  CMainMenuShell* menu = Support::MainMenuOf(program);
  return layout.screen != 0 || menu == nullptr || !Support::ChildrenOf<NewbieShell>(*menu).empty();
}

// The frame the next tick draws, with its detailed record.
bool Capture(Support::BootedProgram& program, Support::CapturedPicture& out) {
  gpRenderer->SetDetailedRecord(true);
  const bool drawn = Pass(program);
  gpRenderer->SetDetailedRecord(false);
  if (!drawn || FAILED(gpRenderer->ReadFrame(out.picture))) return false;
  out.record = LayoutCheck::FromFrame(gpRenderer->LastFrame(), out.picture.width, out.picture.height,
                                      Language::TakeMissingTextIds(), Image::TakeMissingBitmapIds());
  return true;
}

// Every screen of the table captured in turn on one booted program (a boot is the costly part).
std::vector<ScreenCapture> CaptureAll(const std::vector<ScreenLayout>& layouts, std::string& problem) {
  std::vector<ScreenCapture> captures(layouts.size());
  Support::CapturedScreen last;
  Support::ScreenState state = *Support::FindGalleryState("9-mainmenu-first");
  state.open = [&captures, &layouts, &last](Support::BootedProgram& program) {
    for (std::size_t i = 0; i < layouts.size(); ++i) {
      const ScreenLayout& layout = layouts[i];
      const std::size_t popUpsBefore = last.popUps.size();
      captures[i].captured = Open(program, layout) &&
                             (layout.popUp ? last.popUps.size() > popUpsBefore : Capture(program, captures[i].picture));
      if (layout.popUp && captures[i].captured) captures[i].picture = last.popUps[popUpsBefore];
      if (layout.staysOpen && captures[i].captured) continue;
      if (layout.leave != nullptr) layout.leave(program);
      if (AwayFromMainMenu(program, layout) && !BackToMainMenu(program)) return false;
      if (layout.after != nullptr) layout.after(program);
    }
    return true;
  };
  if (!Support::CaptureGalleryState(state, Support::ScreenSize{800, 600}, last, problem)) captures.clear();
  return captures;
}

void ExpectAsLaidOut(const LayoutCheck::ScreenRecord& record, const std::vector<PictureAt>& pictures,
                     const std::vector<ControlAt>& controls, const std::vector<TextAt>& texts) {
  for (const PictureAt& expected : pictures) {
    bool found = false;
    for (const LayoutCheck::PictureDraw& picture : record.pictures)
      if (picture.id == expected.id && picture.area.left == expected.left && picture.area.top == expected.top) {
        found = true;
        // At its own size: neither stretched nor squeezed.
        EXPECT_EQ(picture.area.Width(), picture.sourceWidth) << expected.id;
        EXPECT_EQ(picture.area.Height(), picture.sourceHeight) << expected.id;
      }
    EXPECT_TRUE(found) << "picture " << expected.id << " at " << expected.left << "," << expected.top;
  }

  for (const ControlAt& expected : controls) {
    const LayoutCheck::ControlDraw* found = nullptr;
    for (const LayoutCheck::ControlDraw& control : record.controls)
      if (control.name == expected.name && control.area == expected.area) found = &control;
    EXPECT_TRUE(found) << expected.name << " at " << expected.area.left << "," << expected.area.top << "-"
                       << expected.area.right << "," << expected.area.bottom;
    if (found && expected.usable != Usable::Either)
      EXPECT_EQ(found->disabled, expected.usable == Usable::No)
          << expected.name << (found->disabled ? " is" : " is not") << " greyed";
  }

  for (const TextAt& expected : texts) {
    const LayoutCheck::TextDraw* match = nullptr;
    for (const LayoutCheck::TextDraw& text : record.texts)
      if (text.box == expected.box && !text.text.empty()) match = &text;
    if (match == nullptr) {
      ADD_FAILURE() << "no text in " << expected.box.left << "," << expected.box.top << "-" << expected.box.right << ","
                    << expected.box.bottom;
      continue;
    }
    EXPECT_EQ(match->fontSize, expected.fontSize) << match->text;
    EXPECT_EQ(match->color, expected.color) << match->text;
    EXPECT_TRUE(Inside(match->extent, match->box)) << match->text;
  }
}

void ExpectDrawnAsLaidOut(const Support::CapturedPicture& captured, const LaidOut& layout) {
  const LayoutCheck::ScreenRecord& record = captured.record;
  EXPECT_TRUE(record.missingTexts.empty());
  EXPECT_TRUE(record.missingBitmaps.empty());
  ExpectAsLaidOut(record, layout.pictures, layout.controls, layout.texts);

  for (const char* name : layout.filled) {
    const LayoutCheck::ControlDraw* control = nullptr;
    for (const LayoutCheck::ControlDraw& candidate : record.controls)
      if (candidate.name == name) control = &candidate;
    if (control == nullptr) {
      ADD_FAILURE() << name << " is not drawn";
      continue;
    }
    int shown = 0;
    for (const LayoutCheck::TextDraw& text : record.texts)
      if (text.owner == control->index && !text.text.empty()) {
        EXPECT_TRUE(Inside(text.extent, control->area)) << name << ": " << text.text;
        EXPECT_NE(std::find(layout.rowColors.begin(), layout.rowColors.end(), text.color), layout.rowColors.end())
            << name << ": " << text.text;
        if (Shows(captured.picture, text)) ++shown;
      }
    EXPECT_GE(shown, 1) << name << " shows no text";
  }
}

void ExpectLayout(const ScreenLayout& layout, const Support::CapturedPicture& captured) {
  ExpectDrawnAsLaidOut(captured,
                       {layout.pictures, layout.controls, layout.texts, layout.filled,
                        layout.rowColors.empty() ? std::vector<std::uint32_t>{kWhite, kHighlight} : layout.rowColors});
}

void ExpectScreensAsLaidOut(const std::vector<ScreenLayout>& layouts, const std::vector<ScreenCapture>& captures,
                            const std::function<std::vector<RECT>(const ScreenLayout&)>& paintedOver) {
  // Mesa's software rasteriser is exact from run to run; the tolerance covers other drivers' rounding.
  constexpr int kTolerance = 8;
  ASSERT_EQ(captures.size(), layouts.size());
  for (std::size_t i = 0; i < captures.size(); ++i) {
    const ScreenLayout& layout = layouts[i];
    SCOPED_TRACE(layout.name);
    if (!captures[i].captured) {
      ADD_FAILURE() << "the screen could not be opened and drawn";
      continue;
    }
    ExpectLayout(layout, captures[i].picture);
    if (!layout.golden) continue;
    Image::Picture picture = captures[i].picture.picture;
    for (const RECT& over : paintedOver ? paintedOver(layout) : std::vector<RECT>{layout.threeD})
      Support::PaintOver(picture, over);
    EXPECT_TRUE(Support::MatchesGolden(picture, std::string("screens/") + layout.name + "-800x600", kTolerance));
  }
}

OffscreenProgramTest::OffscreenProgramTest() {
  std::string problem;
  mStarted = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
  EXPECT_TRUE(mStarted) << problem;
}

OffscreenProgramTest::~OffscreenProgramTest() { Platform::Video::Stop(); }

}  // namespace LayoutTable
