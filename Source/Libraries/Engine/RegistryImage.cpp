#include "Engine/RegistryImage.h"

#include <vector>

#include "Host/ByteOrder.h"
#include "model/settings/RegEntry.h"

namespace Engine {

namespace {

// Far more than any record's fields.
constexpr std::size_t kMaxFieldsSize = 1024;

}  // namespace

bool SaveRegistryImage(const char* subKey, const char* valueName, DWORD version, const std::string& fields) {
  // What LoadRegistryImage would refuse is never stored over a good value.
  if (fields.size() > kMaxFieldsSize) return false;
  const std::string image = EncodeRegistryImage(version, fields);
  CreateRegEntry entry(HKEY_CURRENT_USER, subKey);
  return entry.SetValue(valueName, image.data(), static_cast<DWORD>(image.size()), REG_BINARY);
}

bool LoadRegistryImage(const char* subKey, const char* valueName, DWORD version, std::string& fields) {
  RegEntry entry(HKEY_CURRENT_USER, subKey);
  // One byte of room more than the largest image, so that a longer value is told apart.
  std::vector<unsigned char> image(4 + kMaxFieldsSize + 1);
  const DWORD got = entry.GetValue(valueName, image.data(), static_cast<DWORD>(image.size()));
  return DecodeRegistryImage(image.data(), got, version, fields);
}

std::string EncodeRegistryImage(DWORD version, const std::string& fields) {
  std::string image(4, '\0');
  Platform::StoreLE<DWORD>(reinterpret_cast<unsigned char*>(image.data()), version);
  return image + fields;
}

bool DecodeRegistryImage(const void* image, std::size_t size, DWORD version, std::string& fields) {
  const auto* bytes = static_cast<const unsigned char*>(image);
  if (!bytes || size < 4 || size > 4 + kMaxFieldsSize || Platform::LoadLE<DWORD>(bytes) != version) return false;
  fields.assign(reinterpret_cast<const char*>(bytes) + 4, size - 4);
  return true;
}

}  // namespace Engine
