/*
 * Carries out the Windows file calls on POSIX ones. A call given a path first maps it to a host
 * path with MapPath; a call given a handle looks up its kernel object and works on the descriptor
 * inside. CreateFileA enters each open file in one process-wide table under a mutex, and opens,
 * copies, deletes and moves consult that table for share conflicts; destroying the FileObject
 * takes it out again. Searches share no state: FindFirstFileA gathers and sorts the matches into a
 * FindObject, which FindNextFileA then walks.
 */
#include "Win32/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Host/FdIo.h"
#include "Host/HostPath.h"
#include "Win32/Sync.h"

namespace {

using Platform::PathResult;

// The access a delete needs, in the share check.
constexpr DWORD kDeleteAccess = 0x00010000;

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// The error is passed in rather than read from errno here, so a caller can save it before cleanup
// calls overwrite it. Calls that work on a handle have no path to give and pass an empty one.
BOOL FailErrno(int error, const std::string& hostPath) {
  Platform::SetLastErrorFromErrno(error, hostPath);
  return FALSE;
}

// Maps a program path; on refusal sets the last error and answers false.
bool MapPath(LPCSTR programPath, std::string& hostPath) {
  PathResult r = Platform::HostPath(programPath);
  if (!r.ok()) {
    SetLastError(r.error);
    return false;
  }
  hostPath = std::move(r.path);
  return true;
}

// The Unix epoch, tv_sec 0, becomes 116444736000000000 ticks, split into high 0x019DB1DE and low
// 0xD53E8000. Nanoseconds are cut to whole ticks, so 250 ns adds 2. Times before 1601 are clamped
// to 0, since the unsigned halves cannot hold a negative count.
FILETIME ToFileTime(const timespec& t) {
  // 100-nanosecond steps since 1601-01-01.
  constexpr long long kEpochDifference = 11644473600LL;
  long long ticks = (static_cast<long long>(t.tv_sec) + kEpochDifference) * 10000000LL + t.tv_nsec / 100;
  if (ticks < 0) ticks = 0;
  const auto u = static_cast<unsigned long long>(ticks);
  return {static_cast<DWORD>(u & 0xFFFFFFFFu), static_cast<DWORD>(u >> 32)};
}

// Only the owner's write bit decides read-only: mode 0444 gives FILE_ATTRIBUTE_READONLY and 0644
// gives FILE_ATTRIBUTE_NORMAL. A folder is never marked read-only. NORMAL is used only when no
// other attribute is set, so the result is never 0.
DWORD AttributesOf(const struct stat& st) {
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode))
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  else if (!(st.st_mode & S_IWUSR))
    attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// Whether the path names something other than a folder (ENOTDIR also comes
// from a file in the middle of a path).
bool IsFile(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// rmdir or chdir on a program path; a file where a folder is wanted is
// ERROR_DIRECTORY.
BOOL OnFolder(LPCSTR programPath, int (*call)(const char*)) {
  std::string path;
  if (!MapPath(programPath, path)) return FALSE;
  if (call(path.c_str()) == 0) return TRUE;
  // Saved at once, because the lstat inside IsFile may overwrite errno.
  const int error = errno;
  if (error == ENOTDIR && IsFile(path)) return Fail(ERROR_DIRECTORY);
  // POSIX lets rmdir report a folder that still has entries as either EEXIST or ENOTEMPTY; both
  // are turned into one code so that callers see one error.
  return FailErrno(error == EEXIST ? ENOTEMPTY : error, path);
}

// ---- Open files and their share modes ----

class FileObject;

// The pointers are not owned. CreateFileA adds them and the FileObject destructor removes them,
// both under the lock, so every pointer found while holding the lock is to a living object.
struct OpenFiles {
  std::mutex lock;
  std::vector<FileObject*> files;
};

OpenFiles& Opened() {
  static OpenFiles opened;
  return opened;
}

class FileObject final : public Platform::KernelObject {
 public:
  FileObject(int fd, DWORD access, DWORD share, const struct stat& st)
      : fd(fd), access(access), share(share), device(st.st_dev), inode(st.st_ino) {}
  // Takes the table's lock, so a FileObject must never be destroyed by a thread that already holds
  // it: std::mutex is not recursive. The entry goes first, then the descriptor is closed outside
  // the lock.
  ~FileObject() override {
    {
      OpenFiles& o = Opened();
      std::lock_guard<std::mutex> guard(o.lock);
      o.files.erase(std::remove(o.files.begin(), o.files.end(), this), o.files.end());
    }
    close(fd);
  }
  const int fd;
  const DWORD access;
  const DWORD share;
  // Device and inode together identify the file itself, so two handles opened through different
  // spellings or hard links are still seen as the same file in the share check.
  const dev_t device;
  const ino_t inode;
};

// Windows' rule: a new open is refused when it wants what an open handle does
// not share, or does not share what an open handle has.
bool ConflictsWith(const FileObject& open, DWORD access, DWORD share) {
  // The test runs both ways. Take an open handle with GENERIC_READ that shares only
  // FILE_SHARE_READ: a new open for GENERIC_WRITE fails the second test, and a new open for
  // GENERIC_READ with share mode 0 passes the first three but fails the fourth.
  auto wants = [](DWORD a, DWORD right) { return (a & right) != 0; };
  if (wants(access, GENERIC_READ) && !(open.share & FILE_SHARE_READ)) return true;
  if (wants(access, GENERIC_WRITE) && !(open.share & FILE_SHARE_WRITE)) return true;
  if (wants(access, kDeleteAccess) && !(open.share & FILE_SHARE_DELETE)) return true;
  if (wants(open.access, GENERIC_READ) && !(share & FILE_SHARE_READ)) return true;
  if (wants(open.access, GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return true;
  return false;
}

// Caller holds Opened().lock.
bool SharingAllowsLocked(const struct stat& st, DWORD access, DWORD share) {
  for (const FileObject* f : Opened().files)
    if (f->device == st.st_dev && f->inode == st.st_ino && ConflictsWith(*f, access, share)) return false;
  return true;
}

// For callers that do not hold the lock. The default share mode passes the two tests on what open
// handles have, so only the access asked for is weighed against what they share.
bool SharingAllows(const struct stat& st, DWORD access, DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE) {
  std::lock_guard<std::mutex> guard(Opened().lock);
  return SharingAllowsLocked(st, access, share);
}

// The cast gives null for a handle of another kind, such as one from FindFirstFileA, so callers
// report both an unknown and a wrong handle as ERROR_INVALID_HANDLE.
FileObject* FindFile(HANDLE handle) { return dynamic_cast<FileObject*>(Platform::FindKernelObject(handle)); }

// ---- Copying ----

// Calls io(fd, offset, count left) until count bytes have moved or it answers
// 0 (the end of a file being read); false with errno when it fails.
template <typename Io>
bool MoveAll(int fd, std::size_t count, std::size_t& done, Io io) {
  // done stays correct on failure too, so the caller can report a partial transfer. With count 10
  // and a first call that moves 6, the second call gets offset 6 and 4 bytes left. An interrupted
  // call is repeated without advancing.
  done = 0;
  while (done < count) {
    const ssize_t n = io(fd, done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// ReadFile and WriteFile: synchronous, the whole count (a read stops at the
// end of the file).
template <typename Io>
BOOL Transfer(HANDLE handle, bool hasBuffer, DWORD count, LPDWORD moved, LPOVERLAPPED overlapped, DWORD right, Io io) {
  // Cleared before any check, so a refused call reports 0 bytes rather than leaving the caller's
  // old value.
  if (moved) *moved = 0;
  FileObject* file = FindFile(handle);
  if (!file) return Fail(ERROR_INVALID_HANDLE);
  // A null buffer is accepted with a count of 0, since MoveAll then never calls io.
  if (overlapped || (!hasBuffer && count)) return Fail(ERROR_INVALID_PARAMETER);
  if (!(file->access & right)) return Fail(ERROR_ACCESS_DENIED);
  std::size_t done = 0;
  const bool ok = MoveAll(file->fd, count, done, io);
  if (moved) *moved = static_cast<DWORD>(done);
  // MoveAll succeeds with a short count only when io answered 0. For a read that is the end of the
  // file, but for a write it means no more could be stored.
  if (ok && right == GENERIC_WRITE && done < count) return Fail(ERROR_DISK_FULL);
  return ok ? TRUE : FailErrno(errno, {});
}

// Copies into a temporary file beside the target, then renames it into
// place. Answers ERROR_SUCCESS or the Windows error.
DWORD CopyHostFile(const std::string& source, const std::string& target, bool failIfExists) {
  int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Platform::ErrorFromErrno(errno, source);
  struct stat st;
  // Opening a folder read-only succeeds on POSIX, so it has to be caught here, before the first
  // read.
  if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(in);
    return ERROR_ACCESS_DENIED;
  }
  if (!SharingAllows(st, GENERIC_READ)) {
    close(in);
    return ERROR_SHARING_VIOLATION;
  }
  struct stat existing;
  // failIfExists is tested first, so an existing folder as target gives ERROR_FILE_EXISTS with it
  // and ERROR_ACCESS_DENIED without. A target that is replaced must also be shared for writing by
  // its open handles, although the file itself is never written to.
  if (stat(target.c_str(), &existing) == 0) {
    DWORD error = ERROR_SUCCESS;
    if (failIfExists)
      error = ERROR_FILE_EXISTS;
    else if (S_ISDIR(existing.st_mode))
      error = ERROR_ACCESS_DENIED;
    else if (!SharingAllows(existing, GENERIC_WRITE))
      error = ERROR_SHARING_VIOLATION;
    if (error != ERROR_SUCCESS) {
      close(in);
      return error;
    }
  }
  // The temporary name starts with the target's own path, which puts it in the same folder: rename
  // cannot cross file systems. mkostemp overwrites the six X characters in place, so temp holds
  // the real name afterwards.
  std::string temp = target + Platform::kUnfinishedMark + "XXXXXX";
  int out = mkostemp(temp.data(), O_CLOEXEC);
  if (out < 0) {
    DWORD error = Platform::ErrorFromErrno(errno, target);
    close(in);
    return error;
  }
  DWORD error = ERROR_SUCCESS;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    ssize_t n = read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !Platform::WriteAll(out, buffer.data(), static_cast<std::size_t>(n))) {
      error = Platform::ErrorFromErrno(errno, target);
      break;
    }
  }
  if (error == ERROR_SUCCESS) {
    // mkostemp creates the file for its owner only, so the source's permission bits are applied
    // here; the mask drops the file type bits. The times are set after the last write, because
    // each write would move the modification time again.
    fchmod(out, st.st_mode & 07777);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
  }
  close(in);
  // Some file systems report a failed write only at close, so its result decides whether the
  // rename may go ahead. An earlier error is kept, as it came first.
  if (close(out) != 0 && error == ERROR_SUCCESS) error = Platform::ErrorFromErrno(errno, target);
  if (error == ERROR_SUCCESS) {
    // The target may have appeared since the stat above. With failIfExists the no-replace flag
    // makes the check and the rename one step, so such a file is not overwritten.
    int result = failIfExists ? renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE)
                              : rename(temp.c_str(), target.c_str());
    if (result != 0 && failIfExists && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without the no-replace rename: link refuses an existing name too.
      result = link(temp.c_str(), target.c_str());
    }
    if (result != 0) error = errno == EEXIST ? ERROR_FILE_EXISTS : Platform::ErrorFromErrno(errno, target);
  }
  unlink(temp.c_str());  // gone already after a rename; after a link or a failure it goes now
  return error;
}

// ---- Finding files ----

class FindObject final : public Platform::KernelObject {
 public:
  std::vector<WIN32_FIND_DATAA> entries;
  std::size_t next = 0;
};

bool IsRefusedInPattern(char c) {
  // Goes through unsigned char because a plain char may be signed: a byte of 0x80 or above would
  // then be negative and be refused as a control character. The wildcards * and ? pass.
  const auto u = static_cast<unsigned char>(c);
  return u < 32 || c == '<' || c == '>' || c == '"' || c == '|';
}

// "." and ".." first, then case-insensitive name order.
bool FindOrder(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
  auto rank = [](const char* n) { return std::strcmp(n, ".") == 0 ? 0 : std::strcmp(n, "..") == 0 ? 1 : 2; };
  // Names that differ only in case fall back to strcmp, so "A" comes before "a" and the order does
  // not depend on how the host lists the folder.
  int ra = rank(a.cFileName), rb = rank(b.cFileName);
  if (ra != rb) return ra < rb;
  int c = strcasecmp(a.cFileName, b.cFileName);
  return c != 0 ? c < 0 : std::strcmp(a.cFileName, b.cFileName) < 0;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData) {
  if (!fileName || !findData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string path(fileName);
  if (path.size() > Platform::kMaxPathLength) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
  }
  // The text after the last separator is the pattern: `data\*.txt` splits into `data` and `*.txt`.
  // For `\*` the separator itself is kept as the folder, since an empty folder stands for the
  // current one.
  auto separator = path.find_last_of("\\/");
  std::string folder = separator == std::string::npos ? "" : path.substr(0, separator == 0 ? 1 : separator);
  std::string pattern = separator == std::string::npos ? path : path.substr(separator + 1);
  if (std::any_of(pattern.begin(), pattern.end(), IsRefusedInPattern)) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  std::string hostFolder = ".";
  if (!folder.empty() && !MapPath(folder.c_str(), hostFolder)) return INVALID_HANDLE_VALUE;
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }

  DIR* dir = opendir(hostFolder.c_str());
  if (!dir) {
    // The folder itself is what is missing.
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : Platform::ErrorFromErrno(errno, hostFolder));
    return INVALID_HANDLE_VALUE;
  }
  auto find = std::make_unique<FindObject>();
  while (dirent* entry = readdir(dir)) {
    const std::size_t length = std::strlen(entry->d_name);
    // The name and its terminator must fit cFileName, so a name of MAX_PATH bytes or more is
    // passed over instead of being cut short.
    if (length >= MAX_PATH || !Platform::MatchesFilePattern(pattern, entry->d_name)) continue;
    std::string full = hostFolder + "/" + entry->d_name;
    struct stat st;
    // stat follows links, so a link to a folder is reported as a folder. A link whose target is
    // missing fails stat but is still listed, with the link's own data from lstat.
    if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) continue;  // gone meanwhile
    WIN32_FIND_DATAA data{};
    data.dwFileAttributes = AttributesOf(st);
    data.ftLastWriteTime = ToFileTime(st.st_mtim);
    data.ftCreationTime = data.ftLastWriteTime;
    data.ftLastAccessTime = ToFileTime(st.st_atim);
    // A folder is reported with size 0 whatever the host says. Larger files are split in two
    // halves: 4294967301 bytes gives high 1 and low 5.
    const auto size = static_cast<unsigned long long>(S_ISDIR(st.st_mode) ? 0 : st.st_size);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    std::memcpy(data.cFileName, entry->d_name, length + 1);
    find->entries.push_back(data);
  }
  closedir(dir);
  if (find->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(find->entries.begin(), find->entries.end(), FindOrder);
  *findData = find->entries[0];
  // Entry 0 has just been handed out, so FindNextFileA goes on from the second.
  find->next = 1;
  return Platform::AddKernelObject(std::move(find));
}

BOOL FindNextFileA(HANDLE handle, LPWIN32_FIND_DATAA findData) {
  auto* find = dynamic_cast<FindObject*>(Platform::FindKernelObject(handle));
  if (!find) return Fail(ERROR_INVALID_HANDLE);
  if (!findData) return Fail(ERROR_INVALID_PARAMETER);
  if (find->next >= find->entries.size()) return Fail(ERROR_NO_MORE_FILES);
  *findData = find->entries[find->next++];
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  // The kind is checked first so that a file handle passed here by mistake is refused and stays
  // open.
  if (!dynamic_cast<FindObject*>(Platform::FindKernelObject(handle))) return Fail(ERROR_INVALID_HANDLE);
  return CloseHandle(handle);
}

BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists) {
  std::string source, target;
  if (!MapPath(existingFileName, source) || !MapPath(newFileName, target)) return FALSE;
  DWORD error = CopyHostFile(source, target, failIfExists != FALSE);
  return error == ERROR_SUCCESS ? TRUE : Fail(error);
}

BOOL DeleteFileA(LPCSTR fileName) {
  std::string path;
  if (!MapPath(fileName, path)) return FALSE;
  struct stat st;
  // lstat looks at a link itself, which matches unlink: that removes the link and not what it
  // points to.
  if (lstat(path.c_str(), &st) != 0) return FailErrno(errno, path);
  if (S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  // Held until unlink has run, so no new handle can be registered between the share check and the
  // removal. The full share mode passed below leaves one condition: each open handle on the file
  // must share FILE_SHARE_DELETE.
  std::lock_guard<std::mutex> guard(Opened().lock);
  if (!SharingAllowsLocked(st, kDeleteAccess, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE))
    return Fail(ERROR_SHARING_VIOLATION);
  if (unlink(path.c_str()) != 0) return FailErrno(errno, path);
  return TRUE;
}

BOOL MoveFileA(LPCSTR existingFileName, LPCSTR newFileName) {
  std::string source, target;
  if (!MapPath(existingFileName, source) || !MapPath(newFileName, target)) return FALSE;
  struct stat st;
  if (lstat(source.c_str(), &st) != 0) return FailErrno(errno, source);
  if (!SharingAllows(st, kDeleteAccess, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE))
    return Fail(ERROR_SHARING_VIOLATION);
  if (source == target) {
    // The case fallback found the source under the new name: a change of case
    // renames to the name as given; the same name is already there.
    std::string given(newFileName);
    // With no separator find_last_of answers npos, and npos + 1 wraps to 0, so the whole string is
    // taken as the name. If the disk has `Readme.txt` and the new name is `README.TXT`, target
    // still ends in `Readme.txt`; the replace below puts the given spelling in its place.
    std::string givenName = given.substr(given.find_last_of("\\/") + 1);
    std::string targetName = target.substr(target.find_last_of('/') + 1);
    if (givenName == targetName || givenName.empty()) return Fail(ERROR_ALREADY_EXISTS);
    target.replace(target.size() - targetName.size(), targetName.size(), givenName);
    return rename(source.c_str(), target.c_str()) == 0 ? TRUE : FailErrno(errno, target);
  }
  // Refusing an existing target inside the rename leaves no gap in which another process could
  // create one.
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return TRUE;
  int error = errno;
  if (error == EINVAL || error == ENOSYS) {
    // No no-replace rename on this file system.
    struct stat existing;
    if (lstat(target.c_str(), &existing) == 0) return Fail(ERROR_ALREADY_EXISTS);
    if (rename(source.c_str(), target.c_str()) == 0) return TRUE;
    error = errno;
  }
  if (error == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  // EXDEV means the target is on another file system. The copy is made with failIfExists set, so
  // it does not replace anything either, and the source is unlinked only after the copy is
  // complete.
  if (error == EXDEV) {
    if (S_ISDIR(st.st_mode)) return Fail(ERROR_NOT_SAME_DEVICE);
    DWORD copied = CopyHostFile(source, target, true);
    if (copied != ERROR_SUCCESS) return Fail(copied);
    return unlink(source.c_str()) == 0 ? TRUE : FailErrno(errno, source);
  }
  return FailErrno(error, target);
}

BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
  std::string path;
  if (!MapPath(pathName, path)) return FALSE;
  // The process's umask takes its bits away from 0777.
  if (mkdir(path.c_str(), 0777) != 0) return FailErrno(errno, path);
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR pathName) { return OnFolder(pathName, rmdir); }

DWORD GetFileAttributesA(LPCSTR fileName) {
  std::string path;
  if (!MapPath(fileName, path)) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    FailErrno(errno, path);
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(st);
}

HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile) {
  const bool reading = desiredAccess & GENERIC_READ;
  const bool writing = desiredAccess & GENERIC_WRITE;
  const bool badDisposition = creationDisposition < CREATE_NEW || creationDisposition > TRUNCATE_EXISTING;
  // TRUNCATE_EXISTING needs GENERIC_WRITE because the file is emptied later through this same
  // descriptor, and ftruncate fails on one opened read-only.
  if (templateFile || badDisposition || (creationDisposition == TRUNCATE_EXISTING && !writing)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string path;
  if (!MapPath(fileName, path)) return INVALID_HANDLE_VALUE;

  int flags = (reading && writing) ? O_RDWR : writing ? O_WRONLY : O_RDONLY;
  flags |= O_CLOEXEC;
  if (flagsAndAttributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
  int fd = -1;
  bool existed = true;
  switch (creationDisposition) {
    case CREATE_NEW:
      fd = Platform::OpenRegularFile(path, flags | O_CREAT | O_EXCL);
      existed = false;
      if (fd < 0 && errno == EEXIST) {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
      }
      break;
    case OPEN_EXISTING:
    case TRUNCATE_EXISTING: fd = Platform::OpenRegularFile(path, flags); break;
    default:  // OPEN_ALWAYS, CREATE_ALWAYS: tell a new file from an old one
      // An exclusive create proves the file is new; EEXIST means it was there, so it is opened
      // plainly. If that open gives ENOENT, the file was deleted between the two calls and both
      // are tried again, three rounds at most. Any other error ends the loop and is reported
      // below.
      for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        fd = Platform::OpenRegularFile(path, flags | O_CREAT | O_EXCL);
        existed = false;
        if (fd >= 0 || errno != EEXIST) break;
        fd = Platform::OpenRegularFile(path, flags);
        existed = true;
        if (fd < 0 && errno != ENOENT) break;
      }
      break;
  }
  if (fd < 0) {
    FailErrno(errno, path);
    return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // Registered under the table's lock, so two opens cannot both pass the check.
  std::unique_ptr<FileObject> file;
  {
    std::lock_guard<std::mutex> guard(Opened().lock);
    if (!SharingAllowsLocked(st, desiredAccess, shareMode)) {
      close(fd);
      SetLastError(ERROR_SHARING_VIOLATION);
      return INVALID_HANDLE_VALUE;
    }
    // The table keeps the raw pointer. It stays valid when the unique_ptr is moved to
    // AddKernelObject at the end, because the object itself does not move.
    file = std::make_unique<FileObject>(fd, desiredAccess, shareMode, st);
    Opened().files.push_back(file.get());
  }
  // Truncated only once the share check has passed.
  const bool truncate = creationDisposition == TRUNCATE_EXISTING || (creationDisposition == CREATE_ALWAYS && existed);
  if (truncate && ftruncate(fd, 0) != 0) {
    // errno is saved before reset, whose destructor calls close. The reset also has to happen
    // here, outside the guarded block, because the destructor takes the table's lock.
    int error = errno;
    file.reset();
    FailErrno(error, path);
    return INVALID_HANDLE_VALUE;
  }
  const bool mayExist = creationDisposition == OPEN_ALWAYS || creationDisposition == CREATE_ALWAYS;
  SetLastError(mayExist && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return Platform::AddKernelObject(std::move(file));
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
  auto* out = static_cast<char*>(buffer);
  return Transfer(handle, buffer != nullptr, bytesToRead, bytesRead, overlapped, GENERIC_READ,
                  [out](int fd, std::size_t offset, std::size_t count) { return read(fd, out + offset, count); });
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped) {
  const auto* in = static_cast<const char*>(buffer);
  return Transfer(handle, buffer != nullptr, bytesToWrite, bytesWritten, overlapped, GENERIC_WRITE,
                  [in](int fd, std::size_t offset, std::size_t count) { return write(fd, in + offset, count); });
}

DWORD SetFilePointer(HANDLE handle, LONG distance, PLONG distanceHigh, DWORD moveMethod) {
  FileObject* file = FindFile(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  long long move = distance;
  if (distanceHigh) {
    // The low half goes through DWORD so that its sign does not spread into the high half. A high
    // of -1 with a distance of -10 makes 0xFFFFFFFFFFFFFFF6, which is -10; from FILE_END in a
    // 100-byte file that gives position 90.
    const auto bits =
        (static_cast<unsigned long long>(static_cast<DWORD>(*distanceHigh)) << 32) | static_cast<DWORD>(distance);
    move = static_cast<long long>(bits);
  }
  long long base = 0;
  struct stat st;
  switch (moveMethod) {
    case FILE_BEGIN: break;
    case FILE_CURRENT: base = lseek(file->fd, 0, SEEK_CUR); break;
    case FILE_END: base = fstat(file->fd, &st) == 0 ? st.st_size : -1; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_SET_FILE_POINTER;
  }
  long long position = 0;
  // base is negative here only when lseek or fstat failed. The sum is checked for overflow because
  // a caller can pass any 64-bit distance.
  if (base < 0 || __builtin_add_overflow(base, move, &position) || (!distanceHigh && position > 0xFFFFFFFFLL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (position < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  if (lseek(file->fd, static_cast<off_t>(position), SEEK_SET) < 0) {
    FailErrno(errno, {});
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<unsigned long long>(position) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(static_cast<unsigned long long>(position) & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE handle, LPDWORD fileSizeHigh) {
  FileObject* file = FindFile(handle);
  struct stat st;
  if (!file || fstat(file->fd, &st) != 0) {
    SetLastError(file ? ERROR_GEN_FAILURE : ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<unsigned long long>(st.st_size);
  if (fileSizeHigh) *fileSizeHigh = static_cast<DWORD>(size >> 32);
  // A size whose low half is 0xFFFFFFFF looks just like INVALID_FILE_SIZE; the cleared last error
  // tells the two apart.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL FlushFileBuffers(HANDLE handle) {
  FileObject* file = FindFile(handle);
  if (!file) return Fail(ERROR_INVALID_HANDLE);
  if (!(file->access & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
  return fsync(file->fd) == 0 ? TRUE : FailErrno(errno, {});
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  // Given null and 0, glibc's getcwd allocates a buffer of the right size, which the deleter frees
  // on every return.
  std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
  if (!cwd) {
    FailErrno(errno, {});
    return 0;
  }
  const std::string folder = Platform::ProgramPath(cwd.get());
  // The two results count differently. A folder of 10 characters needs 11 bytes: a 10-byte buffer
  // answers 11, while an 11-byte one is filled and answers 10, without the terminator.
  const auto needed = static_cast<DWORD>(folder.size() + 1);
  if (!buffer || bufferLength < needed) return needed;
  std::memcpy(buffer, folder.c_str(), needed);
  return needed - 1;
}

BOOL SetCurrentDirectoryA(LPCSTR pathName) { return OnFolder(pathName, chdir); }
