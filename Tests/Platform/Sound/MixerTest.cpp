/*
 * Drives the mixer by hand, mostly one stereo frame at a time, and checks the samples that come
 * out. Constant waves make the expected level plain arithmetic: gains multiply a voice, voices add
 * up, and the sum is held within 16 bits. Mix produces output and Advance moves voices on without
 * it, and both use up a voice's frames unless the mixer is paused. Streams also need Service
 * called between blocks while they play. Tests with -1.0f as volume leave the voice to its
 * category's gain.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Sound/Mixer.h"
#include "Sound/SoundFiles.h"
#include "Support/SoundImages.h"
#include "Support/TestFolders.h"

using Platform::Sound::Mixer;
using Platform::Sound::SoundCategory;

namespace {

constexpr std::uint32_t kRate = 22050;

class MixerTest : public testing::Test {
 protected:
  // One stereo frame of output.
  std::array<std::int16_t, 2> MixOne() {
    std::array<std::int16_t, 2> out{};
    mixer.Mix(out.data(), 1);
    return out;
  }
  std::shared_ptr<const Platform::Sound::PcmSound> Hold(std::int16_t value, std::size_t frames,
                                                        std::uint32_t rate = kRate) {
    // The wave stays in the fixture for the whole test. If the outer vector grows, the inner ones
    // are moved, which leaves their bytes where they were.
    images.push_back(Support::ConstantWave(value, frames, rate));
    return Support::SoundOver(images.back());
  }

  // Declared before the mixer and so destroyed after it.
  std::vector<std::vector<unsigned char>> images;
  Mixer mixer{kRate};
};

}  // namespace

TEST_F(MixerTest, TwoVoicesAreSummedInBothEars) {
  mixer.Play(SoundCategory::kInterface, Hold(8192, 4), -1.0f, false);
  mixer.Play(SoundCategory::kLine, Hold(4096, 4), -1.0f, false);
  const auto out = MixOne();
  EXPECT_NEAR(out[0], 12288, 1);
  EXPECT_EQ(out[0], out[1]);
}

TEST_F(MixerTest, ACategoryGainScalesItsVoicesAndAVoicesOwnVolumeOverridesIt) {
  const auto music = mixer.Play(SoundCategory::kMusic, Hold(16384, 8), -1.0f, false);
  // 16384 at gain 0.5 gives 8192. The voice's own 0.25 then replaces the gain rather than
  // multiplying it, giving 4096, and even a category gain of 0 no longer matters.
  mixer.SetCategoryGain(SoundCategory::kMusic, 0.5f);
  EXPECT_NEAR(MixOne()[0], 8192, 1);
  mixer.SetVolume(music, 0.25f);
  EXPECT_NEAR(MixOne()[0], 4096, 1);
  mixer.SetCategoryGain(SoundCategory::kMusic, 0.0f);
  EXPECT_NEAR(MixOne()[0], 4096, 1);
}

TEST_F(MixerTest, PausedOutputIsSilentAndEveryVoiceHoldsItsPlace) {
  const auto voice = mixer.Play(SoundCategory::kLine, Hold(8000, 2), -1.0f, false);
  mixer.SetPaused(true);
  // Ten paused frames and an Advance of 100 would finish this two-frame sound many times over, yet
  // both frames are still there after the pause.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(MixOne()[0], 0);
  mixer.Advance(100);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.SetPaused(false);
  EXPECT_NEAR(MixOne()[0], 8000, 1);
  EXPECT_NEAR(MixOne()[0], 8000, 1);
  EXPECT_EQ(MixOne()[0], 0);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(MixerTest, FullScaleVoicesAreHeldAtTheLimitInsteadOfWrapping) {
  mixer.Play(SoundCategory::kInterface, Hold(32767, 2), -1.0f, false);
  mixer.Play(SoundCategory::kInterface, Hold(32767, 2), -1.0f, false);
  // At volume 0 this voice adds nothing, so the sum stays 65534 and is held at 32767; wrapped to
  // 16 bits it would come out as -2.
  mixer.Play(SoundCategory::kInterface, Hold(-32768, 2), 0.0f, false);
  EXPECT_EQ(MixOne()[0], 32767);
  mixer.StopAll();
  mixer.Play(SoundCategory::kInterface, Hold(-32768, 2), -1.0f, false);
  mixer.Play(SoundCategory::kLine, Hold(-32768, 2), -1.0f, false);
  EXPECT_EQ(MixOne()[0], -32768);
}

TEST_F(MixerTest, ASoundIsResampledToTheOutputRate) {
  // Half the output rate: each source frame lasts two output frames, the
  // frame between two samples their mean.
  images.push_back(Platform::Sound::MakeWave({0, 10000, 10000}, 1, kRate / 2));
  const auto voice = mixer.Play(SoundCategory::kSample, Support::SoundOver(images.back()), -1.0f, false);
  EXPECT_EQ(MixOne()[0], 0);
  EXPECT_NEAR(MixOne()[0], 5000, 1);
  EXPECT_NEAR(MixOne()[0], 10000, 1);
  // Three source frames at half the rate last six output frames. Three were mixed, and these three
  // end the voice.
  mixer.Advance(3);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(MixerTest, ALoopPlaysOnAndEverythingButTheKeptCategoryStops) {
  const auto loop = mixer.Play(SoundCategory::kAmbience, Hold(100, 10), -1.0f, true);
  const auto music = mixer.Play(SoundCategory::kMusic, Hold(100, 10), -1.0f, true);
  const auto line = mixer.Play(SoundCategory::kLine, Hold(100, 10), -1.0f, false);
  // 1005 frames take the ten-frame loops round a hundred times and halfway again, while the line
  // without a loop ends after ten.
  mixer.Advance(1005);
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_FALSE(mixer.IsPlaying(line));
  mixer.StopAllExcept(SoundCategory::kMusic);
  EXPECT_FALSE(mixer.IsPlaying(loop));
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_TRUE(mixer.AnyPlaying(SoundCategory::kMusic));
}

TEST_F(MixerTest, AStoppedVoicesSlotIsNotReachedByItsOldHandle) {
  const auto first = mixer.Play(SoundCategory::kLine, Hold(1, 100), -1.0f, false);
  mixer.Stop(first);
  const auto second = mixer.Play(SoundCategory::kLine, Hold(1, 100), -1.0f, false);
  // The slot is reused, so the slot number alone cannot tell the two voices apart; calls with the
  // old handle must leave the new voice playing.
  EXPECT_EQ(first.slot, second.slot);
  mixer.SetVolume(first, 0.0f);
  mixer.Stop(first);
  EXPECT_TRUE(mixer.IsPlaying(second));
  EXPECT_NEAR(MixOne()[0], 1, 1);
}

TEST_F(MixerTest, WhenEveryVoiceIsBusyANewSoundDoesNotPlay) {
  // With room for two voices, the third Play returns a handle that tests false, and no running
  // voice is pushed out for it.
  Mixer small(kRate, 2);
  EXPECT_TRUE(small.Play(SoundCategory::kLine, Hold(1, 10), -1.0f, false));
  EXPECT_TRUE(small.Play(SoundCategory::kLine, Hold(1, 10), -1.0f, false));
  EXPECT_FALSE(small.Play(SoundCategory::kLine, Hold(1, 10), -1.0f, false));
}

TEST_F(MixerTest, AStreamPlaysItsFileThroughAndLoopsWhenAsked) {
  // Longer than the ring, so the file is read as it plays.
  const std::size_t frames = 30000;
  std::vector<std::int16_t> samples(frames);
  // A ramp from 0 to 999, repeated, lets the expected sample be worked out from a frame's index
  // alone.
  for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<std::int16_t>(i % 1000);
  const auto image = Platform::Sound::MakeWave(samples, 1, kRate);
  const std::filesystem::path file = std::filesystem::path(Support::TestRoot()) / "stream.wav";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // opened for reading.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  std::string error;
  auto stream = Platform::Sound::OpenSoundStream(file.c_str(), error);
  ASSERT_TRUE(stream) << error;
  const auto voice = mixer.Stream(SoundCategory::kMusic, stream, -1.0f, false);
  std::vector<std::int16_t> out(2 * 1000);
  std::size_t heard = 0;
  bool inOrder = true;
  // The second condition stops the loop after twice the length, should the voice never end.
  while (mixer.IsPlaying(voice) && heard < 2 * frames) {
    mixer.Mix(out.data(), 1000);
    for (std::size_t i = 0; i < 1000 && heard + i < frames; ++i)
      inOrder &= out[2 * i] == static_cast<std::int16_t>((heard + i) % 1000);
    heard += 1000;
    mixer.Service();
  }
  EXPECT_TRUE(inOrder);
  // Thirty blocks of 1000 carry the 30000 frames, and one more finds nothing left: 31000.
  EXPECT_EQ(heard, frames + 1000);  // the block after the last frame finds the end

  const auto looped =
      mixer.Stream(SoundCategory::kMusic, Platform::Sound::OpenSoundStream(file.c_str(), error), -1.0f, true);
  // 100000 frames are more than three times the file's length, so only a stream that starts over
  // is still playing.
  for (int i = 0; i < 100; ++i) {
    mixer.Advance(1000);
    mixer.Service();
  }
  EXPECT_TRUE(mixer.IsPlaying(looped));
}

TEST_F(MixerTest, APlacedVoiceFollowsTheListenerAndAnUnplacedOneDoesNot) {
  const auto placed = mixer.Play(SoundCategory::kSample, Hold(8000, 64), -1.0f, false);
  mixer.Play(SoundCategory::kInterface, Hold(1000, 64), -1.0f, false);
  Platform::Sound::SoundPlace right;
  right.position = {2.0f, 0.0f, 0.0f};
  // The distance of 2 equals nearest, so the voice is at full level: 8000 in the right ear plus
  // the unplaced 1000 in both.
  right.nearest = 2.0f;
  mixer.SetPlace(placed, right);
  auto out = MixOne();
  EXPECT_NEAR(out[0], 1000, 1);
  EXPECT_NEAR(out[1], 9000, 1);
  // Turned round, the listener hears it on the left; stepped away, fainter.
  Platform::Sound::ListenerPlace turned;
  turned.front = {0.0f, 0.0f, -1.0f};
  turned.position = {0.0f, 0.0f, 0.0f};
  mixer.SetListener(turned);
  out = MixOne();
  EXPECT_NEAR(out[0], 9000, 1);
  EXPECT_NEAR(out[1], 1000, 1);
  // The distance is now 4, twice nearest, which halves the voice: 4000 plus 1000 gives 5000.
  turned.position = {-2.0f, 0.0f, 0.0f};
  mixer.SetListener(turned);
  out = MixOne();
  EXPECT_NEAR(out[0], 5000, 1);
  // The voice's slot used again starts unplaced.
  mixer.Stop(placed);
  mixer.Play(SoundCategory::kSample, Hold(8000, 64), -1.0f, false);
  out = MixOne();
  // Equal ears show that the reused slot kept no place from its former voice, although the
  // listener is still turned and moved.
  EXPECT_EQ(out[0], out[1]);
}
