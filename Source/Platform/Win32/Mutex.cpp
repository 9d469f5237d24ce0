#include "Win32/Mutex.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "Host/Clock.h"
#include "Host/FileLock.h"
#include "Host/RunTimeFolders.h"

namespace Platform {
namespace {

// One mutex, shared by every handle of this process that refers to it. Windows
// gives ownership to a thread, recursively; across processes, the owning process
// holds an exclusive lock on "<stem>.lock", and every process with a handle holds
// a shared lock on "<stem>.users" (which tells whether the name exists).
class MutexState {
 public:
  explicit MutexState(std::string name) : mName(std::move(name)) {}
  const std::string& Name() const { return mName; }
  FileLock& Hold() { return mHold; }
  FileLock& Users() { return mUsers; }

  DWORD Acquire(DWORD milliseconds);
  // Ownership taken at creation, while the creator still holds the guard.
  void TakeInitialOwnership() {
    std::lock_guard<std::mutex> guard(mLock);
    mOwner = std::this_thread::get_id();
    mCount = 1;
  }
  bool Release();

 private:
  const std::string mName;  // "" for an unnamed mutex, which has no lock files
  FileLock mHold;
  FileLock mUsers;
  std::mutex mLock;
  std::condition_variable mReleased;
  std::thread::id mOwner;
  unsigned mCount = 0;
  bool mWaitingOnFile = false;  // a thread of ours blocks on the hold's lock
};

DWORD MutexState::Acquire(DWORD milliseconds) {
  const std::thread::id me = std::this_thread::get_id();
  std::unique_lock<std::mutex> lock(mLock);
  if (mCount > 0 && mOwner == me) {
    ++mCount;
    return WAIT_OBJECT_0;
  }
  Clock& clock = GetClock();
  const std::uint64_t start = clock.NowMs();
  for (;;) {
    if (mCount == 0 && !mWaitingOnFile) {
      if (!mHold.IsOpen() || mHold.TryLock()) {
        mOwner = me;
        mCount = 1;
        return WAIT_OBJECT_0;
      }
      if (errno != EWOULDBLOCK) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
      }
      if (milliseconds == INFINITE) {
        // Another process owns it: block on the file lock, without our own lock.
        mWaitingOnFile = true;
        lock.unlock();
        bool locked = mHold.Lock();
        lock.lock();
        mWaitingOnFile = false;
        if (locked) {
          mOwner = me;
          mCount = 1;
          return WAIT_OBJECT_0;
        }
        mReleased.notify_all();
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
      }
    } else if (milliseconds == INFINITE) {
      mReleased.wait(lock);
      continue;
    }
    if (clock.NowMs() - start >= milliseconds) return WAIT_TIMEOUT;
    lock.unlock();
    clock.SleepMs(1);
    lock.lock();
  }
}

bool MutexState::Release() {
  std::lock_guard<std::mutex> guard(mLock);
  if (mCount == 0 || mOwner != std::this_thread::get_id()) return false;
  if (--mCount == 0) {
    if (mHold.IsOpen()) mHold.Unlock();
    mOwner = std::thread::id();
    mReleased.notify_all();
  }
  return true;
}

// The named mutexes this process has handles to.
struct NamedMutexes {
  std::mutex lock;
  std::map<std::string, std::weak_ptr<MutexState>> byName;
};

NamedMutexes& Named() {
  static NamedMutexes table;
  return table;
}

class MutexObject final : public WaitableObject {
 public:
  explicit MutexObject(std::shared_ptr<MutexState> state) : mState(std::move(state)) {}
  ~MutexObject() override {
    NamedMutexes& named = Named();
    std::lock_guard<std::mutex> guard(named.lock);
    std::string name = mState->Name();
    mState.reset();  // the last handle closes the lock files
    auto it = named.byName.find(name);
    if (it != named.byName.end() && it->second.expired()) named.byName.erase(it);
  }
  DWORD Wait(DWORD milliseconds) override { return mState->Acquire(milliseconds); }
  MutexState& State() { return *mState; }

 private:
  std::shared_ptr<MutexState> mState;
};

// Opens the lock files of a name new to this process. Runs under the name's guard
// lock, so no other process checks or creates the name meanwhile.
DWORD OpenNamed(MutexState& state, const std::string& stem, BOOL initialOwner, bool& existed) {
  if (DWORD error = state.Users().Open(stem + ".users")) return error;
  if (DWORD error = state.Hold().Open(stem + ".lock")) return error;
  if (state.Users().TryLock()) {
    existed = false;
  } else if (errno == EWOULDBLOCK) {
    existed = true;
  } else {
    return ERROR_ACCESS_DENIED;
  }
  // From exclusive (ours alone) to shared: others see the name taken from now on.
  if (!state.Users().LockShared()) return ERROR_ACCESS_DENIED;
  if (!existed && initialOwner) {
    if (!state.Hold().TryLock()) return ERROR_ACCESS_DENIED;
    state.TakeInitialOwnership();
  }
  return ERROR_SUCCESS;
}

}  // namespace

std::string MutexFileStem(std::string_view name) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string stem = "mutex-";
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
                 c == '.' || c == '-';
    if (plain) {
      stem += ch;
    } else {
      stem += '%';
      stem += kDigits[c >> 4];
      stem += kDigits[c & 15];
    }
  }
  // File names end at 255 bytes: a long name keeps its start and a hash of the whole.
  constexpr std::size_t kLongest = 200;
  if (stem.size() > kLongest) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char ch : name) hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    char tail[24];
    std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(hash));
    stem.resize(kLongest - 17);
    stem += tail;
  }
  return stem;
}

}  // namespace Platform

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES /*security*/, BOOL initialOwner, LPCSTR name) {
  using namespace Platform;
  std::string key = name ? name : "";
  if (key.empty()) {
    auto state = std::make_shared<MutexState>("");
    if (initialOwner) state->TakeInitialOwnership();
    HANDLE handle = AddKernelObject(std::make_unique<MutexObject>(std::move(state)));
    SetLastError(ERROR_SUCCESS);
    return handle;
  }
  NamedMutexes& named = Named();
  std::lock_guard<std::mutex> guard(named.lock);
  if (auto existing = named.byName[key].lock()) {
    HANDLE handle = AddKernelObject(std::make_unique<MutexObject>(std::move(existing)));
    SetLastError(ERROR_ALREADY_EXISTS);
    return handle;
  }
  FolderResult folder = RuntimeFolder();
  if (!folder.ok()) {
    named.byName.erase(key);
    SetLastError(folder.error);
    return nullptr;
  }
  const std::string stem = folder.path + "/" + MutexFileStem(key);
  auto state = std::make_shared<MutexState>(key);
  FileLock nameGuard;
  DWORD error = nameGuard.Open(stem + ".guard");
  if (error == ERROR_SUCCESS && !nameGuard.Lock()) error = ERROR_ACCESS_DENIED;
  bool existed = false;
  if (error == ERROR_SUCCESS) error = OpenNamed(*state, stem, initialOwner, existed);
  if (error != ERROR_SUCCESS) {
    named.byName.erase(key);
    SetLastError(error);
    return nullptr;
  }
  named.byName[key] = state;
  HANDLE handle = AddKernelObject(std::make_unique<MutexObject>(std::move(state)));
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL ReleaseMutex(HANDLE mutex) {
  auto* object = dynamic_cast<Platform::MutexObject*>(Platform::FindKernelObject(mutex));
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!object->State().Release()) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  auto* object = dynamic_cast<Platform::WaitableObject*>(Platform::FindKernelObject(handle));
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return object->Wait(milliseconds);
}
