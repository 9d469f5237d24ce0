/*
 * Answers key and cursor queries from the backend's input state and passes cursor moves to its
 * device.
 */
#include "Win32/Input.h"

#include "Host/Backend.h"
#include "Host/Video.h"

using Platform::Host::TheBackend;

SHORT GetKeyState(int vk) { return TheBackend().input.ThreadKeyState(vk); }
SHORT GetAsyncKeyState(int vk) { return TheBackend().input.AsyncKeyState(vk); }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = TheBackend().input.cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  TheBackend().device.MoveCursor(POINT{x, y});
  // Uses the input state's position after the move, not x and y themselves.
  Platform::Video::MoveWindowCursor(TheBackend().input.cursor);
  return TRUE;
}

UINT GetDoubleClickTime() { return Platform::Host::kDoubleClickMs; }
