#pragma once
// The wrapper library's application shell: a program built on it overrides the scene callbacks,
// and Create and Run drive them. Run pumps the message queue and, while the shell is not paused,
// moves and renders one frame each time the queue is empty, until WM_QUIT.
#include <cstdint>

#include "Win32/Messages.h"
#include "Win32/WinTypes.h"

// What the shell found of the display's adapters and modes (copied bytewise).
struct CD3DEnumeration {
  UINT adapterCount = 1;
  UINT minimumWidth = 640;
  UINT minimumHeight = 480;
  BOOL windowedAllowed = TRUE;
};

class CD3DApplication {
 public:
  CD3DApplication() = default;
  CD3DApplication(const CD3DApplication&) = default;
  CD3DApplication& operator=(const CD3DApplication&) = default;

  // Nothing to move: there is one display, windowed or not, and it is not resized here.
  virtual HRESULT AdjustWindowForChange() { return S_OK; }
  // Counts the frames and, once a second of the clock, the frames per second.
  virtual void UpdateStats();
  virtual HRESULT ConfirmDevice(void* /*caps*/, DWORD /*behavior*/, int /*format*/) { return S_OK; }
  virtual HRESULT OneTimeSceneInit() { return S_OK; }
  virtual HRESULT InitDeviceObjects() { return S_OK; }
  virtual HRESULT RestoreDeviceObjects() { return S_OK; }
  virtual HRESULT FrameMove() { return S_OK; }
  virtual HRESULT Render() { return S_OK; }
  virtual HRESULT InvalidateDeviceObjects() { return S_OK; }
  virtual HRESULT DeleteDeviceObjects() { return S_OK; }
  virtual HRESULT FinalCleanup() { return S_OK; }
  // Keeps the instance and brings the scene up: one-time set-up, then the device objects made
  // and restored. A callback that fails undoes what came before it and the answer is its failure.
  virtual HRESULT Create(HINSTANCE instance);
  // The message loop; answers WM_QUIT's exit code, with the scene brought down.
  virtual int Run();
  // WM_CLOSE ends the loop; everything else goes to the default window procedure.
  virtual LRESULT MsgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Pauses nest: frames stop with the first pause and go on when the last is undone.
  virtual void Pause(bool pause);
  virtual ~CD3DApplication() = default;

  DWORD GetCreationFlags() const { return mCreateFlags; }
  HINSTANCE GetInstance() const { return mInstance; }
  bool IsReady() const { return mReady; }
  bool IsPaused() const { return mPauses > 0; }
  std::uint64_t FrameCount() const { return mFrames; }
  float FramesPerSecond() const { return mFramesPerSecond; }

 protected:
  CD3DEnumeration mEnumeration;
  DWORD mCreateFlags = 0;

 private:
  void BringDown();

  HINSTANCE mInstance = nullptr;
  bool mReady = false;
  int mPauses = 0;
  std::uint64_t mFrames = 0;
  std::uint64_t mStatsFrames = 0;
  DWORD mStatsStartMs = 0;
  float mFramesPerSecond = 0.0f;
};
