/*
 * Runs a separate client program on a script and serves its COM calls from the test process. The
 * constructor writes the script, starts the client with one end of a socket pair and its output
 * sent to a file, and wraps the other end in a connection to the root object. Finish and
 * ServeUntilOutput must then be called to keep the calls answered, as they alternate serving with
 * a check on the client. RegisterScriptServer instead registers the same program as the command of
 * a COM server.
 */
#include "Support/ComScriptRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "Support/TestFolders.h"

extern char** environ;

namespace Support {

namespace {

// The client is told this number as its first argument.
constexpr int kClientFd = 3;

std::string ClientProgram() { return std::string(QUILLON_BUILD_DIR) + "/Tests/com_script_client"; }

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ComScriptRun::ComScriptRun(IDispatch* root, const std::string& script) {
  // The process id and this count keep the files of several runs, and of test processes running
  // side by side, apart.
  static int runs = 0;
  const std::string base =
      MakeTempFolder("com-script") + "/run-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
  const std::string scriptPath = base + ".txt";
  mOutputPath = base + ".out";
  WriteTextFile(scriptPath, script);
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  // The client's end must land on its own number in the client.
  if (ends[1] == kClientFd) {
    const int moved = fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
    close(ends[1]);
    ends[1] = moved;
  }
  const int out = open(mOutputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate does not carry close-on-exec, so it stays open in the client while the originals
  // close.
  posix_spawn_file_actions_adddup2(&actions, ends[1], kClientFd);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  const std::string program = ClientProgram();
  const std::string fdText = std::to_string(kClientFd);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(fdText.c_str()),
                  const_cast<char*>(scriptPath.c_str()), nullptr};
  if (posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv, environ) != 0) mPid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // With this copy closed the client holds the only one, so its end shows as a hang-up on ends[0].
  close(ends[1]);
  close(out);
  mConnection = std::make_unique<Platform::ComConnection>(ends[0], root);
}

ComScriptRun::~ComScriptRun() {
  // The client is ended and reaped before its connection goes.
  Kill();
  mConnection.reset();
}

void ComScriptRun::Kill() {
  if (mPid <= 0) return;
  kill(mPid, SIGKILL);
  int status = 0;
  waitpid(mPid, &status, 0);
  mPid = -1;
}

int ComScriptRun::Finish(int limitMs) {
  if (mPid <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (std::chrono::steady_clock::now() < deadline) {
    Platform::ServeComConnections(10);
    int status = 0;
    // WNOHANG answers 0 while the client still runs, and the loop goes back to serving.
    if (waitpid(mPid, &status, WNOHANG) == mPid) {
      mPid = -1;
      // What the client sent last (its releases) is served before the answer.
      for (int i = 0; i < 1000 && mConnection->Serve(0); ++i) {
      }
      return ExitCodeOf(status);
    }
  }
  // Out of time: the client is left running and mPid kept, so Finish can be called again or Kill
  // can end it.
  return -1;
}

bool ComScriptRun::ServeUntilOutput(const std::string& text, int limitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (std::chrono::steady_clock::now() < deadline) {
    // Searches all output since the start, so text printed before this call counts too.
    if (Output().find(text) != std::string::npos) return true;
    Platform::ServeComConnections(10);
  }
  return false;
}

std::string ComScriptRun::Output() const { return ReadTextFile(mOutputPath); }

std::string RegisterScriptServer(REFCLSID clsid, const std::string& script) {
  static int servers = 0;
  const std::string base =
      MakeTempFolder("com-server") + "/server-" + std::to_string(getpid()) + "-" + std::to_string(++servers);
  WriteTextFile(base + ".txt", script);
  // The record file exists, empty, before any server starts, and its path is what the caller gets
  // back.
  WriteTextFile(base + ".rec", "");
  Platform::RegisterComServer(clsid, ClientProgram() + " --server " + base + ".txt " + base + ".rec");
  return base + ".rec";
}

}  // namespace Support
