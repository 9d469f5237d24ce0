#include "Engine/SettingsFile.h"

namespace Engine {

namespace {

// Far beyond any real file; a bigger one is not ours. Version 2 files are still read: only
// their shot types were numbered otherwise.
constexpr SectionFileFormat kSettingsFormat = {
    {'Q', 'L', 'G', 'S'}, kSettingsFileVersion, std::size_t{16} << 20, kFirstSettingsFileVersion};

// Hands the kind and the version over only when the file was taken.
DWORD TakeKind(DWORD error, WORD read, WORD readVersion, SettingsFileKind& kind, WORD* version) {
  if (error != ERROR_SUCCESS) return error;
  kind = static_cast<SettingsFileKind>(read);
  if (version) *version = readVersion;
  return error;
}

}  // namespace

DWORD WriteSettingsFile(const char* path, SettingsFileKind kind, const SettingsSections& sections) {
  return WriteSectionFile(path, kSettingsFormat, static_cast<WORD>(kind), sections);
}

DWORD ReadSettingsFile(const char* path, unsigned acceptedKinds, SettingsFileKind& kind, SettingsSections& sections,
                       WORD* version) {
  WORD read = 0;
  WORD readVersion = 0;
  const DWORD error = ReadSectionFile(path, kSettingsFormat, acceptedKinds, read, sections, &readVersion);
  return TakeKind(error, read, readVersion, kind, version);
}

DWORD DecodeSettingsFile(const void* image, std::size_t size, unsigned acceptedKinds, SettingsFileKind& kind,
                         SettingsSections& sections, WORD* version) {
  WORD read = 0;
  WORD readVersion = 0;
  const DWORD error = DecodeSectionFile(image, size, kSettingsFormat, acceptedKinds, read, sections, &readVersion);
  return TakeKind(error, read, readVersion, kind, version);
}

bool EncodeSettingsFile(SettingsFileKind kind, const SettingsSections& sections, std::string& out) {
  return EncodeSectionFile(kSettingsFormat, static_cast<WORD>(kind), sections, out);
}

}  // namespace Engine
