/*
 * Chooses the background of a screen from the front-end state, and runs a pop-up in a nested loop
 * that ends once the pop-up closes or a pass answers false.
 */
#include "shell/GameScreen.h"

#include "model/Commands/AnimationCommand.h"
#include "model/device/Display.h"
#include "shell/MessagePump.h"
#include "shell/RootServices.h"
#include "shell/ShellRegistry.h"

CGameScreen::CGameScreen(CShell* parent, const RECT& rect) : CDialogScreen(parent, rect), mInFrontEnd(false) {
  // Without root services the flag stays false, so a background id of -1 gives 11131 rather than
  // 1002.
  if (CRootServices* root = GetRootServices()) mInFrontEnd = root->IsInFrontEnd();
}

void CGameScreen::Init(bool modal, int backgroundId) {
  if (backgroundId == -1) backgroundId = mInFrontEnd ? kFrontEndBackground : kInPlayBackground;
  BuildScreen(backgroundId, modal);
  if (!mInFrontEnd) SetBackgroundFlags(kInPlayBackgroundFlags);
}

bool CPopUpScreen::RunModal() {
  CAnimationCommand().Play();
  // Closing inside a tree tick makes the parent delete the pop-up; that waits
  // until the loop no longer reads it.
  CShellUseGuard inUse(this);
  while (GetState() != SHELL_CLOSE && RunNestedLoopPass(TickBelowRoot)) {
  }
  return RemoveModalShell(GetRootShell());
}

void CIntroScaleScreen::Init(bool modal, int backgroundId) {
  BuildScreen(backgroundId == -1 ? kDefaultBackground : backgroundId, modal);
  SetBackgroundFlags(CGameScreen::kInPlayBackgroundFlags);
}

RECT CGameScreen::FullScreenRect() {
  if (!gpDisplay) return RECT{0, 0, 1024, 768};
  const CRect screen = gpDisplay->FullScreenRect();
  // Moves the rectangle to the origin: a display at (100, 50)-(1124, 818) gives (0, 0)-(1024,
  // 768).
  return RECT{0, 0, screen.Width(), screen.Height()};
}
