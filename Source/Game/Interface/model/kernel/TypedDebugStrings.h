#pragma once
// The libraries' typed debug trace: one process-wide instance. The program's
// trace calls are empty, so Init only readies the record.
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"

class TypedDebugStrings {
 public:
  // The instance, created on first use (also after DestroyInstance).
  static TypedDebugStrings* GetInstance();
  static void DestroyInstance();

  TypedDebugStrings() = default;
  TypedDebugStrings(const TypedDebugStrings&) = default;
  TypedDebugStrings& operator=(const TypedDebugStrings&) = default;

  // Readies the trace; true once ready. Calling it again changes nothing.
  bool Init();
  bool IsInitialized() const { return mInitialized; }

 private:
  [[maybe_unused]] DWORD mEnabledTypes = 0;  // trace types written; none in this program
  [[maybe_unused]] char mPrefix[24] = {};    // text put before every trace line
  bool mInitialized = false;
  CString mLogName;  // where traces would go; empty: nowhere
};
