#pragma once
// One step of a camera move, as callers hand them to the camera command in arrays: where the
// camera goes (or what it looks at) and over what time. The records of one call make one move:
// the camera's position follows the positions' records in order and its view the targets'
// records, both over the longest time among the records.
#include <cstddef>
#include <cstdint>

#include "Win32/WinTypes.h"

enum CameraTransitionCode : std::int32_t {
  CAMERA_TRANSITION_POSITION = 12,  // a point the camera passes through
  CAMERA_TRANSITION_TARGET = 23,    // a point the camera turns to look at
};

struct CameraTransition {
  // Tenths of a second per unit of the time byte.
  static constexpr DWORD kTimeUnitMs = 100;

  std::int32_t code = 0;  // CameraTransitionCode; records of any other code are passed over
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  std::int32_t reserved = 0;
  std::int32_t element = 0;  // 1 for a camera position, 2 for a target
  std::int32_t flags = 0;
  std::int32_t style = 7;
  BYTE time = 0;  // the move's time in kTimeUnitMs; 0 jumps at once
  float speed = 0.0f;
  BYTE active = 1;  // a record of 0 is passed over

  // The record as the camera command's callers lay it out: 38 bytes, little-endian, packed.
  static constexpr std::size_t kRecordSize = 38;
  void ToBytes(BYTE (&bytes)[kRecordSize]) const;
};
