#include "hud/ToolTipShell.h"

ToolTipShell::ToolTipShell(CRect* rect) : CGolfShell(static_cast<const RECT&>(*rect)) {}

bool ToolTipShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_TOOLTIPTEXT && message.param) {
    mText = reinterpret_cast<const ToolTipRequest*>(message.param)->text;
    mShown = true;
  } else if (message.id == GM_MOUSEMOVED) {
    mShown = false;
  }
  return CGolfShell::OnShellMessage(message);
}
