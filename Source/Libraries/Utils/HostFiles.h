#pragma once
// Whole-file access of the utilities library over the platform's path mapping.
#include <string>

#include "Win32/WinTypes.h"

namespace Utils {

// True when a file or folder exists at the program path.
bool PathExists(const char* path);
// Reads a whole file; a Windows error code on failure (ERROR_FILE_NOT_FOUND or
// ERROR_PATH_NOT_FOUND when it does not exist).
DWORD ReadWholeFile(const char* path, std::string& contents);
// Replaces the file by the bytes through a temporary file in the same folder,
// so readers see the old file or the new one, never a half file.
DWORD WriteWholeFileAtomically(const char* path, const std::string& contents);

}  // namespace Utils
