#pragma once
// Kernel records the program names but never fills: the bare kernel
// interface (not a base of CGolfKernel), the console's character module and
// the timer's frequency record.
#include <cstdint>

class CKernel {
 public:
  virtual ~CKernel() = default;
  // The two operations every kernel supplies itself.
  virtual bool Initialize() = 0;
  virtual void Shutdown() = 0;
};

class ConsoleCharModule {
 public:
  virtual ~ConsoleCharModule() = default;
};

// Four words of the kernel's timer; copying copies all four.
struct FREQ_INFO {
  std::uint32_t words[4] = {};
};
static_assert(sizeof(FREQ_INFO) == 16);
