/*
 * Tests the audio output with and without a sound device, chosen through environment variables
 * that are set before the output is created. Without a device, voices advance by the program clock
 * each time Update is called; with one, the device thread pulls the mixed frames itself, so the
 * test can only wait for progress.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Host/Clock.h"
#include "Sound/AudioOutput.h"
#include "Support/ScopedEnv.h"
#include "Support/SoundImages.h"

using Platform::Sound::AudioOutput;
using Platform::Sound::SoundCategory;

TEST(AudioOutputTest, TheNullDeviceMovesVoicesOnByTheProgramClock) {
  Platform::ScopedFakeClock clock(1000);
  Support::ScopedEnv none(Platform::Sound::kAudioVariable, "none");
  AudioOutput output;
  ASSERT_FALSE(output.IsDevice());
  // As many frames as the rate has per second: after 999 ms the voice still plays, and 2 ms more
  // carry it past the end.
  const auto image = Support::ConstantWave(1, Platform::Sound::kNullDeviceRate);  // one second
  const auto voice = output.GetMixer().Play(SoundCategory::kLine, Support::SoundOver(image), -1.0f, false);
  clock->Advance(999);
  output.Update();
  EXPECT_TRUE(output.GetMixer().IsPlaying(voice));
  clock->Advance(2);
  output.Update();
  EXPECT_FALSE(output.GetMixer().IsPlaying(voice));
}

TEST(AudioOutputTest, NoDeviceToOpenGivesTheNullDevice) {
  Support::ScopedEnv device(Platform::Sound::kAudioVariable, "device");
  Support::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  AudioOutput output;
  EXPECT_FALSE(output.IsDevice());
  EXPECT_EQ(output.GetMixer().OutputRate(), Platform::Sound::kNullDeviceRate);
}

TEST(AudioOutputTest, ADeviceTakesMixedSoundFromItsOwnThreadAndSurvivesALatencyChange) {
  Support::ScopedEnv device(Platform::Sound::kAudioVariable, "device");
  Support::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioOutput output;
  ASSERT_TRUE(output.IsDevice());
  const auto image = Support::ConstantWave(1000, 44100);
  const auto voice = output.GetMixer().Play(SoundCategory::kMusic, Support::SoundOver(image), -1.0f, true);
  // The device pulls on its own; wait (bounded) until it has taken some frames.
  const auto waitForFrames = [&output](std::uint64_t beyond) {
    // The deadline uses the real steady clock, so a device that never pulls fails the test after
    // ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (output.FramesPlayed() <= beyond && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    return output.FramesPlayed() > beyond;
  };
  EXPECT_TRUE(waitForFrames(0));
  output.SetHighLatency(true);
  EXPECT_TRUE(output.IsDevice());
  // The count is read after the latency change, so only frames taken since then satisfy the wait.
  EXPECT_TRUE(waitForFrames(output.FramesPlayed()));
  output.GetMixer().Stop(voice);
  EXPECT_FALSE(output.GetMixer().IsPlaying(voice));
}
