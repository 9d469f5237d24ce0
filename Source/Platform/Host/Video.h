#pragma once
// The video backend of the process. QUILLON_VIDEO chooses:
//   window     an SDL2 window with an OpenGL 3.3 context (the default where a
//              display exists: DISPLAY or WAYLAND_DISPLAY set);
//   offscreen  an OpenGL context without a window (EGL on Mesa), whose frames
//              are read back; with QUILLON_FRAME_DIR set each presented frame
//              is written there as frame-<n>.png;
//   headless   no device: the renderer only records what it is asked to draw
//              (the default without a display, and what tests run).
// Nothing above the platform layer knows which one runs: the renderer asks
// for the GL device (null when headless), the message queue pumps the window.
#include <cstdint>
#include <optional>
#include <string>

#include "Win32/WinTypes.h"

namespace Platform::D3D {
class GlDevice;
}
namespace Platform::Host {
class SdlWindow;
}

namespace Platform::Video {

constexpr const char* kVideoVariable = "QUILLON_VIDEO";
constexpr const char* kFrameFolderVariable = "QUILLON_FRAME_DIR";
// Told on stderr by the first Start when nothing is asked for and no display exists.
constexpr const char* kNoDisplayNotice =
    "no display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless, nothing is shown; "
    "QUILLON_VIDEO=window, offscreen or headless chooses the video backend";

enum class Kind { Window, Offscreen, Headless };
const char* KindName(Kind kind);

// The backend asked for by the value of QUILLON_VIDEO (null or empty: none asked), given whether
// a display exists; false and the problem for a value that names no backend.
bool ChooseKind(const char* asked, bool displayExists, Kind& kind, std::string& problem);

// Starts the backend the environment chooses, once per process (later calls answer as the first
// did, and a backend started with StartKind stands); false and why when it cannot start.
bool Start(std::string& problem);
// When the environment chooses the offscreen backend, begins starting it on a thread of its own
// (loading Mesa's driver and LLVM and compiling the device's programs take a tenth of a second or
// more): what the start-up does meanwhile does not wait for it, and the first Start takes it over.
// Called by `main` before anything else starts a backend.
void StartEarly();
// Waits for that thread, for a run that ends before any Start.
void AwaitEarlyStart();
// Stops the running backend and starts this one (tests).
bool StartKind(Kind kind, std::string& problem);
// Back to headless, releasing the window and the device.
void Stop();
Kind Running();

// The window backend's window; null otherwise.
Host::SdlWindow* OpenWindow();
// The GL device of the window or offscreen backend; null when headless.
D3D::GlDevice* Device();

// The display mode's size: window pixels are mapped onto it whatever the window's scale. The
// window's client size follows it; a full-screen mode (`fillsScreen`) is shown filling the screen
// instead, as a monitor switched to a smaller mode shows it.
void SetModeSize(int width, int height, bool fillsScreen = false);

// Headless nothing is shown, and a run that reads only its trace need not draw every frame:
// QUILLON_DRAW_EVERY=n (1 to 1000) has each animator draw its scene (and the renderer record it) on
// the first of every n of its updates only; its animations still step on every one. 1 (every
// update) by default and whenever a device draws.
constexpr const char* kDrawEveryVariable = "QUILLON_DRAW_EVERY";
constexpr unsigned kMostUpdatesPerDraw = 1000;
// Reads a count of updates per draw: a whole number from 1 to kMostUpdatesPerDraw.
std::optional<unsigned> ParseDrawEvery(const std::string& text);
// Takes QUILLON_DRAW_EVERY when it is set; a value that is no count leaves the setting alone and
// returns the reason.
std::optional<std::string> DrawEveryFromEnvironment();
void SetDrawEvery(unsigned updates);
// The updates per draw in force: the setting while headless, else 1.
unsigned DrawEvery();

// The rate of a paced program's frames that change only in a few small places while nobody has
// touched it for a second (and no movie plays): the frames between wait, unseen, and are not
// made. Fewer would save a little more but the strips left alone would visibly step.
constexpr unsigned kQuietFramesPerSecond = 10;
// True while such a quiet program's next frame would only wait unseen: the last one presented
// changed in small places at most, nobody has touched the program for a second and the next quiet
// frame is not yet due. Whoever makes frames may skip making it (and wait for the next frame's
// time instead): a change over much of the screen that comes meanwhile shows when the next quiet
// frame is due, at most 1 / kQuietFramesPerSecond later.
bool FrameWaitsUnseen();

// Draws the playing movie's frame over the device's last frame at the video window's position (so
// the offscreen backend's read-back holds it too) and shows the frame in the window, if one is open.
void PresentFrame();
// Draws the visible movie's current frame into the device's frame; false when there is no device,
// no movie shows or its frame cannot be decoded or loaded.
bool DrawMovie();
// Window backend: moves the window's pending events into the message queue (nothing otherwise).
void PumpEvents();
// Window backend: true when the window has events waiting or one arrives within `ms`.
bool WaitForEvents(std::uint32_t ms);
// Window backend: a descriptor that turns readable when the display has events for the window;
// -1 otherwise (or where it is not known).
int WindowEventDescriptor();
// The cursor follows the program: position (mode coordinates), shown or hidden, shape.
void MoveWindowCursor(POINT point);
void ShowWindowCursor(bool show);
void SetWindowCursor(bool system, int id);

}  // namespace Platform::Video
