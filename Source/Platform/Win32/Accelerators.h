#pragma once
// Accelerator tables: keys that become WM_COMMAND. The program's tables are
// registered by resource id (Platform::RegisterAcceleratorTable), standing in
// for the resources of a module, and loaded with LoadAcceleratorsA.
#include <vector>

#include "Win32/Messages.h"
#include "Win32/ResourceIds.h"
#include "Win32/WinTypes.h"

constexpr BYTE FVIRTKEY = 0x01;  // key is a virtual-key code; else a character
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
using LPACCEL = ACCEL*;

constexpr DWORD ERROR_INVALID_ACCEL_HANDLE = 1403;

// A new handle to the table registered under the id (MAKEINTRESOURCEA(id) or
// "#id"), whatever the module; null with ERROR_RESOURCE_NAME_NOT_FOUND when
// none is.
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR tableName);
HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// For WM_KEYDOWN and WM_SYSKEYDOWN, the first virtual-key entry whose key and
// Shift, Ctrl and Alt match the thread's key state exactly; for WM_CHAR and
// WM_SYSCHAR, the first character entry whose character matches and whose
// FALT matches WM_SYSCHAR. A match sends WM_COMMAND (command, 1) to the window
// and answers 1; anything else answers 0.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg);

namespace Platform {
// Registers (or replaces) the table of a resource id. Registrations outlive
// ResetHostState, as a module's resources would.
void RegisterAcceleratorTable(int id, std::vector<ACCEL> entries);
}  // namespace Platform
