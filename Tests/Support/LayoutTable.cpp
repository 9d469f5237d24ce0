#include "Support/LayoutTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Animator/GlobalClock.h"
#include "Host/Clock.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "app/GolfApp.h"
#include "model/Render3D.h"

namespace Support {
namespace {

using LayoutCheck::Box;

constexpr std::uint64_t kPassMs = 50;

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

}  // namespace

bool Pass(BootedProgram& program) {
  dynamic_cast<Platform::FakeClock&>(Platform::GetClock()).Advance(kPassMs);
  for (int quitCode = 0; gApp.HasPendingMessage();)
    if (!gApp.PumpMessage(quitCode)) return false;
  // Slides and fades follow the frame clock, which the main loop reads before each pass.
  UpdateGlobalClock();
  return program.Root().Tick();
}

bool Passes(BootedProgram& program, int count) {
  for (int pass = 0; pass < count; ++pass)
    if (!Pass(program)) return false;
  return true;
}

bool Capture(BootedProgram& program, CapturedPicture& out) {
  gpRenderer->SetDetailedRecord(true);
  const bool drawn = Pass(program);
  gpRenderer->SetDetailedRecord(false);
  if (!drawn || FAILED(gpRenderer->ReadFrame(out.picture))) return false;
  out.record = LayoutCheck::FromFrame(gpRenderer->LastFrame(), out.picture.width, out.picture.height,
                                      Language::TakeMissingTextIds(), Image::TakeMissingBitmapIds());
  return true;
}

void ExpectDrawnAsLaidOut(const CapturedPicture& captured, const LaidOut& layout) {
  const LayoutCheck::ScreenRecord& record = captured.record;
  EXPECT_TRUE(record.missingTexts.empty());
  EXPECT_TRUE(record.missingBitmaps.empty());

  for (const PictureAt& expected : layout.pictures) {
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

  for (const ControlAt& expected : layout.controls) {
    bool found = false;
    for (const LayoutCheck::ControlDraw& control : record.controls)
      found = found || (control.name == expected.name && control.area == expected.area);
    EXPECT_TRUE(found) << expected.name << " at " << expected.area.left << "," << expected.area.top << "-"
                       << expected.area.right << "," << expected.area.bottom;
  }

  for (const TextAt& expected : layout.texts) {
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

}  // namespace Support
