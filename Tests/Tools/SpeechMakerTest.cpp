/*
 * Runs the speech maker as a separate process and judges it by its exit code and the files it
 * leaves. The fixture gives a test its own folder holding a table of three numbered lines, and
 * removes the folder afterwards. Sounds are judged by loading them and comparing their lengths,
 * not their samples.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Host/HostPath.h"
#include "Sound/SoundFiles.h"
#include "Support/TestFolders.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The spoken line maker run as the build runs it; its exit code.
int RunSpeechMaker(std::vector<std::string> args) {
  args.insert(args.begin(), QUILLON_SPEECHMAKER);
  // These pointers lead into the strings of args, so the program's name has to be inserted before
  // they are taken and args must not change after.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, QUILLON_SPEECHMAKER, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A child killed by a signal gives -1, which no test expects, so a crash can't pass for an
  // orderly failure.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::uint32_t LengthMs(const std::string& path) {
  std::string error;
  const auto sound = Platform::Sound::LoadSoundFile(Platform::ProgramPath(path).c_str(), error);
  EXPECT_TRUE(sound) << path << ": " << error;
  return sound ? sound->LengthMs() : 0;
}

class SpeechMakerTest : public testing::Test {
 protected:
  SpeechMakerTest() {
    EXPECT_TRUE(Support::WriteTextFile(table,
                                       "1\tThree short words.\n"
                                       "2\tA line of many more words, said at the pace of speech, lasts longer.\n"
                                       "3\t-v and --help are words of the line, not options.\n"));
  }
  ~SpeechMakerTest() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // What the folder holds besides the table.
  std::vector<std::string> Made() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path() != table) names.push_back(entry.path().filename().string());
    return names;
  }

  // Declared before table, whose initialiser reads it; both are set before the constructor's body
  // writes the file.
  std::string folder = Support::MakeTempFolder("speech");
  std::string table = folder + "/Texts.txt";
};

TEST_F(SpeechMakerTest, WithoutTheSynthesiserALineIsChimesAsLongAsItsWords) {
  ASSERT_EQ(RunSpeechMaker({table, "male", "1", folder + "/short.wav"}), 0);
  ASSERT_EQ(RunSpeechMaker({table, "female", "2", folder + "/long.wav"}), 0);
  EXPECT_GT(LengthMs(folder + "/long.wav"), 3 * LengthMs(folder + "/short.wav"));
}

TEST_F(SpeechMakerTest, AMissingTextOrAFailedSynthesisLeavesNoFile) {
  // Exit code 1 is for work that failed and 2 for arguments that are refused, such as "1x", which
  // must not be read as 1. The cases share one folder, so a file left by one also fails those
  // after it.
  const struct {
    std::vector<std::string> args;
    int exit;
  } cases[] = {
      {{table, "male", "9", folder + "/none.wav"}, 1},
      {{"--espeak", "/bin/false", table, "male", "1", folder + "/none.wav"}, 1},
      {{"--espeak", folder + "/no-such-program", table, "male", "1", folder + "/none.wav"}, 1},
      {{folder + "/no-table.txt", "male", "1", folder + "/none.wav"}, 1},
      {{table, "robot", "1", folder + "/none.wav"}, 2},
      {{table, "male", "1x", folder + "/none.wav"}, 2},
      {{table, "male", "1"}, 2},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    EXPECT_EQ(RunSpeechMaker(c.args), c.exit) << line;
    EXPECT_EQ(Made(), std::vector<std::string>{}) << line;
  }
}

#if QUILLON_SPOKEN_BY_SYNTHESISER
TEST_F(SpeechMakerTest, TheSynthesiserSaysTheWholeTextEvenWhenItLooksLikeOptions) {
  const std::string espeak = QUILLON_ESPEAK;
  ASSERT_EQ(RunSpeechMaker({"--espeak", espeak, table, "male", "1", folder + "/short.wav"}), 0);
  ASSERT_EQ(RunSpeechMaker({"--espeak", espeak, table, "female", "3", folder + "/options.wav"}), 0);
  const std::uint32_t shortMs = LengthMs(folder + "/short.wav");
  // Without this floor a silent or empty short sound would make the next comparison pass too
  // easily.
  EXPECT_GT(shortMs, 500u);
  EXPECT_GT(LengthMs(folder + "/options.wav"), 2 * shortMs);
  // Only the two files: no temporary file is left behind.
  EXPECT_EQ(Made().size(), 2u);
}
#endif

}  // namespace
