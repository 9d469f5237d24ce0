#pragma once
// The class library's lockable objects and the scoped single lock.
// A critical section is recursive: the thread that holds it may take it again.
#include "Win32/Sync.h"
#include "Win32/WinTypes.h"

class CSyncObject {
 public:
  virtual ~CSyncObject() = default;
  virtual BOOL Lock(DWORD timeoutMs = INFINITE) = 0;
  virtual BOOL Unlock() = 0;
};

class CCriticalSection : public CSyncObject {
 public:
  CCriticalSection();
  ~CCriticalSection() override;
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  // Waits as long as it takes, as the class library's critical section does.
  BOOL Lock(DWORD timeoutMs = INFINITE) override;
  BOOL Unlock() override;
  operator CRITICAL_SECTION*() { return &mSection; }

 private:
  CRITICAL_SECTION mSection;
};

// Holds one lock on an object for its own lifetime. Each CSingleLock holds the
// object at most once, so its destructor always balances what it took.
class CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
  ~CSingleLock();
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

  // Takes the object unless this lock already holds it.
  BOOL Lock(DWORD timeoutMs = INFINITE);
  BOOL Unlock();
  BOOL IsLocked() const { return mLocked ? TRUE : FALSE; }

 private:
  CSyncObject* mObject;
  bool mLocked = false;
};
