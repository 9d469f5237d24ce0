#pragma once
// What the round film measures of a frame besides its draw record, for its checks
// (tools/layoutcheck/FilmCheck.h): where the balls' tracers and the viewed golfer's ball show, read
// from the frame drawn again without them, and where the golfer's partners stand about his shot.
#include <vector>

#include "layoutcheck/DrawRecordFile.h"

class Animator;
namespace Engine {
class RoundGame;
}

namespace Support {

// The next frame the round's animator draws, measured right after it is drawn (before anything
// moves on): the tracers ("ball tracer") and, with `ball`, the ball of the player of the game
// ("ball") as they show, the frame drawn again, not presented, without each in turn and with the
// ball alone; and every other golfer of the game about the player's shot, the bearing of where he
// stands from the player's ball off its aim and how far (nothing for a golfer alone). The frame is
// then drawn once more as it was, so the device and the renderer's record hold it for its capture.
// Nothing without the offscreen device or the round's animator.
class FrameMeasures {
 public:
  void Arm(int game, int player, bool ball);
  // Adds what was measured to the frame's record; nothing when no frame was drawn since Arm.
  void Take(LayoutCheck::ScreenRecord& record);

 private:
  void Measure(int game, int player, bool ball);
  void MeasureTracers(Animator& animator);
  void MeasureBall(Animator& animator, Engine::RoundGame& round, int player);
  static void PlacePartners(Engine::RoundGame& round, int game, int player,
                            std::vector<LayoutCheck::PartnerPlace>& places);

  std::vector<LayoutCheck::SeenThing> mSeen;
  std::vector<LayoutCheck::PartnerPlace> mPartners;
};

}  // namespace Support
