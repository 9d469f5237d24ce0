/*
 * Makes a slider that is stepped through a number of stops with two arrows and shows a value text
 * in place of track and thumb. Process turns an arrow's id found in mState into a step; Step moves
 * the position, takes the focus and then tells the notify target, which can read the new position.
 * The arrows are inserted into the owner as controls and may be deleted before the slider, so each
 * side clears its pointer to the other, and arrow pointers are checked for null.
 */
#include "controls/StateSlider.h"

#include "Image/Image.h"
#include "Utils/Utils.h"
#include "Win32/DrawTextFlags.h"
#include "controls/HighlightBtnShell.h"
#include "model/math/SaturateCast.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ScreenStyle.h"

namespace {

// The caption makes room for the left arrow.
constexpr int kLabelGap = 20;
constexpr unsigned kValueFormat = DT_CENTER | DT_VCENTER;

// Language 0 gets 14 and the others 10 before scaling; at a scale of 1.5 that is 21 and 15.
int ValueFontSize(float scale) { return TruncateToInt((GetLanguage() != 0 ? 10.0 : 14.0) * scale); }

}  // namespace

// An arrow tells its slider when it goes, so neither reaches the other once deleted.
class StateSliderArrow : public CHighlightBtnShell {
 public:
  StateSliderArrow(StateSlider* slider, CAnimatedDisplayShell* owner, ButtonInfo* info, float scale)
      : CHighlightBtnShell(owner, info, nullptr, nullptr, false, scale, 0), mSlider(slider) {
    SetNotifyTarget(slider);
  }
  ~StateSliderArrow() override {
    if (mSlider) mSlider->ForgetArrow(this);
  }
  void Detach() { mSlider = nullptr; }

 private:
  StateSlider* mSlider;
};

double WrapUnitPosition(double position) {
  if (position < 0) return 1.0;
  if (position > 1) return 0.0;
  return position;
}

StateSlider::StateSlider(CAnimatedDisplayShell* owner, CShell* notifyTarget, const CRect* rect, int labelTextId,
                         UINT stateCount, CScrollBarShell** linked, int linkedCount, float scale)
    : CPlayerScrollBarShell(owner, notifyTarget, rect, labelTextId, kLabelGap, linked, linkedCount, scale),
      mStateCount(stateCount),
      mLeftArrow(nullptr),
      mRightArrow(nullptr),
      mValueText(nullptr) {
  const CRect r = rect ? *rect : CRect();
  // The arrows are laid out at the slider's scale, their pictures made at it as the bar's are.
  mLeftArrow = new StateSliderArrow(this, owner,
                                    new ButtonInfo(GetBmpInstance(), kLeftArrowId, CPoint(r.left - 15, r.top - 5),
                                                   CRect(0, 0, 15, 20), 2807, 2806, 0, BUTTONSTATE_NORMAL),
                                    scale);
  mRightArrow = new StateSliderArrow(this, owner,
                                     new ButtonInfo(GetBmpInstance(), kRightArrowId, CPoint(r.right + 2, r.top - 5),
                                                    CRect(0, 0, 20, 20), 2809, 2808, 0, BUTTONSTATE_NORMAL),
                                     scale);
  MakePicturesAtScale(*mLeftArrow, scale);
  MakePicturesAtScale(*mRightArrow, scale);
  mValueText = new AnimatedText(new TextInfo("", r, ValueFontSize(scale), kValueFormat, kWhite, CLR_NONE, true));
  // Over the page's panel, as the caption is.
  mValueText->SetSortOrder(GetLabel()->GetSortOrder());
  mValueText->AutoDelete(false);
}

StateSlider::~StateSlider() {
  for (StateSliderArrow* arrow : {mLeftArrow, mRightArrow}) {
    if (!arrow) continue;
    // Detached first, so that the arrow's destructor does not call back into a slider that is
    // being destroyed.
    arrow->Detach();
    // An arrow that was inserted is a child and leaves through its owner; one that is no child
    // goes to DeleteShell.
    if (mOwner && arrow->IsChild())
      mOwner->RemoveControl(arrow, true);
    else
      DeleteShell(arrow);
  }
  delete mValueText;
}

void StateSlider::ForgetArrow(const StateSliderArrow* arrow) {
  if (arrow == mLeftArrow) mLeftArrow = nullptr;
  if (arrow == mRightArrow) mRightArrow = nullptr;
}

// Defined here because converting to the base class needs the full StateSliderArrow.
CHighlightBtnShell* StateSlider::GetLeftArrow() const { return mLeftArrow; }
CHighlightBtnShell* StateSlider::GetRightArrow() const { return mRightArrow; }

bool StateSlider::Process() {
  if (mState == kLeftArrowId)
    StepLeft();
  else if (mState == kRightArrowId)
    StepRight();
  // The base's ShowParts shows these two with the other pieces, so they are hidden again on each
  // tick.
  mThumb->Hide();
  mTrack->Hide();
  return CPlayerScrollBarShell::Process();
}

void StateSlider::Step(int direction) {
  // With fewer than two stops there is no step between them.
  if (mStateCount < 2) return;
  // An unset position counts as the first stop.
  const double base = mPosition < 0 ? 0.0 : mPosition;
  // Five stops give 100 / 4 / 100 = 0.25, so from 0.75 a step in direction 1 reaches 1, and the
  // next one wraps to 0.
  const double step = 100.0 / static_cast<double>(mStateCount - 1) / 100.0;
  SetThumbPosition(static_cast<float>(WrapUnitPosition(base + direction * step)));
  if (mOwner) mOwner->SetFocus(this);
  RunSilently(SCROLLBAR_THUMBGRAB);
}

void StateSlider::HideParts() {
  for (StateSliderArrow* arrow : {mLeftArrow, mRightArrow}) {
    if (!arrow) continue;
    arrow->Disable();
    arrow->Hide();
  }
  mValueText->Hide();
  CPlayerScrollBarShell::HideParts();
}

void StateSlider::ShowParts() {
  for (StateSliderArrow* arrow : {mLeftArrow, mRightArrow})
    if (arrow && mOwner) mOwner->InsertControl(arrow, true);
  if (mOwner) mOwner->StartAnimationAt(mValueText, 0);
  mValueText->Show();
  CPlayerScrollBarShell::ShowParts();
}

void StateSlider::SetValueText(const char* text) { mValueText->SetText(text); }

void StateSlider::SetValueTextId(int textId) { mValueText->SetText(static_cast<DWORD>(textId)); }
