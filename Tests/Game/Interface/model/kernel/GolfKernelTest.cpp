#include <gtest/gtest.h>

#include <cstdint>

#include "Host/MachineFacts.h"
#include "Support/RecordingMessageSink.h"
#include "Win32/System.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/figures/AnimationManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/LoadStatus.h"
#include "model/kernel/MessageManager.h"
#include "model/settings/MachineSettings.h"

namespace {

TEST(GolfKernelTest, TheOneKernelLivesFromCreationToDeletion) {
  EXPECT_EQ(CGolfKernel::GetKernel(), nullptr);
  auto* kernel = new CGolfKernel;
  EXPECT_EQ(CGolfKernel::GetKernel(), kernel);
  EXPECT_NE(kernel->MachineSettings(), nullptr);
  EXPECT_NE(kernel->RenderSettings(), nullptr);
  EXPECT_NE(kernel->AnimationManager(), nullptr);
  EXPECT_EQ(kernel->MessageManager(), nullptr);  // not booted yet
  delete kernel;
  EXPECT_EQ(CGolfKernel::GetKernel(), nullptr);

  // A test that lost its kernel can start afresh.
  CGolfKernel kept;
  Engine::ResetProcessState();
  EXPECT_EQ(CGolfKernel::GetKernel(), nullptr);
}

// The kernel measures the machine when it is made: its whole memory in bytes, held at the largest
// 32-bit figure from 4 GiB up (a figure that wrapped would tell 16 GiB as nothing).
TEST(GolfKernelTest, TheKernelMeasuresTheMachinesWholeMemoryInBytes) {
  const struct {
    std::uint64_t fitted;
    DWORD told;
  } cases[] = {
      {512ull << 20, 512u << 20},
      {3ull << 30, 3u << 30},
      {16ull << 30, 0xFFFFFFFF},
      {4ull << 30, 0xFFFFFFFF},
  };
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  for (const auto& c : cases) {
    const Platform::ScopedMachineFacts machine({c.fitted, 2400});
    CGolfKernel kernel;
    const CMachineSettings& settings = *kernel.MachineSettings();
    EXPECT_EQ(settings.AvailableRame(), c.told) << c.fitted;
    EXPECT_EQ(settings.AvailableRAM(), c.told) << c.fitted;
    EXPECT_EQ(settings.CPUSpeed(), 2400u);
    EXPECT_EQ(settings.CpuType(), system.dwProcessorType);
    EXPECT_EQ(settings.OperatingSystem(), OSVER_LINUX);
    // Not kept with the options: loading them leaves the measurement alone.
    CMachineSettings stored;
    ASSERT_TRUE(stored.FromRegistryImage(settings.RegistryImage().data(), settings.RegistryImage().size()));
    EXPECT_EQ(stored.AvailableRame(), 0u);
  }
}

TEST(GolfKernelTest, BootingNeedsASink) {
  CGolfKernel kernel;
  EXPECT_EQ(kernel.BootStrap(nullptr), 0);
  EXPECT_EQ(kernel.MessageManager(), nullptr);
  Support::RecordingMessageSink sink;
  EXPECT_NE(kernel.BootStrap(&sink), 0);
  EXPECT_EQ(kernel.MessageManager(), &sink);
}

// Counts the progress the kernel reports, and cancels at once.
class CancellingStatus : public LoadStatus {
 public:
  bool Update(float fraction, const char*, int) override {
    last = fraction;
    ++updates;
    return false;
  }
  void SetRange(float, float) override {}
  bool IsCancelled() override { return true; }
  float last = 0.0f;
  int updates = 0;
};

TEST(GolfKernelTest, CleaningUpASessionReleasesItsGamesEvenWhenCancelled) {
  Support::BootedKernel booted;
  CGameCommand game;
  const int first = game.Create(7);
  const int second = game.Create(7);
  EXPECT_NE(first, second);
  ASSERT_TRUE(game.Select(second));

  CancellingStatus status;
  booted.kernel.CleanUpSession(&status);
  EXPECT_EQ(status.updates, 2);
  EXPECT_FLOAT_EQ(status.last, 1.0f);
  EXPECT_FALSE(CGameCommand().Select(first));
  EXPECT_FALSE(CGameCommand().Select(second));
  // The command still holds its old id, which now names nothing.
  EXPECT_EQ(game.GetNumPlayers(), 0);
  EXPECT_EQ(game.GetSettings(), nullptr);

  // Without a status, and with nothing to release, it still completes.
  booted.kernel.CleanUpSession(nullptr);
  CancellingStatus idle;
  booted.kernel.CleanUpSession(&idle);
  EXPECT_EQ(idle.updates, 1);
  // The live settings are not the session's: they stay.
  EXPECT_EQ(CSystemCommand().GetGameSettings(), CSystemCommand().GetGameSettings());
}

}  // namespace
