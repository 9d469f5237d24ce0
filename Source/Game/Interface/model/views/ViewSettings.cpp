/*
 * Keeps a camera view as a raw byte image and moves it to and from numbered registry presets.
 * Loading reads into a scratch buffer and leaves the judging to FromBytes, which alone writes the
 * caller's view.
 */
#include "model/views/ViewSettings.h"

#include <cmath>
#include <cstring>
#include <string>

#include "model/settings/RegEntry.h"

namespace {

constexpr const char* kCameraKey = "Software\\Halvane\\Brackenfall\\Interface\\Camera";

}  // namespace

ViewSettings::ViewSettings() : mBytes{} {}

APosition ViewSettings::PositionAt(std::size_t offset) const {
  return APosition(Get<float>(offset), Get<float>(offset + 4), Get<float>(offset + 8));
}

void ViewSettings::SetPositionAt(std::size_t offset, const APosition& value) {
  Set(offset, value.x);
  Set(offset + 4, value.y);
  Set(offset + 8, value.z);
}

bool ViewSettings::AllFinite() const {
  // Tests the nine floats that have accessors; the last is the third axis of the second position,
  // at 44 + 8 = 52. Bytes without an accessor, such as 12 to 19, are not tested.
  for (std::size_t offset : {kCameraParameter, kFirstAngle, kSecondAngle}) {
    if (!std::isfinite(Get<float>(offset))) return false;
  }
  for (std::size_t offset : {kPosition, kSecondPosition}) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
      if (!std::isfinite(Get<float>(offset + 4 * axis))) return false;
    }
  }
  return true;
}

bool ViewSettings::FromBytes(const std::uint8_t* bytes, std::size_t size, ViewSettings& out) {
  if (!bytes || size != kSize) return false;
  // Checked on a local copy, so a refused record never reaches out.
  ViewSettings view;
  std::memcpy(view.mBytes, bytes, kSize);
  if (!view.AllFinite()) return false;
  out = view;
  return true;
}

bool ViewSettings::LoadPreset(int preset, ViewSettings& out) {
  if (preset < 0 || preset >= kPresets) return false;
  RegEntry entry(HKEY_CURRENT_USER, kCameraKey);
  // One byte of room more than the record, so that a longer value is told apart.
  std::uint8_t bytes[kSize + 1];
  // The count read goes on, not the buffer's size, so a short value is refused by its length
  // before the unfilled bytes are looked at.
  const DWORD got = entry.GetValue(std::to_string(preset).c_str(), bytes, sizeof bytes);
  return FromBytes(bytes, got, out);
}

bool ViewSettings::SavePreset(int preset) const {
  if (preset < 0 || preset >= kPresets) return false;
  CreateRegEntry entry(HKEY_CURRENT_USER, kCameraKey);
  return entry.SetValue(std::to_string(preset).c_str(), mBytes, kSize, REG_BINARY);
}
