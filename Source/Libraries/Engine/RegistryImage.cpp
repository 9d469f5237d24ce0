#include "Engine/RegistryImage.h"

#include <vector>

#include "Host/ByteOrder.h"
#include "model/RegEntry.h"

namespace Engine {

namespace {

// Far more than any record's fields.
constexpr std::size_t kMaxFieldsSize = 1024;

}  // namespace

bool SaveRegistryImage(const char* subKey, const char* valueName, DWORD version, const std::string& fields) {
  // What LoadRegistryImage would refuse is never stored over a good value.
  if (fields.size() > kMaxFieldsSize) return false;
  std::string image(4, '\0');
  Platform::StoreLE<DWORD>(reinterpret_cast<unsigned char*>(image.data()), version);
  image += fields;
  CreateRegEntry entry(HKEY_CURRENT_USER, subKey);
  return entry.SetValue(valueName, image.data(), static_cast<DWORD>(image.size()), REG_BINARY);
}

bool LoadRegistryImage(const char* subKey, const char* valueName, DWORD version, std::string& fields) {
  RegEntry entry(HKEY_CURRENT_USER, subKey);
  // One byte of room more than the largest image, so that a longer value is told apart.
  std::vector<unsigned char> image(4 + kMaxFieldsSize + 1);
  const DWORD got = entry.GetValue(valueName, image.data(), static_cast<DWORD>(image.size()));
  if (got < 4 || got == image.size() || Platform::LoadLE<DWORD>(image.data()) != version) return false;
  fields.assign(reinterpret_cast<const char*>(image.data()) + 4, got - 4);
  return true;
}

}  // namespace Engine
