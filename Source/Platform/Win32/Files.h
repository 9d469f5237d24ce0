#pragma once
// Files and folders. Every path goes through Platform::HostPath (`\` to `/`,
// the case fallback, over-long paths refused); every failure sets the last
// error. File handles are kernel objects, closed by CloseHandle.
#include "Win32/WinTypes.h"

// Error codes of the file calls not among the common ones.
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_FILE_TOO_LARGE = 223;

// Only ever passed as null here; the record belongs to the security calls.
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;
using PLONG = LONG*;

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x100;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

constexpr DWORD FILE_FLAG_WRITE_THROUGH = 0x80000000;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
using PWIN32_FIND_DATAA = WIN32_FIND_DATAA*;
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;
using WIN32_FIND_DATA = WIN32_FIND_DATAA;
using LPWIN32_FIND_DATA = WIN32_FIND_DATAA*;

// Searches one folder: the pattern is the path's last component, with `*` and
// `?` as Windows matches them (Platform::MatchesFilePattern). The folder is
// read once, at FindFirstFileA, and reported in case-insensitive name order.
// As on Windows, "." and ".." are reported when the pattern matches them
// ("*", "*.*"): callers skip them. No match: ERROR_FILE_NOT_FOUND; missing
// folder: ERROR_PATH_NOT_FOUND. Creation time is the last write time (the
// host keeps none). Files have FILE_ATTRIBUTE_NORMAL unless read-only.
HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData);
// The next entry; FALSE with ERROR_NO_MORE_FILES after the last.
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA findData);
BOOL FindClose(HANDLE find);

// failIfExists: ERROR_FILE_EXISTS when the target exists. The copy is written
// beside the target under a temporary name and renamed into place, so a
// failed copy leaves no half file; contents, permissions and the last write
// time are copied.
BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists);
BOOL DeleteFileA(LPCSTR fileName);
// Never replaces: ERROR_ALREADY_EXISTS when the target exists (a change of
// case only is a rename). A file moves across file systems by copy and
// delete; a folder cannot (ERROR_NOT_SAME_DEVICE).
BOOL MoveFileA(LPCSTR existingFileName, LPCSTR newFileName);
BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);
BOOL RemoveDirectoryA(LPCSTR pathName);
DWORD GetFileAttributesA(LPCSTR fileName);

// Access: GENERIC_READ and/or GENERIC_WRITE. Share modes are enforced between
// the handles of this process (ERROR_SHARING_VIOLATION), not across
// processes. OPEN_ALWAYS and CREATE_ALWAYS set ERROR_ALREADY_EXISTS when the
// file was there, else 0. FILE_FLAG_WRITE_THROUGH writes synchronously;
// other flags and attributes are accepted and ignored. A folder cannot be
// opened (ERROR_ACCESS_DENIED). The template must be null.
HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
// Synchronous only (overlapped must be null). Reading at the end answers TRUE
// with 0 bytes read.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped);
// With distanceHigh null the distance is a signed 32-bit value and the new
// position must fit 32 bits; else the two make one signed 64-bit distance and
// distanceHigh receives the high half of the new position. Success sets the
// last error to 0, since INVALID_SET_FILE_POINTER may then be a position.
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod);
DWORD GetFileSize(HANDLE file, LPDWORD fileSizeHigh);
BOOL FlushFileBuffers(HANDLE file);

// The current folder, written with `\`. Too small a buffer: answers the size
// needed with the terminator and writes nothing.
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR pathName);
