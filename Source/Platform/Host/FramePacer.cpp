#include "Host/FramePacer.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "Host/Backend.h"
#include "Host/Clock.h"
#include "Host/SettingNumber.h"
#include "Host/Video.h"

namespace Platform {

namespace {

using Micro = std::chrono::microseconds;

// A window's events come through SDL's queue, which has no descriptor to watch: where the
// display's connection is not known either, the wait looks at it this often.
constexpr std::int64_t kWindowLookUs = 2000;

struct PacerState {
  unsigned pace = 0;
  bool beating = false;
  std::int64_t lastUs = 0;  // when the last frame was let go
  std::set<int> stale;      // readable descriptors the program has left as they were
  std::mutex sourcesMutex;
  std::map<int, FrameWakeSource> sources;
  int nextSource = 0;
};

PacerState& Pacer() {
  static PacerState* state = new PacerState;  // never destroyed: sources may leave at process exit
  return *state;
}

std::int64_t SteadyUs() {
  return std::chrono::duration_cast<Micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<int> WakeDescriptors(PacerState& s) {
  std::vector<int> fds;
  std::lock_guard<std::mutex> lock(s.sourcesMutex);
  for (const auto& [id, source] : s.sources) source(fds);
  std::sort(fds.begin(), fds.end());
  fds.erase(std::unique(fds.begin(), fds.end()), fds.end());
  fds.erase(std::remove_if(fds.begin(), fds.end(), [](int fd) { return fd < 0; }), fds.end());
  return fds;
}

std::set<int> Readable(const std::vector<pollfd>& polled) {
  std::set<int> out;
  for (const pollfd& p : polled)
    if (p.revents != 0) out.insert(p.fd);
  return out;
}

std::vector<pollfd> PollSet(const std::vector<int>& fds) {
  std::vector<pollfd> set;
  for (int fd : fds) set.push_back(pollfd{fd, POLLIN, 0});
  return set;
}

bool MessageWaits() {
  Video::PumpEvents();
  return Host::TheBackend().queue.HasWaiting();
}

// Waits on the real clock until dueUs, a message or new data on the descriptors.
FrameWake WaitUntil(PacerState& s, std::int64_t dueUs) {
  Host::MessageQueue& queue = Host::TheBackend().queue;
  if (MessageWaits()) return FrameWake::Message;
  const std::vector<int> fds = WakeDescriptors(s);
  std::vector<pollfd> entry = PollSet(fds);
  if (!entry.empty()) poll(entry.data(), entry.size(), 0);
  const std::set<int> readable = Readable(entry);
  // Data that came since the last wait is served at once; data left unread waits for the frame.
  const bool fresh = std::any_of(readable.begin(), readable.end(), [&](int fd) { return !s.stale.count(fd); });
  s.stale = readable;
  if (fresh) return FrameWake::Descriptor;

  std::vector<pollfd> watch{pollfd{queue.WakeDescriptor(), POLLIN, 0}};
  for (int fd : fds)
    if (!readable.count(fd)) watch.push_back(pollfd{fd, POLLIN, 0});
  queue.ClearWakeDescriptor();
  const bool window = Video::Running() == Video::Kind::Window;
  // The display's connection, watched last: what comes on it is pumped at the loop's top.
  const int display = window ? Video::WindowEventDescriptor() : -1;
  if (display >= 0) watch.push_back(pollfd{display, POLLIN, 0});
  const std::size_t sources = display >= 0 ? watch.size() - 1 : watch.size();
  for (;;) {
    if (MessageWaits()) return FrameWake::Message;
    const std::int64_t left = dueUs - SteadyUs();
    if (left <= 0) return FrameWake::Due;
    const std::int64_t step = window && display < 0 ? std::min(left, kWindowLookUs) : left;
    const timespec timeout{static_cast<time_t>(step / 1000000), static_cast<long>(step % 1000000) * 1000};
    for (pollfd& p : watch) p.revents = 0;
    if (ppoll(watch.data(), watch.size(), &timeout, nullptr) <= 0) continue;
    if (watch.front().revents != 0) {
      queue.ClearWakeDescriptor();
      if (queue.HasWaiting()) return FrameWake::Message;
    }
    bool woke = false;
    for (std::size_t i = 1; i < sources; ++i)
      if (watch[i].revents != 0) {
        s.stale.insert(watch[i].fd);
        woke = true;
      }
    if (woke) return FrameWake::Descriptor;
  }
}

}  // namespace

std::optional<unsigned> ParseFramePace(const std::string& text) { return ParseWholeNumber(text, 0, kFastestFramePace); }

std::optional<std::string> PaceFramesFromEnvironment() {
  unsigned pace = kDefaultFramePace;
  if (const char* value = std::getenv(kFramePaceVariable)) {
    const std::optional<unsigned> asked = ParseFramePace(value);
    if (!asked) return WholeNumberProblem(kFramePaceVariable, "frames a second", 0, kFastestFramePace, value);
    pace = *asked;
  }
  // Program time: waits end at once, and so do frames.
  if (dynamic_cast<FakeClock*>(&GetClock()) != nullptr) pace = 0;
  SetFramePace(pace);
  return std::nullopt;
}

void SetFramePace(unsigned framesPerSecond) {
  PacerState& s = Pacer();
  s.pace = std::min(framesPerSecond, kFastestFramePace);
  s.beating = false;
  s.stale.clear();
}

unsigned GetFramePace() { return Pacer().pace; }

FrameWake WaitForNextFrame() {
  PacerState& s = Pacer();
  if (s.pace == 0) return FrameWake::Unpaced;
  const std::int64_t periodUs = 1000000 / s.pace;
  auto* fake = dynamic_cast<FakeClock*>(&GetClock());
  const std::int64_t nowUs = fake ? static_cast<std::int64_t>(fake->NowMs()) * 1000 : SteadyUs();
  const std::int64_t dueUs = s.lastUs + periodUs;
  if (!s.beating || nowUs >= dueUs) {
    // Late by less than a frame keeps the beat; later starts a new one.
    s.lastUs = s.beating && nowUs - dueUs < periodUs ? dueUs : nowUs;
    s.beating = true;
    return FrameWake::Due;
  }
  if (fake) {
    fake->AdvanceTo(static_cast<std::uint64_t>((dueUs + 999) / 1000));
    s.lastUs = dueUs;
    return FrameWake::Due;
  }
  const FrameWake wake = WaitUntil(s, dueUs);
  // Woken early, the frame that follows still waits for the same due time.
  if (wake == FrameWake::Due) s.lastUs = dueUs;
  return wake;
}

int AddFrameWakeSource(FrameWakeSource source) {
  PacerState& s = Pacer();
  std::lock_guard<std::mutex> lock(s.sourcesMutex);
  const int id = ++s.nextSource;
  s.sources.emplace(id, std::move(source));
  return id;
}

void RemoveFrameWakeSource(int id) {
  PacerState& s = Pacer();
  std::lock_guard<std::mutex> lock(s.sourcesMutex);
  s.sources.erase(id);
}

}  // namespace Platform
