#pragma once
// A peer that floods a host by hand on loopback (FloodPeers.h), and stderr
// captured while it comes.
#include <gtest/gtest.h>

#include "Support/FloodPeers.h"

namespace Support {

// What this process and the children it forks from now on write to stderr (a
// cut-off is told by the host's side), given back however the test ends.
class CapturedStderr {
 public:
  CapturedStderr() { testing::internal::CaptureStderr(); }
  ~CapturedStderr() {
    if (!mTaken) testing::internal::GetCapturedStderr();
  }
  CapturedStderr(const CapturedStderr&) = delete;
  CapturedStderr& operator=(const CapturedStderr&) = delete;
  std::string Take() {
    mTaken = true;
    return testing::internal::GetCapturedStderr();
  }

 private:
  bool mTaken = false;
};

}  // namespace Support
