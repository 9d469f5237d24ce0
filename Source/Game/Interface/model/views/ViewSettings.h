#pragma once
// A camera view of the preset editor, stored whole as the 58-byte binary value
// "0" to "9" of the registry key Interface\Camera. The record is its stored
// image: 58 bytes, little-endian, fields at fixed offsets, read and written
// through the accessors byte by byte, so it has no alignment of its own and
// copies are byte-exact. Bytes without an accessor are kept as they came.
#include <cstddef>
#include <cstdint>

#include "Host/ByteOrder.h"
#include "model/course/APosition.h"

class ViewSettings {
 public:
  static constexpr std::size_t kSize = 58;
  // The presets the registry holds.
  static constexpr int kPresets = 10;

  // Field offsets.
  static constexpr std::size_t kCameraParameter = 0;
  static constexpr std::size_t kFirstAngle = 4;
  static constexpr std::size_t kSecondAngle = 8;
  static constexpr std::size_t kListSelection = 20;
  static constexpr std::size_t kSlider = 24;
  static constexpr std::size_t kAttachType = 28;
  static constexpr std::size_t kTargetType = 30;
  static constexpr std::size_t kPosition = 32;
  static constexpr std::size_t kSecondPosition = 44;

  // Every byte zero: both positions at the origin.
  ViewSettings();

  // The editor's list selection divided by 6.
  float CameraParameter() const { return Get<float>(kCameraParameter); }
  void SetCameraParameter(float value) { Set(kCameraParameter, value); }
  // The angles that CCameraCommand::CalculateCameraParamsFromCurrent gives.
  float FirstAngle() const { return Get<float>(kFirstAngle); }
  void SetFirstAngle(float value) { Set(kFirstAngle, value); }
  float SecondAngle() const { return Get<float>(kSecondAngle); }
  void SetSecondAngle(float value) { Set(kSecondAngle, value); }
  // The editor's second list selection.
  std::uint16_t ListSelection() const { return Get<std::uint16_t>(kListSelection); }
  void SetListSelection(std::uint16_t value) { Set(kListSelection, value); }
  // The editor's slider value times 300.
  std::int32_t Slider() const { return Get<std::int32_t>(kSlider); }
  void SetSlider(std::int32_t value) { Set(kSlider, value); }
  // The kernel objects (ObjectType) the camera stands by and looks at.
  std::int16_t AttachType() const { return Get<std::int16_t>(kAttachType); }
  void SetAttachType(std::int16_t value) { Set(kAttachType, value); }
  std::int16_t TargetType() const { return Get<std::int16_t>(kTargetType); }
  void SetTargetType(std::int16_t value) { Set(kTargetType, value); }
  // The camera position, and a second position (the editor sets the origin).
  APosition Position() const { return PositionAt(kPosition); }
  void SetPosition(const APosition& value) { SetPositionAt(kPosition, value); }
  APosition SecondPosition() const { return PositionAt(kSecondPosition); }
  void SetSecondPosition(const APosition& value) { SetPositionAt(kSecondPosition, value); }

  const std::uint8_t* Bytes() const { return mBytes; }
  // Refuses (false, out unchanged) anything but 58 bytes whose floats are all finite.
  static bool FromBytes(const std::uint8_t* bytes, std::size_t size, ViewSettings& out);

  // The preset's value under HKEY_CURRENT_USER; false for a preset outside
  // 0 to 9, a missing value, or one that FromBytes refuses (out unchanged).
  static bool LoadPreset(int preset, ViewSettings& out);
  bool SavePreset(int preset) const;

 private:
  template <typename T>
  T Get(std::size_t offset) const {
    return Platform::LoadLE<T>(mBytes + offset);
  }
  template <typename T>
  void Set(std::size_t offset, T value) {
    Platform::StoreLE<T>(mBytes + offset, value);
  }
  APosition PositionAt(std::size_t offset) const;
  void SetPositionAt(std::size_t offset, const APosition& value);
  bool AllFinite() const;

  std::uint8_t mBytes[kSize];
};

static_assert(sizeof(ViewSettings) == ViewSettings::kSize);
static_assert(alignof(ViewSettings) == 1);
