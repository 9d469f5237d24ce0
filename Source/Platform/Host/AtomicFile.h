#pragma once
// Whole-file writes that never leave a half file: the data goes to a
// temporary file beside the target, which is renamed over it once complete.
#include <cstddef>

#include "Win32/WinTypes.h"

namespace Platform {

// Writes size bytes as the whole content of the file at programPath (through
// HostPath), replacing any file there. Answers ERROR_SUCCESS or the Windows
// error (also set as the last error); on failure the target is as it was and
// no temporary file remains. A replaced file keeps its permissions; a new one
// gets rw-r--r--.
DWORD WriteFileAtomically(const char* programPath, const void* data, std::size_t size);

}  // namespace Platform
