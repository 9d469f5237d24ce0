/*
 * Keeps a text descriptor and its control at the same position, and holds back a change of the
 * disabled state while the text is hidden.
 */
#include "controls/TextShell.h"

#include "scene/frames/TextInfo.h"

CTextShell::CTextShell(CAnimatedDisplayShell* owner, TextInfo* info) : CElementControlShell(owner, info) {
  if (!info) return;
  const CRect& rect = info->GetRect();
  SetRect(RECT{rect.left, rect.top, rect.right, rect.bottom}, SIZE{rect.Width(), rect.Height()});
}

void CTextShell::SetRect(const RECT& origin, const SIZE& size) {
  if (TextInfo* info = GetTextInfo()) {
    // Only the corner goes to the descriptor; the size reaches the base class alone.
    info->Move(origin.left, origin.top);
    TouchAnim();
  }
  CElementControlShell::SetRect(origin, size);
}

void CTextShell::SetTextDisabled(bool disabled) {
  if (!mShown) {
    mSavedDisabled = disabled;
    return;
  }
  AnimatedText::Disable(disabled);
  SetDisabled(disabled);
}
