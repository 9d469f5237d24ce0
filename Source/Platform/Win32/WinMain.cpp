#include "Win32/WinMain.h"

namespace Platform {

HINSTANCE ProgramInstance() {
  static HINSTANCE__ instance{};
  return &instance;
}

std::string CommandLineFromArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (!line.empty()) line += ' ';
    std::string arg = argv[i] ? argv[i] : "";
    if (arg.empty() || arg.find_first_of(" \t") != std::string::npos)
      line += '"' + arg + '"';
    else
      line += arg;
  }
  return line;
}

}  // namespace Platform
