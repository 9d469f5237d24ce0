#pragma once
// The tool-tip box of a round: shows the text a control asks for at the
// pointer and hides when the pointer moves on.
#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "shell/GolfShell.h"

// Least form: keeps the text and whether it shows; lacks the drawn box, its
// sizing to the text and its placement at the pointer.
class ToolTipShell : public CGolfShell {
 public:
  // An empty, hidden box of that rectangle.
  explicit ToolTipShell(CRect* rect);

  bool OnShellMessage(const ShellMessage& message) override;

  bool IsShown() const { return mShown; }
  const CString& GetText() const { return mText; }

 private:
  CString mText;
  bool mShown = false;
};
