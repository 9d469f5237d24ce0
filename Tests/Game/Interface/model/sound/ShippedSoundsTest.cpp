/*
 * Checks the sound files laid out in the build's install folder by loading them through the
 * program's own loader. One test walks a fixed table of names and requires each to decode to
 * 22,050 Hz mono with at least one frame. The other builds six numbered transition names and
 * bounds their playing time. Both turn a name into a full path with the same helper and put the
 * name in every failure message.
 */
#include <gtest/gtest.h>

#include <string>

#include "Host/HostPath.h"
#include "Sound/SoundFiles.h"

namespace {

// Every sound the program names, as it names it (case and separators
// included), below the install folder the build lays out.
const char* const kNamedSounds[] = {
    "Sounds\\Interface\\Interface1.wav",
    "Sounds\\Interface\\Interface2.wav",
    "Sounds\\Interface\\Interface3.wav",
    "Sounds\\Interface\\Interface4.wav",
    "Sounds\\Interface\\Interface5.wav",
    "Sounds\\Interface\\Interface6.wav",
    "Sounds\\Interface\\Interface7.wav",
    "Sounds\\Interface\\Interface8.wav",
    "Sounds\\Music\\FrontEnd.mus",
    "Sounds\\Music\\EndGame.mus",
    "Sounds\\Music\\likenex.mus",
    "Sounds\\Music\\Legends.mp3",
    "sounds\\basic\\WdTee100.wav",
    // Tutor lines of the shot lessons: introductions, passes and failures.
    "Sounds\\Career\\RK01_01.mp3",
    "Sounds\\Career\\RK113Edit.mp3",
    "Sounds\\Career\\ZRU_RK187.mp3",
    "Sounds\\Career\\ZRU_RK112.mp3",
    "Sounds\\Career\\RK181Edit.mp3",
    "Sounds\\Career\\RK07_01.mp3",
    "Sounds\\Career\\F_ZRU_RK151.mp3",
    "Sounds\\Career\\ZRU_RK199.mp3",
    "Sounds\\Career\\ZRU_RK128.mp3",
    "Sounds\\Career\\F_ZRU_RK137.mp3",
    "Sounds\\Career\\ZRU_RK109.mp3",
    "Sounds\\Career\\RK06_01.mp3",
    "Sounds\\Career\\ZRU_RK192.mp3",
    "Sounds\\Career\\ZRU_RK180.mp3",
    "Sounds\\Career\\RK154Edit2.mp3",
    "Sounds\\Career\\ZRU_RK213.mp3",
    "Sounds\\Career\\ZRU_RK165.mp3",
    "Sounds\\Career\\ZRU_RK196.mp3",
    "Sounds\\Career\\ZRU_RK212.mp3",
    "Sounds\\Career\\F_ZRU_RK175.mp3",
    "Sounds\\Career\\RK01_07.mp3",
    "Sounds\\Career\\RK05_03.mp3",
    "Sounds\\Career\\RK08_03.mp3",
    "Sounds\\Career\\RK13_02.mp3",
    "Sounds\\Career\\RK13_03.mp3",
    "Sounds\\Career\\RK13_04.mp3",
    "Sounds\\Career\\RK13_06.mp3",
    "Sounds\\Career\\RK01_10.mp3",
    "Sounds\\Career\\RK01_08.mp3",
    "Sounds\\Career\\RK02_05.mp3",
    "Sounds\\Career\\RK03_06.mp3",
    "Sounds\\Career\\RK05_04.mp3",
    "Sounds\\Career\\RK08_04.mp3",
    "Sounds\\Career\\RK10_03.mp3",
    "Sounds\\Career\\RK13_05.mp3",
};

// The name is appended unchanged, so its case and backslashes reach the loader as the program
// spells them.
std::string Built(const char* name) { return Platform::ProgramPath(QUILLON_BUILD_DIR) + "\\" + name; }

}  // namespace

TEST(ShippedSoundsTest, EverySoundTheProgramNamesIsInTheInstallAndReads) {
  for (const char* name : kNamedSounds) {
    // Declared inside the loop so that a failure message can't carry text left by an earlier file.
    std::string error;
    const auto sound = Platform::Sound::LoadSoundFile(Built(name).c_str(), error);
    // The checks below dereference the result, so a failed load has to end the test here; later
    // names then go unchecked.
    ASSERT_TRUE(sound) << name << ": " << error;
    EXPECT_EQ(sound->format.rate, 22050u) << name;
    EXPECT_EQ(sound->format.channels, 1u) << name;
    EXPECT_GT(sound->frames, 0u) << name;
  }
}

TEST(ShippedSoundsTest, TheDesignersTransitionsLastASensibleCameraMove) {
  for (int i = 1; i <= 6; ++i) {
    const std::string name = "Sounds\\Interface\\LPCamTrans" + std::to_string(i) + ".wav";
    std::string error;
    const auto sound = Platform::Sound::LoadSoundFile(Built(name.c_str()).c_str(), error);
    ASSERT_TRUE(sound) << name << ": " << error;
    // The viewer moves its camera over the length ÷ 100, and takes 20 when that is 0.
    const auto transition = sound->LengthMs() / 100;
    // With whole-number division, lengths from 1,000 to 3,099 ms pass: 1,000 gives 10 and 3,099
    // gives 30. The lower bound also rules out 0, so the viewer's fallback of 20 isn't needed for
    // these files.
    EXPECT_GE(transition, 10u) << name;
    EXPECT_LE(transition, 30u) << name;
  }
}
