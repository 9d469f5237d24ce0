#pragma once
// The base of the command objects through which the front end reaches the
// kernel: built on the stack around the one kernel, aimed with a Select call
// where the command works on one game, player or event, called, and let go.
// A command keeps nothing but the kernel pointer and what was selected.
//
// A command built while no kernel exists, or whose kernel is gone, answers
// every call with its failure value (false, 0 or null) and changes nothing.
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
  CGolfKernel* mKernel;
};
