/*
 * Draws the viewed player's last swing on a panel that slides in while the ball flies and out
 * again after it rests. Process runs each tick: it checks GateOpen, has DrawSwing place the club
 * head, lay the path lines and grade the texts, then starts the slide. mShown and mRestSeen keep
 * one flight from being drawn again. The places of the parts live in mElements as offsets from the
 * panel, which the drawing code changes and the slides and SetRect read back.
 */
#include "hud/VQTFeedbackShell.h"

#include <algorithm>
#include <cmath>

#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/math/SaturateCast.h"
#include "model/players/Player.h"
#include "model/players/VantiqInfo.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/Camera.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/RotateScaleAnimate.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr float kPi = 3.1415929f;
// Texts of the panel.
constexpr DWORD kTextTitle = 25239;
constexpr DWORD kTextAngleRow = 25240;
constexpr DWORD kTextRatioRow = 25241;
constexpr DWORD kTextDeviationRow = 25242;
constexpr DWORD kTextOffsetRow = 25243;
// The root's screen of the help list.
constexpr int kHelpScreen = 197;
constexpr DWORD kAdviceColour = 0xD27928;
constexpr int kFontSize = 11;

// Puts one value, a number or another loaded text, into the placeholder of the format text.
CString Filled(DWORD formatId, Platform::FormatArg value) {
  return CString(Platform::FillPlaceholders(LoadText(formatId).GetString(), {value}).c_str());
}

}  // namespace

VQTFeedbackShell::VQTFeedbackShell(CAnimatedDisplayShell* owner, POINT topLeft)
    : IndicatorShell(owner, topLeft, INDICATOR_SWING_FEEDBACK) {
  SetSuppressed(false);
  SetBoxSize(S(458), S(204));
  mBackground = NewPicture(kBackgroundBitmap, 0);
  mDial = NewPicture(kDialBitmap, 0);
  mLine1 = new RotateScaleAnimate(kLine1Bitmap);
  mLine2 = new RotateScaleAnimate(kLine2Bitmap);
  mClubHead = new RotateScaleAnimate(kWoodHeadBitmap);
  // Made at the panel's scale and drawn at its own size, not stretched as it is drawn.
  mClubHead->MakePictureAtScale(mScaleX);
  mTitle = NewRow(nullptr, kTextTitle, 260, HUD_TEXT_WHITE);
  mAdvice = NewRow("Placeholder", 0, 260, kAdviceColour, kAdviceHeight, DT_WORDBREAK);
  mRatioRow = NewRow("Placeholder", 0, 260, HUD_TEXT_OFF_IDEAL);
  mOffsetRow = NewRow("Placeholder", 0, 261, HUD_TEXT_OFF_IDEAL);
  mAngleRow = NewRow("Placeholder", 0, 262, HUD_TEXT_OFF_IDEAL);
  mDeviationRow = NewRow("Placeholder", 0, 260, HUD_TEXT_OFF_IDEAL);
  // The order matters: other methods reach the club head as element 1, the dial as element 2 and
  // the second path line as element 10.
  const Element elements[] = {
      {mBackground, {0, 0}},        {mClubHead, {S(264), S(108)}},    {mDial, {S(332), S(77)}},
      {mTitle, {S(14), S(42)}},     {mAdvice, {S(14), S(59)}},        {mAngleRow, {S(14), S(140)}},
      {mRatioRow, {S(14), S(100)}}, {mDeviationRow, {S(14), S(160)}}, {mOffsetRow, {S(14), S(120)}},
      {mLine1, {S(345), S(103)}},   {mLine2, {S(343), S(103)}},
  };
  for (int i = 0; i < 11; ++i) {
    mElements[i] = elements[i];
    AddPart(elements[i].animate, elements[i].offset, true);
  }
}

VQTFeedbackShell::~VQTFeedbackShell() = default;

// A given text is used as it stands and the id is ignored; with a null text the row is loaded from
// the id. The placeholder rows get their real words from UpdateTexts.
AnimatedText* VQTFeedbackShell::NewRow(const char* text, DWORD textId, int width, DWORD colour, int height,
                                       unsigned format) {
  const CRect rect(0, 0, S(static_cast<float>(width)), S(static_cast<float>(height)));
  const int font = S(kFontSize);
  auto* info = text ? new TextInfo(text, rect, font, format, colour, CLR_NONE, true)
                    : new TextInfo(textId, rect, font, format, colour, CLR_NONE, true);
  info->SetTextColorOn(colour, CLR_NONE);
  info->SetFont(font, HUD_FONT_FACE, false, true, -1);
  auto* row = new AnimatedText(info);
  row->SetSortOrder(kPartOrder);
  return row;
}

void VQTFeedbackShell::Start() {
  IndicatorShell::Start();
  Open();
  MoveTo(mPosition);
  // The panel starts slid out.
  SlideOut(0);
}

// The given size is ignored: the box keeps the one set in the constructor.
void VQTFeedbackShell::SetRect(const RECT& origin, const SIZE&) {
  IndicatorShell::SetRect(origin, SIZE{mBoxWidth, mBoxHeight});
  // The turning pictures stand at their own offsets, which a swing moves.
  for (Element& element : mElements) MoveElement(element, element.offset);
}

void VQTFeedbackShell::MoveElement(Element& element, POINT offset) {
  // The offset is stored as well as applied, so that a later slide or SetRect starts from the new
  // place.
  element.offset = offset;
  // This also ends a slide under way: the element stands at its place at once.
  element.animate->MoveAnim(
      APosition(static_cast<float>(mPosition.x + offset.x), static_cast<float>(mPosition.y + offset.y), 0.0f));
}

// Moves every element sideways from one shift to the other, keeping its own offset. With a box 458
// wide, sliding in runs from 458 pixels to the right of the resting place back to 0.
void VQTFeedbackShell::Glide(DWORD ms, int fromShift, int toShift) {
  for (Element& element : mElements) {
    const int x = mPosition.x + element.offset.x;
    const int y = mPosition.y + element.offset.y;
    element.animate->MoveAnim(x + toShift, y, 0, ms, CPoint(x + fromShift, y));
  }
}

bool VQTFeedbackShell::HitTest(POINT point) { return mShown && IndicatorShell::HitTest(point); }

bool VQTFeedbackShell::OnKey(const ShellKeyEvent& event) {
  if (event.message == WM_KEYUP && event.key == static_cast<UINT>(VK_F1) && mShown)
    if (CShell* root = GetRootShell(); root && root->FindCommand(kHelpScreen, false) < 0)
      root->PostCommand(kHelpScreen);
  // The key is reported as not taken even when the help screen was asked for.
  return false;
}

// ---------------------------------------------------------------------------
// The tick

bool VQTFeedbackShell::GateOpen() {
  // Missing machine settings close the gate, while missing game settings only skip the replay
  // test.
  const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
  const CGameSettings* game = CSystemCommand().GetGameSettings();
  if (!machine || !machine->ShowSwingFeedback()) return false;
  if (!mPlayer.IsCorvixPlayer(false) || !mPlayer.IsLocalHuman()) return false;
  if (game && game->IsReplayRunning()) return false;
  // Without a camera there is no letterbox.
  CCameraCommand camera;
  const Camera* view = camera.Select(0) ? camera.GetCamera() : nullptr;
  return !(view && view->GetLetterBoxAmount() > 0.0f);
}

// A flight draws the panel when it is hidden, or when the ball has been seen at rest since the
// last drawing. On later ticks of the same flight mShown is true and mRestSeen false, so nothing
// is redrawn. A putter never brings the panel in, and a closed gate removes it at once, without a
// slide.
bool VQTFeedbackShell::Process() {
  const CRenderSettings* render = CSystemCommand().GetRenderSettings();
  const DWORD fade = render && render->DynamicCameras() ? kSlideMs : 0;
  if (!GateOpen()) {
    SlideOut(0);
  } else if (mPlayer.IsBallInFlight() && !mPlayer.IsUsingPutter() && (!mShown || mRestSeen)) {
    mRestSeen = false;
    // Without swing data nothing is drawn; a hidden panel tries again at the next tick of the
    // flight.
    if (const VantiqInfo* info = mPlayer.GetCorvixInfo()) {
      DrawSwing(*info);
      mClock.Stamp(0);
      SlideIn(fade);
    }
  } else if (!mPlayer.IsBallInFlight() && mShown) {
    mRestSeen = true;
    // The time runs from the stamp made when the swing was drawn, so the flight counts towards it.
    if (mClock.LastStamp(0) > kShownAfterRestMs) SlideOut(fade);
  }
  return CShell::Process();
}

void VQTFeedbackShell::SlideIn(DWORD ms) {
  mShown = true;
  Glide(ms, mBoxWidth, 0);
  FadeIn(ms);
}

void VQTFeedbackShell::SlideOut(DWORD ms) {
  // Process calls this on every tick while the gate is closed; the test keeps the slide from
  // starting again.
  if (!mShown) return;
  mShown = false;
  Glide(ms, 0, mBoxWidth);
  FadeOut(ms);
}

// ---------------------------------------------------------------------------
// Drawing a swing

VQTFeedbackShell::ClubKind VQTFeedbackShell::Club() {
  if (mPlayer.IsUsingWood()) return kWood;
  if (mPlayer.IsUsingIronTypeClub()) return kIron;
  return kOtherClub;
}

// The length in pixels of one unit of lateral movement, which depends on the club and on the side
// of the movement. At scale 1 a wood gives 28 to the negative side and 27 to the other.
int VQTFeedbackShell::UnitLengthOf(ClubKind club, bool negative, float scale) {
  int units = 0;
  switch (club) {
    case kWood: units = negative ? 28 : 27; break;
    case kIron: units = negative ? 23 : 25; break;
    default: units = negative ? 14 : 15; break;
  }
  return Scale(static_cast<float>(units), scale);
}

// The order is needed: PlaceClubHead sets the offset that SpecialShotAdvice turns the head from,
// and DrawPathLines sets the mAngle that UpdateTexts grades.
void VQTFeedbackShell::DrawSwing(const VantiqInfo& info) {
  ++mDraws;
  PlaceClubHead(info);
  DrawPathLines(info);
  UpdateTexts(info);
}

void VQTFeedbackShell::PlaceClubHead(const VantiqInfo& info) {
  const bool left = mPlayer.IsLeftHanded();
  mClubHead->Flip(left);
  int y = 0;
  int xBase = 0;
  switch (Club()) {
    case kWood:
      mClubHead->SetTexture(kWoodHeadBitmap);
      y = S(93);
      xBase = left ? S(284) : S(278);
      break;
    case kIron:
      mClubHead->SetTexture(kIronHeadBitmap);
      y = S(86);
      xBase = left ? S(284) : S(275);
      break;
    default:
      mClubHead->SetTexture(kOtherHeadBitmap);
      y = S(96);
      xBase = S(278);
      break;
  }
  // For a right-handed wood at scale 1, a startLateral of 0.5 gives 278 + 27 * 0.5 = 291.5, cut to
  // 291.
  const int x = TruncateToInt(static_cast<float>(xBase) +
                              static_cast<float>(UnitLength(info.startLateral < 0.0f)) * info.startLateral);
  MoveElement(mElements[1], POINT{x, y});
  // Clears the pivot and turn that SpecialShotAdvice may have left from an earlier swing.
  mClubHead->Pivot(0.0f, 0.0f);
  mClubHead->Rotate(0.0f);
}

bool VQTFeedbackShell::IsInsideDial(POINT point, POINT centre, int radius) {
  const double dx = point.x - centre.x;
  const double dy = point.y - centre.y;
  // The distance is cut to a whole number first: with radius 85, 84.9 counts as 84 and is inside,
  // while exactly 85 is outside.
  return static_cast<int>(std::sqrt(dx * dx + dy * dy)) < radius;
}

// Finds where the endless line through start and end crosses the dial's circle, and answers the
// crossing that is lower on the screen. Callers use it only for an end outside the dial.
POINT VQTFeedbackShell::ClipToDial(POINT start, POINT end, POINT centre, int radius) {
  const float cx = static_cast<float>(centre.x);
  const float cy = static_cast<float>(centre.y);
  const float r = static_cast<float>(radius);
  float xa = 0.0f, ya = 0.0f, xb = 0.0f, yb = 0.0f;
  // A vertical line has no slope to divide by and takes the other branch.
  if (start.x != end.x) {
    const float x2 = static_cast<float>(end.x);
    const float y2 = static_cast<float>(end.y);
    const float m = static_cast<float>(start.y - end.y) / static_cast<float>(start.x - end.x);
    // With k as the line's height at x = 0 less the centre's y, the circle's equation becomes a *
    // x * x + b * x + c = 0, whose roots are the two crossings.
    const float k = y2 - m * x2 - cy;
    const float a = m * m + 1.0f;
    const float b = 2.0f * m * k - 2.0f * cx;
    const float c = cx * cx + k * k - r * r;
    const float disc = b * b - 4.0f * a * c;
    // A line that misses the dial keeps its end.
    if (disc < 0.0f) return end;
    const float root = static_cast<float>(std::sqrt(static_cast<double>(disc)));
    xa = (-b + root) / (2.0f * a);
    xb = (-b - root) / (2.0f * a);
    ya = m * xa - m * x2 + y2;
    yb = m * xb - m * x2 + y2;
  } else {
    const float dx = static_cast<float>(start.x) - cx;
    // For x = 343, centre (345, 101) and radius 85, rest is 7225 - 4 = 7221 and its root about
    // 84.98, so the lower crossing is (343, 185).
    const float rest = r * r - dx * dx;
    if (rest < 0.0f) return end;
    const float root = static_cast<float>(std::sqrt(static_cast<double>(rest)));
    xa = xb = static_cast<float>(start.x);
    ya = cy + root;
    yb = cy - root;
  }
  const POINT first{TruncateToInt(xa), TruncateToInt(ya)};
  const POINT second{TruncateToInt(xb), TruncateToInt(yb)};
  return first.y > second.y ? first : second;
}

// The angle in radians measured from straight down: 0 is down, positive is to the right, and
// straight up is pi. The arguments of atan2 are swapped for this. Two equal points give 0.
float VQTFeedbackShell::Angle180(POINT from, POINT to) {
  return std::atan2(static_cast<float>(to.x - from.x), static_cast<float>(to.y - from.y));
}

// Rounds to the nearest whole degree, halves away from zero: -176.5 becomes -177.
int VQTFeedbackShell::RoundAngle(float degrees) { return TruncateToInt(degrees + (degrees < 0.0f ? -0.5f : 0.5f)); }

void VQTFeedbackShell::DrawPathLines(const VantiqInfo& info) {
  const POINT centre{S(345), S(101)};
  const int radius = S(85);
  // The test here is <= 0 where PlaceClubHead has < 0; at exactly 0 the product is 0 with either
  // length, so both agree.
  const int x1 = TruncateToInt(static_cast<float>(S(343)) +
                               static_cast<float>(UnitLength(info.startLateral <= 0.0f)) * info.startLateral);
  const int y1 = S(98);
  const POINT start{x1, y1};
  const POINT end{
      TruncateToInt(static_cast<float>(x1) + static_cast<float>(UnitLength(info.endLateral <= 0.0f)) * info.endLateral),
      TruncateToInt(static_cast<float>(y1) + static_cast<float>(radius) * info.endDepth)};
  const POINT shown = IsInsideDial(end, centre, radius) ? end : ClipToDial(start, end, centre, radius);
  // The angle is taken from the unclipped end, so that cutting the line to the dial and to whole
  // pixels does not alter the grade.
  mAngle = RoundAngle(Angle180(start, end) * 180.0f / kPi);
  DrawLine(mLine1, POINT{S(345), S(103)}, shown);
  // DrawLine moves the picture but not its element; without this the slide would put the line back
  // at its old start.
  mElements[10].offset = start;
  DrawLine(mLine2, start, shown);
}

void VQTFeedbackShell::DrawLine(RotateScaleAnimate* line, POINT from, POINT to) {
  line->Rotate(0.0f);
  const float dx = static_cast<float>(to.x - from.x);
  const float dy = static_cast<float>(to.y - from.y);
  // The line's picture is made as long as the line (the bitmap stretched to it once) and drawn
  // at its own size.
  const int length = std::max(1, TruncateToInt(std::sqrt(dx * dx + dy * dy)));
  // Width and length are kept at 1 or more, so a small scale or two equal points never ask for an
  // empty picture.
  const int width = std::max(1, S(kLineBitmapWidth));
  line->MakePictureAtSize(CSize(width, length));
  line->Scale(1.0f, 1.0f);
  // The picture hangs from the middle of its top edge: turned, it runs from `from` to `to`.
  line->Pivot(static_cast<float>(width / 2), 0.0f);
  // The unturned picture hangs straight down, which is angle 0 for Angle180, so that angle with
  // its sign reversed is the whole turn.
  line->Rotate(-Angle180(from, to));
  line->Move(mPosition.x + from.x, mPosition.y + from.y, 0);
}

// ---------------------------------------------------------------------------
// The graded texts

DWORD VQTFeedbackShell::AngleClass(int angle) {
  // Grades by the distance from 180, straight up, with the sign choosing the side: 180 gives
  // 25249, 178 gives 25250, -178 gives 25248 and 175 gives 25251. Below 174 only the sign counts.
  const int size = angle < 0 ? -angle : angle;
  if (size >= 180) return 25249;
  if (size >= 177) return angle >= 0 ? 25250 : 25248;
  if (size >= 174) return angle >= 0 ? 25251 : 25247;
  return angle >= 0 ? 25253 : 25244;
}

DWORD VQTFeedbackShell::DeviationClass(int t) {
  // The bounds look uneven but mirror each other for whole numbers: -6 to 6 is the middle class,
  // and 7 to 24 answers to -24 to -7.
  if (t <= -50) return 25260;
  if (t <= -25) return 25259;
  if (t <= -7) return 25258;
  if (t <= 6) return 25257;
  if (t <= 24) return 25256;
  if (t <= 49) return 25255;
  return 25254;
}

DWORD VQTFeedbackShell::OffsetClass(int v) {
  // Mirrored in the same way, with -1 to 1 as the middle class; 12 to 44 answers to -44 to -12.
  if (v <= -45) return 25261;
  if (v <= -12) return 25262;
  if (v <= -2) return 25263;
  if (v <= 1) return 25264;
  if (v <= 11) return 25265;
  if (v <= 44) return 25266;
  return 25267;
}

// The advice ids run against the class ids: 25261 gives 25237 and 25263 gives 25235, then 25265
// gives 25234 and 25267 gives 25232. The middle class falls through to 25249.
DWORD VQTFeedbackShell::OffsetAdvice(DWORD offsetClass) {
  if (offsetClass >= 25261 && offsetClass <= 25263) return 25237 - (offsetClass - 25261);
  if (offsetClass >= 25265 && offsetClass <= 25267) return 25234 - (offsetClass - 25265);
  return 25249;
}

DWORD VQTFeedbackShell::AngleAdvice(DWORD angleClass) {
  switch (angleClass) {
    case 25244: return 25226;
    case 25247: return 25227;
    case 25248: return 25228;
    case 25250: return 25229;
    case 25251: return 25230;
    case 25253: return 25231;
    default: return 25249;
  }
}

// The bounds belong to the milder class on both sides, so 0.0155 and -0.0155 both give 25249. A
// turn of 0.05 gives 25233.
DWORD VQTFeedbackShell::SpecialShotClass(float turn) {
  if (turn > 0.074f) return 25232;
  if (turn > 0.0455f) return 25233;
  if (turn > 0.0155f) return 25234;
  if (turn >= -0.0155f) return 25249;
  if (turn >= -0.0455f) return 25235;
  if (turn >= -0.074f) return 25236;
  return 25237;
}

// Besides choosing the advice, this turns the drawn club head, so it needs a fresh PlaceClubHead
// before each call.
DWORD VQTFeedbackShell::SpecialShotAdvice() {
  const float turn = mPlayer.GetCorvixTurn();
  // The club head turns about the dial.
  const POINT dial = mElements[2].offset;
  const POINT club = mElements[1].offset;
  const float dx = static_cast<float>(dial.x) + static_cast<float>(S(12)) - static_cast<float>(club.x);
  const float dy = static_cast<float>(dial.y) + static_cast<float>(S(12)) - static_cast<float>(club.y);
  // The pivot is set as far from the head's corner as the dial point is, and the element then
  // moves by the same amount, so an unturned head stays where it stood. At scale 1, a head at
  // (278, 93) and the dial at (332, 77) give a pivot of (66, -4) and a new place of (344, 89).
  mClubHead->Pivot(static_cast<float>(TruncateToInt(dx)), static_cast<float>(TruncateToInt(dy)));
  mClubHead->Rotate(turn);
  MoveElement(mElements[1],
              POINT{TruncateToInt(static_cast<float>(club.x) + dx), TruncateToInt(static_cast<float>(club.y) + dy)});
  return SpecialShotClass(turn);
}

void VQTFeedbackShell::Grade(AnimatedText* text, const CString& value, bool ideal) {
  const DWORD colour = ideal ? HUD_TEXT_IDEAL : HUD_TEXT_OFF_IDEAL;
  text->GetTextInfo()->SetTextColorOn(colour, CLR_NONE);
  text->GetTextInfo()->SetTextColor(colour);
  text->SetText(value.GetString());
}

void VQTFeedbackShell::UpdateTexts(const VantiqInfo& info) {
  const bool left = mPlayer.IsLeftHanded();
  // A left-handed swing is mirrored, so the angle and the start offset change sign before they are
  // graded: -178 is graded as 178.
  const int angle = left ? -mAngle : mAngle;
  const DWORD angleClass = AngleClass(angle);
  Grade(mAngleRow, Filled(kTextAngleRow, LoadText(angleClass).GetString()), angleClass == kIdealAngle);
  // The percentage is cut, not rounded: a ratio of 0.999 shows 99 and is not graded ideal.
  const int percent = TruncateToInt(info.ratio * 100.0f);
  Grade(mRatioRow, Filled(kTextRatioRow, percent), percent == 100);
  const DWORD deviationClass = DeviationClass(TruncateToInt(info.deviation));
  Grade(mDeviationRow, Filled(kTextDeviationRow, LoadText(deviationClass).GetString()),
        deviationClass == kIdealDeviation);
  const int offset = TruncateToInt(info.startLateral * 100.0f) * (left ? -1 : 1);
  const DWORD offsetClass = OffsetClass(offset);
  Grade(mOffsetRow, Filled(kTextOffsetRow, LoadText(offsetClass).GetString()), offsetClass == kIdealOffset);

  CString advice;
  const CPlayer* player = mPlayer.GetPlayer();
  // Without a player the swing is advised on as a full shot.
  const ShotTypeE shot = player ? player->GetShotType() : SHOT_FULL;
  // These three shots are advised on by the turn of the club alone. Others get advice for
  // whichever of angle and offset is off its ideal class, or for both, the offset first.
  if (shot == SHOT_PITCH || shot == SHOT_FLOP || shot == SHOT_PUTT) {
    advice = LoadText(SpecialShotAdvice());
  } else if (angleClass == kIdealAngle && offsetClass == kIdealOffset) {
    advice = LoadText(kIdealAngle);
  } else if (angleClass == kIdealAngle) {
    advice = LoadText(OffsetAdvice(offsetClass));
  } else if (offsetClass == kIdealOffset) {
    advice = LoadText(AngleAdvice(angleClass));
  } else {
    advice = CString(Platform::FillPlaceholders("%s - %s", {LoadText(OffsetAdvice(offsetClass)).GetString(),
                                                            LoadText(AngleAdvice(angleClass)).GetString()})
                         .c_str());
  }
  // The colour is decided by looking for the words of the ideal text in the advice, so the
  // helpers' answers for a good swing must load text containing those words.
  Grade(mAdvice, advice, advice.Find(LoadText(kIdealAngle).GetString()) >= 0);
}
