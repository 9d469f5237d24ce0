#pragma once
// A peer that floods a host by hand on loopback, and the resident set a test
// holds the host to while it comes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Support {

// A frame a client sends: its greeting under the alias, and a chat line for the
// whole room.
std::string GreetingFrame(const std::string& alias);
std::string ChatFrame(const std::string& text);

// This process's resident set in kB, read without a heap block of its own: a
// sanitizer's allocator keeps freed blocks a while, so reading often must not grow it.
long ResidentKb();

// Greets the host at the port as "Flood" and sends chat lines as fast as the
// connection takes them (reading and throwing away what comes back) until the
// host cuts it off: 0 then; 1 when it could not connect, 2 when it sent far more
// than any allowance without being cut off.
int FloodWithChat(std::uint16_t port);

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
