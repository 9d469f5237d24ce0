#pragma once
// The registry's root keys on disk: one text file per root key in the registry
// folder. Several processes of the program (and its tools) may share the files:
// every change takes an exclusive lock on a lock file beside the root's file,
// reloads the file, applies the change and saves it by a temporary file and a
// rename, so no process loses another's change. Reads use the latest file.
#include <functional>

#include "Host/RegistryTree.h"
#include "Win32/WinTypes.h"

namespace Platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

// "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE", also the stem of the root's file.
const char* RegistryRootName(RegistryRoot root);

// Runs `read` on the latest tree of a root; answers its result or a load error
// (a Windows error code).
DWORD ReadRegistry(RegistryRoot root, const std::function<DWORD(const RegistryKey&)>& read);

// Runs `change` on the latest tree of a root under the root's file lock; when it
// succeeds and sets `changed`, saves the tree. On failure `change` must leave the
// tree as it found it. A failed save drops the change and answers the error.
DWORD ChangeRegistry(RegistryRoot root, const std::function<DWORD(RegistryKey&, bool& changed)>& change);

// Forgets what was read, so the next access loads the files afresh (tests).
void DropRegistryCache();

}  // namespace Platform
