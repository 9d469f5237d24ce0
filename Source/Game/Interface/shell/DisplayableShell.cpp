/*
 * Creates, swaps and deletes the background frame of a shell, and lets a repeated start pass
 * without effect until the shell has ended.
 */
#include "shell/DisplayableShell.h"

#include "Image/Image.h"
#include "scene/frames/BackgroundFrame.h"

CDisplayableShell::CDisplayableShell(const RECT& rect, DWORD backgroundFlags)
    : CGolfShell(rect), mBackground(new BackgroundFrame) {
  mBackground->SetFlags(backgroundFlags);
}

CDisplayableShell::~CDisplayableShell() {
  delete mBackground;
  mBackground = nullptr;
}

void CDisplayableShell::Start() {
  if (mStarted) return;
  mStarted = true;
  // Sizes the shell before its children start; the flag is already set, so a Start reached from
  // OnSize returns at once.
  OnSize(SIZE{mRect.right - mRect.left, mRect.bottom - mRect.top});
  CGolfShell::Start();
}

int CDisplayableShell::End() {
  mStarted = false;
  return CGolfShell::End();
}

void CDisplayableShell::SetBackground(WORD bitmapId, DWORD flags, HINSTANCE module) {
  if (!mBackground) return;
  if (!module) module = GetBmpInstance();
  // Both calls run before the test: inside the || a changed module would skip the Swap.
  const bool changed = mBackground->SetInstance(module, flags);
  const bool swapped = mBackground->Swap(bitmapId);
  if (changed || swapped) RedrawBackground();
}

void CDisplayableShell::SetBackgroundFlags(DWORD flags) {
  if (mBackground) mBackground->SetFlags(flags);
}

DWORD CDisplayableShell::GetBackgroundFlags() const { return mBackground ? mBackground->GetFlags() : 0; }
