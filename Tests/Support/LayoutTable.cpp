#include "Support/LayoutTable.h"

#include <gtest/gtest.h>

#include "Animator/GlobalClock.h"
#include "Host/Clock.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "app/GolfApp.h"
#include "model/Render3D.h"

namespace Support {
namespace {

constexpr std::uint64_t kPassMs = 50;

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

bool Inside(const LayoutCheck::Box& inner, const LayoutCheck::Box& outer) {
  return inner.left >= outer.left - 1 && inner.top >= outer.top - 1 && inner.right <= outer.right + 1 &&
         inner.bottom <= outer.bottom + 1;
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
    bool found = false;
    for (const LayoutCheck::ControlDraw& control : record.controls)
      found = found || (control.name == expected.name && control.area == expected.area);
    EXPECT_TRUE(found) << expected.name << " at " << expected.area.left << "," << expected.area.top << "-"
                       << expected.area.right << "," << expected.area.bottom;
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

}  // namespace Support
