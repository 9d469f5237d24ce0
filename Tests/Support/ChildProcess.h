#pragma once
// A forked copy of the test process that runs one function and exits with its
// result, for tests of what two processes do at once. Parent and child talk one
// byte at a time through a pair of pipes. The child must not use gtest
// assertions: it reports through its exit code.
#include <sys/types.h>

#include <functional>
#include <string>

namespace Support {

class ChildProcess {
 public:
  using Body = std::function<int(ChildProcess& self)>;
  explicit ChildProcess(const Body& body);
  // A child still running is killed.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return mPid > 0; }
  // Parent: the child's process id.
  pid_t Pid() const { return mPid; }
  // From either side: one byte to the other side; false when it has gone.
  bool Send(char c);
  // From either side: waits (real time, bounded) for one byte from the other
  // side; false on time-out or when the other side has gone. The default bound
  // only keeps a broken test from hanging: a loaded machine's child may take
  // many seconds to get going.
  bool Receive(char& c, int timeoutMs = 120000);
  // As a time-out: no bound; the wait ends with a byte or when the other side has gone.
  static constexpr int kUntilTheOtherSideActs = -1;
  // From either side: the other side has ended and left nothing to read.
  bool OtherSideGone() const;
  // Parent: waits for the child to end; its exit code, or 128 + the signal that ended it.
  int Wait();
  void Kill(int signal);

 private:
  pid_t mPid = -1;  // 0 inside the child
  int mIn = -1;
  int mOut = -1;
};

// A shell command run to its end, as a test starts one of the project's scripts.
struct CommandRun {
  int status = -1;     // the exit code; -1 when the command did not run to its end
  std::string output;  // standard output and error together
};
CommandRun RunCommand(const std::string& command);

}  // namespace Support
