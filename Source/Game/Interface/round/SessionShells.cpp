#include "round/SessionShells.h"

bool KindSessionShell::Process() {
  const int state = GetState();
  if (state == SESSION_START || state == SESSION_RESTART || state == SESSION_LOBBY) commands.push_back(state);
  return CGolfShell::Process();
}
