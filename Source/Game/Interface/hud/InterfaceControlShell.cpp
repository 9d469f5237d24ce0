#include "hud/InterfaceControlShell.h"

namespace {
InterfaceControlShell* gpCurrent = nullptr;
}

InterfaceControlShell::InterfaceControlShell() { gpCurrent = this; }

InterfaceControlShell::~InterfaceControlShell() {
  if (gpCurrent == this) gpCurrent = nullptr;
}

InterfaceControlShell* InterfaceControlShell::Current() { return gpCurrent; }
