/*
 * Turns a shot type and a slider value from 0 to 1 into the quantities of mGolfShot, then has the
 * owner apply them. SetShotSetupType picks the type, decides whether its slider may be used and
 * restores a value, while presses and drags in OnMouse supply later ones. Both ways end in
 * SetAdjust, which picks its row of numbers by mShotSetupType, so the type must be stored first.
 * The bar's types are a bit mask that SelectPlayer works out from the lesson, the player and the
 * lie. SetRect sets the rectangles that hit tests and the thumb's placing depend on.
 */
#include "hud/ShotSetupIndicatorShell.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "Win32/Cursor.h"
#include "Win32/Messages.h"
#include "Win32/WinMain.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Position.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ScreenStyle.h"

namespace {

// The layout in design pixels from the box's top-left (x times the box's scale).
constexpr int kBoxWidth = 289;
constexpr int kBoxHeight = 30;
// Used only for the size SetRect passes to the base; the constructor sets the box size from
// kBoxHeight.
constexpr int kReportedHeight = 32;
constexpr POINT kNameRectAt{10, 0};
constexpr SIZE kNameRectSize{121, 24};
// The name's text is inset by 6 on both sides of its plate: 10 + 6 = 16, and 121 - 2 * 6 = 109.
constexpr POINT kNameTextAt{16, 6};
constexpr SIZE kNameTextSize{109, 14};
constexpr POINT kBackgroundAt{131, 0};
constexpr POINT kLeftLabelAt{118, 5};
constexpr SIZE kLeftLabelSize{109, 14};
constexpr POINT kTrackAt{233, 7};
constexpr SIZE kTrackSize{119, 16};
// The track's picture starts 6 lower than the rectangle that takes the mouse, which begins at y 7
// and is 16 high.
constexpr int kTrackBitmapY = 13;
constexpr POINT kRightLabelAt{355, 5};
constexpr SIZE kRightLabelSize{69, 14};
constexpr SIZE kThumbSize{13, 20};
constexpr float kFontSize = 10.0f;
// Smaller sizes are not readable.
constexpr int kSmallestFont = 7;
constexpr int kReadableFont = 8;

constexpr float kDefaultValue = 0.5f;
// The player's shot types whose slider starts off centre.
constexpr int kHighStartShotType = 8;
constexpr int kLowStartShotType = 9;
constexpr float kHighStartValue = 0.9f;
constexpr float kLowStartValue = 0.1f;
// The green: no type 6 on it.
constexpr unsigned long kGreenLie = 4;
constexpr int kOffGreenType = 6;

// One quantity of the shot for one box type: base + (value - 0.5) * 2 * range.
struct Adjustment {
  float base;
  // The most the slider adds or takes away at its ends. A negative range makes the quantity fall
  // as the slider rises.
  float range;
};
// Quantity 3 is never tuned; type 7 leaves quantity 4 alone as well.
constexpr int kUntunedQuantity = 3;
constexpr int kFixedTypeUntuned = 4;
constexpr Adjustment kAdjustments[ShotSetupIndicatorShell::kTypeCount][GolfShotC::kSetupTypes] = {
    // quantity: 0, 1, 2, 3, 4, 5, 6, 7, 8
    {{0, 0.05f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1.12f, 0}, {1, 0}, {0, 0}},
    {{0, 0.05f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 0}},
    {{0, 0.05f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0.15f}, {1, 0}, {1, 0}, {0, 0}},
    {{0, 0.25f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {3, 0}, {0, 0}},
    {{-0.05f, 0.1f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 0}},
    {{-0.075f, 0.055f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {0.75f, 0.05f}, {1.33f, 0}, {0, 0}},
    {{0.1f, 0.05f}, {0.0823529f, 0}, {0, 0}, {0, 0}, {0, 0}, {1.05f, 0}, {0.56f, 0}, {1.5f, 0}, {0.35f, 0.1f}},
    // Type 7 ignores the slider: fixed values.
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {1.25f, 0}, {0, 0}},
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1.2f, -0.2f}, {1, 0}, {1, 0}, {0, 0}},
};

// Pairs a lesson number with a box type for TypeOfLesson to search.
struct LessonType {
  int lesson;
  int type;
};
// A shot-lesson game shows the lesson's type whatever it is given...
constexpr LessonType kLessonShownType[] = {
    {1, 1}, {10, 1}, {11, 1}, {12, 1}, {2, 3},  {4, 3},  {13, 3}, {3, 7},  {15, 7}, {5, 5},  {14, 5}, {16, 5},
    {6, 2}, {19, 2}, {22, 2}, {7, 6},  {17, 6}, {18, 6}, {8, 8},  {21, 8}, {9, 0},  {20, 0}, {23, 0},
};
// ...and its bar offers the one type of the lesson.
constexpr LessonType kLessonOfferedType[] = {
    {1, 1}, {2, 3}, {4, 3}, {3, 7}, {5, 5}, {6, 2}, {7, 6}, {8, 8}, {9, 0}, {10, 1}, {11, 1},
};
// The career lesson that opens each type's slider (-1: none needed).
constexpr int kSliderLesson[ShotSetupIndicatorShell::kTypeCount] = {20, 12, 19, 4, 4, 14, 17, -1, 8};
// The career lessons that open a type of the bar: power tee, high spin, bump, flop.
constexpr int kPowerTeeLesson = 9;
constexpr int kSpinLesson = 6;
constexpr int kBumpLesson = 5;
constexpr int kFlopLesson = 7;
// Types a career player always has.
constexpr int kCareerTypes = (1 << 1) | (1 << 3) | (1 << 4) | (1 << 7);
// Bits 0 to 7. Type 8 is not among them, so the bar offers it only through a shot lesson's own
// entry.
constexpr int kDefaultTypes = 0xFF;

int Bit(int type) { return 1 << type; }

// Searches from the front, so the order of a table's entries matters only if a lesson appears
// twice. A lesson without an entry gets the caller's fallback.
int TypeOfLesson(int lesson, std::span<const LessonType> table, int otherwise) {
  for (const LessonType& entry : table)
    if (entry.lesson == lesson) return entry.type;
  return otherwise;
}

CareerPlayer* AsCareerPlayer(CPlayer* player) {
  return player && player->IsCareerPlayer() ? dynamic_cast<CareerPlayer*>(player) : nullptr;
}

bool HasLesson(CareerPlayer* career, int lesson) { return career->HasShotType(static_cast<LESSONTYPE>(lesson)); }

// No player counts as not on the green.
bool BallOnGreen(CPlayer* player) { return player && player->GetBallPosition()->IsThis(kGreenLie); }

}  // namespace

ShotSetupIndicatorShell::ShotSetupIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft)
    : IndicatorShell(owner, topLeft, INDICATOR_SHOT_SETUP),
      mShotBarMask(0),
      mPreviousShotBarMask(0),
      mValue(kDefaultValue),
      mShotBar(nullptr),
      mDragging(false),
      mSliderEnabled(true),
      mGrabOffset(0),
      mShotSetupType(0),
      mVisible(true),
      mPlayerIndex(-1),
      mThumbBitmap(kThumbBitmap),
      mNameBitmap(kNameBitmap) {
  const float s = mScaleX;
  const int fontSize = Scale(kFontSize, s);
  // A scaled size of 7 or less is replaced by 8.
  const int readable = fontSize <= kSmallestFont ? kReadableFont : fontSize;
  const auto scaled = [s](SIZE size) { return SIZE{Scale(size.cx, s), Scale(size.cy, s)}; };
  const auto at = [s](POINT point) { return POINT{Scale(point.x, s), Scale(point.y, s)}; };
  mThumb = NewPicture(kThumbBitmap, 0);
  mTrack = NewPicture(kTrackBitmap, 0);
  mNameBackground = NewPicture(kNameBitmap, 0);
  mBackground = NewPicture(kBackgroundBitmap, 0);
  mLeftLabel = NewText(kFirstLabelText, scaled(kLeftLabelSize), fontSize, readable, true);
  // The left label ends against the slider, the right one starts from it.
  mLeftLabel->GetTextInfo()->SetFormat(kRightLine);
  mRightLabel = NewText(kFirstLabelText + 1, scaled(kRightLabelSize), fontSize, readable, true);
  mRightLabel->GetTextInfo()->SetFormat(kLeftLine);
  mName = NewText(kFirstNameText, scaled(kNameTextSize), fontSize, readable, true);
  mName->GetTextInfo()->Highlight(false);
  // The background goes on the display as it is; the others start on it.
  AddPart(mBackground, at(kBackgroundAt), false);
  AddPart(mTrack, POINT{Scale(kTrackAt.x, s), Scale(kTrackBitmapY, s)}, true);
  // The zero point is only a placeholder: PlaceThumb works out the real spot from the track's
  // rectangle.
  AddPart(mThumb, POINT{0, 0}, true);
  AddPart(mLeftLabel, at(kLeftLabelAt), true);
  AddPart(mRightLabel, at(kRightLabelAt), true);
  AddPart(mNameBackground, at(kNameRectAt), true);
  AddPart(mName, at(kNameTextAt), true);

  // The box owns the bar and deletes it in the destructor. With no player known yet, the mask is
  // the full default set, so the bar starts with types 0 to 7.
  mShotBar = new ShotSetupButtonBar(owner, owner);
  mShotBarMask = DefaultShotTypes(nullptr);
  RebuildShotBar();
  mShotBar->AttachButtons();
  SetBoxSize(Scale(kBoxWidth, s), Scale(kBoxHeight, s));
  Open();
  MoveTo(topLeft);
}

ShotSetupIndicatorShell::~ShotSetupIndicatorShell() { delete mShotBar; }

// ---------------------------------------------------------------------------
// The viewed player

CPlayer* ShotSetupIndicatorShell::ViewedPlayer() { return mPlayerIndex < 0 ? nullptr : mGame.GetPlayer(mPlayerIndex); }

int ShotSetupIndicatorShell::ShotLessonType() {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  // -1 means that no shot lesson is being played, so callers test for zero or more before they let
  // the lesson decide the type.
  return settings && settings->IsShotLessonsGame() ? static_cast<int>(settings->CareerLessonType()) : -1;
}

// Identifies where a player stands and who he is in one position. The player's id is added to x so
// that two players on the same spot get different keys: at x 100, ids 1 and 2 give 101 and 102. It
// is meant for comparing only, not as a place on the course.
APosition ShotSetupIndicatorShell::SpotKey(CPlayer* player) {
  APosition key = *player->GetBodyPosition();
  key.x += static_cast<float>(mGame.GetPlayerId(player));
  return key;
}

void ShotSetupIndicatorShell::SelectPlayer(int playerIndex) {
  IndicatorShell::SelectPlayer(playerIndex);
  mPlayerIndex = playerIndex;
  // The index must be stored first, because ViewedPlayer reads it.
  mShotBarMask = OfferedShotTypes(ViewedPlayer());
  if (mShotBarMask != mPreviousShotBarMask) RebuildShotBar();
  // Until SetShotSetupType has set a type, the texts follow the player's own shot type. Only the
  // texts change here; mShotSetupType and the slider stay as they are.
  if (CPlayer* player = ViewedPlayer(); player && !mTypeSet) {
    const int type = InterfaceControlShell::ShotTypeToShotSetupType(static_cast<int>(player->GetShotType()));
    mName->SetText(kFirstNameText + static_cast<DWORD>(type));
    // Each type has two label texts in a row, left then right: type 3 uses kFirstLabelText + 6 and
    // + 7.
    mLeftLabel->SetText(kFirstLabelText + 2 * static_cast<DWORD>(type));
    mRightLabel->SetText(kFirstLabelText + 2 * static_cast<DWORD>(type) + 1);
  }
}

// ---------------------------------------------------------------------------
// The type and the type bar

int ShotSetupIndicatorShell::SetShotSetupType(int type) {
  const int lesson = ShotLessonType();
  // In a shot lesson the lesson's type replaces the one asked for, so the returned type can differ
  // from the argument. Outside the valid range nothing changes and the current type is returned.
  if (lesson >= 0) type = TypeOfLesson(lesson, kLessonShownType, type);
  if (type < 0 || type >= kTypeCount) return mShotSetupType;
  mShotSetupType = type;
  mTypeSet = true;
  CPlayer* player = ViewedPlayer();
  mSliderEnabled = type != kFixedType && SliderAllowed(type, player);
  HideShotBar();
  // The slider appears only if the type allows it and the box is both open and not faded out.
  // Otherwise its four parts are hidden at once.
  ShowSlider(mSliderEnabled && mOpen && mVisible);
  // Runs even when the slider is barred, since the shot still needs the quantities of the new
  // type.
  RestoreAdjust(type);
  mName->SetText(kFirstNameText + static_cast<DWORD>(type));
  mLeftLabel->SetText(kFirstLabelText + 2 * static_cast<DWORD>(type));
  mRightLabel->SetText(kFirstLabelText + 2 * static_cast<DWORD>(type) + 1);
  return type;
}

// A career player uses the slider of a type once he has passed its lesson, or
// while he takes that lesson; another machine's player never does here.
bool ShotSetupIndicatorShell::SliderAllowed(int type, CPlayer* player) {
  if (!player) return true;
  if (CareerPlayer* career = AsCareerPlayer(player)) {
    // The lesson being taken counts like a passed one, or its slider could not be practised. A
    // type whose entry is -1 needs no lesson.
    const int lesson = kSliderLesson[type];
    const CGameSettings* settings = CSystemCommand().GetGameSettings();
    const int current = settings ? static_cast<int>(settings->CareerLessonType()) : -1;
    if (lesson >= 0 && !HasLesson(career, lesson) && lesson != current) return false;
  }
  return !player->IsRemote();
}

// Starts from all default types and takes bits away. A player on the green without power shot or
// high spin loses bits 0, 2 and 6: 0xFF becomes 0xBA, which leaves types 1, 3, 4, 5 and 7.
int ShotSetupIndicatorShell::DefaultShotTypes(CPlayer* player) {
  int mask = kDefaultTypes;
  if (!player) return mask;
  if (!player->AllowPowerShot()) mask &= ~Bit(0);
  if (!player->AllowHighSpin()) mask &= ~Bit(2);
  if (BallOnGreen(player)) mask &= ~Bit(kOffGreenType);
  return mask;
}

int ShotSetupIndicatorShell::OfferedShotTypes(CPlayer* player) {
  const int lesson = ShotLessonType();
  if (lesson >= 0) {
    // A lesson without an entry in this table, such as 12, gives an empty mask and so a bar with
    // no buttons, although kLessonShownType still names a type for it.
    const int type = TypeOfLesson(lesson, kLessonOfferedType, -1);
    return type < 0 ? 0 : Bit(type);
  }
  CareerPlayer* career = AsCareerPlayer(player);
  if (!career) return DefaultShotTypes(player);
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  const int current = settings ? static_cast<int>(settings->CareerLessonType()) : -1;
  int mask = kCareerTypes;
  // A type's own lesson offers it even where the player's power or spin permission would not. The
  // green is stricter: it rules out type 6 even during the flop lesson.
  if ((HasLesson(career, kPowerTeeLesson) && player->AllowPowerShot()) || current == kPowerTeeLesson) mask |= Bit(0);
  if ((HasLesson(career, kSpinLesson) && player->AllowHighSpin()) || current == kSpinLesson) mask |= Bit(2);
  if (HasLesson(career, kBumpLesson) || current == kBumpLesson) mask |= Bit(5);
  if (!BallOnGreen(player) && (HasLesson(career, kFlopLesson) || current == kFlopLesson)) mask |= Bit(kOffGreenType);
  return mask;
}

void ShotSetupIndicatorShell::RebuildShotBar() {
  mShotBar->RemoveButtons(0, -1);
  // Buttons are added in ascending type order, and each carries the text id of its type's name, so
  // kFirstNameText + 5 stands for type 5.
  for (int type = 0; type < kTypeCount; ++type)
    if (mShotBarMask & Bit(type)) mShotBar->AddButton(static_cast<int>(kFirstNameText) + type, 0);
  // SelectPlayer compares against this mask and rebuilds the bar only when the offer has changed.
  mPreviousShotBarMask = mShotBarMask;
}

bool ShotSetupIndicatorShell::HitTestShotBar(POINT point) const {
  // A hidden bar takes no points, whatever its rectangle covers.
  return mShotBar->IsShown() && mShotBar->HitTest(point);
}

bool ShotSetupIndicatorShell::IsOverShotName(POINT point) const { return mNameRect.PtInRect(point) != FALSE; }

void ShotSetupIndicatorShell::HideShotBar() {
  if (mShotBar->IsShown()) mShotBar->Hide();
}

// ---------------------------------------------------------------------------
// The slider

float ShotSetupIndicatorShell::DefaultAdjust() {
  CPlayer* player = ViewedPlayer();
  if (!player) return kDefaultValue;
  // These are the player's shot types, not the box's: SelectPlayer has to convert them with
  // ShotTypeToShotSetupType before it can use them as a box type.
  switch (static_cast<int>(player->GetShotType())) {
    case kHighStartShotType: return kHighStartValue;
    case kLowStartShotType: return kLowStartValue;
    default: return kDefaultValue;
  }
}

void ShotSetupIndicatorShell::RestoreAdjust(int type) {
  float value = DefaultAdjust();
  if (CPlayer* player = ViewedPlayer()) {
    // One value is remembered per type, not per player, so a later drag on the same type replaces
    // it. It counts only if the key matches exactly; once the player stands elsewhere, the default
    // returns.
    const auto found = mAdjustmentMemory.find(type);
    const APosition key = SpotKey(player);
    if (found != mAdjustmentMemory.end() && found->second.key.x == key.x && found->second.key.y == key.y &&
        found->second.key.z == key.z)
      value = found->second.value;
  }
  SetAdjust(value);
}

void ShotSetupIndicatorShell::SetAdjust(float value) {
  // A clamp lets NaN through: the type's default stands in for any number that is not one.
  if (!std::isfinite(value)) value = DefaultAdjust();
  // Values beyond the track's ends are cut here: -0.2 becomes 0 and 1.3 becomes 1.
  mValue = std::clamp(value, 0.0f, 1.0f);
  const auto& row = kAdjustments[mShotSetupType];
  for (int quantity = 0; quantity < GolfShotC::kSetupTypes; ++quantity) {
    if (quantity == kUntunedQuantity || (mShotSetupType == kFixedType && quantity == kFixedTypeUntuned)) continue;
    const Adjustment& cell = row[quantity];
    // For type 2, quantity 5 has base 1 and range 0.15, so a value of 0.9 gives 1 + 0.4 * 2 * 0.15
    // = 1.12.
    mGolfShot.Adjust(quantity, cell.base + (mValue - 0.5f) * 2.0f * cell.range, false);
  }
  // Sent after the loop, so the owner is not told until the quantities of the type have been set.
  if (mOwner) mOwner->ExecuteCommand(HUD_APPLY_SHOT_SETUP);
  PlaceThumb();
}

// The parts that come and go with the slider. The name, its plate and the panel are left out
// because they stay in view when the slider is barred.
std::array<Animate*, 4> ShotSetupIndicatorShell::SliderParts() const {
  return {mLeftLabel, mRightLabel, mThumb, mTrack};
}

void ShotSetupIndicatorShell::ShowSlider(bool shown) {
  for (Animate* part : SliderParts()) {
    if (shown)
      part->FadeIn(0);
    else
      part->FadeOut(0);
  }
}

void ShotSetupIndicatorShell::PlaceThumb() {
  const int width = Scale(kThumbSize.cx, mScaleX);
  // Centres the thumb on the value. At scale 1 with the box at x 0, the track starts at 233 and is
  // 119 wide, so value 0.5 gives 233 + 59 - 6 = 286. mThumbRect is stored along with the move
  // because presses and hovering are tested against it.
  const int left = mTrackRect.left + static_cast<int>(static_cast<float>(mTrackRect.Width()) * mValue) - width / 2;
  const int top = mTrackRect.top - Scale(1.0f, mScaleX);
  mThumbRect = CRect(left, top, left + width, top + Scale(kThumbSize.cy, mScaleX));
  mThumb->MoveAnim(APosition(static_cast<float>(left), static_cast<float>(top), 0.0f));
}

bool ShotSetupIndicatorShell::ValueAt(int x, float& value) const {
  // On a screen too narrow for the track there is no place to take.
  if (mTrackRect.Width() <= 0) return false;
  // Taking off the grab offset gives the place of the thumb's centre rather than the pointer's.
  // With the track at 233, an offset of 2 and x 300, the value is 65 / 119, about 0.55. The result
  // may lie outside 0 to 1; SetAdjust clamps it.
  value = static_cast<float>(x - mGrabOffset - mTrackRect.left) / static_cast<float>(mTrackRect.Width());
  return true;
}

// ---------------------------------------------------------------------------
// Showing

bool ShotSetupIndicatorShell::Open() {
  if (!IndicatorShell::Open()) return false;
  // Comes after the base has opened the box, so that a barred slider does not stay in view with
  // the other parts.
  if (!mSliderEnabled) ShowSlider(false);
  return true;
}

void ShotSetupIndicatorShell::FadeIn(DWORD ms) {
  // SetShotSetupType reads this flag, so a type chosen while the box is faded out does not bring
  // the slider back.
  mVisible = true;
  // The panel goes with the name plate: a golfer without the slider (a career golfer before its
  // lesson, Guest, another machine's) still sees his type named beside it.
  for (Animate* part : std::array<Animate*, 3>{mBackground, mName, mNameBackground}) part->FadeIn(ms);
  if (!mSliderEnabled) return;
  for (Animate* part : SliderParts()) part->FadeIn(ms);
}

void ShotSetupIndicatorShell::FadeOut(DWORD ms) {
  mVisible = false;
  IndicatorShell::FadeOut(ms);
}

// ---------------------------------------------------------------------------
// Layout

void ShotSetupIndicatorShell::SetRect(const RECT& origin, const SIZE&) {
  // Only the origin is used; the size comes from the layout constants and the scale.
  const POINT at{origin.left, origin.top};
  const float s = mScaleX;
  const auto rectAt = [at, s](POINT offset, SIZE size) {
    const CPoint topLeft(at.x + Scale(offset.x, s), at.y + Scale(offset.y, s));
    return CRect(topLeft, CSize(Scale(size.cx, s), Scale(size.cy, s)));
  };
  mNameRect = rectAt(kNameRectAt, kNameRectSize);
  mTrackRect = rectAt(kTrackAt, kTrackSize);
  const CRect rightLabel = rectAt(kRightLabelAt, kRightLabelSize);
  mShotBar->SetOrigin(at.x + Scale(kNameRectAt.x, s), at.y);
  // Clearing both masks makes the next SelectPlayer work out the offer anew and rebuild the bar
  // for any mask that is not empty.
  mShotBarMask = 0;
  mPreviousShotBarMask = 0;
  // The width runs from the name plate's left edge to the right label's end: at scale 1, 355 + 69
  // - 10 = 414.
  IndicatorShell::SetRect(origin, SIZE{rightLabel.right - mNameRect.left, Scale(kReportedHeight, mScaleY)});
  // The track has moved, so the thumb and its rectangle must be placed again from the unchanged
  // value.
  PlaceThumb();
}

// ---------------------------------------------------------------------------
// Input

bool ShotSetupIndicatorShell::TakesSliderInput() {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  // In a loaded replay the slider and the type name do not react; OnMouse hands its events to the
  // base instead.
  return TakesOwnInput() && !(settings && settings->IsLoadedReplay());
}

void ShotSetupIndicatorShell::Hover(POINT point) {
  const bool overName = mNameRect.PtInRect(point) != FALSE;
  mNameBitmap = overName ? kNameHoverBitmap : kNameBitmap;
  mNameBackground->SwapAnim(mNameBitmap);
  mName->GetTextInfo()->Highlight(overName);
  mName->TouchAnim();
  mThumbBitmap = mThumbRect.PtInRect(point) ? kThumbHoverBitmap : kThumbBitmap;
  mThumb->SwapAnim(mThumbBitmap);
}

bool ShotSetupIndicatorShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  if (!TakesSliderInput()) return IndicatorShell::OnMouse(event);
  const POINT point = event.point;
  switch (event.message) {
    case WM_MOUSEMOVE: {
      Hover(point);
      // Off the track a drag lasts only while the left button is held. This ends one whose release
      // the box did not get, while a held drag may wander off the track.
      if (!mTrackRect.PtInRect(point) && !(event.keys & MK_LBUTTON)) mDragging = false;
      if (!mDragging) return IndicatorShell::OnMouse(event);
      float value = mValue;
      if (ValueAt(point.x, value)) {
        // A drag stops at this least value, while a click on the track can go down to 0.
        value = std::max(value, kLeastDraggedValue);
        if (CPlayer* player = ViewedPlayer()) mAdjustmentMemory[mShotSetupType] = Remembered{value, SpotKey(player)};
        SetAdjust(value);
      }
      return true;
    }
    case WM_LBUTTONUP: mDragging = false; return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (mSliderEnabled && mThumbRect.PtInRect(point)) {
        // Remembers how far from the thumb's centre it was grabbed, so it does not jump to the
        // pointer. With the thumb at 286 and 13 wide, a press at 296 gives 296 - 286 - 6 = 4. The
        // thumb is tested before the track because the two overlap.
        mGrabOffset = point.x - mThumbRect.left - mThumbRect.Width() / 2;
        mDragging = true;
      } else if (mSliderEnabled && mTrackRect.PtInRect(point)) {
        // A press on the bare track brings the thumb's centre to the pointer, and the drag goes on
        // from there.
        mGrabOffset = 0;
        // Set, not remembered: only a drag is.
        float value = mValue;
        if (ValueAt(point.x, value)) SetAdjust(value);
        mDragging = true;
      }
      // Does not depend on mSliderEnabled, so a player with a barred slider can still open the bar
      // and change type.
      if (IsOverShotName(point) && mShotSetupType != kLessonOnlyType) {
        if (mShotBar->IsShown())
          mShotBar->Hide();
        else
          mShotBar->Show();
      }
      return true;
    }
    default: return IndicatorShell::OnMouse(event);
  }
}

bool ShotSetupIndicatorShell::OnSetCursor(const ShellMouseEvent& event) {
  // The control pointer appears over the track only while the slider can be used, but over the
  // type name in either case.
  if (IsOverShotName(event.point) || (mSliderEnabled && mTrackRect.PtInRect(event.point))) {
    SetCursor(LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(kControlCursorId)));
    return true;
  }
  return CShell::OnSetCursor(event);
}
