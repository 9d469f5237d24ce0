#pragma once
#include <string>

#include "Win32/WinTypes.h"

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOW = 5;

// The program's entry point, called by main as Windows would call it.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

namespace Platform {
// The instance handle of the running program.
HINSTANCE ProgramInstance();
// The command line Windows would hand over: the arguments without the program
// name, joined by spaces, an argument with a space quoted.
std::string CommandLineFromArguments(int argc, char** argv);
}  // namespace Platform
