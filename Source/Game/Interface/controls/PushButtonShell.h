#pragma once
// A button that presses on the button-down and clicks on the button-up over
// it; released after the pointer left, it does nothing. Its caption is lit
// only while the pointer is over it.
#include "controls/ButtonShell.h"

class CPushButtonShell : public CButtonShell {
 public:
  CPushButtonShell(CAnimatedDisplayShell* owner, ButtonInfo* info, CButtonShell** group, TextInfo* caption,
                   bool dimDisabled, float scale, int hotKey);

  bool OnMouse(const ShellMouseEvent& event) override;
  void Click() override { OnClicked(); }

 private:
  void LightCaption(bool lit);
};
