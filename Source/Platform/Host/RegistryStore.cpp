#include "Host/RegistryStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "Host/FdIo.h"
#include "Host/FileLock.h"
#include "Host/HostPath.h"
#include "Host/RunTimeFolders.h"

namespace Platform {
namespace {

// What identifies one version of a file: every save renames a new file in place.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long mtimeSec = 0;
  long mtimeNsec = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& st) {
  return {true, st.st_dev, st.st_ino, st.st_size, static_cast<long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
}

FileStamp StatFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? StampOf(st) : FileStamp{};
}

struct CachedRoot {
  std::string path;  // the root's file as last resolved
  bool loaded = false;
  FileStamp stamp;  // of the file the tree was read from
  RegistryKey tree;
};

struct Store {
  std::mutex lock;
  CachedRoot roots[2];
};

Store& TheStore() {
  static Store store;
  return store;
}

CachedRoot& CacheOf(RegistryRoot root) { return TheStore().roots[root == RegistryRoot::CurrentUser ? 0 : 1]; }

enum class FileState { Missing, Present, Unreadable, Damaged };

// Far beyond any registry the program writes (a few kilobytes): a larger file is no registry.
constexpr off_t kMaxRegistryBytes = off_t{16} << 20;

// Errors that say nothing of the file: the process is short of descriptors or memory for now.
bool PassingError(int error) { return error == EMFILE || error == ENFILE || error == ENOMEM || error == EINTR; }

// A file that cannot be read for a reason of its own (a link loop, no permission, a disk error) is
// as good as damaged: left in place, the settings could never be written again.
FileState CannotBeRead(int error, std::string& why) {
  if (PassingError(error)) return FileState::Unreadable;
  why = std::string("it cannot be read: ") + std::strerror(error);
  return FileState::Damaged;
}

// The file is read as every user file is opened: a regular file only, never waiting on the open
// (a pipe in its place would hold start-up for good), and never larger than kMaxRegistryBytes.
// Damaged names why the file is no registry.
FileState ReadFileText(const std::string& path, std::string& text, FileStamp& stamp, std::string& why) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    why = "not a regular file";
    return FileState::Damaged;
  }
  int fd = OpenRegularFile(path, O_RDONLY);
  if (fd < 0) return errno == ENOENT ? FileState::Missing : CannotBeRead(errno, why);
  bool ok = fstat(fd, &st) == 0;
  if (ok) stamp = StampOf(st);
  text.clear();
  FileState state = FileState::Present;
  if (ok && st.st_size > kMaxRegistryBytes) {
    why = "larger than " + std::to_string(kMaxRegistryBytes >> 20) + " MB";
    state = FileState::Damaged;
  }
  int error = ok ? 0 : errno;
  char buffer[16384];
  while (ok && state == FileState::Present) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      error = errno;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
    // It may grow while it is read.
    if (text.size() > static_cast<std::size_t>(kMaxRegistryBytes)) {
      why = "larger than " + std::to_string(kMaxRegistryBytes >> 20) + " MB";
      state = FileState::Damaged;
      text.clear();
    }
  }
  close(fd);
  return ok ? state : CannotBeRead(error, why);
}

void SyncFolderOf(const std::string& path) {
  std::string folder = path.substr(0, path.find_last_of('/'));
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

DWORD ResolvePath(RegistryRoot root, std::string& path) {
  FolderResult folder = RegistryFolder();
  if (!folder.ok()) return folder.error;
  path = folder.path + "/" + RegistryRootName(root) + ".reg";
  return ERROR_SUCCESS;
}

// A name beside the file that no earlier kept-aside file has.
std::string AsideName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  struct stat st {};
  for (int n = 2; lstat(name.c_str(), &st) == 0; ++n) name = base + "-" + std::to_string(n);
  return name;
}

// A damaged file is never overwritten: it moves aside and the root starts empty.
// Runs under the root's file lock, so no writer can be replacing the file meanwhile.
DWORD SetAside(CachedRoot& cache, RegistryRoot root, const std::string& why) {
  std::string aside = AsideName(cache.path);
  if (rename(cache.path.c_str(), aside.c_str()) != 0) {
    std::fprintf(stderr, "Registry: %s is damaged (%s) and cannot be moved aside; %s is not available.\n",
                 cache.path.c_str(), why.c_str(), RegistryRootName(root));
    return ERROR_BADDB;
  }
  std::fprintf(stderr, "Registry: %s is damaged (%s). It was kept as %s and %s starts empty.\n", cache.path.c_str(),
               why.c_str(), aside.c_str(), RegistryRootName(root));
  cache.tree = RegistryKey{};
  cache.stamp = FileStamp{};
  cache.loaded = true;
  return ERROR_SUCCESS;
}

// Brings the cached tree up to date with the file (always re-reading when forced).
DWORD Refresh(CachedRoot& cache, RegistryRoot root, const std::string& path, bool locked, bool force) {
  if (path != cache.path) {
    cache = CachedRoot{};
    cache.path = path;
  }
  if (!force && cache.loaded && StatFile(path) == cache.stamp) return ERROR_SUCCESS;
  cache.loaded = false;
  std::string text;
  FileStamp stamp;
  std::string why;
  RegistryKey tree;
  switch (ReadFileText(path, text, stamp, why)) {
    case FileState::Missing:
      cache.tree = RegistryKey{};
      cache.stamp = FileStamp{};
      cache.loaded = true;
      return ERROR_SUCCESS;
    case FileState::Unreadable: return ERROR_CANTREAD;
    case FileState::Damaged: break;
    case FileState::Present:
      if (!ParseRegistry(text, tree, why)) break;
      cache.tree = std::move(tree);
      cache.stamp = stamp;
      cache.loaded = true;
      return ERROR_SUCCESS;
  }
  if (locked) return SetAside(cache, root, why);
  // Look again under the lock: a writer may just have replaced the file.
  FileLock fileLock;
  if (fileLock.Open(path + ".lock") != ERROR_SUCCESS || !fileLock.Lock()) return ERROR_BADDB;
  return Refresh(cache, root, path, true, true);
}

DWORD Save(CachedRoot& cache, RegistryRoot root) {
  std::string text = FormatRegistry(cache.tree, RegistryRootName(root));
  std::string temp = cache.path + ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return ERROR_CANTWRITE;
  bool ok = WriteAll(fd, text.data(), text.size()) && fsync(fd) == 0;
  int error = errno;
  ok = close(fd) == 0 && ok;
  if (ok && rename(temp.c_str(), cache.path.c_str()) != 0) ok = false, error = errno;
  if (!ok) {
    unlink(temp.c_str());
    return error == ENOSPC ? ERROR_DISK_FULL : ERROR_CANTWRITE;
  }
  SyncFolderOf(cache.path);
  cache.stamp = StatFile(cache.path);
  return ERROR_SUCCESS;
}

}  // namespace

const char* RegistryRootName(RegistryRoot root) {
  return root == RegistryRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

DWORD ReadRegistry(RegistryRoot root, const std::function<DWORD(const RegistryKey&)>& read) {
  std::lock_guard<std::mutex> guard(TheStore().lock);
  std::string path;
  if (DWORD error = ResolvePath(root, path)) return error;
  CachedRoot& cache = CacheOf(root);
  if (DWORD error = Refresh(cache, root, path, false, false)) return error;
  return read(cache.tree);
}

DWORD ChangeRegistry(RegistryRoot root, const std::function<DWORD(RegistryKey&, bool& changed)>& change) {
  std::lock_guard<std::mutex> guard(TheStore().lock);
  std::string path;
  if (DWORD error = ResolvePath(root, path)) return error;
  if (DWORD error = CreatePrivateFolders(path.substr(0, path.find_last_of('/')))) return error;
  FileLock fileLock;
  if (DWORD error = fileLock.Open(path + ".lock")) return error;
  if (!fileLock.Lock()) return ERROR_CANTWRITE;
  CachedRoot& cache = CacheOf(root);
  if (DWORD error = Refresh(cache, root, path, true, true)) return error;
  bool changed = false;
  DWORD result = change(cache.tree, changed);
  if (result != ERROR_SUCCESS || !changed) return result;
  result = Save(cache, root);
  if (result != ERROR_SUCCESS) cache.loaded = false;  // the unsaved change goes
  return result;
}

void DropRegistryCache() {
  std::lock_guard<std::mutex> guard(TheStore().lock);
  for (CachedRoot& cache : TheStore().roots) cache = CachedRoot{};
}

}  // namespace Platform
