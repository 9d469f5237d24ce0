#pragma once
// The one tab page of the LAN and direct-IP lobbies: it covers the screen and
// has no controls of its own.
#include "shell/TabShell.h"

class CasualTab : public TabShell {
 public:
  CasualTab(CAnimatedDisplayShell* owner, const RECT& rect) : TabShell(owner, rect) {}

  bool Show() override { return TabShell::Show(); }
  bool Hide() override { return TabShell::Hide(); }
  bool Process() override { return CGolfShell::Process(); }
  int End() override { return CGolfShell::End(); }
};
