/*
 * Runs a function in a forked child and joins the two processes by a pair of pipes, one for each
 * direction. After the fork each side keeps one read end in mIn and one write end in mOut, so
 * Send, Receive and OtherSideGone work alike in both. Wait and Kill are for the parent and act
 * only while mPid is above 0.
 */
#include "Support/ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Support {

ChildProcess::ChildProcess(const Body& body) {
  // A side that has ended must not end the other with it: a byte sent to it
  // fails instead.
  signal(SIGPIPE, SIG_IGN);
  // In each pair, index 0 is the read end and index 1 the write end.
  int toChild[2], toParent[2];
  if (pipe(toChild) != 0) return;
  if (pipe(toParent) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  pid_t pid = fork();
  if (pid == 0) {
    // Each side closes the ends it does not use. A child that kept the write end of its own input
    // would never see the parent hang up.
    close(toChild[1]);
    close(toParent[0]);
    mPid = 0;
    mIn = toChild[0];
    mOut = toParent[1];
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be written twice.
    _exit(body(*this));
  }
  close(toChild[0]);
  close(toParent[1]);
  mIn = toParent[0];
  mOut = toChild[1];
  mPid = pid;
  // The fork failed: the other two ends are closed already, so these are the last.
  if (pid < 0) {
    close(mIn);
    close(mOut);
    mIn = mOut = -1;
  }
}

ChildProcess::~ChildProcess() {
  if (mPid > 0) {
    Kill(SIGKILL);
    Wait();
  }
  if (mIn >= 0) close(mIn);
  if (mOut >= 0) close(mOut);
}

bool ChildProcess::Send(char c) {
  ssize_t n;
  do {
    n = write(mOut, &c, 1);
  } while (n < 0 && errno == EINTR);
  return n == 1;
}

bool ChildProcess::Receive(char& c, int timeoutMs) {
  pollfd p{mIn, POLLIN, 0};
  int r;
  do {
    r = poll(&p, 1, timeoutMs);
  } while (r < 0 && errno == EINTR);
  // A time-out gives 0. A hang-up also counts as ready, and the read below then returns 0 bytes,
  // which answers false.
  if (r != 1) return false;
  ssize_t n;
  do {
    n = read(mIn, &c, 1);
  } while (n < 0 && errno == EINTR);
  return n == 1;
}

bool ChildProcess::OtherSideGone() const {
  pollfd p{mIn, POLLIN, 0};
  int r;
  do {
    r = poll(&p, 1, 0);
  } while (r < 0 && errno == EINTR);
  // A side that has ended may have left bytes in the pipe; while POLLIN is set they can still be
  // received.
  return r < 0 || (r == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN));
}

int ChildProcess::Wait() {
  if (mPid <= 0) return -1;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(mPid, &status, 0);
  } while (r < 0 && errno == EINTR);
  // The id is free for reuse once reaped, so it is forgotten: a later Kill does nothing and a
  // second Wait answers -1.
  mPid = -1;
  if (r < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

void ChildProcess::Kill(int signal) {
  if (mPid > 0) kill(mPid, signal);
}

CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

}  // namespace Support
