/*
 * Turns a zero result from GetString into nullopt, and otherwise returns the buffer's text.
 */
#include "Engine/ProfileSection.h"

namespace Engine {

std::optional<std::string> ProfileValue(ProfileC& ini, const char* section, const char* key) {
  char buffer[1024];
  if (!ini.GetString(section, key, buffer, sizeof buffer)) return std::nullopt;
  return std::string(buffer);
}

}  // namespace Engine
