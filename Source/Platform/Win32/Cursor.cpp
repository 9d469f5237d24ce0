/*
 * Keeps the current cursor handle and a display count in the backend and passes changes on to the
 * video layer. The pointer shows only while the count is 0 or more and a cursor is set, so
 * SetCursor and ShowCursor each check the other's half of that condition. DescribeCursor needs no
 * table: it reads a handle's id as its offset from one of two bases.
 */
#include "Win32/Cursor.h"

#include "Host/Backend.h"
#include "Host/Video.h"

using Platform::Host::TheBackend;

namespace {

// 32647 is left out because no IDC_ constant has that value.
bool IsSystemCursorId(WORD id) { return (id >= 32512 && id <= 32516) || (id >= 32642 && id <= 32651 && id != 32647); }

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (name && IS_INTRESOURCE(name)) {
    const WORD id = Platform::ResourceIdOf(name);
    if (!instance && IsSystemCursorId(id)) return Platform::Host::SystemCursorHandle(id);
    if (instance && id != 0) return Platform::Host::ProgramCursorHandle(id);
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR& current = TheBackend().cursor.current;
  const HCURSOR previous = current;
  current = cursor;
  if (cursor == nullptr) {
    Platform::Video::ShowWindowCursor(false);
  } else if (const Platform::CursorInfo info = Platform::DescribeCursor(cursor); info.valid) {
    Platform::Video::SetWindowCursor(info.system, info.id);
    Platform::Video::ShowWindowCursor(TheBackend().cursor.displayCount >= 0);
  }
  return previous;
}

HCURSOR GetCursor() { return TheBackend().cursor.current; }

int ShowCursor(BOOL show) {
  int& count = TheBackend().cursor.displayCount;
  count += show ? 1 : -1;
  Platform::Video::ShowWindowCursor(count >= 0 && TheBackend().cursor.current != nullptr);
  return count;
}

namespace Platform {

CursorInfo DescribeCursor(HCURSOR cursor) {
  const auto value = reinterpret_cast<std::uintptr_t>(cursor);
  if (value >= Host::kSystemCursorBase && value < Host::kSystemCursorBase + 0x10000 &&
      IsSystemCursorId(static_cast<WORD>(value - Host::kSystemCursorBase)))
    return {true, true, static_cast<int>(value - Host::kSystemCursorBase)};
  // The lower bound is exclusive because offset 0 would mean resource id 0, which LoadCursorA
  // refuses too; base + 5 gives id 5.
  if (value > Host::kProgramCursorBase && value < Host::kProgramCursorBase + 0x10000)
    return {true, false, static_cast<int>(value - Host::kProgramCursorBase)};
  return {};
}

int GetCursorDisplayCount() { return TheBackend().cursor.displayCount; }

}  // namespace Platform
