/*
 * Holds a view as a fixed-size byte record and reads or writes its numbers in place, so the bytes
 * in memory are the ones stored in the registry. LoadPreset passes a stored value to FromBytes,
 * which checks its size and its floats before the caller's object changes. SavePreset writes the
 * record as it stands.
 */
#include "model/ViewSettings.h"

#include <cmath>
#include <cstring>
#include <string>

#include "model/RegEntry.h"

namespace {

constexpr const char* kCameraKey = "Software\\Halvane\\Brackenfall\\Interface\\Camera";

}  // namespace

ViewSettings::ViewSettings() : mBytes{} {}

std::uint32_t ViewSettings::Unsigned(std::size_t offset, std::size_t width) const {
  std::uint32_t value = 0;
  // The low byte comes first whatever the processor's own order: bytes 0x34, 0x12 with width 2
  // give 0x1234. The width may be 4 at most, since a 32-bit value cannot be shifted by 32.
  for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint32_t>(mBytes[offset + i]) << (8 * i);
  return value;
}

void ViewSettings::SetUnsigned(std::size_t offset, std::size_t width, std::uint32_t value) {
  for (std::size_t i = 0; i < width; ++i) mBytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

float ViewSettings::Float(std::size_t offset) const {
  const std::uint32_t bits = Unsigned(offset, 4);
  float value;
  // Copying the bytes keeps the exact bit pattern and avoids reading an integer through a float
  // pointer, which the language does not allow.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void ViewSettings::SetFloat(std::size_t offset, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  SetUnsigned(offset, 4, bits);
}

APosition ViewSettings::PositionAt(std::size_t offset) const {
  return APosition(Float(offset), Float(offset + 4), Float(offset + 8));
}

void ViewSettings::SetPositionAt(std::size_t offset, const APosition& value) {
  SetFloat(offset, value.x);
  SetFloat(offset + 4, value.y);
  SetFloat(offset + 8, value.z);
}

bool ViewSettings::AllFinite() const {
  for (std::size_t offset : {kCameraParameter, kFirstAngle, kSecondAngle}) {
    if (!std::isfinite(Float(offset))) return false;
  }
  for (std::size_t offset : {kPosition, kSecondPosition}) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
      if (!std::isfinite(Float(offset + 4 * axis))) return false;
    }
  }
  return true;
}

bool ViewSettings::FromBytes(const std::uint8_t* bytes, std::size_t size, ViewSettings& out) {
  if (!bytes || size != kSize) return false;
  // The record is checked in a local copy, so a refused one leaves out as it was.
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
  // The value's name is the preset number in decimal, as in SavePreset; the two must agree.
  const DWORD got = entry.GetValue(std::to_string(preset).c_str(), bytes, sizeof bytes);
  return FromBytes(bytes, got, out);
}

bool ViewSettings::SavePreset(int preset) const {
  if (preset < 0 || preset >= kPresets) return false;
  CreateRegEntry entry(HKEY_CURRENT_USER, kCameraKey);
  return entry.SetValue(std::to_string(preset).c_str(), mBytes, kSize, REG_BINARY);
}
