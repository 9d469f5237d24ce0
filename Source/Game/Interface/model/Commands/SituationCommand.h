#pragma once
// User situations of the kernel's scripts, switched on and off by kind (the
// dialog screens switch kind 14 off while they are up).
#include "model/Commands/ScriptCommand.h"

class SituationCommand : public ScriptTargetCommand {
 public:
  using ScriptTargetCommand::ScriptTargetCommand;

  // Events of the kind stop occurring, or occur again. Not counted: one
  // EnableEvents undoes any number of DisableEvents.
  void DisableEvents(int kind);
  void EnableEvents(int kind);
};
