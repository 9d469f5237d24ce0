#pragma once
// The look the shot lesson's pop-ups share: a panel laid out in the 1024x768
// in-round space, scaled to the screen's width, with a title and a body text
// over it and buttons below. Every position is truncated to whole pixels.
#include "Mfc/CRect.h"
#include "shell/GameScreen.h"
#include "shell/ScreenStyle.h"

class Animate;
class AnimatedText;
class CHighlightBtnShell;

class ShotLessonPopUp : public CGameScreen {
 public:
  static constexpr int kSortOrder = 12;

  float GetScale() const { return scale; }
  POINT GetOrigin() const { return POINT{originX, originY}; }

 protected:
  ShotLessonPopUp();

  int Scaled(double value) const { return static_cast<int>(value * scale); }
  // (X + a*s, Y + b*s).
  int AtX(double a) const { return originX + Scaled(a); }
  int AtY(double b) const { return originY + Scaled(b); }
  // A rectangle whose right and bottom edges follow from its truncated left and top.
  CRect Box(int left, int top, double width, double height) const {
    return CRect(left, top, left + Scaled(width), top + Scaled(height));
  }

  // A picture of the bitmap module at (x, y), scaled; started on the screen.
  Animate* AddPanel(int bitmapId, int x, int y);
  // A white text; started on the screen.
  AnimatedText* AddText(DWORD textId, const CRect& rect, int size, unsigned format);
  // A button whose label is its command's text; added as a control.
  CHighlightBtnShell* AddButton(int command, int x, int y, double width, double height, double labelWidth,
                                double labelHeight, int labelSize, WORD normalBitmap, WORD litBitmap);

  float scale;
  int originX;
  int originY;
};
