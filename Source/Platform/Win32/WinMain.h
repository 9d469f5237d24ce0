#pragma once
#include <string>
#include <vector>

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
// name, joined by spaces, each quoted as CommandLineToArgs reads it back (an
// argument that is empty or holds a space, a tab or a quote is quoted, and
// backslashes before a quote are doubled).
std::string CommandLineFromArguments(int argc, char** argv);
// Splits a command line (without the program name) into its arguments as
// Windows does: white space outside quotes separates; quotes group and are
// dropped; 2n backslashes before a quote give n and the quote groups, 2n + 1
// give n and a literal quote; other backslashes stay; "" inside quotes is a
// literal quote.
std::vector<std::string> CommandLineToArgs(const char* commandLine);
}  // namespace Platform
