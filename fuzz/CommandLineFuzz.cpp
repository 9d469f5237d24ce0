// The command line the program is started with: split into arguments as
// Windows does, and joined again the way main hands them over, it splits into
// the same arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "Win32/WinMain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A command line is a C string: it ends at its first zero.
  const std::string line(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> args = Platform::CommandLineToArgs(line.c_str());
  std::vector<char*> argv;
  std::string program = "quillon";
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) {
    FUZZ_CHECK(arg.find('\0') == std::string::npos);
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  const std::string joined = Platform::CommandLineFromArguments(static_cast<int>(args.size() + 1), argv.data());
  FUZZ_CHECK(Platform::CommandLineToArgs(joined.c_str()) == args);
  return 0;
}
