/*
 * Turns the program's Windows-style paths into host paths, opens regular files through them, and
 * translates errors between errno values and Windows codes. OpenFile runs the whole chain: it
 * checks the mode, has HostPath validate and convert the path, then OpenRegularFile opens it and
 * fdopen wraps the descriptor. HostPath walks the folders for a match without regard to case only
 * when the path does not exist as spelled. Pattern matching stands apart and shares just the ASCII
 * case folding. Results travel by return value, errno and the last error; nothing here keeps state
 * between calls.
 */
#include "Host/HostPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "Win32/Files.h"

namespace Platform {
namespace {

bool IsRefusedNameChar(char c) {
  // Where char is signed, bytes from 0x80 up would be negative and fall under 32; the cast keeps
  // non-ASCII names allowed.
  const auto u = static_cast<unsigned char>(c);
  if (u < 32) return true;
  switch (c) {
    case '<':
    case '>':
    case '"':
    case '|':
    case '?':
    case '*': return true;
    default: return false;
  }
}

// Folds A to Z whatever the locale; other bytes, such as those of UTF-8 letters, have to match
// exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// lstat does not follow links, so a dangling link counts as existing and its name is not searched
// for again.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, std::string_view name) {
  // An empty folder means a relative path: adding a slash here would turn the name into one below
  // the root.
  if (folder.empty()) return std::string(name);
  std::string out = folder;
  if (out.back() != '/') out += '/';
  out += name;
  return out;
}

// The one entry of folder equal to name but for case; none when there is no
// such entry or more than one.
std::optional<std::string> UniqueEntryNoCase(const std::string& folder, std::string_view name) {
  // A folder that cannot be opened counts as one without a match, so the caller keeps the name as
  // given.
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  int count = 0;
  while (dirent* entry = readdir(dir)) {
    if (EqualsNoCase(entry->d_name, name)) {
      // A second match settles it: the loop stops with the count at 2, which the test after
      // closedir turns into no match.
      if (++count > 1) break;
      found = entry->d_name;
    }
  }
  closedir(dir);
  if (count != 1) return std::nullopt;
  return found;
}

// Resolves each missing component of a host path by the case fallback.
std::string MatchCase(const std::string& path) {
  // Needs a path that is not empty, which HostPath makes sure of before it calls.
  const bool absolute = path.front() == '/';
  const bool trailing = path.size() > 1 && path.back() == '/';
  std::string out = absolute ? "/" : "";
  bool matching = true;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string_view component(path.data() + start, end - start);
    start = end + 1;
    // Leading and doubled slashes give empty components, which are dropped. With a folder entry
    // "maps", "data//Maps/" becomes "data/maps", and the slash at the end is put back after the
    // loop.
    if (component.empty()) continue;
    std::string candidate = Join(out, component);
    if (matching && component != "." && component != ".." && !Exists(candidate)) {
      if (auto entry = UniqueEntryNoCase(out, component))
        candidate = Join(out, *entry);
      else
        matching = false;  // nothing can exist below a missing folder
    }
    out = std::move(candidate);
  }
  if (trailing && out.back() != '/') out += '/';
  return out;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The checks run in a fixed order, so a path that is both too long and holds a refused character
// reports its length.
PathResult HostPath(const char* programPath) {
  if (!programPath) return {{}, ERROR_INVALID_PARAMETER};
  std::string_view in(programPath);
  if (in.empty()) return {{}, ERROR_PATH_NOT_FOUND};
  if (in.size() > kMaxPathLength) return {{}, ERROR_FILENAME_EXCED_RANGE};
  for (char c : in)
    if (IsRefusedNameChar(c)) return {{}, ERROR_INVALID_NAME};
  std::string path(in);
  for (char& c : path)
    if (c == '\\') c = '/';
  // An exact path wins before any folder is read, so two entries that differ only in case stay
  // reachable under their own spellings.
  if (Exists(path)) return {path, ERROR_SUCCESS};
  return {MatchCase(path), ERROR_SUCCESS};
}

std::string ProgramPath(std::string_view hostPath) {
  std::string out(hostPath);
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

FILE* OpenFile(const char* path, const char* mode) {
  // Rebuilt as the first letter plus an optional '+', so "rb+" and "r+b" both become "r+". An
  // unknown letter clears it, and a null mode leaves it empty; both end in the error below.
  std::string hostMode;
  if (mode && (mode[0] == 'r' || mode[0] == 'w' || mode[0] == 'a')) {
    hostMode = mode[0];
    bool plus = false;
    for (const char* p = mode + 1; *p; ++p) {
      if (*p == '+')
        plus = true;
      else if (*p != 'b' && *p != 't')
        hostMode.clear();
      if (hostMode.empty()) break;
    }
    if (plus && !hostMode.empty()) hostMode += '+';
  }
  if (hostMode.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    errno = EINVAL;
    return nullptr;
  }
  PathResult host = HostPath(path);
  if (!host.ok()) {
    SetLastError(host.error);
    errno = ErrnoFromError(host.error);
    return nullptr;
  }
  const bool plus = hostMode.back() == '+';
  // fdopen neither creates nor truncates, so fopen's meaning of each mode has to be in these
  // flags: "w+" gives O_RDWR, O_CREAT and O_TRUNC.
  int flags = plus ? O_RDWR : hostMode[0] == 'r' ? O_RDONLY : O_WRONLY;
  if (hostMode[0] == 'w') flags |= O_CREAT | O_TRUNC;
  if (hostMode[0] == 'a') flags |= O_CREAT | O_APPEND;
  const int fd = OpenRegularFile(host.path, flags);
  if (fd < 0) {
    // A folder opens for reading here but not on Windows; a pipe would wait for a writer.
    SetLastErrorFromErrno(errno, host.path);
    return nullptr;
  }
  FILE* file = fdopen(fd, hostMode.c_str());
  if (!file) {
    // fdopen takes over the descriptor only when it succeeds, so it is closed here; errno is saved
    // first because close may change it.
    const int error = errno;
    close(fd);
    SetLastErrorFromErrno(error, host.path);
    return nullptr;
  }
  return file;
}

int OpenRegularFile(const std::string& hostPath, int flags, unsigned mode) {
  const int fd = open(hostPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
  struct stat st;
  if (fd < 0) {
    // A pipe with no reader refuses a writer (ENXIO): refused as anything not a file is.
    const int error = errno;
    errno = stat(hostPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) ? EACCES : error;
    return -1;
  }
  // Asks about the descriptor, not the name, so the answer holds for what was opened even if the
  // name has since been given to something else.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  // Reads the flags first so that only O_NONBLOCK is cleared and others, such as O_APPEND,
  // survive.
  const int status = fcntl(fd, F_GETFL);
  if (status == -1 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

DWORD ErrorFromErrno(int error, const std::string& hostPath) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: {
      // Cuts the path down to its parent: "maps/a.dat" asks about "maps", and "/a" about "/". A
      // bare name or an empty path has no folder to check and reports a missing file.
      std::string folder = hostPath;
      while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
      auto slash = folder.find_last_of('/');
      if (folder.empty() || slash == std::string::npos) return ERROR_FILE_NOT_FOUND;
      folder.resize(slash == 0 ? 1 : slash);
      struct stat st;
      return (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY: return ERROR_SHARING_VIOLATION;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    default: return ERROR_GEN_FAILURE;
  }
}

void SetLastErrorFromErrno(int error, const std::string& hostPath) { SetLastError(ErrorFromErrno(error, hostPath)); }

// Not an exact inverse of ErrorFromErrno: several codes share one errno value, and HostPath's
// refusals for a bad name or a null path both fall to EINVAL.
int ErrnoFromError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return EEXIST;
    default: return EINVAL;
  }
}

// Tries the ways to split the name between wildcards by recursion over a pattern position and a
// name position. Each pair is solved once and remembered, so a pattern with many stars costs at
// most (P + 1) * (N + 1) entries, not exponential time.
bool MatchesFilePattern(std::string_view pattern, std::string_view name) {
  const std::size_t P = pattern.size();
  const std::size_t N = name.size();
  const std::size_t lastDot = name.rfind('.');
  // memo[pi * (N + 1) + ni]: 0 unknown, 1 match, 2 no match.
  std::vector<unsigned char> memo((P + 1) * (N + 1), 0);
  auto match = [&](auto& self, std::size_t pi, std::size_t ni) -> bool {
    // The reference stays valid through the recursion because memo is never resized.
    unsigned char& known = memo[pi * (N + 1) + ni];
    if (known) return known == 1;
    bool result = false;
    if (pi == P) {
      result = ni == N;
    } else if (pattern[pi] == '*') {
      // A star before a dot stops at the name's last dot, as Windows' does;
      // that keeps "*." to names without one.
      const bool beforeDot = pi + 1 < P && pattern[pi + 1] == '.';
      // For "*.txt" on "a.b.txt" the last dot is at 3, so the star can take "a.b" and no more.
      // "*." on "a.b" stops at 1, the dot matches, and the "b" left over refuses the name.
      const bool mayTake = ni < N && (!beforeDot || lastDot == std::string_view::npos || ni < lastDot);
      // The star either ends here or takes one character and stays; the second way moves the name
      // forward, so the recursion ends.
      result = self(self, pi + 1, ni) || (mayTake && self(self, pi, ni + 1));
    } else if (pattern[pi] == '?') {
      if (ni < N && name[ni] != '.')
        result = self(self, pi + 1, ni + 1);
      else
        result = self(self, pi + 1, ni);
    } else {
      // "*.*" matches "readme" this way: the first star takes the whole name, the dot matches its
      // end, and the last star takes nothing. "*.c" does not, since its dot is followed by a
      // letter.
      const bool dotAtEnd =
          pattern[pi] == '.' && ni == N && (pi + 1 == P || pattern[pi + 1] == '*' || pattern[pi + 1] == '?');
      if (dotAtEnd)
        result = self(self, pi + 1, ni);
      else
        result = ni < N && LowerAscii(pattern[pi]) == LowerAscii(name[ni]) && self(self, pi + 1, ni + 1);
    }
    known = result ? 1 : 2;
    return result;
  };
  return match(match, 0, 0);
}

}  // namespace Platform
