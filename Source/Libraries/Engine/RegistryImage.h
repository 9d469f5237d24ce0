#pragma once
// The kernel's records in the registry (HKEY_CURRENT_USER): one REG_BINARY
// value per record, a u32 version followed by the record's stored fields
// (FieldImage.h).
#include <cstddef>
#include <string>

#include "Win32/WinTypes.h"

namespace Engine {

// False, storing nothing, for fields longer than any record of the kernel.
bool SaveRegistryImage(const char* subKey, const char* valueName, DWORD version, const std::string& fields);
// The fields after the version; false when the value is missing, of another
// version, or longer than any record of the kernel.
bool LoadRegistryImage(const char* subKey, const char* valueName, DWORD version, std::string& fields);
// A value's bytes, and the fields of them under the same rules as the two above.
std::string EncodeRegistryImage(DWORD version, const std::string& fields);
bool DecodeRegistryImage(const void* image, std::size_t size, DWORD version, std::string& fields);

}  // namespace Engine
