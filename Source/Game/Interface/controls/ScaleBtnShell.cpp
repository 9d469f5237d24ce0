/*
 * Gives a highlight button a picture that moves and changes size with the highlight. The button
 * passes no bitmap ids of its own, so the overlay is the picture this class adds. OnFocus puts the
 * overlay at its hover place and Unhighlight puts it back, both through PlaceOverlay, while Show
 * and Hide add it to and take it from the owner's animator.
 */
#include "controls/ScaleBtnShell.h"

#include "Image/Image.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"

namespace {

// The overlays draw with the track and overlay pictures.
constexpr SortOrder kOverlayOrder = 11;

}  // namespace

// position, rect and hoverPosition are dereferenced here and must not be null.
CScaleBtnShell::CScaleBtnShell(CAnimatedDisplayShell* owner, HINSTANCE module, int id, const CPoint* position,
                               const CRect* rect, WORD overlayId, float hoverScale, const CPoint* hoverPosition,
                               CButtonShell** group, TextInfo* caption, bool dimDisabled, float scale, int hotKey)
    : CHighlightBtnShell(owner, new ButtonInfo(module, id, *position, *rect, 0, 0, 0, BUTTONSTATE_NORMAL), group,
                         caption, dimDisabled, scale, hotKey),
      mOverlay(nullptr),
      mHoverScale(hoverScale),
      mNormalScale(scale),
      mHoverPosition(*hoverPosition),
      mNormalPosition(*position) {
  if (overlayId != 0) {
    auto* frame = new SurfaceFrame(overlayId, *position, scale, GetBmpInstance(), nullptr);
    // The picture grows under the pointer: made again at the hover's scale, not stretched.
    frame->MakePicturesAtScale();
    mOverlay = new ShowAnimate(frame, kOverlayOrder, ShowAnimate::kStill, 0);
    // The button deletes the overlay itself, in its destructor.
    mOverlay->AutoDelete(false);
  }
}

CScaleBtnShell::~CScaleBtnShell() { delete mOverlay; }

void CScaleBtnShell::OnFocus(bool gained) {
  // Losing the focus returns before the base class is called, so the overlay goes back only
  // through Unhighlight.
  if (!gained || mDisabled || GetButtonState() != BUTTONSTATE_NORMAL) return;
  CHighlightBtnShell::OnFocus(gained);
  PlaceOverlay(mHoverPosition, mHoverScale);
}

void CScaleBtnShell::Unhighlight() {
  CHighlightBtnShell::Unhighlight();
  PlaceOverlay(mNormalPosition, mNormalScale);
}

void CScaleBtnShell::PlaceOverlay(const CPoint& position, float scale) {
  if (!mOverlay) return;
  mOverlay->MoveAnim(position.x, position.y, 0, 0, CPoint(0, 0));
  mOverlay->ScaleAnim(scale);
}

void CScaleBtnShell::Show() {
  CHighlightBtnShell::Show();
  if (mOverlay && mOwner) mOwner->StartAnimationAt(mOverlay, 0);
}

void CScaleBtnShell::Hide() {
  CHighlightBtnShell::Hide();
  if (mOverlay && mOwner) mOwner->RemoveAnimation(mOverlay);
}
