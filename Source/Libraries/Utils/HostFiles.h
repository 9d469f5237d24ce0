#pragma once
// Whole-file access of the utilities library over the platform's path mapping.
// Files are replaced, never rewritten in place: the new bytes go to a temporary
// file beside the target, which is renamed over it once complete, so a reader
// sees the old file or the new one and a failed write leaves the old one.
#include <cstdint>
#include <cstdio>
#include <string>

#include "Win32/WinTypes.h"

namespace Utils {

// True when a file or folder exists at the program path.
bool PathExists(const char* path);
// Removes a folder with everything in it (or a file); true when nothing is
// left at the path, also when nothing was there.
bool RemoveFolderTree(const char* path);
// Reads a whole file; a Windows error code on failure (ERROR_FILE_NOT_FOUND or
// ERROR_PATH_NOT_FOUND when it does not exist). With a limit, reading stops
// once more than limit bytes are in: a file longer than the limit comes back
// longer than the limit but not whole, so a huge file is never read whole.
DWORD ReadWholeFile(const char* path, std::string& contents, std::size_t limit = SIZE_MAX);
DWORD WriteWholeFileAtomically(const char* path, const void* data, std::size_t size);
DWORD WriteWholeFileAtomically(const char* path, const std::string& contents);

// A replacement of a file being written.
struct Replacement {
  FILE* stream = nullptr;
  std::string tempPath;    // host path of the temporary file
  std::string targetPath;  // host path of the file it replaces
};
// Opens the temporary file for the program path with a C runtime write mode
// ("w", optionally "+", "b" or "t"). Null stream and the error on failure.
DWORD BeginReplacement(const char* path, const char* mode, Replacement& out);
// Flushes and closes the stream; with keep, renames the temporary file over
// the target, else (or when anything failed) removes it.
DWORD FinishReplacement(Replacement& replacement, bool keep);

// Removes what replacements cut short by a killed process left in the folder
// (and, with nested, its subfolders): regular files named as our writers name
// a temporary file (the target's name, Platform::kUnfinishedMark and six
// letters or digits); a player's own "Guest.plr.BACKUP" is never one. Only
// while no other copy of the program runs. The number of files removed.
int RemoveReplacementLeftovers(const char* path, bool nested);

// True when the program path is a folder a file can be made in (tried, not
// guessed from its permissions).
bool IsWritableFolder(const char* path);

}  // namespace Utils
