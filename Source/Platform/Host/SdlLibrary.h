#pragma once
// SDL2, loaded when a window or the machine's sound is first asked for. The program is not linked
// against it: an offscreen or headless start never maps it nor what it brings (X11, Wayland,
// PulseAudio and their codecs, about fifty libraries the loader would relocate at exec).
#include <SDL.h>

#include <string>

namespace Platform::Host {

// The library file looked for, as the loader searches for it.
constexpr const char* kSdlLibraryFile = "libSDL2-2.0.so.0";

// Every SDL call the platform makes.
// clang-format off
#define QUILLON_SDL_CALLS(CALL) \
  CALL(InitSubSystem) CALL(QuitSubSystem) CALL(GetError) CALL(GL_SetAttribute) \
  CALL(CreateWindow) CALL(GL_CreateContext) CALL(GL_MakeCurrent) CALL(GL_SetSwapInterval) \
  CALL(GL_GetProcAddress) CALL(GL_GetDrawableSize) CALL(GL_SwapWindow) CALL(GL_DeleteContext) \
  CALL(DestroyWindow) CALL(ShowWindow) CALL(SetWindowSize) CALL(GetWindowSize) \
  CALL(StartTextInput) CALL(StopTextInput) CALL(PollEvent) CALL(WaitEventTimeout) \
  CALL(FlushEvents) CALL(WarpMouseInWindow) CALL(ShowCursor) CALL(CreateSystemCursor) \
  CALL(SetCursor) CALL(FreeCursor) CALL(OpenAudioDevice) CALL(CloseAudioDevice) \
  CALL(PauseAudioDevice)
// clang-format on

// The calls, resolved from the loaded library; each has SDL's own signature.
struct SdlCalls {
#define QUILLON_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  QUILLON_SDL_CALLS(QUILLON_SDL_MEMBER)
#undef QUILLON_SDL_MEMBER
};

// SDL's calls, the library loaded at the first ask and kept for the process; null and why (the
// library named, with the loader's reason) when it cannot be loaded or lacks a call.
const SdlCalls* Sdl(std::string& problem);

// Loads the library from this file and resolves every call: false and why when it cannot.
bool LoadSdlCalls(const char* file, SdlCalls& calls, std::string& problem);

// Tests: the file the next load reads (null: the usual one); a load already made is forgotten, so
// only call this while no window is open and no sound device plays.
void UseSdlLibraryFile(const char* file);

}  // namespace Platform::Host
