#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Host/FrameClock.h"
#include "Host/FramePacer.h"
#include "Host/HeapUse.h"
#include "Host/Video.h"
#include "Win32/WinMain.h"

int main(int argc, char** argv) {
  // Before anything reads the clock, so the whole run is on program time.
  if (const std::optional<std::string> problem = Platform::InstallFrameClockFromEnvironment()) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 2;
  }
  if (const std::optional<std::string> problem = Platform::PaceFramesFromEnvironment()) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 2;
  }
  if (const std::optional<std::string> problem = Platform::Video::DrawEveryFromEnvironment()) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 2;
  }
  // Before the first large block: freed pictures, textures and buffers go back at once.
  Platform::MapLargeBlocksApart(128 * 1024);
  // The offscreen device is made while the folders, the kernel and the main frame are set up.
  Platform::Video::StartEarly();
  std::string line = Platform::CommandLineFromArguments(argc, argv);
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  const int result = WinMain(Platform::ProgramInstance(), nullptr, buffer.data(), SW_SHOWNORMAL);
  Platform::Video::AwaitEarlyStart();
  return result;
}
