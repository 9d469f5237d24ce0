#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>

#include "Host/FramePacer.h"
#include "Host/MachineFacts.h"
#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Sound/AudioOutput.h"
#include "Support/TestFolders.h"

namespace {

constexpr std::uint64_t kTestMachineMemory = 64ull << 20;
constexpr std::uint32_t kTestMachineMHz = 2000;
constexpr const char* kTestMachineFrameRates = "10,60";

// Points the program's run-time folders at this process's temporary root, so
// parallel test processes share no registry and no named mutex. The user data
// folder does not exist yet, as on a first run. The install folder holds the
// bundled font and the movies.
class TestFoldersEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path root = Support::TestRoot();
    fs::create_directories(root / "install" / "Bin");
    fs::create_directories(root / "registry");
    // Text is measured with the bundled font, as in an install.
    fs::create_directories(root / "install" / "Data");
    fs::create_directory_symlink(QUILLON_BUILD_DIR "/Data/Fonts", root / "install" / "Data" / "Fonts");
    // The movies play, as in an install.
    fs::create_directory_symlink(QUILLON_BUILD_DIR "/Movies", root / "install" / "Movies");
    setenv(Platform::kInstallDirVariable, (root / "install").c_str(), 1);
    setenv(Platform::kUserDirVariable, (root / "user").c_str(), 1);
    setenv(Platform::kRegistryDirVariable, (root / "registry").c_str(), 1);
    setenv(Platform::kRuntimeDirVariable, (root / "runtime").c_str(), 1);
    // Tests hear nothing: voices move on the program clock (the device test asks for SDL's dummy driver).
    setenv(Platform::Sound::kAudioVariable, "none", 1);
    // Tests draw headless, whatever display the machine has; those that need pixels ask for offscreen.
    setenv(Platform::Video::kVideoVariable, "headless", 1);
    // The programs tests start draw as fast as they can, as the tests themselves do.
    setenv(Platform::kFramePaceVariable, "0", 1);
    // The same machine for every test, whatever the host: the least of the memory rows, so the
    // render defaults it is given (and the pictures drawn with them) do not follow the host.
    static const Platform::MachineFacts kTestMachine{kTestMachineMemory, kTestMachineMHz};
    Platform::SetMachineFacts(&kTestMachine);
    // Nor does its drawing speed: a first start's hardware speed test takes these rates and draws
    // nothing, and chooses still cameras (moving ones miss the target even at 800 x 600), the mode
    // recommended for the screen and the level of the memory rows, as the tests expect.
    setenv(Platform::kHardwareFpsVariable, kTestMachineFrameRates, 1);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(Support::TestRoot(), ec);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new TestFoldersEnvironment);
  return RUN_ALL_TESTS();
}
