#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "controls/PaletteShell.h"
#include "scene/frames/AnimatedButton.h"
#include "scene/frames/ShowAnimate.h"

namespace ControlTests {
namespace {

// A palette of 16 entries over a 200-pixel slider: track 200 - 13 = 187 pixels long.
const CRect kPalette(100, 300, 300, 320);
constexpr WORD kPaletteBitmap = 2851;

class PaletteShellTest : public ControlTest {};

TEST_F(PaletteShellTest, ThePaletteIsTheTrackAndThePositionPicksItsEntry) {
  auto* palette = new PaletteShell(screen, screen, &kPalette, 16, kPaletteBitmap, nullptr, 0, 1.0f);
  screen->InsertControl(palette, false);
  EXPECT_EQ(palette->GetStyle(), SCROLLSTYLE_SLIDER);
  EXPECT_EQ(palette->GetTrack()->GetFrame()->CFrame(), kPaletteBitmap);
  EXPECT_EQ(palette->GetThumb()->GetFrame()->CFrame(), PaletteShell::kThumbBitmap);
  EXPECT_EQ(palette->GetThumb()->CPos().y, 315.0f);  // hung 15 below the top until placed
  EXPECT_EQ(palette->GetTrackLength(), 187);
  EXPECT_EQ(palette->GetPriority(), 2u);
  struct Case {
    float position;
    int entry;
  };
  for (const Case& c : {Case{0.0f, 0}, Case{0.5f, 8}, Case{0.99f, 15}, Case{1.0f, 16}}) {
    palette->SetPosition(c.position);
    EXPECT_EQ(palette->GetEntryIndex(), c.entry) << c.position;
  }
  // Placed, the thumb hangs 6 below the bar's top.
  EXPECT_EQ(palette->GetThumb()->CPos().y, 306.0f);
}

}  // namespace
}  // namespace ControlTests
