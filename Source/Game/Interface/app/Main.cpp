#include <string>
#include <vector>

#include "Win32/WinMain.h"

int main(int argc, char** argv) {
  std::string line = Platform::CommandLineFromArguments(argc, argv);
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  return WinMain(Platform::ProgramInstance(), nullptr, buffer.data(), SW_SHOWNORMAL);
}
