#include "Host/Video.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "Com/DirectShow.h"
#include "D3D/EglContext.h"
#include "D3D/GlDevice.h"
#include "Host/Backend.h"
#include "Host/Clock.h"
#include "Host/FramePacer.h"
#include "Host/Headless.h"
#include "Host/HeapUse.h"
#include "Host/SdlWindow.h"
#include "Host/SettingNumber.h"

// The sanitizers' leak check reads these: allocations that Mesa, LLVM, SDL and the X libraries
// keep for the life of the process are theirs to keep. Nothing of ours is named here.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libglapi.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libSDL2\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:libdbus-1.so\n";
}

// The programs' own error output is read by their callers and tests: the leak check keeps its
// list of matched suppressions to itself.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace Platform::Video {

namespace {

// The offscreen backend made on a thread of its own (StartEarly), its context current on no
// thread until Start takes it.
struct EarlyStart {
  std::thread thread;
  std::unique_ptr<D3D::EglContext> context;
  std::unique_ptr<D3D::GlDevice> device;
};

struct VideoState {
  Kind running = Kind::Headless;
  unsigned drawEvery = 1;
  std::optional<bool> started;  // the answer of the first Start
  std::string startProblem;
  int modeWidth = 0;
  int modeHeight = 0;
  // Dropped in reverse: the device while its context is still current.
  std::unique_ptr<Host::SdlWindow> window;
  std::unique_ptr<D3D::EglContext> offscreen;
  std::unique_ptr<D3D::GlDevice> device;
  EarlyStart early;
  // The playing movie's frame and its texture on the device.
  MoviePicture movie;
  D3D::GpuTexture movieTexture;
  // When the device's frame last changed, by the clock.
  std::uint64_t drawnMs = 0;
  std::uint64_t drawnRevision = 0;
  // The last frame presented changed at most in a few small places (or not at all), no movie
  // showing: the next one is most likely the same kind.
  bool smallChange = false;
};

VideoState& State() {
  static VideoState* state = new VideoState;  // never destroyed: windows may be torn down at exit
  return *state;
}

bool DisplayExists() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

bool MakeDevice(VideoState& s, std::string& problem) {
  s.device = D3D::GlDevice::Create(problem);
  // Loading the driver ran code that drawing never runs again.
  if (s.device) Platform::ReturnLibraryCode();
  return s.device != nullptr;
}

void StopRunning(VideoState& s) {
  if (s.device) s.device->Forget(s.movieTexture);
  s.movieTexture = D3D::GpuTexture{};
  s.movie = MoviePicture{};
  s.device.reset();
  s.window.reset();
  s.offscreen.reset();
  s.running = Kind::Headless;
}

// Waits for the early start; what it made is this thread's (its context current) or dropped.
void JoinEarlyStart(VideoState& s) {
  EarlyStart& early = s.early;
  if (early.thread.joinable()) early.thread.join();
  std::string problem;
  if (early.context && !early.context->MakeCurrent(problem)) early.device.reset();
}

void DropEarlyStart(VideoState& s) {
  JoinEarlyStart(s);
  s.early.device.reset();
  s.early.context.reset();
}

bool StartOffscreen(VideoState& s, std::string& problem) {
  JoinEarlyStart(s);
  if (s.early.context && s.early.device) {
    s.offscreen = std::move(s.early.context);
    s.device = std::move(s.early.device);
    return true;
  }
  // Nothing made early, or what was made failed: the problem is found again here.
  DropEarlyStart(s);
  s.offscreen = D3D::EglContext::Create(problem);
  return s.offscreen && MakeDevice(s, problem);
}

}  // namespace

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Window: return "window";
    case Kind::Offscreen: return "offscreen";
    case Kind::Headless: return "headless";
  }
  return "headless";
}

bool ChooseKind(const char* asked, bool displayExists, Kind& kind, std::string& problem) {
  if (asked == nullptr || *asked == '\0') {
    kind = displayExists ? Kind::Window : Kind::Headless;
    return true;
  }
  for (Kind k : {Kind::Window, Kind::Offscreen, Kind::Headless})
    if (std::strcmp(asked, KindName(k)) == 0) {
      kind = k;
      return true;
    }
  problem = std::string(kVideoVariable) + "=\"" + asked + "\" names no video backend (window, offscreen or headless)";
  return false;
}

bool Start(std::string& problem) {
  VideoState& s = State();
  if (!s.started) {
    Kind kind = Kind::Headless;
    const char* asked = std::getenv(kVideoVariable);
    const bool display = DisplayExists();
    // Nothing asked for and nowhere to show a window: say so once, and how to choose.
    if ((asked == nullptr || *asked == '\0') && !display) std::fprintf(stderr, "quillon: %s\n", kNoDisplayNotice);
    s.started = ChooseKind(asked, display, kind, s.startProblem) && StartKind(kind, s.startProblem);
  }
  problem = s.startProblem;
  return *s.started;
}

void StartEarly() {
  VideoState& s = State();
  Kind kind = Kind::Headless;
  std::string problem;
  if (s.started || s.early.thread.joinable() ||
      !ChooseKind(std::getenv(kVideoVariable), DisplayExists(), kind, problem) || kind != Kind::Offscreen)
    return;
  s.early.thread = std::thread([&early = s.early] {
    std::string ignored;
    early.context = D3D::EglContext::Create(ignored);
    if (early.context) early.device = D3D::GlDevice::Create(ignored);
    if (early.context) early.context->Release();
    // Loading the driver ran code that drawing never runs again (its programs are compiled).
    if (early.device) Platform::ReturnLibraryCode();
  });
}

void AwaitEarlyStart() {
  EarlyStart& early = State().early;
  if (early.thread.joinable()) early.thread.join();
}

bool StartKind(Kind kind, std::string& problem) {
  VideoState& s = State();
  StopRunning(s);
  // The early start's device is taken when it is what is asked for.
  if (kind != Kind::Offscreen) DropEarlyStart(s);
  if (s.modeWidth < 1) {
    const ScreenSize screen = GetScreenSize();
    s.modeWidth = screen.width;
    s.modeHeight = screen.height;
  }
  switch (kind) {
    case Kind::Headless: break;
    case Kind::Offscreen:
      if (!StartOffscreen(s, problem)) {
        StopRunning(s);
        problem = "the offscreen video cannot start: " + problem;
        return false;
      }
      break;
    case Kind::Window:
      s.window = Host::SdlWindow::Open(s.modeWidth, s.modeHeight, true, problem);
      if (!s.window || !MakeDevice(s, problem)) {
        Stop();
        problem = "the window cannot open: " + problem;
        return false;
      }
      break;
  }
  s.running = kind;
  // A backend started on purpose is the process's choice from now on.
  s.started = true;
  s.startProblem.clear();
  return true;
}

void Stop() {
  VideoState& s = State();
  StopRunning(s);
  DropEarlyStart(s);
}

Kind Running() { return State().running; }

D3D::GlDevice* Device() { return State().device.get(); }

Host::SdlWindow* OpenWindow() { return State().window.get(); }

void SetModeSize(int width, int height, bool fillsScreen) {
  VideoState& s = State();
  if (width < 1 || height < 1) return;
  s.modeWidth = width;
  s.modeHeight = height;
  if (!s.window) return;
  const ScreenSize screen = GetScreenSize();
  const bool fill = fillsScreen && (screen.width > width || screen.height > height);
  s.window->SetModeSize(width, height, fill ? screen.width : width, fill ? screen.height : height);
}

void PumpEvents() {
  if (Host::SdlWindow* window = State().window.get()) window->Pump();
}

int WindowEventDescriptor() {
  Host::SdlWindow* window = State().window.get();
  return window != nullptr ? window->EventDescriptor() : -1;
}

bool WaitForEvents(std::uint32_t ms) {
  Host::SdlWindow* window = State().window.get();
  return window != nullptr && window->Wait(ms);
}

bool DrawMovie() {
  VideoState& s = State();
  D3D::GlDevice* device = s.device.get();
  if (device == nullptr || device->FrameWidth() < 1 || !UpdateMoviePicture(s.movie)) return false;
  std::string problem;
  if (s.movieTexture.device != device->Id() || s.movieTexture.revision != s.movie.revision) {
    if (!device->Upload(s.movieTexture, s.movie.argb.data(), s.movie.width, s.movie.height, s.movie.revision, problem))
      return false;
  }
  const RECT& p = s.movie.position;
  const bool placed = p.right > p.left && p.bottom > p.top;
  const float area[4] = {placed ? static_cast<float>(p.left) : 0.0f, placed ? static_cast<float>(p.top) : 0.0f,
                         static_cast<float>(placed ? p.right : device->FrameWidth()),
                         static_cast<float>(placed ? p.bottom : device->FrameHeight())};
  const float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  device->DrawQuad(s.movieTexture, area, uv, 0xFFFFFFFFu, true);
  return true;
}

// Left alone, a screen that changes only in a few small places (the front end's scrolling strips)
// is drawn at a lower rate: at the full rate its frames alone take a software rasteriser a fifth
// of a core. What moves still moves as far; it is shown in larger steps. Input, a movie or a
// change over much of the screen brings the full rate back at once.
constexpr std::uint64_t kQuietAfterMs = 1000;
constexpr std::uint64_t kQuietFrameMs = 1000 / kQuietFramesPerSecond;

long long PostponeArea(const VideoState& s, bool movie) {
  if (movie || GetFramePace() == 0 || s.device->FrameWidth() < 1) return 0;
  const std::uint64_t now = GetClock().NowMs();
  const std::uint64_t event = Host::TheBackend().device.LastEventMs();
  // Times ahead of the clock come from another clock (a test's): nothing is known to be quiet.
  if (now < event + kQuietAfterMs || now < s.drawnMs || now - s.drawnMs >= kQuietFrameMs) return 0;
  return static_cast<long long>(s.device->FrameWidth()) * s.device->FrameHeight() / 4;
}

// Whether the frame just settled was held, let wait or drawn again only in places no larger
// together than `smallArea`.
bool SettledSmall(const D3D::FrameDamage& damage, std::uint64_t drawnBefore, std::uint64_t partialBefore,
                  long long smallArea) {
  if (damage.Drawn() == drawnBefore) return true;
  if (damage.Partial() == partialBefore) return false;
  long long area = 0;
  for (const D3D::DamageRect& rect : damage.Changed())
    area += static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
  return area <= smallArea;
}

void PresentFrame() {
  VideoState& s = State();
  if (!s.device) return;
  const bool movie = DrawMovie();
  const D3D::FrameDamage& damage = s.device->Damage();
  const std::uint64_t drawnBefore = damage.Drawn(), partialBefore = damage.Partial();
  s.device->SettleFrame(PostponeArea(s, movie));
  const long long smallArea = static_cast<long long>(s.device->FrameWidth()) * s.device->FrameHeight() / 4;
  s.smallChange = !movie && SettledSmall(damage, drawnBefore, partialBefore, smallArea);
  if (s.device->FrameRevision() != s.drawnRevision) {
    s.drawnRevision = s.device->FrameRevision();
    s.drawnMs = GetClock().NowMs();
  }
  if (s.window) s.window->Present(*s.device);
  s.device->EndFrame();
}

bool FrameWaitsUnseen() {
  const VideoState& s = State();
  return s.device && s.smallChange && PostponeArea(s, false) > 0;
}

std::optional<unsigned> ParseDrawEvery(const std::string& text) {
  return ParseWholeNumber(text, 1, kMostUpdatesPerDraw);
}

std::optional<std::string> DrawEveryFromEnvironment() {
  const char* value = std::getenv(kDrawEveryVariable);
  if (value == nullptr) return std::nullopt;
  const std::optional<unsigned> asked = ParseDrawEvery(value);
  if (!asked) return WholeNumberProblem(kDrawEveryVariable, "updates", 1, kMostUpdatesPerDraw, value);
  SetDrawEvery(*asked);
  return std::nullopt;
}

void SetDrawEvery(unsigned updates) { State().drawEvery = std::clamp(updates, 1u, kMostUpdatesPerDraw); }

unsigned DrawEvery() {
  const VideoState& s = State();
  return s.running == Kind::Headless ? s.drawEvery : 1;
}

void MoveWindowCursor(POINT point) {
  if (Host::SdlWindow* window = State().window.get()) window->MoveCursor(point);
}

void ShowWindowCursor(bool show) {
  if (Host::SdlWindow* window = State().window.get()) window->ShowCursor(show);
}

void SetWindowCursor(bool system, int id) {
  if (Host::SdlWindow* window = State().window.get()) window->SetCursor(system, id);
}

}  // namespace Platform::Video
