#include "Engine/SettingsFile.h"

namespace Engine {

namespace {

// Far beyond any real file; a bigger one is not ours.
constexpr SectionFileFormat kSettingsFormat = {{'Q', 'L', 'G', 'S'}, 2, std::size_t{16} << 20};

// Hands the kind over only when the file was taken.
DWORD TakeKind(DWORD error, WORD read, SettingsFileKind& kind) {
  if (error == ERROR_SUCCESS) kind = static_cast<SettingsFileKind>(read);
  return error;
}

}  // namespace

DWORD WriteSettingsFile(const char* path, SettingsFileKind kind, const SettingsSections& sections) {
  return WriteSectionFile(path, kSettingsFormat, static_cast<WORD>(kind), sections);
}

DWORD ReadSettingsFile(const char* path, unsigned acceptedKinds, SettingsFileKind& kind, SettingsSections& sections) {
  WORD read = 0;
  const DWORD error = ReadSectionFile(path, kSettingsFormat, acceptedKinds, read, sections);
  return TakeKind(error, read, kind);
}

DWORD DecodeSettingsFile(const void* image, std::size_t size, unsigned acceptedKinds, SettingsFileKind& kind,
                         SettingsSections& sections) {
  WORD read = 0;
  const DWORD error = DecodeSectionFile(image, size, kSettingsFormat, acceptedKinds, read, sections);
  return TakeKind(error, read, kind);
}

bool EncodeSettingsFile(SettingsFileKind kind, const SettingsSections& sections, std::string& out) {
  return EncodeSectionFile(kSettingsFormat, static_cast<WORD>(kind), sections, out);
}

}  // namespace Engine
