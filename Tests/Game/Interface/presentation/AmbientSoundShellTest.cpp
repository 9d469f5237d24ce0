/*
 * Steps the ambient sound shell through its idle and running states on a fake clock and checks
 * which script calls follow. Message feeds it round and camera messages, Tick runs one step, and
 * TakeCalls empties the kernel's record, so that a check sees only what came since the last one.
 * The camera message starts the cycle of noise indices and a finished hole stops it. A test that
 * compares whole records has to drain earlier calls first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Host/Clock.h"
#include "Sound/AudioOutput.h"
#include "Support/RecordingMessageSink.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "presentation/AmbientSoundShell.h"

namespace {

using Calls = std::vector<std::string>;

class AmbientSoundShellTest : public testing::Test {
 protected:
  // The sound output and the shell's shared state outlive a single test, so both are cleared here
  // and again in the destructor. The script file is written before the shell starts and the round
  // message loads it, and the calls this causes are dropped.
  AmbientSoundShellTest() {
    Platform::Sound::ShutDownOutput();
    AmbientSoundShell::ResetSharedState();
    EXPECT_TRUE(Support::WriteTextFile(Support::InstallPath("Scripts/ambience.scr"),
                                       "category ambience\nsituation BackgroundNoise\nloop CALM silent 4000\n"));
    shell.Start();
    Message(GM_ROUNDSTARTED);
    TakeCalls();
  }
  ~AmbientSoundShellTest() override {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(Support::InstallPath("Scripts"), ignored);
    Platform::Sound::ShutDownOutput();
    AmbientSoundShell::ResetSharedState();
  }

  Engine::KernelState& State() { return *Engine::StateOf(&booted.kernel); }
  void Tick() {
    shell.PopCommand();
    EXPECT_TRUE(shell.Process());
  }
  void Message(int id) { shell.OnShellMessage(ShellMessage{0, id, 0, 0}); }
  Calls TakeCalls() {
    Calls calls = State().scriptCalls;
    State().scriptCalls.clear();
    return calls;
  }
  // What one step sends: the index on the ambience, then on script 0.
  static Calls Sent(int index) {
    // Sent(1) is "ambience BackgroundNoise 1" followed by "round BackgroundNoise 1".
    const std::string noise = " BackgroundNoise " + std::to_string(index);
    return {"ambience" + noise, "round" + noise};
  }

  // Members are built in this order and destroyed in reverse: the clock is already faked when the
  // kernel boots, and the shell goes before both.
  Platform::ScopedFakeClock clock{50};
  Support::BootedKernel booted;
  AmbientSoundShell shell{3};
};

TEST_F(AmbientSoundShellTest, IdleUntilTheCameraIsOnThenAboutOneIndexASecond) {
  // Four and a half seconds pass while idle, long enough for several indices, and none may be
  // sent.
  for (int i = 0; i < 3; ++i) {
    clock->Advance(1500);
    Tick();
  }
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_EQ(Support::PeekQueue(shell), std::vector<int>{AMBIENT_IDLE});

  Message(GM_CAMERAON);
  EXPECT_EQ(TakeCalls(), (Calls{"ambience CameraChange", "ambience BackgroundNoise 0", "round BackgroundNoise 0"}));
  // The first step sends at once, however near the clock's start.
  Tick();
  EXPECT_EQ(TakeCalls(), Sent(0));
  // Ticks 400 ms apart: one index, not two.
  for (int i = 0; i < 2; ++i) {
    clock->Advance(400);
    Tick();
  }
  EXPECT_EQ(TakeCalls(), Calls{});
  // The third 400 ms makes 1200 since the last index, so the wait is over and a single index goes
  // out.
  clock->Advance(400);
  Tick();
  EXPECT_EQ(TakeCalls(), Sent(1));
  EXPECT_EQ(shell.GetNoiseIndex(), 2);
}

TEST_F(AmbientSoundShellTest, TheIndexRunsThroughAHundredAndFiftyTwoValues) {
  Message(GM_CAMERAON);
  TakeCalls();
  for (int index = 0; index <= AmbientSoundShell::kLastNoiseIndex; ++index) {
    Tick();
    ASSERT_EQ(TakeCalls(), Sent(index));
    // A step of 1001 ms takes every tick past the one-second wait, so no index is held back.
    clock->Advance(1001);
  }
  // After the last index the count starts again at 0 and does not run past the end.
  EXPECT_EQ(shell.GetNoiseIndex(), 0);
  Tick();
  EXPECT_EQ(TakeCalls(), Sent(0));
}

TEST_F(AmbientSoundShellTest, AFinishedHoleStopsTheCycleUntilTheCameraComesOnAgain) {
  Message(GM_CAMERAON);
  Tick();
  clock->Advance(1001);
  Tick();
  TakeCalls();
  Message(GM_HOLEFINISHED);
  for (int i = 0; i < 3; ++i) {
    clock->Advance(1001);
    Tick();
  }
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_EQ(Support::PeekQueue(shell).front(), AMBIENT_IDLE);

  // The camera clears the queue, sends noise 0 and runs on from where the cycle stood.
  shell.PostCommand(77);
  // The posted 77 has to be gone afterwards: the queue holds the running state and nothing else.
  Message(GM_CAMERAON);
  EXPECT_EQ(Support::PeekQueue(shell), std::vector<int>{AMBIENT_RUNNING});
  EXPECT_EQ(TakeCalls(), (Calls{"ambience CameraChange", "ambience BackgroundNoise 0", "round BackgroundNoise 0"}));
  // The noise 0 sent by the camera message neither moves the index nor delays the next step.
  // Indices 0 and 1 went out before the hole ended, so 2 follows.
  Tick();
  EXPECT_EQ(TakeCalls(), Sent(2));
  // A camera while running does the same and keeps running.
  Message(GM_CAMERAON);
  EXPECT_EQ(Support::PeekQueue(shell), std::vector<int>{AMBIENT_RUNNING});
  clock->Advance(1001);
  Tick();
  // The camera's own calls were not drained, so only the last entry is compared.
  EXPECT_EQ(TakeCalls().back(), Sent(3).back());
}

TEST_F(AmbientSoundShellTest, TheCourseScriptReloadsInEitherStateAndGoesAtTheEnd) {
  const Calls reload{"ambience LoadCourseScript"};
  for (int id : {GM_ROUNDSTARTED, GM_HOLESTARTED}) {
    Message(id);
    EXPECT_EQ(TakeCalls(), reload);
    // Reloading leaves the state alone: idle here, running in the second loop.
    EXPECT_EQ(Support::PeekQueue(shell), std::vector<int>{AMBIENT_IDLE});
  }
  Message(GM_CAMERAON);
  Tick();
  TakeCalls();
  for (int id : {GM_ROUNDSTARTED, GM_HOLESTARTED}) {
    Message(id);
    EXPECT_EQ(TakeCalls(), reload);
    EXPECT_EQ(Support::PeekQueue(shell), std::vector<int>{AMBIENT_RUNNING});
  }
  // The reloaded script plays again from the next step.
  const int script = shell.GetScriptIndex();
  ASSERT_NE(State().scripts.Find(script), nullptr);
  clock->Advance(1001);
  Tick();
  EXPECT_TRUE(ScriptCommand(script).InProgress());
  // Ending the shell removes its script from the kernel, and a command on the old index then
  // reports that nothing is playing.
  shell.End();
  EXPECT_EQ(State().scripts.Find(script), nullptr);
  EXPECT_FALSE(ScriptCommand(script).InProgress());
}

}  // namespace
