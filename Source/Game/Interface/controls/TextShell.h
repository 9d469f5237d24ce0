#pragma once
// A control that shows one text descriptor: the base of the cycling text and
// the edit fields.
#include "controls/ElementControlShell.h"
#include "scene/frames/AnimatedText.h"

class TextInfo;

class CTextShell : public CElementControlShell<AnimatedText> {
 public:
  // Placed at the descriptor's rectangle (none: an empty one).
  CTextShell(CAnimatedDisplayShell* owner, TextInfo* info);

  // Moves the descriptor with the control.
  void SetRect(const RECT& origin, const SIZE& size) override;
  // Shown: the text draws disabled or not; hidden: only the state to apply
  // when it is shown again changes.
  void Disable() override { SetTextDisabled(true); }
  void Enable() override { SetTextDisabled(false); }
  const char* GetControlKind() const override { return "text"; }

 private:
  void SetTextDisabled(bool disabled);
};
