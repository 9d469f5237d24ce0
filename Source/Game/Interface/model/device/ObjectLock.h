#pragma once
// A scoped single lock: taken at construction, released by the destructor (or earlier by Unlock).
// Not copyable: a copy would release a lock it never took.
#include "Mfc/CCriticalSection.h"

class ObjectLock : public CSingleLock {
 public:
  explicit ObjectLock(CSyncObject* object) : CSingleLock(object, TRUE) {}
  ObjectLock(const ObjectLock&) = delete;
  ObjectLock& operator=(const ObjectLock&) = delete;
};
