#include "round/SessionShells.h"

bool KindSessionShell::Process() {
  const int state = GetState();
  if (state == SESSION_START_ROUND || state == SESSION_RESUME_ROUND || state == SESSION_LOBBY) commands.push_back(state);
  return CGolfShell::Process();
}
