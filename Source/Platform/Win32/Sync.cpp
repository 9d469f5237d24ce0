/*
 * Builds critical sections on recursive mutexes and keeps the process's kernel objects in one
 * locked table. AddKernelObject takes ownership of an object and gives it a handle,
 * FindKernelObject lends a pointer to it, and CloseHandle removes the entry and destroys the
 * object.
 */
#include "Win32/Sync.h"

#include <map>
#include <mutex>

// Must come before the first Enter: without a mutex, Enter and Leave return with nothing locked.
void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs) cs->impl = new std::recursive_mutex;
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs) return;
  delete static_cast<std::recursive_mutex*>(cs->impl);
  // Makes a second delete harmless, since deleting null does nothing.
  cs->impl = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs && cs->impl) static_cast<std::recursive_mutex*>(cs->impl)->lock();
}

// Also succeeds for a thread that already owns the section; each success needs its own Leave.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs || !cs->impl) return FALSE;
  return static_cast<std::recursive_mutex*>(cs->impl)->try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs && cs->impl) static_cast<std::recursive_mutex*>(cs->impl)->unlock();
}

namespace Platform {
namespace {

struct HandleTable {
  std::mutex lock;
  std::map<std::uintptr_t, std::unique_ptr<KernelObject>> objects;
  // Handles are small multiples of four, like Windows', and never reused in a process.
  std::uintptr_t next = 4;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

HANDLE AddKernelObject(std::unique_ptr<KernelObject> object) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  // Ids run 4, 8, 12 and so on, so a new handle is not null.
  std::uintptr_t id = t.next;
  t.next += 4;
  t.objects.emplace(id, std::move(object));
  return reinterpret_cast<HANDLE>(id);
}

// The table still owns the object: the pointer is good only until its handle is closed.
KernelObject* FindKernelObject(HANDLE handle) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == t.objects.end() ? nullptr : it->second.get();
}

}  // namespace Platform

BOOL CloseHandle(HANDLE handle) {
  std::unique_ptr<Platform::KernelObject> doomed;
  {
    auto& t = Platform::Table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == t.objects.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    doomed = std::move(it->second);
    t.objects.erase(it);
  }
  // Destroyed outside the table's lock, so an object may close others as it goes.
  doomed.reset();
  return TRUE;
}
