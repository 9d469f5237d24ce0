/*
 * Runs the SDL window: it opens it, turns SDL's events into the program's input and messages, and
 * puts finished frames on screen. Pump drains SDL's queue into Handle, which delivers keys and
 * mouse to the input device and passes text and window events to Text and WindowEvent. Mouse
 * points are scaled between the window's size and the display mode's, which the program works in.
 * Present compares the device's frame revision with the one last shown and then skips, copies the
 * changed parts or swaps the whole frame. Partial copies and the event descriptor rely on GLX and
 * fall back when it is absent.
 */
#include "Host/SdlWindow.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "D3D/GlDevice.h"
#include "Host/Backend.h"
#include "Host/CodePage.h"
#include "Host/SdlLibrary.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"

namespace Platform::Host {

namespace {

// A key outside the runs that KeyOfScanCode computes. vk is the code shared by both sides of the
// keyboard, side the left or right one: the right Shift gives VK_SHIFT with VK_RSHIFT. A side of 0
// means the table makes no such distinction, as for the two Enter keys, which both give VK_RETURN.
struct ScanKey {
  SDL_Scancode scan;
  BYTE vk;
  BYTE side;
};

constexpr ScanKey kScanKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN, 0},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, 0},
    {SDL_SCANCODE_TAB, VK_TAB, 0},
    {SDL_SCANCODE_SPACE, VK_SPACE, 0},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, 0},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0},
    {SDL_SCANCODE_SLASH, VK_OEM_2, 0},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, 0},
    {SDL_SCANCODE_INSERT, VK_INSERT, 0},
    {SDL_SCANCODE_HOME, VK_HOME, 0},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, 0},
    {SDL_SCANCODE_DELETE, VK_DELETE, 0},
    {SDL_SCANCODE_END, VK_END, 0},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, 0},
    {SDL_SCANCODE_LEFT, VK_LEFT, 0},
    {SDL_SCANCODE_DOWN, VK_DOWN, 0},
    {SDL_SCANCODE_UP, VK_UP, 0},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, 0},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 0},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, 0},
    {SDL_SCANCODE_APPLICATION, VK_APPS, 0},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, VK_LCONTROL},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, VK_LSHIFT},
    {SDL_SCANCODE_LALT, VK_MENU, VK_LMENU},
    {SDL_SCANCODE_LGUI, VK_LWIN, 0},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, VK_RCONTROL},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, VK_RSHIFT},
    {SDL_SCANCODE_RALT, VK_MENU, VK_RMENU},
    {SDL_SCANCODE_RGUI, VK_RWIN, 0},
};

// An id without a case here, such as 32512, gets the arrow.
SDL_SystemCursor SdlCursorOf(int id) {
  switch (id) {
    case 32513: return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514: return SDL_SYSTEM_CURSOR_WAIT;
    case 32515: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643: return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644: return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645: return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646: return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648: return SDL_SYSTEM_CURSOR_NO;
    case 32649: return SDL_SYSTEM_CURSOR_HAND;
    case 32650: return SDL_SYSTEM_CURSOR_WAITARROW;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// The window that typed text goes to, as keys do.
HWND KeyTarget() {
  Backend& b = TheBackend();
  // Null while the program is in the background, and Text then drops the characters.
  if (!b.windows.InForeground()) return nullptr;
  return b.windows.Focus() ? b.windows.Focus() : b.windows.Active();
}

}  // namespace

// Letters, digits, function keys and keypad digits lie in consecutive runs on both sides, so an
// offset is enough: SDL_SCANCODE_C is two past SDL_SCANCODE_A and gives 'A' + 2, 'C'. The rest are
// looked up in kScanKeys. The key is cleared first, so after a false return it holds only
// defaults.
bool KeyOfScanCode(int scanCode, KeyChange& key) {
  key = KeyChange{};
  if (scanCode >= SDL_SCANCODE_A && scanCode <= SDL_SCANCODE_Z) {
    key.vk = static_cast<BYTE>('A' + (scanCode - SDL_SCANCODE_A));
    return true;
  }
  if (scanCode >= SDL_SCANCODE_1 && scanCode <= SDL_SCANCODE_9) {
    key.vk = static_cast<BYTE>('1' + (scanCode - SDL_SCANCODE_1));
    return true;
  }
  // SDL places 0 after 9, while in ASCII '0' comes before '1', so zero cannot share the run above.
  if (scanCode == SDL_SCANCODE_0) {
    key.vk = '0';
    return true;
  }
  if (scanCode >= SDL_SCANCODE_F1 && scanCode <= SDL_SCANCODE_F12) {
    key.vk = static_cast<BYTE>(VK_F1 + (scanCode - SDL_SCANCODE_F1));
    return true;
  }
  // A scan code carries no Num Lock state, so keypad 7 gives VK_NUMPAD7 whether the lock is on or
  // off. Keypad 0 follows 9 in SDL's order and is therefore in the table.
  if (scanCode >= SDL_SCANCODE_KP_1 && scanCode <= SDL_SCANCODE_KP_9) {
    key.vk = static_cast<BYTE>(VK_NUMPAD1 + (scanCode - SDL_SCANCODE_KP_1));
    return true;
  }
  for (const ScanKey& k : kScanKeys)
    if (k.scan == scanCode) {
      key.vk = k.vk;
      key.side = k.side;
      return true;
    }
  return false;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, bool gl, std::string& problem) {
  const SdlCalls* sdl = Sdl(problem);
  if (sdl == nullptr) return nullptr;
  if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) {
    problem = std::string("SDL cannot start its video: ") + sdl->GetError();
    return nullptr;
  }
  // Built as soon as the video subsystem is up, so that each later failure return runs the
  // destructor and balances InitSubSystem. Returning before this point must not do so.
  std::unique_ptr<SdlWindow> window(new SdlWindow(*sdl));
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (gl) {
    flags |= SDL_WINDOW_OPENGL;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before CreateWindow.
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    sdl->GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  }
  window->mModeWidth = width;
  window->mModeHeight = height;
  window->mWindow = sdl->CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (window->mWindow == nullptr) {
    problem = std::string("SDL cannot open a window: ") + sdl->GetError();
    return nullptr;  // the window's end quits SDL's video
  }
  if (gl) {
    window->mContext = sdl->GL_CreateContext(window->mWindow);
    if (window->mContext == nullptr) {
      problem = std::string("SDL cannot make an OpenGL 3.3 context: ") + sdl->GetError();
      return nullptr;
    }
    sdl->GL_MakeCurrent(window->mWindow, window->mContext);
    // Asks for swaps that wait for the display's refresh.
    sdl->GL_SetSwapInterval(1);
  }
  sdl->StartTextInput();
  return window;
}

// Also runs for a window that Open gave up on halfway, hence the tests of each handle. The context
// goes before the window it was made for, and the video subsystem goes last because the other
// calls need it.
SdlWindow::~SdlWindow() {
  mSdl.StopTextInput();
  if (mCursor) mSdl.FreeCursor(mCursor);
  if (mContext) mSdl.GL_DeleteContext(mContext);
  if (mWindow) mSdl.DestroyWindow(mWindow);
  // Events of the closed window must not reach the next one.
  mSdl.FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  mSdl.QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::SetModeSize(int width, int height, int shownWidth, int shownHeight) {
  // A size below 1 leaves the earlier mode in place, since MoveCursor divides by the mode's size.
  if (width < 1 || height < 1 || shownWidth < 1 || shownHeight < 1) return;
  mModeWidth = width;
  mModeHeight = height;
  mSdl.SetWindowSize(mWindow, shownWidth, shownHeight);
}

// With an 800x600 mode in a 1600x1200 window, the point (400, 300) becomes (200, 150). The product
// is taken in 64 bits so that it cannot overflow before the division. A window without a size
// returns the point unscaled rather than dividing by zero.
POINT SdlWindow::ToMode(int x, int y) const {
  int w = 0, h = 0;
  mSdl.GetWindowSize(mWindow, &w, &h);
  if (w < 1 || h < 1) return POINT{x, y};
  return POINT{static_cast<LONG>(static_cast<long long>(x) * mModeWidth / w),
               static_cast<LONG>(static_cast<long long>(y) * mModeHeight / h)};
}

void SdlWindow::Pump() {
  SDL_Event event;
  while (mSdl.PollEvent(&event)) Handle(event);
}

bool SdlWindow::Wait(std::uint32_t ms) {
  // The null event leaves what arrived in SDL's queue for Pump to take. The cap bounds one wait to
  // a second and keeps the cast in range: 0xFFFFFFFF becomes 1000 instead of a negative timeout. A
  // true result means an event is waiting.
  return mSdl.WaitEventTimeout(nullptr, static_cast<int>(std::min<std::uint32_t>(ms, 1000))) != 0;
}

// Keys, buttons, motion and the wheel fill one InputEvent and share the delivery at the end. Text
// and window events have their own paths and return early, as does anything the program has no use
// for, so those neither reach the device nor count as activity here.
void SdlWindow::Handle(const SDL_Event& event) {
  Backend& b = TheBackend();
  InputEvent input;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!KeyOfScanCode(event.key.keysym.scancode, input.key)) return;
      // The characters of this key arrive apart from it, as SDL_TEXTINPUT events that Text
      // handles.
      input.key.typesOwnText = true;
      input.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      break;
    case SDL_TEXTINPUT: Text(event.text.text); return;
    case SDL_MOUSEMOTION:
      input.kind = InputEvent::Kind::MouseMove;
      input.point = ToMode(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      input.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
      if (event.button.button == SDL_BUTTON_LEFT)
        input.button = MouseButton::Left;
      else if (event.button.button == SDL_BUTTON_RIGHT)
        input.button = MouseButton::Right;
      else if (event.button.button == SDL_BUTTON_MIDDLE)
        input.button = MouseButton::Middle;
      else
        return;
      input.hasPoint = true;
      input.point = ToMode(event.button.x, event.button.y);
      break;
    case SDL_MOUSEWHEEL: {
      // A purely sideways scroll has no vertical part and is dropped.
      if (event.wheel.y == 0) return;
      // A flipped wheel reports the opposite sign: y of -2 then counts as 2 notches, a delta of
      // 240.
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      input.kind = InputEvent::Kind::Wheel;
      input.delta = notches * WHEEL_DELTA;
      break;
    }
    case SDL_WINDOWEVENT: WindowEvent(event.window.event); return;
    case SDL_QUIT: WindowEvent(SDL_WINDOWEVENT_CLOSE); return;
    default: return;
  }
  b.queue.NoteActivity();
  b.device.Deliver(input);
}

void SdlWindow::Text(const char* text) {
  Backend& b = TheBackend();
  const HWND target = KeyTarget();
  if (!target) return;
  const std::size_t length = std::strlen(text);
  // SDL delivers UTF-8, so one character may span several bytes. The position moves by the number
  // of bytes used, which starts at 1 so that the loop advances past a dropped character too.
  for (std::size_t at = 0; at < length;) {
    unsigned char c = 0;
    std::size_t used = 1;
    // Characters the code page cannot hold are dropped.
    if (CodePageCharacter(text + at, length - at, c, used))
      // Through the input queue, so typed text keeps its place among the keys.
      b.queue.PostInput(MSG{target, WM_CHAR, c, 1, MessageTime(), b.input.cursor}, {});
    at += used;
  }
}

// Focus changes go through the input device, while minimising, restoring, resizing and closing
// concern the main window and do nothing to it when there is none. Exposure and unlisted events
// return before the activity note at the end.
void SdlWindow::WindowEvent(int type) {
  Backend& b = TheBackend();
  const HWND main = b.windows.MainWindow();
  switch (type) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: b.device.Deliver(InputEvent{InputEvent::Kind::Activate}); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: b.device.Deliver(InputEvent{InputEvent::Kind::Deactivate}); break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (main) b.windows.Show(main, SW_MINIMIZE);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (main) b.windows.Show(main, SW_RESTORE);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // The window's pixels were lost (uncovered): the next present shows the frame again.
      mExposed = true;
      return;
    // An 800x600 mode stretched to a 1024x768 window still reports 800x600.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The program keeps the mode's coordinates whatever the window's size.
      if (main)
        b.queue.Post(
            MSG{main, WM_SIZE, SIZE_RESTORED, MAKELPARAM(mModeWidth, mModeHeight), MessageTime(), b.input.cursor});
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (main) b.queue.Post(MSG{main, WM_CLOSE, 0, 0, MessageTime(), b.input.cursor});
      break;
    default: return;
  }
  b.queue.NoteActivity();
}

// Ends in one of three ways: nothing to do, a copy of the changed parts, or a full draw and swap.
// The window was opened hidden and appears at the first call that has a GL context.
void SdlWindow::Present(D3D::GlDevice& device) {
  if (!mContext) return;
  if (!mShown) {
    mSdl.ShowWindow(mWindow);
    mShown = true;
  }
  int w = 0, h = 0;
  // Counted in drawable pixels, which can differ from the window's own units on a high-DPI
  // display.
  mSdl.GL_GetDrawableSize(mWindow, &w, &h);
  // The window still shows this frame: copying and swapping it again would cost a software
  // rasteriser as much as drawing it.
  const bool kept = !mExposed && w == mShownWidth && h == mShownHeight;
  // mExposed starts out true, so the first frame cannot be skipped here.
  if (kept && device.FrameRevision() == mShownRevision) return;
  // The window shows the frame before this one, which was drawn again only in a few places: only
  // those are copied to the window (a swap would copy every pixel).
  const std::vector<D3D::DamageRect>& changed = device.Damage().Changed();
  // The damage list tells only how this frame differs from the one before. If the window shows
  // revision 7, revision 8 may be copied in parts, but revision 9 needs the full swap. The sizes
  // must match because the parts are copied unscaled. CopyParts stands last so that it runs only
  // when the other conditions hold, and its false leads on to the full swap.
  if (kept && device.FrameRevision() == mShownRevision + 1 && !changed.empty() && w == device.FrameWidth() &&
      h == device.FrameHeight() && CopyParts(device, changed)) {
    // The size and the exposed flag need no update, as this path requires them unchanged.
    mShownRevision = device.FrameRevision();
    return;
  }
  device.ShowOnDefaultFramebuffer(w, h);
  mSdl.GL_SwapWindow(mWindow);
  mExposed = false;
  mShownRevision = device.FrameRevision();
  mShownWidth = w;
  mShownHeight = h;
}

namespace {

// GLX's call that gives the current context's X connection (an X display as the opaque value it
// is), from the GL library SDL loaded; null where there is none.
using CurrentDisplay = void* (*)();
CurrentDisplay FindCurrentDisplay(const SdlCalls& sdl) {
  return reinterpret_cast<CurrentDisplay>(sdl.GL_GetProcAddress("glXGetCurrentDisplay"));
}

// The GLX calls that copy part of the back buffer to the window (Mesa's copy-sub-buffer); X types
// as the opaque values they are.
struct SubCopy {
  using CurrentDrawable = unsigned long (*)();
  using QueryExtensions = const char* (*)(void* display, int screen);
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
  CurrentDisplay display = nullptr;
  CurrentDrawable drawable = nullptr;
  CopySubBuffer copy = nullptr;
};

// Null where the window's context is not GLX's or its driver lacks the extension.
const SubCopy* FindSubCopy(const SdlCalls& sdl) {
  // Looked up once per process and reused by later windows. The first call needs a current GLX
  // context, because the display is asked of that context; Present gets here only when the window
  // has one.
  static const SubCopy found = [&sdl] {
    SubCopy calls;
    calls.display = FindCurrentDisplay(sdl);
    calls.drawable = reinterpret_cast<SubCopy::CurrentDrawable>(sdl.GL_GetProcAddress("glXGetCurrentDrawable"));
    const auto query = reinterpret_cast<SubCopy::QueryExtensions>(sdl.GL_GetProcAddress("glXQueryExtensionsString"));
    void* display = calls.display != nullptr ? calls.display() : nullptr;
    const char* extensions = display != nullptr && query != nullptr ? query(display, 0) : nullptr;
    // A GL loader may return a non-null address even for a call the driver lacks, so the extension
    // string decides whether to ask for it.
    if (extensions != nullptr && std::strstr(extensions, "GLX_MESA_copy_sub_buffer") != nullptr)
      calls.copy = reinterpret_cast<SubCopy::CopySubBuffer>(sdl.GL_GetProcAddress("glXCopySubBufferMESA"));
    return calls;
  }();
  return found.copy != nullptr ? &found : nullptr;
}

}  // namespace

// The field holds -2 before the first look and -1 after a look that found nothing.
int SdlWindow::EventDescriptor() {
  // The X connection's, found once: SDL loaded the X library, and the window's GL context
  // (GLX's) knows the connection.
  if (mEventDescriptor == kNotLooked) {
    // Set before the search, so that a failed one is not repeated at each call.
    mEventDescriptor = -1;
    using ConnectionNumber = int (*)(void* display);
    const CurrentDisplay display = FindCurrentDisplay(mSdl);
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so this never
    // brings X11 into a session that runs without it.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    const auto number = x11 != nullptr ? reinterpret_cast<ConnectionNumber>(dlsym(x11, "XConnectionNumber")) : nullptr;
    void* connection = mContext != nullptr && display != nullptr ? display() : nullptr;
    if (connection != nullptr && number != nullptr) mEventDescriptor = number(connection);
    // Gives back only the reference taken above; the library stays loaded while SDL holds its own.
    if (x11 != nullptr) dlclose(x11);
  }
  return mEventDescriptor;
}

bool SdlWindow::CopyParts(D3D::GlDevice& device, const std::vector<D3D::DamageRect>& parts) {
  const SubCopy* calls = FindSubCopy(mSdl);
  void* display = calls != nullptr ? calls->display() : nullptr;
  const unsigned long drawable = calls != nullptr ? calls->drawable() : 0;
  // Nothing has been drawn yet, so the caller can still show the whole frame instead.
  if (display == nullptr || drawable == 0) return false;
  const int w = device.FrameWidth(), h = device.FrameHeight();
  // Each part is drawn into the back buffer before the first one is copied to the window.
  for (const D3D::DamageRect& part : parts) device.ShowOnDefaultFramebuffer(w, h, &part);
  for (const D3D::DamageRect& part : parts) {
    // Clips the part to the frame; one that lies wholly outside ends up empty and is not copied.
    // In a frame 600 high, a part from top 100 to bottom 150 is copied from y = 600 - 150 = 450
    // with a height of 50.
    const int left = std::max(part.left, 0), right = std::min(part.right, w);
    const int top = std::max(part.top, 0), bottom = std::min(part.bottom, h);
    // From the window's bottom left, as GL counts.
    if (left < right && top < bottom) calls->copy(display, drawable, left, h - bottom, right - left, bottom - top);
  }
  return true;
}

// The reverse of ToMode: in an 800x600 mode shown at 1600x1200, the point (200, 150) moves the
// pointer to (400, 300). Both directions drop fractions, so a round trip can land a pixel off.
void SdlWindow::MoveCursor(POINT point) {
  int w = 0, h = 0;
  mSdl.GetWindowSize(mWindow, &w, &h);
  if (mModeWidth < 1 || mModeHeight < 1) return;
  mSdl.WarpMouseInWindow(mWindow, static_cast<int>(static_cast<long long>(point.x) * w / mModeWidth),
                         static_cast<int>(static_cast<long long>(point.y) * h / mModeHeight));
}

void SdlWindow::ShowCursor(bool show) { mSdl.ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void SdlWindow::SetCursor(bool system, int id) {
  // The id counts only for a system cursor; otherwise the arrow is shown.
  SDL_Cursor* cursor = mSdl.CreateSystemCursor(system ? SdlCursorOf(id) : SDL_SYSTEM_CURSOR_ARROW);
  // On failure the previous cursor stays in use and remains owned by mCursor.
  if (cursor == nullptr) return;
  mSdl.SetCursor(cursor);
  // The old cursor is freed only after the new one is set, so the cursor in use is never a freed
  // one.
  if (mCursor) mSdl.FreeCursor(mCursor);
  mCursor = cursor;
}

}  // namespace Platform::Host
