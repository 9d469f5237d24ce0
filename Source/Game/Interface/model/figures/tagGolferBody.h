#pragma once
// The kernel's description of a golfer's body, held in every golfer's traits.
// Of the body the front end reads only the attribute word: bit 0x10000 marks a
// male body, bit 0x20000 a left-handed golfer. What else shapes a golfer's model belongs to the model and its
// creator file, not to this record.
#include "Win32/WinTypes.h"

class tagGolferBody {
 public:
  static constexpr DWORD kMale = 0x10000;
  static constexpr DWORD kLeftHanded = 0x20000;

  bool IsMale() const { return (attributes & kMale) != 0; }
  bool IsFemale() const { return !IsMale(); }
  bool IsLeftHanded() const { return (attributes & kLeftHanded) != 0; }

  DWORD attributes = 0;
};
