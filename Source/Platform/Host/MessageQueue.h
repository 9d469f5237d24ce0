#pragma once
// Backend internals: the one message queue of the user-interface thread, its
// timers and its WH_GETMESSAGE hooks. The program uses Win32/Messages.h.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "Host/InputState.h"
#include "Win32/Messages.h"

namespace Platform::Host {

// The window and message range a reader asks for.
struct MessageFilter {
  HWND hwnd = nullptr;
  UINT min = 0;
  UINT max = 0;

  bool AcceptsWindow(HWND window) const;
  bool AcceptsId(UINT id) const { return (min == 0 && max == 0) || (id >= min && id <= max); }
  bool Accepts(const MSG& msg) const { return AcceptsWindow(msg.hwnd) && AcceptsId(msg.message); }
  bool TakesEverything() const { return hwnd == nullptr && min == 0 && max == 0; }
};

class MessageQueue {
 public:
  void Reset();

  // Posted messages, in order; safe from any thread.
  void Post(const MSG& msg);
  // Input (keys and mouse); the key change reaches the thread key state when
  // the message is retrieved. A mouse move replaces a mouse move still waiting
  // at the end for the same window and buttons, as Windows coalesces them.
  void PostInput(const MSG& msg, const KeyChange& change);
  void PostQuit(int exitCode);
  // A destroyed window's queued messages and timers go with it.
  void ForgetWindow(HWND hwnd);

  UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
  bool KillTimer(HWND hwnd, UINT_PTR id);
  TIMERPROC TimerProc(HWND hwnd, UINT_PTR id) const;

  HHOOK AddHook(HOOKPROC proc);
  bool RemoveHook(HHOOK hook);
  // Calls the hook after the given one (or after the one running) in the chain; 0 past the last.
  LRESULT CallNextHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

  // PeekMessageA and GetMessageA.
  bool Peek(MSG& out, const MessageFilter& filter, bool remove);
  bool Get(MSG& out, const MessageFilter& filter);

  // Key or mouse messages wait.
  bool HasInput() const;
  // Anything waits to be read: a posted or input message, or the quit request.
  bool HasWaiting() const;
  // A descriptor that turns readable whenever something is posted (from any
  // thread), so a wait can watch the queue and other descriptors together.
  // ClearWakeDescriptor empties it before such a wait.
  int WakeDescriptor();
  void ClearWakeDescriptor();
  std::uint64_t IdlePasses() const { return mIdlePasses; }
  // Something other than a timer happened: timer-only waiting starts anew.
  void NoteActivity() { mTimerOnlyMs = 0; }

 private:
  struct Entry {
    MSG msg{};
    KeyChange change{};
    bool input = false;
    bool cursorSent = false;
    std::uint64_t serial = 0;
  };
  struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t due = 0;
  };
  struct Hook {
    HHOOK handle = nullptr;
    HOOKPROC proc = nullptr;  // null once unhooked
  };

  bool Retrieve(MSG& out, const MessageFilter& filter, bool remove);
  bool TakeQueued(MSG& out, const MessageFilter& filter, bool remove);
  bool TakeTimer(MSG& out, const MessageFilter& filter, bool remove);
  void CallHooks(MSG& msg, bool removed);
  LRESULT RunHook(const Hook& hook, int code, WPARAM wParam, LPARAM lParam);
  void Wait(const MessageFilter& filter, std::uint64_t seenSerial);
  void WaitWithWindow(std::optional<std::uint64_t> wake, std::uint64_t seenSerial);
  std::optional<std::uint64_t> NextTimerDue(const MessageFilter& filter) const;
  static MSG Stamp(MSG msg);
  void SignalWakeLocked();

  mutable std::mutex mMutex;  // the posted messages and the quit request
  std::condition_variable mArrived;
  std::deque<Entry> mPosted;
  std::deque<Entry> mInput;
  std::optional<int> mQuitCode;
  std::uint64_t mSerial = 0;
  int mWakeFd = -1;  // made at first use; written under mMutex

  std::vector<Timer> mTimers;
  UINT_PTR mNextThreadTimerId = 0x7FF0;
  std::vector<Hook> mHooks;  // newest first
  int mHookDepth = 0;
  HHOOK mRunningHook = nullptr;
  std::uintptr_t mNextHook = 0x4000;

  std::uint64_t mIdlePasses = 0;
  std::uint64_t mTimerOnlyMs = 0;
};

}  // namespace Platform::Host
