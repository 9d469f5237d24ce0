/*
 * Loads SDL2 with dlopen at the first request and fills a table of function pointers to call it
 * through. Sdl answers under a mutex from one process-wide state, so the load runs once and its
 * outcome, a failure included, is repeated to later callers. UseSdlLibraryFile drops that outcome,
 * and the next request loads again.
 */
#include "Host/SdlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>

namespace Platform::Host {

namespace {

struct SdlState {
  std::mutex mutex;
  std::string file = kSdlLibraryFile;
  std::optional<bool> loaded;  // the answer of the first load
  SdlCalls calls;
  std::string problem;
};

SdlState& State() {
  static SdlState* state = new SdlState;  // never destroyed: a sound thread may outlive exit's order
  return *state;
}

}  // namespace

bool LoadSdlCalls(const char* file, SdlCalls& calls, std::string& problem) {
  calls = SdlCalls{};
  // Kept for the process: SDL's own threads and the GL library it loads live as long.
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    problem = std::string("SDL2 (") + file + ") cannot be loaded: " + (why != nullptr ? why : "not found") +
              "; Debian's package libsdl2-2.0-0 has it";
    return false;
  }
  const char* missing = nullptr;
// Expands to one lookup per listed call: GetError is sought as "SDL_GetError". Only the first
// absent name is kept for the message.
#define QUILLON_SDL_RESOLVE(name)                                                    \
  calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(library, "SDL_" #name)); \
  if (calls.name == nullptr && missing == nullptr) missing = "SDL_" #name;
  QUILLON_SDL_CALLS(QUILLON_SDL_RESOLVE)
#undef QUILLON_SDL_RESOLVE
  if (missing != nullptr) {
    problem = std::string("the library ") + file + " is no SDL2 this program can use: it has no " + missing;
    calls = SdlCalls{};
    dlclose(library);
    return false;
  }
  return true;
}

const SdlCalls* Sdl(std::string& problem) {
  SdlState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.loaded) s.loaded = LoadSdlCalls(s.file.c_str(), s.calls, s.problem);
  problem = s.problem;
  return *s.loaded ? &s.calls : nullptr;
}

void UseSdlLibraryFile(const char* file) {
  SdlState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.file = file != nullptr ? file : kSdlLibraryFile;
  s.loaded.reset();
  // Pointers handed out by Sdl lead to this same table, so their holders see null calls from here
  // until the next load.
  s.calls = SdlCalls{};
  s.problem.clear();
}

}  // namespace Platform::Host
