/*
 * Holds one block per format in the backend's clipboard state. Reading, setting, emptying and
 * closing go through OpenOrFail, so they need a successful OpenClipboard first; asking whether a
 * format is there does not.
 */
#include "Win32/Clipboard.h"

#include "Host/Backend.h"
#include "Win32/GlobalMemory.h"

using Platform::Host::ClipboardState;
using Platform::Host::TheBackend;

namespace {

ClipboardState* OpenOrFail() {
  ClipboardState& c = TheBackend().clipboard;
  if (c.open) return &c;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return nullptr;
}

}  // namespace

BOOL OpenClipboard(HWND newOwner) {
  ClipboardState& c = TheBackend().clipboard;
  if (c.open) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  c.open = true;
  c.openedBy = newOwner;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState* c = OpenOrFail();
  if (!c) return FALSE;
  c->open = false;
  c->openedBy = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState* c = OpenOrFail();
  if (!c) return FALSE;
  for (const auto& [format, handle] : c->data) GlobalFree(handle);
  c->data.clear();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  ClipboardState* c = OpenOrFail();
  if (!c) return nullptr;
  if (!memory || GlobalSize(memory) == 0) {
    // Rendering on request is not offered; only filled blocks are taken.
    SetLastError(ERROR_INVALID_HANDLE);
    // The format's old block stays, and the refused one is not taken over.
    return nullptr;
  }
  HANDLE& slot = c->data[format];
  // Setting the same block again must not free it, or the slot would keep a dead handle.
  if (slot && slot != memory) GlobalFree(slot);
  slot = memory;
  return memory;
}

HANDLE GetClipboardData(UINT format) {
  ClipboardState* c = OpenOrFail();
  if (!c) return nullptr;
  auto it = c->data.find(format);
  // A missing format gives null without setting a last error here, unlike a closed clipboard.
  return it == c->data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) { return TheBackend().clipboard.data.count(format) != 0; }
