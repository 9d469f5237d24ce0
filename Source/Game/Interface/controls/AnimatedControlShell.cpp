#include "controls/AnimatedControlShell.h"

void CAnimatedControlShell::Start() {
  mIsChild = true;
  CShell::Start();
}

int CAnimatedControlShell::End() {
  mIsChild = false;
  return CShell::End();
}
