#pragma once
// The captioned picture buttons of the career pop-ups.
#include "Image/Image.h"
#include "controls/HighlightBtnShell.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

// A white centred one-line caption of the text id over a button that sends the
// command; the button and caption rectangles are already scaled.
inline CHighlightBtnShell* NewPopUpButton(CAnimatedDisplayShell* owner, int command, int captionTextId,
                                          const CRect& button, const CSize& caption, int fontSize, WORD normal,
                                          WORD highlighted, float scale) {
  auto* text = new TextInfo(static_cast<DWORD>(captionTextId), CRect(0, 0, caption.cx, caption.cy), fontSize,
                            kCentredLine, kWhite, kWhite, true);
  auto* info = new ButtonInfo(GetBmpInstance(), command, button.TopLeft(), CRect(0, 0, button.Width(), button.Height()),
                              normal, highlighted, 0, BUTTONSTATE_NORMAL);
  return new CHighlightBtnShell(owner, info, nullptr, text, true, scale, 0);
}
