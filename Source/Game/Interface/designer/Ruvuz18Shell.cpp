#include "designer/Ruvuz18Shell.h"

#include "AppShell.h"

int Ruvuz18Shell::sDefaultNextScreen = APPSHELL_LARCHPROOF;

Ruvuz18Shell::Ruvuz18Shell(CShell* parent, bool resetStats) : LeastFormScreen(parent), mResetStats(resetStats) {
  SetExitCode(sDefaultNextScreen);
}

void Ruvuz18Shell::ResetProcessState() { sDefaultNextScreen = APPSHELL_LARCHPROOF; }
