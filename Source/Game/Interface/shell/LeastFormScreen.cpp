/*
 * A nonzero next screen becomes the exit code at construction, and Process then answers false at
 * once.
 */
#include "shell/LeastFormScreen.h"

LeastFormScreen::LeastFormScreen(CShell* parent, int nextScreen)
    : CGameScreen(parent, RECT{0, 0, 800, 600}), mClosesAtOnce(nextScreen != 0) {
  if (mClosesAtOnce) SetExitCode(nextScreen);
}

bool LeastFormScreen::Process() {
  if (mClosesAtOnce) return false;
  return CGameScreen::Process();
}
