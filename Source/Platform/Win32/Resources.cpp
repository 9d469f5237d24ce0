/*
 * Keeps a list of modules, each with the lookup that yields its strings, guarded by one mutex.
 * RegisterStringResources edits the list, while LoadStringA and FindStringResource work on a copy
 * from Snapshot, so a lookup that is replaced or removed meanwhile can still finish its run.
 */
#include "Win32/Resources.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "Win32/WinMain.h"

namespace Platform {
namespace {

struct Registered {
  HINSTANCE module;
  StringResourceLookup lookup;
};

std::mutex gMutex;
// Built on first use, so registration also works from static initialisers. Callers must hold
// gMutex.
std::vector<Registered>& Modules() {
  static std::vector<Registered> modules;
  return modules;
}

// Copies taken under the lock, so that the lookups run without it.
std::vector<Registered> Snapshot() {
  std::lock_guard lock(gMutex);
  return Modules();
}

}  // namespace

void RegisterStringResources(HINSTANCE module, StringResourceLookup lookup) {
  std::lock_guard lock(gMutex);
  auto& modules = Modules();
  auto it = std::find_if(modules.begin(), modules.end(), [&](const Registered& r) { return r.module == module; });
  if (!lookup) {
    if (it != modules.end()) modules.erase(it);
  } else if (it != modules.end()) {
    // Replacing in place keeps one entry per module and its position, which decides the order
    // FindStringResource searches in.
    it->lookup = std::move(lookup);
  } else {
    modules.push_back({module, std::move(lookup)});
  }
}

bool FindStringResource(UINT id, std::string& text) {
  for (const Registered& r : Snapshot())
    if (r.lookup(id, text)) return true;
  return false;
}

}  // namespace Platform

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
  if (!buffer || bufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  buffer[0] = '\0';
  const HINSTANCE module = instance ? instance : Platform::ProgramInstance();
  Platform::StringResourceLookup lookup;
  for (const auto& r : Platform::Snapshot())
    if (r.module == module) lookup = r.lookup;
  if (!lookup) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
  }
  std::string text;
  if (!lookup(id, text)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // One place is kept for the NUL: "hello" with bufferMax 4 copies 3 characters and leaves "hel".
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(bufferMax - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}
