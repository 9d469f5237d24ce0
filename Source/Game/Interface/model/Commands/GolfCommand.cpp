/*
 * Ties a command to its kernel by address and serial, and compares the serial again whenever the
 * pointer is used.
 */
#include "model/Commands/GolfCommand.h"

#include "model/kernel/GolfKernel.h"

CGolfCommand::CGolfCommand() : mKernel(CGolfKernel::GetKernel()) {}

CGolfCommand::KernelLink::KernelLink(CGolfKernel* kernel) : mKernel(kernel), mSerial(CGolfKernel::LiveSerial(kernel)) {}

CGolfCommand::KernelLink::operator CGolfKernel*() const {
  return mSerial != 0 && CGolfKernel::LiveSerial(mKernel) == mSerial ? mKernel : nullptr;
}
