/*
 * Keeps accelerator tables in the backend and turns key messages into WM_COMMAND. Tables
 * registered by resource id act as templates: loading copies one into a second map under a new
 * handle, and TranslateAcceleratorA searches only that map. A table must be registered before it
 * is loaded, and later registrations do not reach handles already given out.
 */
#include "Win32/Accelerators.h"

#include <cstdlib>
#include <string>

#include "Host/Backend.h"
#include "Win32/Input.h"

using Platform::Host::AcceleratorState;
using Platform::Host::TheBackend;

namespace {

// A table's resource id: MAKEINTRESOURCEA(id) or "#id"; -1 for anything else.
int TableId(LPCSTR name) {
  if (!name) return -1;
  if (IS_INTRESOURCE(name)) return Platform::ResourceIdOf(name);
  if (name[0] != '#' || name[1] == '\0') return -1;
  char* end = nullptr;
  const long id = std::strtol(name + 1, &end, 10);
  // The number must reach the end of the text and fit 16 bits: "#12" gives 12, while "#12x" and
  // "#70000" give -1.
  return (*end == '\0' && id >= 0 && id <= 0xFFFF) ? static_cast<int>(id) : -1;
}

HACCEL AddTable(std::vector<ACCEL> entries) {
  AcceleratorState& a = TheBackend().accelerators;
  // Handles count upward and are not given back when a table is destroyed, so a stale one does not
  // find a newer table.
  a.nextHandle += 4;
  HACCEL handle = reinterpret_cast<HACCEL>(a.nextHandle);
  a.tables[handle] = std::move(entries);
  return handle;
}

bool Matches(const ACCEL& entry, const MSG& msg) {
  const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (entry.key != msg.wParam) return false;
  // Shift and Ctrl flags are not looked at here, since the character itself already reflects those
  // keys.
  if (!(entry.fVirt & FVIRTKEY)) return character && ((entry.fVirt & FALT) != 0) == (msg.message == WM_SYSCHAR);
  if (!keyDown) return false;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  // Exact both ways: a Ctrl+S entry does not fire while Shift is held too.
  return ((entry.fVirt & FSHIFT) != 0) == shift && ((entry.fVirt & FCONTROL) != 0) == control &&
         ((entry.fVirt & FALT) != 0) == alt;
}

}  // namespace

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR tableName) {
  const AcceleratorState& a = TheBackend().accelerators;
  auto it = a.registered.find(TableId(tableName));
  if (it == a.registered.end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return AddTable(it->second);
}

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
  if (!entries || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return AddTable(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  if (TheBackend().accelerators.tables.erase(table)) return TRUE;
  SetLastError(ERROR_INVALID_ACCEL_HANDLE);
  return FALSE;
}

int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg) {
  if (!msg) return 0;
  Platform::Host::Backend& b = TheBackend();
  auto it = b.accelerators.tables.find(table);
  if (it == b.accelerators.tables.end()) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return 0;
  }
  if (!b.windows.Find(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  for (const ACCEL& entry : it->second) {
    if (!Matches(entry, *msg)) continue;
    // The 1 in the high word marks an accelerator, as on Windows. Returning right after the call
    // means the loop does not touch the table again, even if the window's handler destroys it.
    b.windows.Send(hwnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}

namespace Platform {

void RegisterAcceleratorTable(int id, std::vector<ACCEL> entries) {
  Host::TheBackend().accelerators.registered[id] = std::move(entries);
}

}  // namespace Platform
