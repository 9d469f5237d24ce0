/*
 * Plays generated constant-level waves through the sound command, the 2-D and 3-D samples and the
 * script's sound responses, and checks what the output's mixer then does. Time comes from a fake
 * clock, so a test moves time forward and asks the mixer or the sample whether a voice still
 * plays. Loudness is checked by mixing a few frames and comparing them with the wave's level times
 * the expected gain. The fixture's kernel holds the settings and the records of what was played or
 * refused. The output is shared by the whole program, so the fixture shuts it down before and
 * after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "Engine/KernelSound.h"
#include "Engine/KernelState.h"
#include "Host/Clock.h"
#include "Sound/AudioOutput.h"
#include "Support/RecordingMessageSink.h"
#include "Support/SoundImages.h"
#include "Utils/Utils.h"
#include "model/Commands/SoundCommand.h"
#include "model/kernel/Script.h"
#include "model/kernel/ScriptResponse.h"
#include "model/sound/AudioSample.h"
#include "model/sound/SoundManager.h"

using Platform::Sound::SoundCategory;

namespace {

constexpr std::uint32_t kRate = Platform::Sound::kNullDeviceRate;

// A booted kernel on the fake clock with a fresh null output and full volumes.
class SoundCommandTest : public testing::Test {
 protected:
  SoundCommandTest() {
    // The output outlives a single fixture, so voices or settings left in it by an earlier test
    // would be heard in this one.
    Platform::Sound::ShutDownOutput();
    State().machineSettings.CaddieVolume(100);
    State().machineSettings.MusicVolume(100);
  }
  ~SoundCommandTest() override { Platform::Sound::ShutDownOutput(); }

  Engine::KernelState& State() { return *Engine::StateOf(&booted.kernel); }
  // Update runs before the mixer is handed out, so a check made after Elapse sees an output
  // brought up to date with the clock. Fetch the mixer anew after moving time rather than keeping
  // the reference.
  Platform::Sound::Mixer& Mixer() {
    Platform::Sound::Output().Update();
    return Platform::Sound::Output().GetMixer();
  }
  // Writes a sound of `ms` milliseconds into the install folder; answers its program path.
  std::string WriteSound(const std::string& name, std::uint32_t ms, std::int16_t value = 1000) {
    char folder[MAX_PATH];
    const std::filesystem::path path = std::filesystem::path(GetInstallDir(folder, sizeof folder)) / name;
    std::filesystem::create_directories(path.parent_path());
    // Multiplied before it is divided: 50 / 1000 in whole numbers would be 0 and leave a short
    // sound empty. The level is constant, so one mixed frame is enough to read the gain.
    const auto image = Support::ConstantWave(value, std::size_t{kRate} * ms / 1000);
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete when its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    return path.string();
  }
  void Elapse(std::uint64_t ms) { clock->Advance(ms); }

  // Declared before the kernel, so the fake clock is in place when the kernel boots and is still
  // there when it is destroyed.
  Platform::ScopedFakeClock clock{5000};
  Support::BootedKernel booted;
};

}  // namespace

// A volume of -1 passes through unchanged in both scales, as the mark for the category's own
// volume. Otherwise percent is divided by 100 and the result held to 0..1: 50 gives 0.5, 250 gives
// 1. NaN becomes silence instead of reaching the mixer.
TEST(SoundVolumeRuleTest, OneRuleReadsEveryScaleTheCallersPass) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float volume;
    bool percent;
    float voice;
  } rows[] = {
      {-1.0f, true, -1.0f},
      {-1.0f, false, -1.0f},  // the category's
      {50.0f, true, 0.5f},
      {100.0f, true, 1.0f},
      {250.0f, true, 1.0f},
      {0.0f, true, 0.0f},
      {0.25f, false, 0.25f},
      {1.0f, false, 1.0f},
      {2.0f, false, 1.0f},
      {0.0f, false, 0.0f},
      {nan, true, 0.0f},
      {nan, false, 0.0f},
      {std::numeric_limits<float>::infinity(), true, 1.0f},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Engine::VoiceVolume(row.volume, row.percent), row.voice) << row.volume << " " << row.percent;
  }
}

TEST_F(SoundCommandTest, ALinePlaysForItsLengthOnTheFakeClock) {
  const std::string line = WriteSound("Sounds/Career/Line.mp3", 1500);
  // The command is a temporary, gone after this line, yet the sound plays on: the voice belongs to
  // the output. The file holds a wave image despite its mp3 name, so the content decides how it is
  // read.
  EXPECT_TRUE(CSoundCommand().Play(line.c_str(), true, 80.0f));
  EXPECT_TRUE(Mixer().AnyPlaying(SoundCategory::kLine));
  Elapse(1490);
  EXPECT_TRUE(Mixer().AnyPlaying(SoundCategory::kLine));
  Elapse(20);
  EXPECT_FALSE(Mixer().AnyPlaying(SoundCategory::kLine));
  EXPECT_EQ(State().soundFilesPlayed.back(), line);
}

TEST_F(SoundCommandTest, WhileTheSoundIsOffNothingPlaysAndWhatPlayedWaits) {
  const std::string line = WriteSound("Sounds/Line.wav", 1000);
  CSoundCommand sound;
  ASSERT_TRUE(sound.Play(line.c_str(), false, 1.0f));
  sound.TurnOff();
  EXPECT_FALSE(sound.Play(line.c_str(), false, 1.0f));
  // Five times the line's length passes while the sound is off. The line still counts as playing,
  // because its voice is held and not run out.
  Elapse(5000);
  EXPECT_TRUE(Mixer().AnyPlaying(SoundCategory::kLine));
  sound.TurnOn();
  // No time had passed before TurnOff, so the whole 1000 ms is still to be played after TurnOn.
  Elapse(1001);
  EXPECT_FALSE(Mixer().AnyPlaying(SoundCategory::kLine));
}

TEST_F(SoundCommandTest, FlushAllSoundsStopsEverySoundButTheMusic) {
  const std::string line = WriteSound("Sounds/Line.wav", 1000);
  const std::string music = WriteSound("Sounds/Music/Course.mus", 1000);
  CSoundCommand sound;
  sound.StartMusic(music.c_str());
  ASSERT_TRUE(sound.Play(line.c_str(), true, -1.0f));
  sound.FlushAllSounds();
  EXPECT_FALSE(Mixer().AnyPlaying(SoundCategory::kLine));
  EXPECT_TRUE(Mixer().AnyPlaying(SoundCategory::kMusic));
  // Music loops until it is stopped.
  Elapse(10000);
  EXPECT_TRUE(Mixer().AnyPlaying(SoundCategory::kMusic));
  EXPECT_EQ(State().sound.musicFile, music);
  sound.StopMusic();
  EXPECT_FALSE(Mixer().AnyPlaying(SoundCategory::kMusic));
}

TEST_F(SoundCommandTest, MusicFromABlockIsLetGoByStopMusicSoTheBlockCanBeFreed) {
  const auto image = Support::ConstantWave(3000, kRate);
  auto block = std::make_unique<unsigned char[]>(image.size());
  std::copy(image.begin(), image.end(), block.get());
  CSoundCommand sound;
  sound.StartMusic(block.get(), image.size());
  ASSERT_TRUE(Mixer().AnyPlaying(SoundCategory::kMusic));
  // 64 frames of two interleaved channels; out[0] is the first left sample.
  std::int16_t out[2 * 64];
  Mixer().Mix(out, 64);
  EXPECT_NEAR(out[0], 3000, 1);
  // The music must be stopped before the block is released, since the block stays the caller's
  // property.
  sound.StopMusic();
  block.reset();
  // The output goes on without reading the freed block (the sanitizer would see it).
  Mixer().Mix(out, 64);
  EXPECT_EQ(out[0], 0);
}

TEST_F(SoundCommandTest, ABadSoundIsRefusedWithAClearErrorAndNothingPlays) {
  const auto image = Support::ConstantWave(3000, 100);
  std::vector<unsigned char> lying = image;
  lying[40] = 0xFF;  // a data size far past the block
  CSoundCommand sound;
  sound.StartMusic(lying.data(), lying.size());
  EXPECT_FALSE(Mixer().AnyPlaying(SoundCategory::kMusic));
  EXPECT_NE(State().sound.lastError.find("passes its end"), std::string::npos) << State().sound.lastError;

  const std::string notWave = WriteSound("Sounds/Tip.wav", 10);
  // Opening the file for output empties it first, so nothing of the valid wave written above
  // remains.
  std::ofstream(notWave, std::ios::binary) << "ID3 this is no wave at all";
  EXPECT_FALSE(sound.Play(notWave.c_str(), true, 50.0f));
  EXPECT_NE(State().sound.lastError.find("not a RIFF WAVE"), std::string::npos) << State().sound.lastError;
  EXPECT_FALSE(sound.Play("Sounds\\Missing.wav", true, 50.0f));
  EXPECT_FALSE(State().sound.lastError.empty());
}

TEST_F(SoundCommandTest, TheMenuMusicAndInterfaceSoundsPlayTheirFilesFromTheInstallFolder) {
  WriteSound("Sounds/Music/FrontEnd.mus", 2000);
  WriteSound("Sounds/Interface/Interface5.wav", 50);
  CSoundCommand sound;
  sound.StartMusic(MUSIC_MENU);
  EXPECT_EQ(booted.kernel.SoundManager()->GetMusicState(), MUSIC_MENU);
  EXPECT_TRUE(Mixer().AnyPlaying(SoundCategory::kMusic));
  EXPECT_TRUE(sound.Play(INTERFACESOUND_CLICK));
  EXPECT_TRUE(Mixer().AnyPlaying(SoundCategory::kInterface));
  // A missing interface sound is silence, and the click still counts.
  EXPECT_TRUE(sound.Play(INTERFACESOUND_PURCHASE));
  // The purchase sound, 8, is recorded although no file was written for it; the record counts
  // requests, not voices.
  EXPECT_EQ(State().interfaceSoundsPlayed, (std::vector<int>{5, 8}));
  // Music of a state without a file stops what played.
  sound.StartMusic(static_cast<MusicState>(5));
  EXPECT_FALSE(Mixer().AnyPlaying(SoundCategory::kMusic));
}

TEST_F(SoundCommandTest, TheMusicVolumeFollowsTheSettingsUntilSetOnItsOwn) {
  const std::string music = WriteSound("Sounds/Music/Course.mus", 1000, 10000);
  State().machineSettings.MusicVolume(50);
  CSoundCommand sound;
  sound.StartMusic(music.c_str());
  std::int16_t out[2];
  Mixer().Mix(out, 1);
  EXPECT_NEAR(out[0], 5000, 1);
  sound.SetVolume(20.0f);
  Mixer().Mix(out, 1);
  // 20 % of 10000. The volume set here replaces the 50 % from the settings; multiplied together
  // they would give 1000. It also reaches music that is already playing.
  EXPECT_NEAR(out[0], 2000, 1);
  sound.SetVolume(std::numeric_limits<float>::quiet_NaN());
  Mixer().Mix(out, 1);
  EXPECT_EQ(out[0], 0);
}

TEST_F(SoundCommandTest, ASampleKnowsItsLengthAndPlaysForIt) {
  std::string path = WriteSound("Sounds/Interface/Whoosh.wav", 1800);
  Sample2D sample(booted.kernel.SoundManager()->Get2DDriver(), 2);
  EXPECT_EQ(sample.GetSampleLength(), 0);
  ASSERT_EQ(sample.Create(true, path.data()), 1);
  EXPECT_EQ(sample.GetSampleLength(), 1800);
  sample.Play();
  EXPECT_TRUE(sample.IsPlaying());
  Elapse(1799);
  EXPECT_TRUE(sample.IsPlaying());
  Elapse(2);
  EXPECT_FALSE(sample.IsPlaying());
  sample.Loop(true);
  sample.Play();
  Elapse(5000);
  EXPECT_TRUE(sample.IsPlaying());
  sample.Stop();
  EXPECT_FALSE(sample.IsPlaying());
  char missing[] = "Sounds\\Interface\\Missing.wav";
  // Create takes a writable char pointer, hence the array. A failed Create also drops the sound
  // held before, so the length falls from 1800 back to 0.
  EXPECT_EQ(sample.Create(true, missing), 0);
  EXPECT_EQ(sample.GetSampleLength(), 0);
}

TEST_F(SoundCommandTest, SamplesPlacedOnTheCourseAreLouderNearAndOnTheirSideOfTheListener) {
  std::string path = WriteSound("Sounds/Course/Bird.wav", 1000, 8000);
  CSoundManager* sounds = booted.kernel.SoundManager();
  Sample3D bird(sounds->Get3DDriver(), 1);
  Sample2D call(sounds->Get2DDriver(), 2);
  ASSERT_EQ(bird.Create(true, path.data()), 1);
  ASSERT_EQ(call.Create(true, path.data()), 1);
  bird.SetDistances(10.0f, 500.0f);
  bird.SetVolume(1.0f);
  call.SetVolume(1.0f);
  std::int16_t out[2];
  // A 3-D sample is placed from the start, at the origin: where the listener stands.
  bird.Play();
  Mixer().Mix(out, 1);
  EXPECT_NEAR(out[0], 8000, 1);
  EXPECT_NEAR(out[1], 8000, 1);
  // Moved while it plays: 40 ahead and as far to the right is fainter and in the right ear.
  bird.SetPosition(40.0f, 0.0f, 40.0f);
  Mixer().Mix(out, 1);
  // Gain is the near distance over the actual one: sqrt(40² + 40²) is about 56.6, so 10 / 56.6 is
  // about 0.177 and the right ear gets about 1414.
  const float gain = 10.0f / std::sqrt(3200.0f);
  EXPECT_NEAR(out[1], 8000 * gain, 1);
  // The ear on the far side loses the sideways share of the direction: at 45 degrees that is about
  // 0.707, leaving about 414 on the left.
  EXPECT_NEAR(out[0], 8000 * gain * (1 - std::sqrt(0.5f)), 1);
  // The listener walks up to it and faces it: full in both ears.
  sounds->SetListener({{40.0f, 0.0f, 30.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}});
  Mixer().Mix(out, 1);
  EXPECT_NEAR(out[0], 8000, 1);
  EXPECT_NEAR(out[1], 8000, 1);
  bird.Stop();
  // A 2-D sample is in the middle until given a position; its distances apply once it has one.
  call.SetDistances(1.0f, 5.0f);
  call.Play();
  Mixer().Mix(out, 1);
  EXPECT_NEAR(out[0], 8000, 1);
  // One unit directly to the right: full gain at the near distance of 1, and nothing for the left
  // ear.
  call.SetPosition(41.0f, 0.0f, 30.0f);
  Mixer().Mix(out, 1);
  EXPECT_NEAR(out[1], 8000, 1);
  EXPECT_EQ(out[0], 0);
  // 60 units away is past the far distance of 5, where the sound is cut to silence and not merely
  // faint.
  call.SetPosition(100.0f, 0.0f, 30.0f);
  Mixer().Mix(out, 1);
  EXPECT_EQ(out[1], 0);
  // Played again, it keeps its place.
  call.SetPosition(40.0f, 0.0f, 28.0f);
  call.Play();
  Mixer().Mix(out, 1);
  EXPECT_NEAR(out[0], 4000, 1);
  EXPECT_NEAR(out[1], 4000, 1);
}

// The sound records copy what they hold; the voice a record plays stays its own, so a copy that
// goes, or is played, never cuts the original's sound short.
TEST_F(SoundCommandTest, ACopiedSoundRecordHoldsTheSameSoundButNotTheVoicePlaying) {
  std::string path = WriteSound("Sounds/Interface/Chime.wav", 1800);
  Sample2D sample(booted.kernel.SoundManager()->Get2DDriver(), 2);
  ASSERT_EQ(sample.Create(true, path.data()), 1);
  sample.SetVolume(0.5f);
  sample.Loop(true);
  sample.Play();
  {
    Sample2D copy(sample);
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_EQ(copy.GetSampleLength(), 1800);
    EXPECT_EQ(copy.Kind(), 2);
    Sample2D other(booted.kernel.SoundManager()->Get2DDriver(), 5);
    // Assignment takes over the kind, 5 becoming 2, along with the sound and the loop flag.
    other = sample;
    EXPECT_EQ(other.Kind(), 2);
    other.Play();
    Elapse(5000);  // looping, as the original does
    EXPECT_TRUE(other.IsPlaying());
  }
  // Both copies have been destroyed by now, one of them while playing, and the original's voice is
  // untouched.
  EXPECT_TRUE(sample.IsPlaying());
  sample.Stop();

  SituationEvent event{&booted.kernel};
  SoundResponse line("Chime", "", 1000, false, SoundCategory::kLine);
  ASSERT_TRUE(line.Invoke(&event));
  {
    SoundResponse copy(line);
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_EQ(copy.GetCue(), "Chime");
    EXPECT_EQ(copy.GetSilentMs(), 1000u);
    SoundResponse playing("Other", "", 1000, false, SoundCategory::kLine);
    ASSERT_TRUE(playing.Invoke(&event));
    playing = line;  // its own line stops first
    EXPECT_FALSE(playing.IsPlaying());
    EXPECT_EQ(playing.GetCue(), "Chime");
  }
  // The clock has not moved since the line was invoked, so only a copy or its destruction could
  // have stopped it.
  EXPECT_TRUE(line.IsPlaying());

  Script script("Caddie");
  const int hello = script.AddSituation("Hello");
  script.AddResponse(hello, std::make_unique<SoundResponse>("One", "", 1000, false, SoundCategory::kLine));
  script.AddResponse(hello, std::make_unique<SoundResponse>("Two", "", 1000, false, SoundCategory::kLine));
  // Occur answers the index of the response it played, and successive calls step through the
  // situation's lines.
  ASSERT_EQ(script.Occur("Hello", event), 0);
  {
    Script copy(script);
    EXPECT_STREQ(copy.GetScriptName(), "Caddie");
    EXPECT_EQ(copy.TotalNumResponses(), 2);
    EXPECT_FALSE(copy.InProgress());
    // The turn is copied: the copy says the second line next.
    EXPECT_EQ(copy.Occur("Hello", event), 1);
  }
  EXPECT_TRUE(script.InProgress());
  // The original also answers 1: the copy's turn moved on its own and did not advance this one.
  EXPECT_EQ(script.Occur("Hello", event), 1);

  const std::string file = WriteSound("Sounds/Line.wav", 1000);
  CSoundCommand sound(&booted.kernel);
  CSoundCommand copy(sound);
  EXPECT_TRUE(copy.Play(file.c_str(), false, 1.0f));
}
