#pragma once
// The base of the command objects through which the front end reaches the
// kernel: built on the stack around the one kernel, aimed with a Select call
// where the command works on one game, player or event, called, and let go.
// A command keeps nothing but the kernel pointer and what was selected.
//
// A command built while no kernel exists, or whose kernel is gone, answers
// every call with its failure value (false, 0 or null) and changes nothing.
#include <cstdint>

class CGolfKernel;

class CGolfCommand {
 public:
  // Bound to the one kernel (CGolfKernel::GetKernel).
  CGolfCommand();
  explicit CGolfCommand(CGolfKernel* kernel) : mKernel(kernel) {}
  CGolfCommand(const CGolfCommand&) = default;
  CGolfCommand& operator=(const CGolfCommand&) = default;
  virtual ~CGolfCommand() = default;

 protected:
  // The kernel the command was built on, looked up among the live kernels at
  // every use: a command may outlive its kernel (the root keeps one until
  // after the kernel is deleted), and a deleted kernel reads as null.
  class KernelLink {
   public:
    explicit KernelLink(CGolfKernel* kernel);
    operator CGolfKernel*() const;
    CGolfKernel* operator->() const { return *this; }

   private:
    CGolfKernel* mKernel;
    std::uint64_t mSerial;  // which kernel of that address: a new one may take it
  };

  KernelLink mKernel;
};
