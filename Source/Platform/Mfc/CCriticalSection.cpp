/*
 * Wraps a Win32 critical section as a lockable object, and adds a scoped lock that pairs each
 * successful take with one release.
 */
#include "Mfc/CCriticalSection.h"

CCriticalSection::CCriticalSection() { InitializeCriticalSection(&mSection); }

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&mSection); }

BOOL CCriticalSection::Lock(DWORD timeoutMs) {
  (void)timeoutMs;
  EnterCriticalSection(&mSection);
  return TRUE;
}

BOOL CCriticalSection::Unlock() {
  LeaveCriticalSection(&mSection);
  return TRUE;
}

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : mObject(object) {
  if (initialLock) Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD timeoutMs) {
  if (mLocked) return TRUE;
  if (!mObject) return FALSE;
  mLocked = mObject->Lock(timeoutMs) != FALSE;
  return mLocked ? TRUE : FALSE;
}

BOOL CSingleLock::Unlock() {
  if (!mLocked) return TRUE;
  // Cleared before the release, so a later Unlock, such as the destructor's, returns early and
  // cannot release twice.
  mLocked = false;
  return mObject->Unlock();
}
