/*
 * Shows the wind's direction against the camera heading, and its speed, in a small box of pictures
 * and text. The constructor builds the parts and posts WIND_UPDATE; Process answers that command
 * with UpdateWind, which posts it again, so the box keeps itself running. The arrow and the text
 * are touched only when their value differs from the one shown.
 */
#include "hud/WindIndicatorShell.h"

#include <cmath>

#include "Language/Language.h"
#include "model/course/APosition.h"
#include "model/device/Render3D.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFullTurn = 2.0f * kPi;
constexpr int kArrowCount = 16;
// Smaller sizes of the speed text are not readable.
constexpr int kSmallestFont = 7;
constexpr int kReadableFont = 8;
// Nothing printed yet.
constexpr float kNoSpeed = -1.0f;

}  // namespace

WindIndicatorShell::WindIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft)
    : IndicatorShell(owner, topLeft, INDICATOR_WIND), mArrowBitmap(kFirstArrowBitmap), mLastSpeed(kNoSpeed) {
  SetSuppressed(false);
  const float sx = mScaleX;
  const int fontSize = Scale(10, sx);
  const SIZE size{Scale(106, sx), Scale(30, mScaleY)};
  mArrow = NewPicture(kFirstArrowBitmap, 0);
  // A scaled size of 7 or less is raised to 8 in the fourth argument, while the third keeps the
  // scaled value.
  mSpeedText = NewText(0, size, fontSize, fontSize <= kSmallestFont ? kReadableFont : fontSize, true);
  const POINT arrowAt{Scale(-4, sx), Scale(-17, sx)};
  AddPart(NewPicture(kPanelBitmap, 0), POINT{0, 0}, false);
  AddPart(NewPicture(kArrowPlateBitmap, 0), arrowAt, true);
  AddPart(mArrow, arrowAt, true);
  AddPart(mSpeedText, POINT{Scale(15, sx), 0}, true);
  SetBoxSize(size.cx, size.cy);
  Open();
  MoveTo(topLeft);
  PostCommand(WIND_UPDATE);
}

bool WindIndicatorShell::Process() {
  if (GetState() == WIND_UPDATE) UpdateWind();
  return CShell::Process();
}

bool WindIndicatorShell::OnShellMessage(const ShellMessage& message) {
  // ShownSpeed gives no negative result, so -1 differs from any speed and forces a reprint even in
  // steady wind.
  if (message.id == GM_REFRESHDISPLAYS) mLastSpeed = kNoSpeed;
  return CShell::OnShellMessage(message);
}

void WindIndicatorShell::UpdateWind() {
  // The wind is the session's: the first game's stands for every game.
  CGameCommand game;
  game.Select(0);
  float x = 0.0f;
  float z = 0.0f;
  game.GetWind(x, z);
  const float heading = gpRenderer ? gpRenderer->GetHeading() : 0.0f;
  const WORD bitmap = GetArrowBitmap(RelativeAngle(x, z, heading));
  if (bitmap != mArrowBitmap) {
    mArrow->SwapAnim(bitmap);
    mArrowBitmap = bitmap;
  }
  const float speed = ShownSpeed(game.GetWindSpeed());
  if (speed != mLastSpeed) {
    CString printed;
    PrintSpeed(printed, speed);
    mSpeedText->SetText(printed.GetString());
    mLastSpeed = speed;
  }
  PostCommand(WIND_UPDATE);
}

float WindIndicatorShell::RelativeAngle(float windX, float windZ, float heading) {
  const float angle = APosition::Angle360(windX, windZ) - heading;
  // fmod, not a loop of turns: a huge or infinite angle ends at once.
  if (!std::isfinite(angle)) return 0.0f;
  // fmod keeps the sign of the angle: -pi/2 stays -pi/2 and becomes 3 pi/2 after the added turn.
  float turned = std::fmod(angle, kFullTurn);
  if (turned < 0.0f) turned += kFullTurn;
  // A tiny negative remainder plus a full turn can round to the full turn itself; it becomes 0 to
  // keep the upper end open.
  return turned < kFullTurn ? turned : 0.0f;
}

float WindIndicatorShell::ShownSpeed(float windSpeed) { return std::isfinite(windSpeed) ? std::fabs(windSpeed) : 0.0f; }

WORD WindIndicatorShell::GetArrowBitmap(float angle) {
  // An angle of 0.3 is past the first bound, 0.196, but below the second, 0.589, so i is 2 and the
  // bitmap 12976. An angle of 6.2 is past the last bound, 6.087, and wraps to the first arrow.
  float bound = kPi / 16.0f;
  for (int i = 1; i <= kArrowCount; ++i) {
    if (angle < bound) return static_cast<WORD>(kFirstArrowBitmap - 1 + i);
    bound += kPi / 8.0f;
  }
  return kFirstArrowBitmap;
}
