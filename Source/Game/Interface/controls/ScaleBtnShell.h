#pragma once
// A highlight button without pictures of its own whose overlay picture moves
// and grows while the button is highlighted.
#include "controls/HighlightBtnShell.h"

class ShowAnimate;

class CScaleBtnShell : public CHighlightBtnShell {
 public:
  // An overlay id of 0 gives no overlay.
  CScaleBtnShell(CAnimatedDisplayShell* owner, HINSTANCE module, int id, const CPoint* position, const CRect* rect,
                 WORD overlayId, float hoverScale, const CPoint* hoverPosition, CButtonShell** group, TextInfo* caption,
                 bool dimDisabled, float scale, int hotKey);
  ~CScaleBtnShell() override;

  void OnFocus(bool gained) override;
  // The overlay stands on the owner's animator while the button is shown.
  void Show() override;
  void Hide() override;

  ShowAnimate* GetOverlay() const { return mOverlay; }

 protected:
  void Unhighlight() override;

 private:
  // Moves and scales the overlay to its hover or its normal place.
  void PlaceOverlay(const CPoint& position, float scale);

  ShowAnimate* mOverlay;
  float mHoverScale;
  float mNormalScale;
  CPoint mHoverPosition;
  CPoint mNormalPosition;
};
