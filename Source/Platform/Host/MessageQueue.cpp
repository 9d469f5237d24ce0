/*
 * Gives the user-interface thread its messages: posted ones first, then input, then the quit
 * request, then timers that are due. Retrieve brings in window and script input, takes one message
 * and runs the hooks on it; Peek adds the counting of idle passes and Get the waiting. The mutex
 * covers the two queues, the quit code, the serial and the wake descriptor. Timers and hooks are
 * used without it, so they belong to the reading thread alone. A new entry raises the serial, by
 * which a waiter knows that something came.
 */
#include "Host/MessageQueue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "Host/Backend.h"
#include "Host/Clock.h"
#include "Host/FrameClock.h"
#include "Host/Video.h"

namespace Platform::Host {

namespace {

bool IsMouseMessage(UINT id) { return id >= WM_MOUSEFIRST && id <= WM_MOUSEWHEEL; }

}  // namespace

bool MessageFilter::AcceptsWindow(HWND window) const {
  if (hwnd == nullptr) return true;
  // A filter of -1 asks for messages that belong to no window.
  if (hwnd == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) return window == nullptr;
  if (window == hwnd) return true;
  // A window filter takes the messages of its children too.
  WindowManager& windows = TheBackend().windows;
  // Climbs through the ancestors, so a grandchild matches too. The last link must be a WS_CHILD
  // one: a popup that merely has the filter's window as parent is not taken.
  for (Window* w = windows.Find(window); w && w->parent; w = windows.Find(w->parent))
    if (w->parent == hwnd && (w->style & WS_CHILD)) return true;
  return false;
}

// The serial, the id counters and the wake descriptor are kept, so numbers handed out before a
// reset are not given out again straight after it.
void MessageQueue::Reset() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mPosted.clear();
    mInput.clear();
    mQuitCode.reset();
  }
  mTimers.clear();
  mHooks.clear();
  mHookDepth = 0;
  mRunningHook = nullptr;
  mIdlePasses = 0;
  mTimerOnlyMs = 0;
}

// For messages made at the moment they are read (timers and quit), which have no earlier time or
// cursor position to carry.
MSG MessageQueue::Stamp(MSG msg) {
  msg.time = MessageTime();
  msg.pt = TheBackend().input.cursor;
  return msg;
}

void MessageQueue::Post(const MSG& msg) {
  Entry e;
  e.msg = msg;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    // The serial and the entry change under one lock, so a waiter that sees the new serial also
    // finds the message.
    e.serial = ++mSerial;
    mPosted.push_back(e);
    SignalWakeLocked();
  }
  mArrived.notify_all();
}

void MessageQueue::PostInput(const MSG& msg, const KeyChange& change) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    // An entry whose cursorSent is set is left alone: TakeQueued may have copied it and let go of
    // the lock, and would then erase the newer move by the old serial. A replaced move keeps its
    // serial and wakes nobody, since its entry was waiting already.
    if (msg.message == WM_MOUSEMOVE && !mInput.empty()) {
      Entry& last = mInput.back();
      if (last.msg.message == WM_MOUSEMOVE && last.msg.hwnd == msg.hwnd && last.msg.wParam == msg.wParam &&
          !last.cursorSent) {
        last.msg = msg;
        return;
      }
    }
    Entry e;
    e.msg = msg;
    e.change = change;
    e.input = true;
    e.serial = ++mSerial;
    mInput.push_back(e);
    SignalWakeLocked();
  }
  mArrived.notify_all();
}

void MessageQueue::PostQuit(int exitCode) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    // A second request before the first is read replaces its exit code.
    mQuitCode = exitCode;
    ++mSerial;
    SignalWakeLocked();
  }
  mArrived.notify_all();
}

void MessageQueue::ForgetWindow(HWND hwnd) {
  // Collected under the lock and applied after it. Without this, a key whose release was still
  // queued for the window would stay down in the thread state.
  std::vector<KeyChange> dropped;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    auto gone = [hwnd](const Entry& e) { return e.msg.hwnd == hwnd; };
    mPosted.erase(std::remove_if(mPosted.begin(), mPosted.end(), gone), mPosted.end());
    for (const Entry& e : mInput)
      if (gone(e) && e.change.vk) dropped.push_back(e.change);
    mInput.erase(std::remove_if(mInput.begin(), mInput.end(), gone), mInput.end());
  }
  // Key changes still count, so that the key state stays true to the keyboard.
  for (const KeyChange& change : dropped) TheBackend().input.ApplyToThread(change);
  mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                mTimers.end());
}

bool MessageQueue::HasInput() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return !mInput.empty();
}

bool MessageQueue::HasWaiting() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return !mPosted.empty() || !mInput.empty() || mQuitCode.has_value();
}

int MessageQueue::WakeDescriptor() {
  std::lock_guard<std::mutex> lock(mMutex);
  // The counter starts at 0, so messages posted before the descriptor existed do not make it
  // readable; HasWaiting tells of those.
  if (mWakeFd < 0) mWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  return mWakeFd;
}

void MessageQueue::ClearWakeDescriptor() {
  std::lock_guard<std::mutex> lock(mMutex);
  std::uint64_t count = 0;
  // One read takes the whole count back to 0. With nothing posted the read fails at once instead
  // of blocking, because the descriptor is non-blocking.
  if (mWakeFd >= 0 && read(mWakeFd, &count, sizeof count) < 0) count = 0;
}

// Call with mMutex held, which guards mWakeFd. Before the descriptor exists there is nothing to
// signal.
void MessageQueue::SignalWakeLocked() {
  const std::uint64_t one = 1;
  if (mWakeFd >= 0 && write(mWakeFd, &one, sizeof one) < 0) return;  // full counter: readable already
}

// ---- Timers

UINT_PTR MessageQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  // The lower bound also keeps the period above 0, and TakeTimer divides by it.
  elapseMs = std::clamp(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  auto found =
      std::find_if(mTimers.begin(), mTimers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (hwnd == nullptr && (id == 0 || found == mTimers.end())) {
    // Timers without a window get a fresh id unless they name one of theirs.
    found = mTimers.end();
    do {
      id = ++mNextThreadTimerId;
    } while (id == 0 || std::any_of(mTimers.begin(), mTimers.end(),
                                    [&](const Timer& t) { return t.hwnd == nullptr && t.id == id; }));
  }
  // Setting a timer that exists replaces its period and procedure and starts the period anew from
  // now.
  Timer timer{hwnd, id, elapseMs, proc, NowMs() + elapseMs};
  if (found != mTimers.end())
    *found = timer;
  else
    mTimers.push_back(timer);
  return id;
}

bool MessageQueue::KillTimer(HWND hwnd, UINT_PTR id) {
  auto found =
      std::find_if(mTimers.begin(), mTimers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (found == mTimers.end()) return false;
  // WM_TIMER is made when it is read and is not queued by the timer, so erasing the entry is
  // enough to stop it.
  mTimers.erase(found);
  return true;
}

TIMERPROC MessageQueue::TimerProc(HWND hwnd, UINT_PTR id) const {
  for (const Timer& t : mTimers)
    if (t.hwnd == hwnd && t.id == id) return t.proc;
  return nullptr;
}

std::optional<std::uint64_t> MessageQueue::NextTimerDue(const MessageFilter& filter) const {
  std::optional<std::uint64_t> next;
  // A reader that does not accept WM_TIMER must not be woken for one: it would find nothing to
  // take.
  if (!filter.AcceptsId(WM_TIMER)) return next;
  for (const Timer& t : mTimers)
    if (filter.AcceptsWindow(t.hwnd) && (!next || t.due < *next)) next = t.due;
  return next;
}

bool MessageQueue::TakeTimer(MSG& out, const MessageFilter& filter, bool remove) {
  if (!filter.AcceptsId(WM_TIMER)) return false;
  const std::uint64_t now = NowMs();
  Timer* first = nullptr;
  // The longest overdue timer goes first; between equal times the one set earlier in the list
  // wins.
  for (Timer& t : mTimers)
    if (t.due <= now && filter.AcceptsWindow(t.hwnd) && (!first || t.due < first->due)) first = &t;
  if (!first) return false;
  out = Stamp(MSG{first->hwnd, WM_TIMER, first->id, reinterpret_cast<LPARAM>(first->proc), 0, {}});
  if (remove) {
    // The period keeps its beat; periods missed meanwhile give no extra message.
    const std::uint64_t missed = (now - first->due) / first->elapse;
    // With due 100, period 30 and now 170, missed is 2 and due becomes 190: later than now and
    // still on the beat. A look without removal leaves due as it is, so the same timer is found
    // again.
    first->due += (missed + 1) * first->elapse;
  }
  return true;
}

// ---- Hooks

HHOOK MessageQueue::AddHook(HOOKPROC proc) {
  mNextHook += 4;
  HHOOK handle = reinterpret_cast<HHOOK>(mNextHook);
  mHooks.insert(mHooks.begin(), Hook{handle, proc});
  return handle;
}

bool MessageQueue::RemoveHook(HHOOK hook) {
  // An entry already unhooked has no procedure, so removing it twice answers false.
  auto found = std::find_if(mHooks.begin(), mHooks.end(), [&](const Hook& h) { return h.handle == hook && h.proc; });
  if (found == mHooks.end()) return false;
  // While a hook runs, the chain keeps its place so CallNextHookEx still finds the next one.
  if (mHookDepth > 0)
    found->proc = nullptr;
  else
    mHooks.erase(found);
  return true;
}

LRESULT MessageQueue::RunHook(const Hook& hook, int code, WPARAM wParam, LPARAM lParam) {
  // The outer handle is put back afterwards because hooks nest, through CallNextHook or a hook
  // that reads messages. The procedure may add a hook and so move the vector's elements, which is
  // why nothing is read from the reference after the call.
  const HHOOK outer = mRunningHook;
  HOOKPROC proc = hook.proc;
  mRunningHook = hook.handle;
  ++mHookDepth;
  const LRESULT result = proc(code, wParam, lParam);
  --mHookDepth;
  mRunningHook = outer;
  return result;
}

LRESULT MessageQueue::CallNextHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  // The chain goes on from the hook named, or from the one running (callers may pass null).
  auto it = std::find_if(mHooks.begin(), mHooks.end(), [&](const Hook& h) { return h.handle == hook; });
  if (it == mHooks.end())
    it = std::find_if(mHooks.begin(), mHooks.end(), [&](const Hook& h) { return h.handle == mRunningHook; });
  if (it == mHooks.end()) return 0;
  // Entries unhooked while the chain runs are still in the list and are passed over.
  for (++it; it != mHooks.end(); ++it)
    if (it->proc) return RunHook(*it, code, wParam, lParam);
  return 0;
}

void MessageQueue::CallHooks(MSG& msg, bool removed) {
  // Only the newest live hook is called here; older ones run when it passes the call on. It gets
  // the reader's own message and can change it.
  auto first = std::find_if(mHooks.begin(), mHooks.end(), [](const Hook& h) { return h.proc != nullptr; });
  if (first != mHooks.end())
    RunHook(*first, HC_ACTION, removed ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&msg));
  // Entries unhooked during a run are erased once no hook is running any more.
  if (mHookDepth == 0)
    mHooks.erase(std::remove_if(mHooks.begin(), mHooks.end(), [](const Hook& h) { return !h.proc; }), mHooks.end());
}

// ---- Retrieval

bool MessageQueue::TakeQueued(MSG& out, const MessageFilter& filter, bool remove) {
  std::unique_lock<std::mutex> lock(mMutex);
  for (auto it = mPosted.begin(); it != mPosted.end(); ++it) {
    if (!filter.Accepts(it->msg)) continue;
    out = it->msg;
    if (remove) mPosted.erase(it);
    return true;
  }
  for (auto it = mInput.begin(); it != mInput.end(); ++it) {
    if (!filter.Accepts(it->msg)) continue;
    // A copy, because the iterator may be invalid once the lock has been let go below.
    Entry entry = *it;
    if (IsMouseMessage(entry.msg.message) && entry.msg.message != WM_MOUSEWHEEL && !entry.cursorSent) {
      // The window under the cursor is asked for its cursor once, as the mouse message is read.
      it->cursorSent = true;
      // Send can run window code that posts messages, which would block on a mutex still held
      // here.
      lock.unlock();
      TheBackend().windows.Send(entry.msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(entry.msg.hwnd),
                                MAKELPARAM(HTCLIENT, static_cast<int>(entry.msg.message)));
      lock.lock();
    }
    out = entry.msg;
    if (!remove) return true;
    // Found again by serial, since the queue may have changed meanwhile; the entry may even be
    // gone.
    auto still = std::find_if(mInput.begin(), mInput.end(), [&](const Entry& e) { return e.serial == entry.serial; });
    if (still != mInput.end()) mInput.erase(still);
    lock.unlock();
    // Only removal moves the thread key state; a look that leaves the message in the queue does
    // not.
    if (entry.change.vk) TheBackend().input.ApplyToThread(entry.change);
    return true;
  }
  if (mQuitCode) {
    // WM_QUIT is answered whatever the filter, once nothing the reader asked for waits.
    out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(*mQuitCode), 0, 0, {}};
    out = Stamp(out);
    if (remove) mQuitCode.reset();
    return true;
  }
  return false;
}

bool MessageQueue::Retrieve(MSG& out, const MessageFilter& filter, bool remove) {
  // Window and scripted input arrive as the program reads its queue.
  Video::PumpEvents();
  TheBackend().script.DeliverDue();
  if (!TakeQueued(out, filter, remove) && !TakeTimer(out, filter, remove)) return false;
  // Timer messages do not count as activity, or the idle wait limit in Wait could never add up.
  if (remove && out.message != WM_TIMER) NoteActivity();
  CallHooks(out, remove);
  return true;
}

void MessageQueue::WaitWithWindow(std::optional<std::uint64_t> wake, std::uint64_t seenSerial) {
  // Window events come through SDL's queue, which only this thread reads: wait on it in short
  // steps, so posts from other threads are seen soon as well.
  constexpr std::uint64_t kStepMs = 10;
  for (;;) {
    Video::PumpEvents();
    {
      std::lock_guard<std::mutex> lock(mMutex);
      if (mSerial != seenSerial) return;
    }
    const std::uint64_t now = NowMs();
    if (wake && now >= *wake) return;
    // With 4 ms left until the wake time it waits 4 ms, otherwise at most 10.
    Video::WaitForEvents(static_cast<std::uint32_t>(wake ? std::min(*wake - now, kStepMs) : kStepMs));
  }
}

bool MessageQueue::Peek(MSG& out, const MessageFilter& filter, bool remove) {
  if (Retrieve(out, filter, remove)) return true;
  // A filtered look that finds nothing is no pass, as other messages may still wait.
  if (filter.TakesEverything()) {
    // The program found nothing to do: one main-loop pass.
    ++mIdlePasses;
    NoteActivity();
    AdvanceClockForIdlePass();
  }
  return false;
}

bool MessageQueue::Get(MSG& out, const MessageFilter& filter) {
  bool passed = false;
  for (;;) {
    std::uint64_t seen = 0;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      // Read before the queue is searched: a post that arrives between the search and the wait
      // then differs from this value and ends the wait at once. Read afterwards, it would be slept
      // through.
      seen = mSerial;
    }
    if (Retrieve(out, filter, true)) break;
    if (filter.TakesEverything()) {
      // A loop that blocks here (a box's own loop) has found its queue empty: a pass of that loop,
      // which may bring a script line that waits for passes.
      if (!passed) {
        passed = true;
        ++mIdlePasses;
        continue;
      }
      // Nothing but passes can bring it (no timer runs, nothing else is due): the loop passes
      // on without a wait.
      const ScriptPlayer& script = TheBackend().script;
      if (script.PassesBringNextLine() && !NextTimerDue(filter) && !script.NextDueTime()) {
        ++mIdlePasses;
        AdvanceClockForIdlePass();
        continue;
      }
    }
    Wait(filter, seen);
  }
  return out.message != WM_QUIT;
}

void MessageQueue::Wait(const MessageFilter& filter, std::uint64_t seenSerial) {
  const std::uint64_t now = NowMs();
  const std::optional<std::uint64_t> timer = NextTimerDue(filter);
  const ScriptPlayer& script = TheBackend().script;
  const std::optional<std::uint64_t> scripted = script.NextDueTime();
  std::optional<std::uint64_t> wake = timer;
  if (scripted && (!wake || *scripted < *wake)) wake = scripted;
  // A fake clock does not run by itself, so the wait jumps to the next due time, and a wait that
  // nothing could end is reported instead of hanging.
  if (auto* fake = dynamic_cast<FakeClock*>(&GetClock())) {
    std::string pending;
    if (const int line = script.LineWaitingForPasses())
      pending = "; the input script's line " + std::to_string(line) +
                " waits for main-loop passes, which cannot come while GetMessageA blocks";
    if (!wake)
      Fail("GetMessageA would wait for ever: no message waits, no timer runs and no scripted input is due" + pending);
    *wake = std::max(*wake, now);
    // Adds up waiting that only timers end. With 900 ms so far and a timer 100 ms ahead the sum is
    // 1000, which a limit of 1000 still allows; a limit of 0 turns the check off.
    if (!scripted || *wake < *scripted) {
      const std::uint32_t limit = TheBackend().settings.idleWaitLimitMs;
      const std::uint64_t waited = mTimerOnlyMs + (*wake - now);
      if (limit != 0 && waited > limit)
        Fail("GetMessageA waited " + std::to_string(waited) + " ms with only timers firing (idle wait limit " +
             std::to_string(limit) + " ms): no other input can arrive" + pending);
      mTimerOnlyMs = waited;
    }
    fake->AdvanceTo(*wake);
    return;
  }
  if (Video::Running() == Video::Kind::Window) {
    WaitWithWindow(wake, seenSerial);
    return;
  }
  // The real clock: sleep until the next timer or scripted line, or until another thread posts.
  std::unique_lock<std::mutex> lock(mMutex);
  // Checked before sleeping and after each wake-up, so an earlier post or a spurious wake-up does
  // no harm. The caller then searches the queue again.
  auto arrived = [&] { return mSerial != seenSerial; };
  if (wake)
    mArrived.wait_for(lock, std::chrono::milliseconds(*wake > now ? *wake - now : 0), arrived);
  else
    mArrived.wait(lock, arrived);
}

}  // namespace Platform::Host
