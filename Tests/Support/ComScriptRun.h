#pragma once
// Runs the stand-in online front end (Tests/ComClient) as its own program on
// one end of a socket pair, while this process exports an object on the other
// end and serves it. The script and the client's output live in the test's
// temporary folder.
#include <sys/types.h>

#include <memory>
#include <string>

#include "Com/ComChannel.h"
#include "Com/ComServer.h"

namespace Support {

class ComScriptRun {
 public:
  // Starts the client on the script; root is exported to it as its "root".
  ComScriptRun(IDispatch* root, const std::string& script);
  // A client still running is killed.
  ~ComScriptRun();
  ComScriptRun(const ComScriptRun&) = delete;
  ComScriptRun& operator=(const ComScriptRun&) = delete;

  bool Started() const { return mPid > 0; }
  Platform::ComConnection& Connection() { return *mConnection; }
  // Serves until the client ends (real time, bounded); its exit code, or
  // 128 + the signal that ended it, or -1 when it did not end in time.
  int Finish(int limitMs = 20000);
  // Serves until the client's output holds the text; false after the limit.
  bool ServeUntilOutput(const std::string& text, int limitMs = 20000);
  void Kill();
  // What the client printed so far.
  std::string Output() const;

 private:
  pid_t mPid = -1;
  std::string mOutputPath;
  std::unique_ptr<Platform::ComConnection> mConnection;
};

// Registers the stand-in front end, in its served mode on the script, as the
// class's server; answers the path of the file it records its host calls in.
std::string RegisterScriptServer(REFCLSID clsid, const std::string& script);

}  // namespace Support
