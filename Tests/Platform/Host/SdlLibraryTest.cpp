// SDL is loaded only when a window or the machine's sound is asked for; without it, what asked
// says what is missing and the rest of the program runs on.
#include <gtest/gtest.h>

#include <string>

#include "Host/SdlLibrary.h"
#include "Host/Video.h"
#include "Sound/AudioOutput.h"
#include "Support/ScopedEnv.h"

namespace {

using Platform::Host::SdlCalls;

constexpr const char* kNoSuchLibrary = "libSDL2-no-such.so.0";

// The usual library again after each test, whatever it asked for.
class SdlLibraryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Platform::Video::Stop();
    Platform::Host::UseSdlLibraryFile(nullptr);
  }
};

TEST_F(SdlLibraryTest, ALoadNamesTheLibraryOrTheCallItLacks) {
  const struct {
    const char* file;
    bool loads;
    const char* told;  // in the problem
  } cases[] = {
      {Platform::Host::kSdlLibraryFile, true, ""},
      {kNoSuchLibrary, false, kNoSuchLibrary},
      // A library that is there but is no SDL.
      {"libc.so.6", false, "SDL_InitSubSystem"},
  };
  for (const auto& c : cases) {
    SdlCalls calls;
    std::string problem;
    EXPECT_EQ(Platform::Host::LoadSdlCalls(c.file, calls, problem), c.loads) << c.file << ": " << problem;
    EXPECT_NE(problem.find(c.told), std::string::npos) << problem;
    EXPECT_EQ(calls.PauseAudioDevice != nullptr, c.loads) << c.file;
  }
}

TEST_F(SdlLibraryTest, WithoutSdlAWindowCannotOpenAndSaysWhatIsMissingWhileOffscreenStarts) {
  Support::ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
  Platform::Host::UseSdlLibraryFile(kNoSuchLibrary);
  std::string problem;
  EXPECT_FALSE(Platform::Video::StartKind(Platform::Video::Kind::Window, problem));
  EXPECT_NE(problem.find(kNoSuchLibrary), std::string::npos) << problem;
  EXPECT_NE(problem.find("cannot be loaded"), std::string::npos) << problem;
  EXPECT_EQ(Platform::Video::Running(), Platform::Video::Kind::Headless);
  std::string why;
  EXPECT_TRUE(Platform::Video::StartKind(Platform::Video::Kind::Offscreen, why)) << why;
  EXPECT_NE(Platform::Video::Device(), nullptr);
}

TEST_F(SdlLibraryTest, WithoutSdlTheSoundIsTheNullDeviceAndSaysWhy) {
  Support::ScopedEnv device{Platform::Sound::kAudioVariable, "device"};
  Support::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  Platform::Host::UseSdlLibraryFile(kNoSuchLibrary);
  ::testing::internal::CaptureStderr();
  {
    Platform::Sound::AudioOutput output;
    EXPECT_FALSE(output.IsDevice());
    EXPECT_EQ(output.GetMixer().OutputRate(), Platform::Sound::kNullDeviceRate);
  }
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("no sound"), std::string::npos) << told;
  EXPECT_NE(told.find(kNoSuchLibrary), std::string::npos) << told;
}

}  // namespace
