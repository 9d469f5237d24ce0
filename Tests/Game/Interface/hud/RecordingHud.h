#pragma once
// A HUD root that records the commands it is given from outside (not those a
// command of its own runs in turn).
#include <vector>

#include "hud/InterfaceControlShell.h"

class RecordingHud : public InterfaceControlShell {
 public:
  using InterfaceControlShell::InterfaceControlShell;
  bool ExecuteCommand(int code) override {
    if (depth == 0) executed.push_back(code);
    ++depth;
    const bool kept = InterfaceControlShell::ExecuteCommand(code);
    --depth;
    return kept;
  }
  void PostCommand(int code) override {
    if (depth == 0) posted.push_back(code);
    InterfaceControlShell::PostCommand(code);
  }
  std::vector<int> executed;
  std::vector<int> posted;

 private:
  int depth = 0;
};
