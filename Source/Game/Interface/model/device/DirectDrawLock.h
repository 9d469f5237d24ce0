#pragma once
// Holds the display's lock for its own lifetime; not copyable, as every scoped lock.
#include "model/device/Display.h"
#include "model/device/ObjectLock.h"

class CDirectDrawLock : public ObjectLock {
 public:
  explicit CDirectDrawLock(CDisplay* display) : ObjectLock(display->GetLock()), mDisplay(display) {}

  CDisplay* GetDisplay() const { return mDisplay; }

 private:
  CDisplay* mDisplay;
};
