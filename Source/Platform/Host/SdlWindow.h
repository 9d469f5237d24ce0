#pragma once
// Backend internals: the window backend's SDL2 window (SDL loaded when the first one opens,
// Host/SdlLibrary.h). Its events reach the program through the
// same input device as scripted input (Host/InputDevice.h): keys with their scan codes, typed
// text as WM_CHAR in the program's code page, the mouse in the display mode's coordinates,
// focus as activation, minimising and restoring as WM_SIZE, closing as WM_CLOSE to the main
// window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Host/InputState.h"
#include "Win32/WinTypes.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Cursor;

namespace Platform::D3D {
class GlDevice;
struct DamageRect;
}  // namespace Platform::D3D

namespace Platform::Host {

struct SdlCalls;

// The key a window's key event names (an SDL scan code), as a key change without its direction;
// false for keys the program has no code for.
bool KeyOfScanCode(int scanCode, KeyChange& key);
class SdlWindow {
 public:
  // Opens a window of the mode's size, hidden until the first frame; with `gl` it carries an
  // OpenGL 3.3 core context, made current. Null and the problem when SDL cannot (or is missing).
  static std::unique_ptr<SdlWindow> Open(int width, int height, bool gl, std::string& problem);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Native() const { return mWindow; }
  // The display mode the window shows, at that client size (the mode's own, or the screen's
  // for a smaller full-screen mode): the frame is scaled onto it.
  void SetModeSize(int width, int height, int shownWidth, int shownHeight);
  // A point of the window (its pixels) in the mode's coordinates.
  POINT ToMode(int x, int y) const;

  // Moves every waiting window event into the message queue.
  void Pump();
  bool Wait(std::uint32_t ms);
  // A descriptor that turns readable when the display sends the window something (-1 where it is
  // not known): a wait may watch it instead of looking at SDL's queue again and again.
  int EventDescriptor();
  void Handle(const SDL_Event& event);

  // Scales the device's frame onto the window and shows it, unless the window shows it already.
  void Present(D3D::GlDevice& device);

  void MoveCursor(POINT point);
  void ShowCursor(bool show);
  void SetCursor(bool system, int id);

 private:
  explicit SdlWindow(const SdlCalls& sdl) : mSdl(sdl) {}
  void Text(const char* text);
  void WindowEvent(int type);
  // Copies only these parts of the device's frame (its own size) to the window; false where the
  // window's GL cannot copy part of its buffer.
  bool CopyParts(D3D::GlDevice& device, const std::vector<D3D::DamageRect>& parts);

  const SdlCalls& mSdl;
  SDL_Window* mWindow = nullptr;
  void* mContext = nullptr;  // SDL_GLContext
  SDL_Cursor* mCursor = nullptr;
  int mModeWidth = 0;
  int mModeHeight = 0;
  bool mShown = false;
  // What the window shows: the device's frame revision at that size; lost when exposed.
  std::uint64_t mShownRevision = 0;
  int mShownWidth = 0;
  int mShownHeight = 0;
  bool mExposed = true;
  static constexpr int kNotLooked = -2;
  int mEventDescriptor = kNotLooked;
};

}  // namespace Platform::Host
