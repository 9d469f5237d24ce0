#include "records/SkillsDisplayShell.h"

#include "AppShell.h"

CSkillsDisplayShell::CSkillsDisplayShell(bool roundOver) : CGolfShell(RECT{0, 0, 800, 600}), mRoundOver(roundOver) {}

bool CSkillsDisplayShell::Process() {
  if (GetState() > SHELL_IDLE) {
    SetExitCode(mRoundOver ? APPSHELL_ROUND_OVER : 0);
    return false;
  }
  return CGolfShell::Process();
}
