/*
 * Turns positions in a 1024-wide layout into screen pixels and builds the panels, texts and
 * buttons of the pop-ups derived from it. The helpers start or register what they make and return
 * the pointer; the derived classes keep the pictures and texts and delete them in their
 * destructors.
 */
#include "records/ShotLessonPopUp.h"

#include "Image/Image.h"
#include "controls/HighlightBtnShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {}  // namespace

// The scale is declared before the origin because Scaled reads it. A 1280-wide screen gives scale
// 1.25 and origin (375, 276).
ShotLessonPopUp::ShotLessonPopUp()
    : CGameScreen(GetRootShell(), FullScreenRect()),
      scale(static_cast<float>(FullScreenRect().right) / 1024.0f),
      originX(Scaled(300)),
      originY(Scaled(221)) {}

Animate* ShotLessonPopUp::AddPanel(int bitmapId, int x, int y) {
  Animate* panel = MadeAtScale(NewPicture(bitmapId, x, y, kSortOrder, scale));
  StartAnimation(panel);
  return panel;
}

AnimatedText* ShotLessonPopUp::AddText(DWORD textId, const CRect& rect, int size, unsigned format) {
  AnimatedText* text = NewTextElement(new TextInfo(textId, rect, size, format, kWhite, kWhite, true), kSortOrder);
  StartAnimation(text);
  return text;
}

// The corner and the label size are used as given, in screen units, while the widths and heights
// are layout units scaled here. A caller that scaled those too would apply the scale twice.
CHighlightBtnShell* ShotLessonPopUp::AddButton(int command, int x, int y, double width, double height,
                                               double labelWidth, double labelHeight, int labelSize, WORD normalBitmap,
                                               WORD litBitmap) {
  auto* label = new TextInfo(static_cast<DWORD>(command), CRect(0, 0, Scaled(labelWidth), Scaled(labelHeight)),
                             labelSize, kCentredLine, kWhite, kWhite, true);
  auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(x, y), CRect(0, 0, Scaled(width), Scaled(height)),
                              normalBitmap, litBitmap, 0, BUTTONSTATE_NORMAL);
  auto* button = MadeAtScale(new CHighlightBtnShell(this, info, nullptr, label, true, scale, 0));
  // On the panel's layer, after it: below it the panel would cover the button.
  button->SetSortOrder(kSortOrder);
  AddControl(button);
  return button;
}
