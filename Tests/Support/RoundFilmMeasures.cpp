#include "Support/RoundFilmMeasures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Engine/KernelState.h"
#include "Image/Image.h"
#include "layoutcheck/LayoutCheck.h"
#include "model/Commands/AnimationCommand.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/ColorPacking.h"
#include "model/players/Player.h"
#include "scene/course/BodyC.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/Animator.h"

namespace Support {
namespace {

// What no ball or tracer is drawn in: the ground a ball is measured on alone.
constexpr BYTE kAloneGround[3] = {255, 0, 255};

// The animations of the round drawn again into a frame of their own, leaving out (or, with `only`,
// keeping only) the draws of those labels; false when the frame could not be made or read.
bool DrawAgain(Animator& animator, std::vector<std::string> labels, bool only, Image::Picture& picture) {
  gpRenderer->LeaveOut(std::move(labels), only);
  const bool drawn = SUCCEEDED(gpRenderer->BeginScene());
  if (drawn) {
    gpRenderer->Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    animator.DrawAgain();
    gpRenderer->EndScene();
  }
  gpRenderer->LeaveOut({});
  return drawn && SUCCEEDED(gpRenderer->ReadFrame(picture));
}

bool Same(std::uint32_t a, std::uint32_t b) { return ((a ^ b) & 0xFFFFFFu) == 0; }

// Where `with` differs from `without`: the thing's pixels in runs of a row, each marked by whether its
// pixels stand out from what `without` has behind them and whether the screen's own pictures and
// texts drew there (where `courseOnly` differs from `with`).
LayoutCheck::SeenThing Difference(const char* label, const Image::Picture& with, const Image::Picture& without,
                                  const Image::Picture& courseOnly) {
  LayoutCheck::SeenThing thing;
  thing.label = label;
  if (with.width != without.width || with.height != without.height || with.width != courseOnly.width ||
      with.height != courseOnly.height)
    return thing;
  for (int y = 0; y < with.height; ++y) {
    LayoutCheck::PixelRun run;
    bool open = false;
    for (int x = 0; x <= with.width; ++x) {
      const bool shows = x < with.width && !Same(with.At(x, y), without.At(x, y));
      const bool standsOut =
          shows && LayoutCheck::ContrastRatio(with.At(x, y), without.At(x, y)) >= LayoutCheck::kThingContrast;
      const bool onInk = shows && !Same(with.At(x, y), courseOnly.At(x, y));
      if (open && (!shows || standsOut != run.standsOut || onInk != run.onScreenInk)) {
        run.to = x;
        thing.runs.push_back(run);
        open = false;
      }
      if (shows && !open) {
        run = LayoutCheck::PixelRun{y, x, x + 1, standsOut, onInk};
        open = true;
      }
    }
  }
  return thing;
}

int PixelsOtherThan(const Image::Picture& picture, std::uint32_t ground) {
  int pixels = 0;
  for (std::uint32_t pixel : picture.pixels)
    if (!Same(pixel, ground)) ++pixels;
  return pixels;
}

Engine::RoundGame* RoundOf(int game) {
  Engine::KernelState* kernel = Engine::StateOf(CGolfKernel::GetKernel());
  return kernel != nullptr ? kernel->FindRound(game) : nullptr;
}

}  // namespace

void FrameMeasures::Arm(int game, int player, bool ball) {
  mSeen.clear();
  mPartners.clear();
  if (Animator* animator = CAnimationCommand().GetAnimator())
    animator->AfterNextDraw([this, game, player, ball] { Measure(game, player, ball); });
}

void FrameMeasures::Take(LayoutCheck::ScreenRecord& record) {
  for (LayoutCheck::SeenThing& thing : mSeen) record.seen.push_back(std::move(thing));
  for (LayoutCheck::PartnerPlace& place : mPartners) record.partners.push_back(std::move(place));
  mSeen.clear();
  mPartners.clear();
}

void FrameMeasures::Measure(int game, int player, bool ball) {
  Animator* animator = CAnimationCommand().GetAnimator();
  Engine::RoundGame* round = RoundOf(game);
  if (gpRenderer == nullptr || animator == nullptr || round == nullptr) return;
  PlacePartners(*round, game, player, mPartners);
  // A frame that drew no tracer has none to measure.
  const std::vector<DrawRecord>& draws = gpRenderer->LastFrame().draws;
  const bool traced =
      std::any_of(draws.begin(), draws.end(), [](const DrawRecord& draw) { return draw.label == "ball tracer"; });
  if (!traced) mSeen.push_back(LayoutCheck::SeenThing{"ball tracer", -1, {}});
  if (!traced && !ball) return;
  const bool detailed = gpRenderer->IsDetailedRecord();
  gpRenderer->SetDetailedRecord(false);
  if (traced) MeasureTracers(*animator);
  if (ball) MeasureBall(*animator, *round, player);
  // The frame as it was drawn, for its capture.
  gpRenderer->SetDetailedRecord(detailed);
  Image::Picture again;
  DrawAgain(*animator, {}, false, again);
}

void FrameMeasures::MeasureTracers(Animator& animator) {
  // The screen's own pictures and texts are drawn under no label.
  Image::Picture all, untraced, course;
  if (!DrawAgain(animator, {}, false, all) || !DrawAgain(animator, {"ball tracer"}, false, untraced) ||
      !DrawAgain(animator, {""}, false, course))
    return;
  mSeen.push_back(Difference("ball tracer", all, untraced, course));
}

void FrameMeasures::MeasureBall(Animator& animator, Engine::RoundGame& round, int player) {
  // The other golfers' balls stand aside while the player's is measured.
  std::vector<CGolfBall*> hidden;
  for (int other = 0; other < round.GetNumPlayers(); ++other) {
    CGolfBall* theirs = other != player && round.GetPlayer(other) ? round.GetPlayer(other)->GetGolfBall() : nullptr;
    if (theirs != nullptr && !theirs->IsHidden()) {
      theirs->Hide();
      hidden.push_back(theirs);
    }
  }
  Image::Picture withBall, withoutBall, ballCourse, alone;
  const D3DCOLOR ground = gpRenderer->GetBackgroundColor();
  bool measured = DrawAgain(animator, {"ball tracer"}, false, withBall) &&
                  DrawAgain(animator, {"ball tracer", "ball"}, false, withoutBall) &&
                  DrawAgain(animator, {"ball tracer", ""}, false, ballCourse);
  gpRenderer->SetBackgroundColor(kAloneGround[0], kAloneGround[1], kAloneGround[2]);
  measured = measured && DrawAgain(animator, {"ball"}, true, alone);
  gpRenderer->SetBackgroundColor(static_cast<BYTE>(ground >> 16), static_cast<BYTE>(ground >> 8),
                                 static_cast<BYTE>(ground));
  for (CGolfBall* theirs : hidden) theirs->Show();
  if (!measured) return;
  LayoutCheck::SeenThing seen = Difference("ball", withBall, withoutBall, ballCourse);
  seen.alone = PixelsOtherThan(alone, PackColorARGB(255, kAloneGround[0], kAloneGround[1], kAloneGround[2]));
  mSeen.push_back(std::move(seen));
}

void FrameMeasures::PlacePartners(Engine::RoundGame& round, int game, int player,
                                  std::vector<LayoutCheck::PartnerPlace>& places) {
  CPlayer* golfer = round.GetPlayer(player);
  if (golfer == nullptr || round.GetNumPlayers() < 2) return;
  const Position& ball = *golfer->GetBallPosition();
  const float aim = golfer->AimAngle();
  for (int other = 0; other < round.GetNumPlayers(); ++other) {
    CPlayer* partner = round.GetPlayer(other);
    if (other == player || partner == nullptr || round.IsDone(other)) continue;
    const Position& at = *partner->GetBodyPosition();
    const float ahead = (at.x - ball.x) * std::sin(aim) + (at.z - ball.z) * std::cos(aim);
    const float right = (at.x - ball.x) * std::cos(aim) - (at.z - ball.z) * std::sin(aim);
    LayoutCheck::PartnerPlace place;
    place.label = GolferDrawLabel(game, other, false);
    place.bearing = static_cast<float>(std::atan2(right, ahead) * 180.0 / 3.14159265358979323846);
    place.yards = std::hypot(ahead, right) / 36.0f;
    places.push_back(std::move(place));
  }
}

}  // namespace Support
