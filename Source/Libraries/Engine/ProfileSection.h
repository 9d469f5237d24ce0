#pragma once
// Reading one section of an ini profile with the checked field rules of FieldIni.h.
#include <optional>
#include <string>

#include "Engine/FieldIni.h"
#include "model/settings/ProfileC.h"

namespace Engine {

// The key's value as the profile gives it; none when the key is missing or empty.
std::optional<std::string> ProfileValue(ProfileC& ini, const char* section, const char* key);

// A field reader over the section's keys.
inline IniFieldReader ProfileSectionReader(ProfileC& ini, const char* section) {
  return IniFieldReader([&ini, section](const char* key) { return ProfileValue(ini, section, key); });
}

}  // namespace Engine
