#pragma once
// Program paths (Windows style, `\` separators) on the host's file system.
#include <cstdio>
#include <string>
#include <string_view>

#include "Host/RunTimeFolders.h"
#include "Win32/WinTypes.h"

namespace Platform {

// A host path, or the Windows error that refused it.
using PathResult = FolderResult;

// What a file being replaced is written to first: the target's name, this mark, and six letters
// or digits mkstemp draws ("XXXXXX"). No name a player gives has it, so only such files are
// ever taken for what a killed write left.
constexpr const char* kUnfinishedMark = ".~unfinished~";

// Longest program path accepted: the program's buffers hold MAX_PATH
// characters with the terminator.
constexpr std::size_t kMaxPathLength = MAX_PATH - 1;

// Turns a program path into a host path: `\` becomes `/`; where a component
// does not exist under its exact name, the folder's entries are searched
// without regard to case (ASCII), and a unique match is used instead. A
// component with no (or no unique) match is kept as given, so the file call
// that follows reports it missing, or creates it under the given name.
// Refused: null (ERROR_INVALID_PARAMETER), empty (ERROR_PATH_NOT_FOUND), over
// kMaxPathLength characters (ERROR_FILENAME_EXCED_RANGE; never truncated), a
// character Windows refuses in names, i.e. a control character or one of
// < > " | ? * (ERROR_INVALID_NAME). ':' is allowed, since host folders may
// hold it; there are no drive letters.
PathResult HostPath(const char* programPath);

// A host path written the way the program writes paths (`/` becomes `\`).
std::string ProgramPath(std::string_view hostPath);

// fopen through HostPath. mode: "r", "w" or "a", optionally "+", with "b" or
// "t" (there is no newline translation). Null with the last error set when
// the path is refused or the file cannot be opened. Only a regular file
// opens: a folder, a pipe or a device is refused (ERROR_ACCESS_DENIED).
FILE* OpenFile(const char* path, const char* mode);

// open(2) of a host path that answers only for a regular file: anything else
// is closed again at once and answers -1 with errno EACCES. The open itself
// never waits (a pipe with no writer would hold the thread for good); the
// descriptor is a blocking one again when it is handed out.
int OpenRegularFile(const std::string& hostPath, int flags, unsigned mode = 0666);

// The Windows error for an errno value (the one mapping the file calls
// share). ENOENT gives ERROR_PATH_NOT_FOUND when the folder of hostPath is
// missing too, else ERROR_FILE_NOT_FOUND.
DWORD ErrorFromErrno(int error, const std::string& hostPath = {});
// SetLastError(ErrorFromErrno(...)).
void SetLastErrorFromErrno(int error, const std::string& hostPath = {});
// The errno value a C runtime call reports for a refused path.
int ErrnoFromError(DWORD error);

// Whether a file name matches a FindFirstFile pattern, as Windows matches:
// case-insensitive (ASCII); `*` matches any run of characters, dots included;
// `?` matches one character other than '.', or nothing where the name ends or
// reaches a '.'; a '.' followed by `*`, `?` or the pattern's end also matches
// the end of the name, so "*.*" matches every name and "*." the names without
// a dot.
bool MatchesFilePattern(std::string_view pattern, std::string_view name);

// ASCII case-insensitive equality, the rule of the case fallback.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace Platform
