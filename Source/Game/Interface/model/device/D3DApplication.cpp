/*
 * Carries the application from set-up to teardown. Create runs three set-up stages, Run alternates
 * between messages and frames, and BringDown undoes the stages in reverse order. mReady links
 * them: it is set only after all stages succeed, and without it Run draws no frames and BringDown
 * does nothing.
 */
#include "model/device/D3DApplication.h"

#include "Win32/Time.h"

void CD3DApplication::UpdateStats() {
  ++mFrames;
  ++mStatsFrames;
  const DWORD now = GetTickCount();
  if (mStatsFrames == 1) mStatsStartMs = now;
  // Unsigned subtraction stays right when the tick count wraps to zero.
  const DWORD elapsed = now - mStatsStartMs;
  if (elapsed >= 1000) {
    // The first frame only starts the clock, so 61 frames over 1000 ms are 60 intervals, or 60
    // frames per second. This frame then counts as the first of the next span.
    mFramesPerSecond = static_cast<float>(mStatsFrames - 1) * 1000.0f / static_cast<float>(elapsed);
    mStatsFrames = 1;
    mStatsStartMs = now;
  }
}

HRESULT CD3DApplication::Create(HINSTANCE instance) {
  mInstance = instance;
  HRESULT result = OneTimeSceneInit();
  if (FAILED(result)) {
    FinalCleanup();
    return result;
  }
  result = InitDeviceObjects();
  // The undo includes the stage that failed, as it may have made part of its objects.
  if (FAILED(result)) {
    DeleteDeviceObjects();
    FinalCleanup();
    return result;
  }
  result = RestoreDeviceObjects();
  if (FAILED(result)) {
    InvalidateDeviceObjects();
    DeleteDeviceObjects();
    FinalCleanup();
    return result;
  }
  mReady = true;
  return S_OK;
}

void CD3DApplication::BringDown() {
  if (!mReady) return;
  mReady = false;
  InvalidateDeviceObjects();
  DeleteDeviceObjects();
  FinalCleanup();
}

int CD3DApplication::Run() {
  MSG message{};
  for (;;) {
    bool got = true;
    if (IsPaused() || !mReady) {
      // A shell that draws nothing waits for the next message instead of spinning.
      if (GetMessageA(&message, nullptr, 0, 0) == -1) break;
    } else {
      got = PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE;
    }
    if (got && message.message == WM_QUIT) break;
    if (got) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
      // Clearing the message keeps an old wParam from becoming the exit code if GetMessageA fails.
      message = MSG{};
      continue;
    }
    // A failed frame leaves through the same WM_QUIT path, with exit code 0.
    if (FAILED(FrameMove()) || FAILED(Render())) {
      PostQuitMessage(0);
      continue;
    }
    UpdateStats();
  }
  BringDown();
  return static_cast<int>(message.wParam);
}

LRESULT CD3DApplication::MsgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void CD3DApplication::Pause(bool pause) {
  if (pause) {
    ++mPauses;
  } else if (mPauses > 0) {
    --mPauses;
  }
}
