/*
 * Keeps the program's windows and window classes and plays the part of the Win32 window manager:
 * creation, z-order, activation, focus and hit testing. Window procedures are called directly
 * through Send, so a handler can re-enter these methods and destroy or reactivate windows before
 * Send returns; callers therefore look handles up again afterwards. mZOrder holds the top-level
 * windows from front to back, topmost ones first. mMutex is held while mWindows gains or loses
 * entries and in Exists; the other lookups take no lock and rely on no other thread changing the
 * map meanwhile.
 */
#include "Host/WindowManager.h"

#include <strings.h>

#include <algorithm>
#include <atomic>

#include "Host/Backend.h"
#include "Win32/Cursor.h"
#include "Win32/ResourceIds.h"

namespace Platform::Host {

namespace {

// Handles are never used twice in a process, so a stale handle stays invalid
// even across resets.
std::atomic<std::uintptr_t> gNextHandle{0x10010};

// Right and bottom are exclusive: a rectangle from 0 to 640 contains x = 639 but not 640, so
// windows side by side never share a point.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

// Drops everything without sending a message, so no window procedure hears of it.
void WindowManager::Reset() {
  std::lock_guard<std::mutex> lock(mMutex);
  mWindows.clear();
  mClasses.clear();
  mZOrder.clear();
  mActive = mFocus = mLastActive = nullptr;
  mForeground = true;
  mNextAtom = 0xC000;
}

// ---- Classes

const WindowClass* WindowManager::FindClass(LPCSTR name) const {
  // Accepts an atom in pointer form or a name, compared without regard to case. The result points
  // into mClasses and holds only until a class is added or removed.
  if (!name) return nullptr;
  for (const WindowClass& c : mClasses) {
    if (IS_INTRESOURCE(name) ? c.atom == ResourceIdOf(name) : strcasecmp(c.name.c_str(), name) == 0) return &c;
  }
  return nullptr;
}

ATOM WindowManager::RegisterClass(const WNDCLASSA& wndClass) {
  // The IS_INTRESOURCE test must come before the dereference: an atom passed as a pointer is no
  // readable address.
  if (!wndClass.lpfnWndProc || !wndClass.lpszClassName || IS_INTRESOURCE(wndClass.lpszClassName) ||
      !*wndClass.lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (FindClass(wndClass.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  WindowClass c{wndClass.lpszClassName, mNextAtom++, wndClass.style, wndClass.lpfnWndProc, wndClass.hCursor};
  mClasses.push_back(c);
  return c.atom;
}

bool WindowManager::UnregisterClass(LPCSTR name) {
  const WindowClass* c = FindClass(name);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return false;
  }
  // The pointer's offset from data() is the element's index. Existing windows keep working, since
  // each carries its own copy of the class.
  mClasses.erase(mClasses.begin() + (c - mClasses.data()));
  return true;
}

// ---- Creation and destruction

HWND WindowManager::AddWindow(Window window) {
  window.handle = reinterpret_cast<HWND>(gNextHandle.fetch_add(4));
  const HWND h = window.handle;
  // Read before the window is moved into the map. BringToTop has to wait until after the
  // insertion, because it finds the window by its handle.
  const bool topLevel = window.TopLevel();
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mWindows.emplace(h, std::move(window));
  }
  if (topLevel) BringToTop(h);
  return h;
}

// Only removes the bookkeeping and sends nothing; both callers send WM_NCDESTROY first, while the
// procedure can still be reached.
void WindowManager::RemoveWindow(HWND hwnd) {
  mZOrder.erase(std::remove(mZOrder.begin(), mZOrder.end(), hwnd), mZOrder.end());
  if (mActive == hwnd) mActive = nullptr;
  if (mFocus == hwnd) mFocus = nullptr;
  if (mLastActive == hwnd) mLastActive = nullptr;
  std::lock_guard<std::mutex> lock(mMutex);
  mWindows.erase(hwnd);
}

HWND WindowManager::Create(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                           int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  const WindowClass* windowClass = FindClass(className);
  if (!windowClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if ((style & WS_CHILD) && !parent) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (parent && !Find(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const ScreenSize screen = TheBackend().settings.screen;
  // A default x also overrides y, and a default width also overrides the height.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = screen.width;
    height = screen.height;
  }
  Window w;
  w.windowClass = *windowClass;
  w.proc = windowClass->proc;
  // WS_VISIBLE is held back until creation has succeeded; the style argument still has it and
  // decides at the end whether Show is called.
  w.style = style & ~WS_VISIBLE;
  w.exStyle = exStyle;
  w.parent = parent;
  w.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  w.normalRect = w.rect;
  w.title = title ? title : "";
  w.enabled = (style & WS_DISABLED) == 0;
  w.topmost = (exStyle & WS_EX_TOPMOST) != 0;
  const HWND h = AddWindow(std::move(w));

  // CREATESTRUCTA lists height before width and y before x. It carries the positions and sizes
  // with the defaults already resolved.
  CREATESTRUCTA cs{param, instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                   title, className, exStyle};
  // A zero answer refuses the window: it gets WM_NCDESTROY but no WM_DESTROY. A -1 from WM_CREATE
  // below goes through the full Destroy instead. Either handler may also have destroyed the window
  // itself, hence the repeated Find.
  if (!Send(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (Find(h)) {
      Send(h, WM_NCDESTROY, 0, 0);
      RemoveWindow(h);
    }
    return nullptr;
  }
  if (!Find(h)) return nullptr;
  if (Send(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    Destroy(h);
    return nullptr;
  }
  if (!Find(h)) return nullptr;
  SendSize(h, SIZE_RESTORED);
  // Looked up again because the WM_SIZE handler may have moved or destroyed the window.
  if (Window* created = Find(h)) Send(h, WM_MOVE, 0, MAKELPARAM(created->rect.left, created->rect.top));
  if ((style & WS_VISIBLE) && Find(h)) Show(h, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  return Find(h) ? h : nullptr;
}

bool WindowManager::Destroy(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  // A handler that calls Destroy again on the same window ends here, so the messages below are
  // sent once. The flag is set before Activate, and NextToActivate and MainWindow pass over
  // windows that carry it.
  if (w->destroying) return true;
  w->destroying = true;
  if (mActive == hwnd) Activate(NextToActivate(hwnd));
  if (mFocus && IsDescendant(mFocus, hwnd)) SetFocus(nullptr);
  Send(hwnd, WM_DESTROY, 0, 0);
  // Children and owned windows go after their parent has heard of it.
  std::vector<HWND> children;
  // Collected first because destroying a child erases from mWindows, which would break this loop.
  // For a parent P with child C the order is WM_DESTROY to P, WM_DESTROY and WM_NCDESTROY to C,
  // then WM_NCDESTROY to P.
  for (const auto& [handle, window] : mWindows)
    if (window.parent == hwnd) children.push_back(handle);
  for (HWND child : children) Destroy(child);
  Send(hwnd, WM_NCDESTROY, 0, 0);
  TheBackend().queue.ForgetWindow(hwnd);
  RemoveWindow(hwnd);
  return true;
}

// ---- Lookup and messages

Window* WindowManager::Find(HWND hwnd) {
  // The pointer leads into the map and is dead once the window is removed, which any Send may
  // cause.
  if (!hwnd) return nullptr;
  auto it = mWindows.find(hwnd);
  return it == mWindows.end() ? nullptr : &it->second;
}

bool WindowManager::Exists(HWND hwnd) const {
  std::lock_guard<std::mutex> lock(mMutex);
  return hwnd && mWindows.count(hwnd) != 0;
}

// A synchronous call that bypasses the message queue. The 0 for an unknown window looks like a
// procedure's own 0; only the last error tells them apart.
LRESULT WindowManager::Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  WNDPROC proc = w->proc;
  return proc(hwnd, message, wParam, lParam);
}

LRESULT WindowManager::DefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: Destroy(hwnd); return 0;
    case WM_ACTIVATE:
      // The high word is nonzero for a minimized window, which is activated without taking the
      // focus.
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) SetFocus(hwnd);
      return 0;
    case WM_SETCURSOR:
      // Over the client area the class cursor shows.
      if (static_cast<SHORT>(LOWORD(lParam)) == HTCLIENT) {
        if (const Window* w = Find(hwnd); w && w->windowClass.cursor) {
          ::SetCursor(w->windowClass.cursor);
          return TRUE;
        }
      }
      return FALSE;
    default: return 0;
  }
}

// ---- Showing, placing, enabling

void WindowManager::SendSize(HWND hwnd, WPARAM type) {
  Window* w = Find(hwnd);
  if (!w) return;
  const int width = type == SIZE_MINIMIZED ? 0 : w->rect.right - w->rect.left;
  const int height = type == SIZE_MINIMIZED ? 0 : w->rect.bottom - w->rect.top;
  Send(hwnd, WM_SIZE, type, MAKELPARAM(width, height));
}

bool WindowManager::Show(HWND hwnd, int command) {
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  // The result is the earlier visibility, not success. All state is changed before the first
  // message, so handlers see the new state and the window pointer is not needed after them.
  const bool wasVisible = w->visible;
  const bool show = command != SW_HIDE;
  bool activate = false;
  bool minimizing = false;
  bool resized = false;
  WPARAM sizeType = SIZE_RESTORED;
  switch (command) {
    case SW_HIDE: break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      minimizing = true;
      // WM_SIZE goes out only on a real change of state; minimizing a minimized window again sends
      // none.
      resized = !w->minimized;
      w->minimized = true;
      sizeType = SIZE_MINIMIZED;
      activate = command == SW_SHOWMINIMIZED;
      break;
    case SW_SHOWMAXIMIZED:
      if (!w->maximized || w->minimized) {
        // Saved only when coming from the normal state. A window minimized while maximized still
        // has the screen as its rect, and saving that would lose the placement to restore.
        if (!w->maximized) w->normalRect = w->rect;
        const ScreenSize screen = TheBackend().settings.screen;
        w->rect = RECT{0, 0, screen.width, screen.height};
        w->maximized = true;
        w->minimized = false;
        resized = true;
        sizeType = SIZE_MAXIMIZED;
      }
      activate = true;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      if (w->minimized || w->maximized) {
        // Minimizing leaves rect alone, so only a maximized window needs normalRect back.
        if (w->maximized) w->rect = w->normalRect;
        w->minimized = w->maximized = false;
        resized = true;
      }
      activate = true;
      break;
    case SW_SHOW: activate = true; break;
    default:  // SW_SHOWNOACTIVATE, SW_SHOWNA
      break;
  }
  w->visible = show;
  // Taken now, since the handlers called below may destroy the window.
  const bool topLevel = w->TopLevel();
  if (show != wasVisible) Send(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  if (resized) SendSize(hwnd, sizeType);
  if (!Find(hwnd)) return wasVisible;
  if (topLevel) {
    if ((!show || minimizing) && mActive == hwnd)
      Activate(NextToActivate(hwnd));
    else if (activate && mForeground)
      Activate(hwnd);
  }
  if (!show && mFocus && IsDescendant(mFocus, hwnd)) SetFocus(nullptr);
  return wasVisible;
}

void WindowManager::BringToTop(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !w->TopLevel()) return;
  // Erasing first prevents a duplicate entry. A normal window goes in front of the first normal
  // one: with A topmost, raising C in [A, B, C] gives [A, C, B]. If all others are topmost, it
  // goes last.
  mZOrder.erase(std::remove(mZOrder.begin(), mZOrder.end(), hwnd), mZOrder.end());
  auto place = mZOrder.begin();
  if (!w->topmost) {
    place = std::find_if(mZOrder.begin(), mZOrder.end(), [this](HWND h) {
      const Window* other = Find(h);
      return other && !other->topmost;
    });
  }
  mZOrder.insert(place, hwnd);
}

bool WindowManager::SetPosition(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (!(flags & SWP_NOZORDER) && w->TopLevel()) {
    if (insertAfter == HWND_TOPMOST) {
      w->topmost = true;
      BringToTop(hwnd);
    } else if (insertAfter == HWND_NOTOPMOST) {
      w->topmost = false;
      BringToTop(hwnd);
    } else if (insertAfter == HWND_TOP) {
      BringToTop(hwnd);
    } else if (insertAfter == HWND_BOTTOM) {
      // Topmost windows must stay in front of the others, so one sent to the bottom loses that
      // state.
      w->topmost = false;
      mZOrder.erase(std::remove(mZOrder.begin(), mZOrder.end(), hwnd), mZOrder.end());
      mZOrder.push_back(hwnd);
    } else if (const Window* after = Find(insertAfter); after && after->TopLevel() && insertAfter != hwnd) {
      // Taking over the neighbour's topmost state keeps the topmost windows together at the front.
      w->topmost = after->topmost;
      mZOrder.erase(std::remove(mZOrder.begin(), mZOrder.end(), hwnd), mZOrder.end());
      // insertAfter is a different top-level window, so it is still in the list after the erase
      // and + 1 stays within range.
      mZOrder.insert(std::find(mZOrder.begin(), mZOrder.end(), insertAfter) + 1, hwnd);
    }
  }
  const RECT old = w->rect;
  if (!(flags & SWP_NOMOVE)) w->rect = RECT{x, y, x + (old.right - old.left), y + (old.bottom - old.top)};
  if (!(flags & SWP_NOSIZE)) {
    w->rect.right = w->rect.left + std::max(cx, 0);
    w->rect.bottom = w->rect.top + std::max(cy, 0);
  }
  // Copied because the handlers called below may destroy the window; the later comparisons use
  // only the two copies.
  const RECT now = w->rect;
  if ((flags & SWP_SHOWWINDOW) && !w->visible) {
    w->visible = true;
    Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
  }
  if ((flags & SWP_HIDEWINDOW) && w->visible) return Show(hwnd, SW_HIDE), true;
  if (now.left != old.left || now.top != old.top) Send(hwnd, WM_MOVE, 0, MAKELPARAM(now.left, now.top));
  if (now.right - now.left != old.right - old.left || now.bottom - now.top != old.bottom - old.top)
    SendSize(hwnd, SIZE_RESTORED);
  w = Find(hwnd);
  if (w && !(flags & SWP_NOACTIVATE) && w->TopLevel() && w->visible && mForeground) Activate(hwnd);
  return true;
}

bool WindowManager::Enable(HWND hwnd, bool enable) {
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  // The result says whether the window was disabled before, so false is also the answer for a
  // window that was enabled already.
  const bool wasDisabled = !w->enabled;
  if (enable == w->enabled) return wasDisabled;
  w->enabled = enable;
  if (!enable && mFocus && IsDescendant(mFocus, hwnd)) SetFocus(nullptr);
  Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

// ---- Activation and focus

std::vector<HWND> WindowManager::TopLevelWindows() const { return mZOrder; }

HWND WindowManager::MainWindow() {
  // Handles grow with each window, so the map's order is the order of creation.
  for (const auto& [handle, window] : mWindows)
    if (window.TopLevel() && !window.destroying) return handle;
  return nullptr;
}

HWND WindowManager::NextToActivate(HWND leaving) {
  // Goes from front to back, so the frontmost usable window wins. A null `leaving` excludes none.
  for (HWND h : mZOrder) {
    const Window* w = Find(h);
    if (h != leaving && w && w->visible && w->enabled && !w->minimized && !w->destroying) return h;
  }
  return nullptr;
}

void WindowManager::Activate(HWND hwnd) {
  const HWND old = mActive;
  // Activating the active window sends nothing, which also ends the recursion when a handler asks
  // for the same window again.
  if (old == hwnd) return;
  if (const Window* o = Find(old))
    Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, o->minimized ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
  mActive = hwnd;
  if (hwnd) {
    // Not cleared when hwnd is null, so SwitchForeground can return to this window later.
    mLastActive = hwnd;
    BringToTop(hwnd);
  }
  // True when exactly one of the two is null; a change from one window to another is no change for
  // the program.
  if (!old != !hwnd) {
    // The program as a whole gained or lost the foreground.
    for (HWND t : TopLevelWindows())
      if (Find(t)) Send(t, WM_ACTIVATEAPP, hwnd ? TRUE : FALSE, 0);
  }
  // The old window's focus is dropped before WM_ACTIVATE reaches the new one, whose default
  // handling then sets the focus.
  if (mFocus && (!hwnd || (old && IsDescendant(mFocus, old)))) SetFocus(nullptr);
  // A handler above may have activated another window or destroyed this one; the message would
  // then be out of date.
  if (const Window* w = Find(hwnd); w && mActive == hwnd)
    Send(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, w->minimized ? 1 : 0), reinterpret_cast<LPARAM>(old));
}

HWND WindowManager::SetActive(HWND hwnd) {
  const HWND previous = mActive;
  const HWND top = TopLevelOf(hwnd);
  if (!top) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // In the background the window is only remembered; SwitchForeground tries it first when the
  // program comes back.
  if (mForeground)
    Activate(top);
  else
    mLastActive = top;
  return previous;
}

bool WindowManager::SetForeground(HWND hwnd) {
  const HWND top = TopLevelOf(hwnd);
  if (!top) return false;
  // Unlike SetActive, this brings the whole program forward. The flag is set before Activate
  // because SetFocus reads it.
  if (!mForeground) {
    mForeground = true;
    TheBackend().input.SyncThreadToDevice();
  }
  Activate(top);
  return true;
}

void WindowManager::SwitchForeground(bool toProgram) {
  if (toProgram == mForeground) return;
  // Set before Activate(nullptr), so a handler that calls SetFocus while the program leaves does
  // not activate a window again.
  mForeground = toProgram;
  if (!toProgram) {
    Activate(nullptr);
    return;
  }
  // Keys pressed or released meanwhile are seen as they are now.
  TheBackend().input.SyncThreadToDevice();
  const Window* last = Find(mLastActive);
  // Falls back to the frontmost usable window when the last one is gone, hidden or minimized. With
  // no candidate, nothing becomes active.
  const HWND target = (last && last->visible && !last->minimized) ? mLastActive : NextToActivate(nullptr);
  if (target) Activate(target);
}

HWND WindowManager::SetFocus(HWND hwnd) {
  if (hwnd && !Find(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const HWND previous = mFocus;
  if (hwnd == previous) return previous;
  if (hwnd && mForeground) {
    const HWND top = TopLevelOf(hwnd);
    // Activation can move the focus itself. For a child E of an inactive window A, WM_ACTIVATE
    // with default handling first focuses A; A then gets WM_KILLFOCUS and E gets WM_SETFOCUS. That
    // is why the losing window is read again below, while the result stays the focus from before
    // the call.
    if (top != mActive) Activate(top);
    if (mFocus == hwnd) return previous;
  }
  const HWND losing = mFocus;
  mFocus = hwnd;
  if (Find(losing)) Send(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have moved the focus elsewhere, and then hwnd must not be told
  // that it has it.
  if (hwnd && mFocus == hwnd && Find(hwnd)) Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
  return previous;
}

// ---- Geometry

bool WindowManager::IsDescendant(HWND hwnd, HWND ancestor) {
  // A window counts as its own descendant. Only WS_CHILD links are followed, so an owned window is
  // not a descendant of its owner.
  for (Window* w = Find(hwnd); w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr)
    if (w->handle == ancestor) return true;
  return false;
}

HWND WindowManager::TopLevelOf(HWND hwnd) {
  Window* w = Find(hwnd);
  while (w && (w->style & WS_CHILD) && Find(w->parent)) w = Find(w->parent);
  return w ? w->handle : nullptr;
}

RECT WindowManager::ScreenRect(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return RECT{};
  // A child's rect is relative to its parent, so each ancestor's corner is added: left 10 in a
  // parent at 100 gives 110. Other windows already use screen coordinates.
  RECT r = w->rect;
  for (Window* p = (w->style & WS_CHILD) ? Find(w->parent) : nullptr; p;
       p = (p->style & WS_CHILD) ? Find(p->parent) : nullptr) {
    r.left += p->rect.left;
    r.right += p->rect.left;
    r.top += p->rect.top;
    r.bottom += p->rect.top;
  }
  return r;
}

HWND WindowManager::WindowFromPoint(POINT point) {
  for (HWND top : mZOrder) {
    const Window* w = Find(top);
    if (!w || !w->visible || w->minimized || !Contains(ScreenRect(top), point)) continue;
    HWND found = top;
    // Goes down one level per round until no visible child of the found window holds the point. A
    // child is reached only through its parent, so parts outside the parent are not hit.
    for (bool deeper = true; deeper;) {
      deeper = false;
      HWND child = nullptr;
      for (const auto& [handle, window] : mWindows)
        if ((window.style & WS_CHILD) && window.parent == found && window.visible &&
            Contains(ScreenRect(handle), point))
          child = handle;  // the newest child lies on top
      if (child) {
        found = child;
        deeper = true;
      }
    }
    return found;
  }
  return nullptr;
}

}  // namespace Platform::Host
