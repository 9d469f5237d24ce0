#pragma once
// The base of the commands of the network and render kernels, which reach
// their kernels themselves.
class DCommand {
 public:
  DCommand() = default;
  DCommand(const DCommand&) = default;
  DCommand& operator=(const DCommand&) = default;
  virtual ~DCommand() = default;
};
