#include "Engine/SettingsFile.h"

#include <cstring>

#include "Host/ByteOrder.h"
#include "Utils/HostFiles.h"
#include "model/CrcC.h"

namespace Engine {

namespace {

constexpr char kMagic[4] = {'Q', 'L', 'G', 'S'};
constexpr WORD kVersion = 1;
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kSectionHeaderSize = 8;
constexpr std::size_t kCrcSize = 4;
// Far beyond any real file; a bigger one is not ours.
constexpr std::size_t kMaxFileSize = std::size_t{16} << 20;

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

template <typename T>
void Append(std::string& out, T value) {
  unsigned char bytes[sizeof(T)];
  Platform::StoreLE<T>(bytes, value);
  out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

}  // namespace

DWORD WriteSettingsFile(const char* path, SettingsFileKind kind, const SettingsSections& sections) {
  if (!path || !*path) return ERROR_INVALID_PARAMETER;
  std::string file(kMagic, sizeof kMagic);
  Append<WORD>(file, kVersion);
  Append<WORD>(file, static_cast<WORD>(kind));
  Append<DWORD>(file, static_cast<DWORD>(sections.size()));
  for (const auto& [tag, bytes] : sections) {
    if (tag.size() != 4) return ERROR_INVALID_PARAMETER;
    file += tag;
    Append<DWORD>(file, static_cast<DWORD>(bytes.size()));
    file += bytes;
  }
  Append<DWORD>(file, CrcC::Of(file.data(), file.size()).GetVal());
  return Utils::WriteWholeFileAtomically(path, file);
}

DWORD ReadSettingsFile(const char* path, unsigned acceptedKinds, SettingsFileKind& kind, SettingsSections& sections) {
  if (!path || !*path) return ERROR_INVALID_PARAMETER;
  std::string file;
  // A file longer than any settings file is refused without being read whole.
  const DWORD error = Utils::ReadWholeFile(path, file, kMaxFileSize);
  if (error != ERROR_SUCCESS) return error;
  if (file.size() < kHeaderSize + kCrcSize || file.size() > kMaxFileSize) return ERROR_INVALID_DATA;
  const unsigned char* data = Bytes(file);
  const std::size_t body = file.size() - kCrcSize;
  if (CrcC::Of(data, body).GetVal() != Platform::LoadLE<DWORD>(data + body)) return ERROR_INVALID_DATA;
  if (std::memcmp(data, kMagic, sizeof kMagic) != 0 || Platform::LoadLE<WORD>(data + 4) != kVersion)
    return ERROR_INVALID_DATA;
  const WORD kindValue = Platform::LoadLE<WORD>(data + 6);
  if (kindValue >= 32 || (acceptedKinds & (1u << kindValue)) == 0) return ERROR_INVALID_DATA;
  const DWORD count = Platform::LoadLE<DWORD>(data + 8);

  SettingsSections read;
  std::size_t at = kHeaderSize;
  for (DWORD i = 0; i < count; ++i) {
    if (body - at < kSectionHeaderSize) return ERROR_INVALID_DATA;
    std::string tag(file, at, 4);
    const DWORD size = Platform::LoadLE<DWORD>(data + at + 4);
    at += kSectionHeaderSize;
    if (body - at < size) return ERROR_INVALID_DATA;
    if (!read.emplace(std::move(tag), std::string(file, at, size)).second) return ERROR_INVALID_DATA;
    at += size;
  }
  if (at != body) return ERROR_INVALID_DATA;
  kind = static_cast<SettingsFileKind>(kindValue);
  sections = std::move(read);
  return ERROR_SUCCESS;
}

}  // namespace Engine
