#include "SharedRound.h"

#include "Support/ScreenGallery.h"

namespace SharedRound {

bool Captured(std::string& problem) {
  static bool tried = false;
  static bool captured = false;
  static std::string why;
  if (!tried) {
    tried = true;
    // Maren Holt clicking her own boxes, with Casey Marsh, two holes played: the score screens show both
    // golfers' strokes as the score screens' gallery states do.
    Support::ScreenState state = *Support::FindGalleryState("6-menubox-open");
    state.round = Support::TwoHolesPlayed;
    state.open = [](Support::BootedProgram& program) {
      return CaptureHudBoxes(program) && CaptureScoreScreens(program);
    };
    // Everything is captured inside the state's opening: it needs no settling of its own after it.
    state.settleTicks = 0;
    Support::CapturedScreen last;
    captured = Support::CaptureGalleryState(state, Support::ScreenSize{800, 600}, last, why);
  }
  problem = why;
  return captured;
}

}  // namespace SharedRound
