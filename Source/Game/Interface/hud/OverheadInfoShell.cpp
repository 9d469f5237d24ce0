/*
 * Builds a scaled panel with ten texts and fills five of them with measurements of a course point.
 * ShowPoint asks Measure for a complete result and only then writes the texts, while Measure
 * passes each column through MeasureColumn, which decides between values and dashes. The
 * animations are started on the owner's display in the constructor, so opening and closing only
 * fade them. End takes them off the display and the destructor deletes them.
 */
#include "hud/OverheadInfoShell.h"

#include <cmath>

#include "Image/Image.h"
#include "Language/Language.h"
#include "model/Commands/GameCommand.h"
#include "model/course/Hole.h"
#include "model/course/Position.h"
#include "model/players/Player.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

// The panel's table in its 164 x 72 design: each text's text id (0 for a
// value), top-left and rectangle.
struct TextPlace {
  DWORD textId;
  int x, y, width, height;
};
constexpr int kPanelWidth = 164;
constexpr int kPanelHeight = 72;
// Places are in design units; the constructor scales them. The row order must match the Text enum,
// whose numbers are one higher than the indexes here.
constexpr TextPlace kTextPlaces[OverheadInfoShell::kTextCount] = {
    {24140, 60, 3, 50, 16}, {24141, 113, 3, 50, 16}, {24142, 3, 20, 55, 17}, {0, 60, 20, 50, 17},
    {0, 113, 20, 50, 17},   {24143, 3, 38, 55, 17},  {0, 60, 38, 50, 17},    {0, 113, 38, 50, 17},
    {24144, 3, 56, 55, 17}, {0, 60, 56, 106, 17},
};
constexpr float kFontSize = 8.0f;

}  // namespace

OverheadInfoShell::OverheadInfoShell(CAnimatedDisplayShell* owner, POINT topLeft)
    : IndicatorShell(owner, topLeft, INDICATOR_OVERHEAD_INFO) {
  SetSuppressed(false);
  SetBoxSize(Scale(kPanelWidth, mScaleX), Scale(kPanelHeight, mScaleY));
  auto* panel = new SurfaceFrame(kPanelBitmap, CPoint(topLeft.x, topLeft.y), mScaleX, GetBmpInstance(), nullptr);
  panel->MakePicturesAtScale();
  mBackground = new ShowAnimate(panel, kInfoOrder, ShowAnimate::kStill, 0);
  const int fontSize = Scale(kFontSize, mScaleX);
  for (int i = 0; i < kTextCount; ++i) {
    const TextPlace& place = kTextPlaces[i];
    mTexts[i] =
        NewText(place.textId,
                SIZE{Scale(static_cast<float>(place.width), mScaleX), Scale(static_cast<float>(place.height), mScaleY)},
                fontSize, fontSize, true);
    mTexts[i]->SetSortOrder(kInfoOrder);
    // Multiplying before dividing keeps the integer arithmetic from losing the fraction: in a box
    // 328 wide, x 60 gives 328 * 60 / 164 = 120, while 60 / 164 alone would be 0.
    mOffsets[i] = POINT{mBoxWidth * place.x / kPanelWidth, mBoxHeight * place.y / kPanelHeight};
  }
  for (Animate* animate : Animations()) {
    // The destructor deletes these animations, so they must not delete themselves.
    animate->AutoDelete(false);
    if (mOwner) mOwner->StartAnimationAt(animate, 0);
    animate->FadeOut(0);
  }
  MoveTo(topLeft);
}

OverheadInfoShell::~OverheadInfoShell() {
  // Matches AutoDelete(false) in the constructor: the panel and its texts belong to this box.
  for (Animate* animate : Animations()) delete animate;
}

std::vector<Animate*> OverheadInfoShell::Animations() const {
  std::vector<Animate*> all{mBackground};
  all.insert(all.end(), mTexts, mTexts + kTextCount);
  return all;
}

int OverheadInfoShell::End() {
  if (mOwner)
    for (Animate* animate : Animations()) mOwner->RemoveAnimation(animate);
  return IndicatorShell::End();
}

void OverheadInfoShell::SetRect(const RECT& origin, const SIZE& size) {
  // The panel goes to the origin itself and each text to the origin plus its stored offset, so the
  // layout holds wherever the box is put.
  mBackground->MoveAnim(APosition(static_cast<float>(origin.left), static_cast<float>(origin.top), 0.0f));
  for (int i = 0; i < kTextCount; ++i)
    mTexts[i]->MoveAnim(APosition(static_cast<float>(origin.left + mOffsets[i].x),
                                  static_cast<float>(origin.top + mOffsets[i].y), 0.0f));
  // A size of zero in both directions stands for the box's own size; one nonzero side is enough
  // for the given size to be used.
  const bool sized = size.cx != 0 || size.cy != 0;
  IndicatorShell::SetRect(origin, sized ? size : SIZE{mBoxWidth, mBoxHeight});
}

void OverheadInfoShell::PlaceAt(POINT topLeft, bool saving) {
  if (saving)
    MoveTo(topLeft);
  else
    WithoutSaving([&] { MoveTo(topLeft); });
}

bool OverheadInfoShell::Open() {
  if (!IndicatorShell::Open()) return false;
  FadeIn(kFadeMs);
  return true;
}

bool OverheadInfoShell::Close() {
  if (!IndicatorShell::Close()) return false;
  FadeOut(kFadeMs);
  return true;
}

void OverheadInfoShell::FadeIn(DWORD ms) {
  for (Animate* animate : Animations()) animate->FadeIn(ms);
}

void OverheadInfoShell::FadeOut(DWORD ms) {
  for (Animate* animate : Animations()) animate->FadeOut(ms);
}

void OverheadInfoShell::SetFade(float level) {
  for (Animate* animate : Animations()) animate->Fade(level);
}

bool OverheadInfoShell::ShowPoint(const APosition& point) {
  CourseMeasurement measured;
  // A failed measurement returns before any text is touched, so the box goes on showing the last
  // good point.
  if (!Measure(mGame, point, measured)) return false;
  // The enum counts from 1 and the array from 0, hence the - 1 on each index.
  mTexts[TEXT_LIE - 1]->SetText(measured.lie.GetString());
  mTexts[TEXT_DISTANCE_FROM - 1]->SetText(measured.fromDistance.GetString());
  mTexts[TEXT_HEIGHT_FROM - 1]->SetText(measured.fromHeight.GetString());
  mTexts[TEXT_DISTANCE_PIN - 1]->SetText(measured.pinDistance.GetString());
  mTexts[TEXT_HEIGHT_PIN - 1]->SetText(measured.pinHeight.GetString());
  return true;
}

bool OverheadInfoShell::Measure(CGameCommand& game, const APosition& point, CourseMeasurement& out) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
  Position position(&point);
  position.SetAttributes();
  if (!position.IsValid()) return false;
  CHole* hole = game.GetHole(0);
  // Runs before the lie text is read, because the check is handed the position itself and may
  // change it.
  if (hole) hole->CheckHazard(&position);
  out.lie = position.GetLieText();

  // The ground under the point: the heights are measured on it.
  const float ground = position.SetElevation();
  // The player in turn plays from his ball.
  CPlayer* player = game.GetPlayer(game.GetPlayerId());
  // A null player and a player without a ball position end the same way: the column gets
  // not-a-number and reads as dashes.
  const Position* from = player ? player->GetBallPosition() : nullptr;
  if (from)
    MeasureColumn(from->DistanceFrom(point), ground - from->y, out.fromDistance, out.fromHeight);
  else
    MeasureColumn(NAN, NAN, out.fromDistance, out.fromHeight);
  if (hole) {
    // Both height differences are end minus start along the line of play. With the ball at 100,
    // the ground here at 136 and the pin at 172, the first column gets +36 and the second +36; a
    // downhill stretch is negative.
    const APosition pin = hole->PinPosition();
    MeasureColumn(pin.DistanceFrom(point), pin.y - ground, out.pinDistance, out.pinHeight);
  } else {
    MeasureColumn(NAN, NAN, out.pinDistance, out.pinHeight);
  }
  return true;
}

bool OverheadInfoShell::IsMeasurable(float distance, float height) {
  // Not-a-number fails both tests: no player or no hole reads "---".
  return distance < kFarInches && std::fabs(height) < kHighInches;
}

void OverheadInfoShell::MeasureColumn(float distance, float height, CString& distanceText, CString& heightText) {
  // One value out of range blanks both texts, so a column never mixes a number with dashes.
  if (IsMeasurable(distance, height)) {
    PrintShortDistance(distanceText, distance, false);
    PrintShortDistance(heightText, height, true);
    return;
  }
  distanceText = kNoValue;
  heightText = kNoValue;
}
