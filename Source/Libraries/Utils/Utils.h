#pragma once
// Free functions of the utilities library: install and user-data folders, the
// current profile, the random source, the accurate tick count and the path composer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Mfc/CString.h"
#include "Win32/WinTypes.h"

// Finds the install folder and stores it; false when there is none.
bool SetInstallDir();
// Fill the buffer with the folder, without a trailing separator, and return it.
// A folder that does not fit the buffer (size counts the terminator) leaves the
// buffer empty; nothing is ever written past size characters.
char* GetInstallDir(char* buffer, std::size_t size = MAX_PATH);
char* GetUserDataPath(char* buffer, std::size_t size = MAX_PATH);
// The folder of the movies, <install>\Movies, the same way (no trailing separator).
char* GetMovieInstallDir(char* buffer, std::size_t size = MAX_PATH);

// The name of the player profile in use.
void SetCurrentProfile(const char* name);
char* GetCurrentProfile(char* buffer, std::size_t size = MAX_PATH);

// The window that owns the libraries' message boxes.
void SetMainHWND(HWND window);
HWND GetMainHWND();

// Seeds the random source from the time; SetRandomSeed makes it repeatable.
void randomize();
void SetRandomSeed(std::uint32_t seed);
// An evenly drawn integer from 0 to n - 1 (0 when n is below 1).
int random(int n);
// An evenly drawn float from 0 up to (not including) 1, from the same source.
float rn();

// The language of the installation, from the 4-byte "Language" value of the
// product key (a Windows language id, 1033 when absent): 1 for German (1031),
// 2 for French (1036), 0 for anything else.
int GetLanguage();

// The present time in milliseconds from the one program clock.
DWORD GetAccurateTickCount();

// The text as a wide string; the bytes are UTF-8, and a byte that starts no
// valid sequence stands for itself (as Windows-1252 would give it).
std::wstring StringToWString(const char* text);

// Joins a path as the C runtime's _makepath does: the directory gets a trailing
// backslash and the extension a leading dot when they lack them. Any part may be null.
CString Make(const char* drive, const char* directory, const char* name, const char* extension);

// Why a directory copy stopped: the file or folder it could not copy and the
// Windows error code.
struct CopyDirectoryFailure {
  std::string path;
  DWORD error = ERROR_SUCCESS;
};
// Copies the files of source matching the pattern into destination (created when
// missing), and with recursive the subfolders too. Stops at the first failure,
// answering false and, when failure is given, which file failed.
bool CopyDirectory(const char* source, const char* destination, const char* pattern, bool recursive,
                   CopyDirectoryFailure* failure = nullptr);

// Removes a folder with everything in it. A link inside is removed, never
// followed; a path that is itself a link, or no folder, is refused. False with
// the last error set when anything could not be removed (what could, is gone).
bool DeleteDirecory(const char* folder);

// Splits text at every one of the separator characters into parts (empty ones kept: "4,,5" is
// three parts); answers how many parts there are. Null or empty text has none.
int SplitString(const char* text, const char* separators, std::vector<std::string>& parts);

namespace Utils {
// Forgets the stored install folder, profile, main window and seed (tests).
void ResetProcessState();
}  // namespace Utils
