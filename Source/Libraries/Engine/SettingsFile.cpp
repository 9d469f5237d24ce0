#include "Engine/SettingsFile.h"

namespace Engine {

namespace {

// Far beyond any real file; a bigger one is not ours.
constexpr SectionFileFormat kSettingsFormat = {{'Q', 'L', 'G', 'S'}, 2, std::size_t{16} << 20};

}  // namespace

DWORD WriteSettingsFile(const char* path, SettingsFileKind kind, const SettingsSections& sections) {
  return WriteSectionFile(path, kSettingsFormat, static_cast<WORD>(kind), sections);
}

DWORD ReadSettingsFile(const char* path, unsigned acceptedKinds, SettingsFileKind& kind, SettingsSections& sections) {
  WORD read = 0;
  const DWORD error = ReadSectionFile(path, kSettingsFormat, acceptedKinds, read, sections);
  if (error == ERROR_SUCCESS) kind = static_cast<SettingsFileKind>(read);
  return error;
}

}  // namespace Engine
