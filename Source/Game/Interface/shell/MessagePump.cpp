/*
 * Nested modal loops get their window messages here: a pass either pumps one waiting message,
 * through the installed pump or the plain one, or runs the caller's tick. A WM_QUIT met in a pass
 * or a flush goes back on the queue for the outer loop.
 */
#include "shell/MessagePump.h"

#include "Win32/Messages.h"

namespace {

CMessagePump gPlainPump;
CMessagePump* gpPump = nullptr;

constexpr UINT kLastKeyMessage = 264;
constexpr UINT kLastClickMessage = 521;

// Removes every queued message in the range; answers whether one that counts
// as input went. A WM_QUIT the ranged peek hands over is remembered.
bool DropRange(UINT first, UINT last, bool& quit, int& quitCode) {
  bool dropped = false;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, first, last, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      continue;
    }
    if (msg.message != WM_MOUSEMOVE) dropped = true;
  }
  return dropped;
}

}  // namespace

bool CMessagePump::HasPendingMessage() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

bool CMessagePump::PumpMessage(int& quitCode) {
  MSG msg;
  if (!GetMessageA(&msg, nullptr, 0, 0)) {
    quitCode = static_cast<int>(msg.wParam);
    return false;
  }
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  return true;
}

bool CMessagePump::FlushInputMessages() {
  bool quit = false;
  int quitCode = 0;
  // Two separate calls, since joining them with || would leave the mouse messages queued once a
  // key was dropped.
  const bool keys = DropRange(WM_KEYFIRST, kLastKeyMessage, quit, quitCode);
  const bool clicks = DropRange(WM_MOUSEFIRST, kLastClickMessage, quit, quitCode);
  // Posted only after both ranges are drained: a peek returns WM_QUIT whatever its range, so
  // posting it inside the loop would fetch it again without end.
  if (quit) PostQuitMessage(quitCode);
  return keys || clicks;
}

CMessagePump& GetMessagePump() { return gpPump ? *gpPump : gPlainPump; }

void SetMessagePump(CMessagePump* pump) { gpPump = pump; }

bool RunNestedLoopPass(const std::function<void()>& tick) {
  CMessagePump& pump = GetMessagePump();
  // The plain pump's GetMessageA blocks on an empty queue, which would hold up the tick.
  if (!pump.HasPendingMessage()) {
    tick();
    return true;
  }
  int quitCode = 0;
  if (pump.PumpMessage(quitCode)) return true;
  PostQuitMessage(quitCode);
  return false;
}
