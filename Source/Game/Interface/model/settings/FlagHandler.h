#pragma once
// A set of flags in one 32-bit word; the library records hold one per flag set.
#include "Win32/WinTypes.h"

class FlagHandler {
 public:
  explicit FlagHandler(DWORD word = 0) : mWord(word) {}

  // Whether any bit of the mask is set (callers pass one bit).
  bool GetFlag(DWORD mask) const { return (mWord & mask) != 0; }
  void SetFlag(DWORD mask, bool on) { mWord = on ? (mWord | mask) : (mWord & ~mask); }
  void Set(DWORD word) { mWord = word; }
  // The word masked with the argument; 0xFFFFFFFF reads every bit.
  DWORD GetMask(DWORD mask) const { return mWord & mask; }

 private:
  DWORD mWord;
};
