#pragma once
// The application's message pump as the nested modal loops use it (pop-up
// screens, message boxes, the loading box, waits for a key). The application
// object installs its own; until it does, a plain pump serves: retrieve,
// translate, dispatch, with no accelerators and no wait while inactive.
#include <functional>

class CMessagePump {
 public:
  virtual ~CMessagePump() = default;

  // Whether a message waits for any window, left in the queue.
  virtual bool HasPendingMessage();
  // Retrieves one message and dispatches it. False when it was WM_QUIT,
  // whose exit code goes to quitCode.
  virtual bool PumpMessage(int& quitCode);
  // Drops every queued key message and every queued mouse message but the
  // wheel; true when a key or a mouse message other than a move went. A
  // WM_QUIT met on the way is posted again.
  virtual bool FlushInputMessages();
};

// The installed pump, or the plain one.
CMessagePump& GetMessagePump();
// Not owned; null puts the plain pump back.
void SetMessagePump(CMessagePump* pump);

// One pass of a nested modal loop: pumps the waiting message, or runs the
// tick when none waits. False once WM_QUIT came: it is posted again so the
// main loop still shuts down, and the nested loop must end.
bool RunNestedLoopPass(const std::function<void()>& tick);
