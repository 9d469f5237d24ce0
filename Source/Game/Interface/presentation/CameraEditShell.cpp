/*
 * Lays a panel of lists, arrow buttons and a slider over the live view and turns its input into
 * camera commands and one settings record. Start builds the panel and End takes it down; in
 * between, Process acts on the controls' commands and repeats a held arrow's step, while OnMouse
 * and OnKey take arrow presses and digits directly. mSettings is the shared working copy: loading
 * fills it and moves the camera, moving the camera copies its place back, and Save adds the lists'
 * and slider's values before storing it under mPreset.
 */
#include "presentation/CameraEditShell.h"

#include <algorithm>
#include <string>

#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Win32/Cursor.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "controls/ScrollBarShell.h"
#include "hud/InterfaceControlShell.h"
#include "hud/RunningHud.h"
#include "model/device/Display.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "shell/PointerShown.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kPanelSortOrder = 11;
constexpr int kPadSortOrder = 12;
constexpr int kHighlightSortOrder = 13;
constexpr int kPanelBitmap = 12200;
constexpr int kHighlightBitmap = 12201;
constexpr int kPadBitmap = 12203;
constexpr int kListTrack = 1007;
constexpr int kSliderTrack = 2130;
constexpr int kScrollBarGap = 4;
constexpr int kTitleText = 24150;
constexpr int kTitlePoints = 14;
constexpr int kLabelPoints = 10;
constexpr float kPi = 3.14159265f;
// The arrows' step is the slider's speed times this (degrees or distance units).
constexpr float kStepPerSpeed = 10.0f;
// The slider adds this to its position for the speed of a press.
constexpr float kLeastSpeed = 0.1f;
// Clock channel of the last arrow press.
constexpr std::uint16_t kPressChannel = 0;

// The arrow buttons in the panel's design space, by direction index.
const CRect kArrowRects[CameraEditShell::kArrows] = {
    {25, 83, 55, 108},   {55, 52, 83, 84},    {80, 83, 111, 108},   {55, 108, 83, 141},
    {0, 0, 0, 0},        {161, 55, 192, 99},  {161, 100, 192, 137}, {0, 0, 0, 0},
    {233, 90, 264, 119}, {290, 90, 321, 119}, {266, 56, 293, 87},   {266, 112, 293, 145},
};

struct ButtonSpec {
  int command;
  CRect rect;
  WORD normal;
  WORD selected;
};
// Each row fills the slot of mButtons with its index. That array holds three, so another row needs
// a larger array too. The command also serves as the text id of the caption.
const ButtonSpec kButtonSpecs[] = {
    {CameraEditShell::kRestoreCommand, {145, 281, 316, 310}, 1433, 1432},
    {CameraEditShell::kSaveCommand, {321, 281, 492, 310}, 1433, 1432},
    // Moved 8 right of the design's 489, which lay 3 over the save button's right edge.
    {CameraEditShell::kCloseCommand, {497, 281, 615, 306}, 1430, 1429},
};

// The lines' texts have ids that follow each other: firstText 24191 with 4 lines uses 24191 to
// 24194.
struct ListSpec {
  int command;
  CRect rect;
  int firstText;
  int lines;
};
// The order is fixed: the rest of the code reads mLists[0] as the presets, mLists[1] as the choice
// and mLists[2] as the follow list.
const ListSpec kListSpecs[] = {
    {CameraEditShell::kLoadCommand, {350, 60, 455, 270}, 24169, ViewSettings::kPresets},
    {CameraEditShell::kChoiceCommand, {475, 60, 600, 160}, 24185, CameraEditShell::kChoices},
    {CameraEditShell::kFollowCommand, {475, 190, 600, 262}, 24191, CameraEditShell::kFollowChoices},
};

struct LabelSpec {
  int text;
  CRect rect;
};
// The headings of the arrow pad and the lists stand in one row between the title and the pad (its
// top at 45); the slider's ends under its track, which is 18 tall from the slider's top.
const LabelSpec kLabelSpecs[] = {
    {24153, {20, 28, 116, 44}},    {24154, {140, 28, 215, 44}},  {24155, {225, 28, 330, 44}},
    {24156, {350, 28, 455, 44}},   {24157, {20, 160, 330, 176}}, {24158, {475, 28, 600, 44}},
    {24159, {475, 166, 600, 182}}, {24160, {87, 225, 325, 241}}, {24165, {20, 184, 200, 200}},
};
const CRect kSpeedEndsRect(87, 267, 325, 281);
const CRect kPresetTextRect(205, 184, 245, 200);
const CRect kSliderRect(87, 249, 325, 254);

CRect FullScreen() {
  if (gpDisplay) return gpDisplay->FullScreenRect();
  return CRect(0, 0, CameraEditShell::kDesignWidth, 768);
}

// The fraction is cut off, not rounded: 425 at scale 1.25 is 531.25 and gives 531.
int ScaledInt(int value, float scale) { return static_cast<int>(static_cast<float>(value) * scale); }

}  // namespace

// The preset starts at 1 to agree with the list's first line and the label text that Start sets.
// kNoDirection matches no case in MoveOnce, so nothing moves before an arrow is pressed.
CameraEditShell::CameraEditShell()
    : CGameScreen(GetRootShell(), FullScreen()),
      mScale(static_cast<float>(FullScreen().Width()) / kDesignWidth),
      mPreset(1),
      mLists{},
      mSlider(nullptr),
      mPresetText(nullptr),
      mButtons{},
      mHighlights{},
      mHighlightShown{},
      mPressed(-1),
      mHeld(false),
      mSpeed(kLeastSpeed),
      mDirection(kNoDirection) {}

// Frees the pictures if the screen goes away without End; after End the list is empty, so nothing
// is deleted twice.
CameraEditShell::~CameraEditShell() {
  for (Animate* animation : mAnimations) delete animation;
}

// The panel's offset is added before scaling, and each edge is scaled by itself, so rectangles
// that share an edge in the design still share it on the screen. At scale 1.25 the arrow at 25, 83
// lands at 425 * 1.25 = 531 and 483 * 1.25 = 603.
CRect CameraEditShell::Scaled(const CRect& design) const {
  return CRect(ScaledInt(design.left + kPanelLeft, mScale), ScaledInt(design.top + kPanelTop, mScale),
               ScaledInt(design.right + kPanelLeft, mScale), ScaledInt(design.bottom + kPanelTop, mScale));
}

CRect CameraEditShell::ArrowRect(int direction) const {
  if (direction < 0 || direction >= kArrows || kArrowRects[direction].IsRectEmpty()) return CRect(0, 0, 0, 0);
  return Scaled(kArrowRects[direction]);
}

AnimatedText* CameraEditShell::AddLabel(const char* text, const CRect& design, int points, unsigned format) {
  auto* info = new TextInfo(text, Scaled(design), ScaledInt(points, mScale), format, kWhite, CLR_NONE, true);
  info->SetFont(ScaledInt(points, mScale), HUD_FONT_FACE, points == kTitlePoints, true, -1);
  AnimatedText* label = NewTextElement(info, kLabelSortOrder);
  mAnimations.push_back(label);
  return label;
}

AnimatedText* CameraEditShell::AddLabel(int textId, const CRect& design, int points, unsigned format) {
  CString text;
  GetString(textId, text);
  return AddLabel(text.GetString(), design, points, format);
}

void CameraEditShell::AddPicture(int bitmapId, int left, int top) {
  Animate* picture = NewPicture(bitmapId, ScaledInt(left + kPanelLeft, mScale), ScaledInt(top + kPanelTop, mScale),
                                bitmapId == kPanelBitmap ? kPanelSortOrder : kPadSortOrder, mScale);
  MakePicturesAtScale(*picture, mScale);
  mAnimations.push_back(picture);
}

void CameraEditShell::Start() {
  if (IsStarted()) return;
  Init(true, 0);
  // The whole HUD goes at once, the overhead view, swing feedback and grid with it.
  if (InterfaceControlShell* hud = RunningHud()) hud->HideHud(0, true, true);

  AddPicture(kPanelBitmap, 0, 0);
  AddPicture(kPadBitmap, 15, 45);
  AddLabel(kTitleText, CRect(42, 6, 579, 31), kTitlePoints, kCentredLine);
  for (const LabelSpec& label : kLabelSpecs) AddLabel(label.text, label.rect, kLabelPoints, kLeftLine);
  CString slow;
  CString fast;
  GetString(24161, slow);
  GetString(24162, fast);
  AddLabel(Platform::FillPlaceholders("%s/%s", {slow.GetString(), fast.GetString()}).c_str(), kSpeedEndsRect,
           kLabelPoints, kLeftLine);
  mPresetText = AddLabel("1", kPresetTextRect, kLabelPoints, kLeftLine);
  for (int direction = 0; direction < kArrows; ++direction) {
    // Directions 4 and 7 keep a null highlight. It is never started, because OnMouse skips empty
    // rectangles and so never presses them.
    if (kArrowRects[direction].IsRectEmpty()) continue;
    const CRect rect = ArrowRect(direction);
    mHighlights[direction] = NewPicture(kHighlightBitmap, rect.left, rect.top, kHighlightSortOrder, mScale);
    MakePicturesAtScale(*mHighlights[direction], mScale);
    mAnimations.push_back(mHighlights[direction]);
  }
  BuildButtons();
  BuildLists();

  // Highlights are built with the rest but not started here, since PressArrow starts one when its
  // arrow is pressed.
  for (Animate* animation : mAnimations) {
    if (std::find(mHighlights.begin(), mHighlights.end(), animation) == mHighlights.end()) StartAnimation(animation);
  }
  for (CDisplayControl* control : mControls) AddControl(control);
  // A bar placed for the first time joins the display itself: only once it is a child.
  mSlider->SetPosition(0.0f);
}

void CameraEditShell::BuildButtons() {
  for (std::size_t i = 0; i < std::size(kButtonSpecs); ++i) {
    const ButtonSpec& spec = kButtonSpecs[i];
    const CRect at = Scaled(spec.rect);
    const CRect size(0, 0, at.Width(), at.Height());
    auto* caption = new TextInfo(static_cast<DWORD>(spec.command), size, ScaledInt(kLabelPoints, mScale), kCentredLine,
                                 kWhite, CLR_NONE, true);
    caption->SetFont(ScaledInt(kLabelPoints, mScale), HUD_FONT_FACE, false, true, -1);
    auto* info = new ButtonInfo(GetBmpInstance(), spec.command, CPoint(at.left, at.top), size, spec.normal,
                                spec.selected, 0, BUTTONSTATE_NORMAL);
    mButtons[i] = new CHighlightBtnShell(this, info, nullptr, caption, true, mScale, 0);
    MakePicturesAtScale(*mButtons[i], mScale);
    mButtons[i]->SetSortOrder(kPadSortOrder);
    mControls.push_back(mButtons[i]);
  }
}

void CameraEditShell::BuildLists() {
  for (std::size_t i = 0; i < std::size(kListSpecs); ++i) {
    const ListSpec& spec = kListSpecs[i];
    auto* info = new ListBoxInfo("", Scaled(spec.rect), ScaledInt(kLabelPoints, mScale), 0, kWhite, CLR_NONE, false);
    info->SetFont(ScaledInt(kLabelPoints, mScale), HUD_FONT_FACE, false, true, -1);
    // White rows, the chosen one in red on the selection bar: red alone hardly shows on the panel.
    info->SetTextColorOn(kWhite, kSelectedRed);
    info->SetSelectionBar(kSelectionBar);
    mLists[i] = new CListBoxShell(this, info, spec.command, kListTrack, nullptr, mScale, kScrollBarGap);
    for (int line = 0; line < spec.lines; ++line) mLists[i]->AddString(static_cast<DWORD>(spec.firstText + line));
    mLists[i]->SetSelection(0, true);
    mControls.push_back(mLists[i]);
  }
  const CRect track = Scaled(kSliderRect);
  mSlider = new CScrollBarShell(this, this, &track, SCROLLSTYLE_SLIDER, kSliderTrack, nullptr, 0, mScale);
  mSlider->SetSortOrder(kPadSortOrder);
  mControls.push_back(mSlider);
}

// Controls go first, then the pictures, each leaving the animator before it is deleted. The
// pointers are cleared because the getters can still be called afterwards and the null tests in
// the other methods rely on them.
int CameraEditShell::End() {
  for (CDisplayControl* control : mControls) RemoveControl(control, true);
  mControls.clear();
  mLists = {};
  mButtons = {};
  mSlider = nullptr;
  for (Animate* animation : mAnimations) {
    RemoveAnimation(animation);
    delete animation;
  }
  mAnimations.clear();
  mHighlights = {};
  mPresetText = nullptr;
  return CGameScreen::End();
}

CHighlightBtnShell* CameraEditShell::GetButton(int command) const {
  for (std::size_t i = 0; i < std::size(kButtonSpecs); ++i)
    if (kButtonSpecs[i].command == command) return mButtons[i];
  return nullptr;
}

bool CameraEditShell::IsHighlightShown(int direction) const {
  return direction >= 0 && direction < kArrows && mHighlightShown[direction];
}

// The state carries the command of the control in use. kChoiceCommand and kFollowCommand have no
// case, so picking a line in those lists changes neither record nor camera until Save reads them.
bool CameraEditShell::Process() {
  switch (GetState()) {
    case kLoadCommand: LoadPreset(SelectedLine(mLists[0])); break;
    case kSaveCommand: Save(); break;
    case kCloseCommand: OnCancel(); break;
    case kRestoreCommand: RestoreDefaults(); break;
    default: break;
  }
  FollowArrows();
  KeepPointerShown();
  return CGameScreen::Process();
}

bool CameraEditShell::OnCancel() {
  if (InterfaceControlShell* hud = RunningHud()) hud->ShowHud(0);
  return CGameScreen::OnCancel();
}

int CameraEditShell::SelectedLine(CListBoxShell* list) const { return list ? list->GetSelection(0) : -1; }

void CameraEditShell::LoadPreset(int line) {
  if (line < 0 || line >= ViewSettings::kPresets) return;
  const int preset = PresetOfLine(line);
  // A value the record refuses (missing, short, long or not finite) counts as
  // missing: the kernel's default takes its place in the registry.
  if (!ViewSettings::LoadPreset(preset, mSettings) && mCamera.GetDefaultViewSettings(preset, mSettings))
    mSettings.SavePreset(preset);
  mPreset = preset;
  if (mPresetText) mPresetText->SetText(std::to_string(preset).c_str());
  ShowParameters();
  mCamera.MoveToView(mSettings);
}

void CameraEditShell::ShowChoices() {
  // Stored values outside the lists' ranges show their nearest end.
  const float choice = std::clamp(mSettings.CameraParameter() * kChoices, 0.0f, static_cast<float>(kChoices - 1));
  if (mLists[1]) mLists[1]->SetSelection(static_cast<int>(choice), true);
  if (mLists[2]) mLists[2]->SetSelection(std::min<int>(mSettings.ListSelection(), kFollowChoices - 1), true);
}

void CameraEditShell::ShowParameters() {
  ShowChoices();
  // A stored 150 puts the slider at 0.5; values outside 0 to 300 are held to the ends.
  if (mSlider) mSlider->SetPosition(static_cast<float>(std::clamp(mSettings.Slider(), 0, kSliderScale)) / kSliderScale);
}

void CameraEditShell::Save() {
  const int choice = std::max(SelectedLine(mLists[1]), 0);
  const int follow = std::max(SelectedLine(mLists[2]), 0);
  const float slider = mSlider ? std::clamp(mSlider->GetPosition(), 0.0f, 1.0f) : 0.0f;
  mSettings.SetCameraParameter(static_cast<float>(choice) / kChoices);
  mSettings.SetListSelection(static_cast<std::uint16_t>(follow));
  // Cut to a whole number: 0.5 becomes 150 and 0.999 becomes 299.
  mSettings.SetSlider(static_cast<std::int32_t>(slider * kSliderScale));
  FollowCamera();
  mSettings.SetSecondPosition(APosition(0.0f, 0.0f, 0.0f));
  // Stores under the preset loaded last, not under the list's current line.
  mSettings.SavePreset(mPreset);
  mCamera.MoveToView(mSettings);
}

// Works on the list's selected line and fills only mSettings; the registry keeps its old record
// until Save. On failure the camera and the lists stay as they are.
void CameraEditShell::RestoreDefaults() {
  const int line = SelectedLine(mLists[0]);
  if (line < 0 || !mCamera.GetDefaultViewSettings(PresetOfLine(line), mSettings)) return;
  mCamera.MoveToView(mSettings);
  ShowChoices();
}

bool CameraEditShell::OnMouse(const ShellMouseEvent& event) {
  if (event.message == WM_LBUTTONDOWN) {
    for (int direction = 0; direction < kArrows; ++direction) {
      const CRect rect = ArrowRect(direction);
      // The first hit wins. The rectangles of directions 1 and 2 overlap slightly in the design,
      // at x 80 to 82 on y 83, and there the lower index is taken.
      if (!rect.IsRectEmpty() && rect.PtInRect(event.point)) {
        PressArrow(direction);
        return true;
      }
    }
  } else if (event.message == WM_LBUTTONUP && mPressed >= 0) {
    // The release counts wherever the pointer is. mPressed stays set so that FollowArrows can
    // still take the highlight away.
    mHeld = false;
    return true;
  }
  return CGameScreen::OnMouse(event);
}

bool CameraEditShell::OnKey(const ShellKeyEvent& event) {
  // The 0 key is left out, so preset 0 is reached through the list's last line. The list must
  // exist, so digits load nothing before Start.
  const bool digit = event.message == WM_KEYDOWN && event.key >= '1' && event.key <= '9' && mLists[0];
  if (digit) {
    const int line = static_cast<int>(event.key - '1');
    mLists[0]->SetSelection(line, true);
    LoadPreset(line);
  }
  // A digit taken here does not also reach the round's camera.
  return CGameScreen::OnKey(event) || digit;
}

// Shows the arrow's highlight, starts the hold and takes the first step at once, so a click that
// ends before the next Process still moves the camera.
void CameraEditShell::PressArrow(int direction) {
  if (mPressed >= 0 && mPressed != direction && mHighlightShown[mPressed]) {
    RemoveAnimation(mHighlights[mPressed]);
    mHighlightShown[mPressed] = false;
  }
  if (!mHighlightShown[direction]) {
    StartAnimation(mHighlights[direction]);
    mHighlightShown[direction] = true;
  }
  mPressed = direction;
  mDirection = direction;
  mClock.Stamp(kPressChannel);
  mHeld = true;
  // Read once per press, so moving the slider during a hold has no effect. The speed runs from 0.1
  // to 1.1 and is never zero.
  mSpeed = (mSlider ? std::clamp(mSlider->GetPosition(), 0.0f, 1.0f) : 0.0f) + kLeastSpeed;
  MoveOnce();
}

void CameraEditShell::FollowArrows() {
  if (mHeld) {
    MoveOnce();
    return;
  }
  // A quick click still shows its highlight for a moment.
  if (mPressed >= 0 && mClock.LastStamp(kPressChannel) > kHighlightMs) {
    // The time counts from the press, not the release, so after a longer hold the highlight goes
    // at the first pass.
    RemoveAnimation(mHighlights[mPressed]);
    mHighlightShown[mPressed] = false;
    mPressed = -1;
  }
}

// Takes one step in mDirection, then copies the camera's new place into the record. A slider at
// the middle gives speed 0.6, so a step of 6 units or 6 degrees, which is about 0.105 radians for
// pan and pitch.
void CameraEditShell::MoveOnce() {
  const float step = mSpeed * kStepPerSpeed;
  const float turn = step * kPi / 180.0f;
  CameraData now;
  // Pan and pitch are set as absolute angles built on the current ones, so without camera data
  // there is nothing to add to.
  if (!mCamera.GetLastCameraData(now)) return;
  auto pitchTo = [this](float pitch) {
    // A step over the limit is dropped, not shortened: from 1.38 a turn of 0.105 would reach
    // 1.485, so the pitch stays at 1.38.
    if (pitch > -kPitchLimit && pitch < kPitchLimit) mCamera.Pitch(pitch, 0, 0);
  };
  switch (mDirection) {
    case 0: mCamera.Pan(now.pan + turn, 0, 0); break;
    case 1: pitchTo(now.pitch + turn); break;
    case 2: mCamera.Pan(now.pan - turn, 0, 0); break;
    case 3: pitchTo(now.pitch - turn); break;
    case 5: mCamera.MoveForward(step, 0); break;
    case 6: mCamera.MoveBackward(step, 0); break;
    case 8: mCamera.MoveLeft(step, 0); break;
    case 9: mCamera.MoveRight(step, 0); break;
    case 10: mCamera.MoveUp(step, 0); break;
    case 11: mCamera.MoveDown(step, 0); break;
    default: return;
  }
  FollowCamera();
}

// Copies in two independent halves: the attached and target objects, then place and angles. If
// either query fails, its fields keep their earlier values while the other half is still taken.
void CameraEditShell::FollowCamera() {
  CameraData now;
  if (mCamera.GetLastCameraData(now)) {
    mSettings.SetAttachType(static_cast<std::int16_t>(now.attachObject));
    mSettings.SetTargetType(static_cast<std::int16_t>(now.targetObject));
  }
  // The record keeps the view about the followed ball, as the kernel places it.
  APosition position;
  float pitch = 0.0f;
  float pan = 0.0f;
  if (!mCamera.CalculateCameraParamsFromCurrent(position, pitch, pan)) return;
  mSettings.SetPosition(position);
  mSettings.SetFirstAngle(pitch);
  mSettings.SetSecondAngle(pan);
}

void CameraEditShell::KeepPointerShown() { ShowPointerIfHidden(); }
