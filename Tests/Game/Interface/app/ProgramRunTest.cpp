// The built program run as a user runs it, from the build folder, against
// fresh folders of its own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Host/RunTimeFolders.h"
#include "Support/ChildProcess.h"
#include "Support/TestFolders.h"

namespace AppTests {
namespace {

namespace fs = std::filesystem;

std::string ProgramPath() { return std::string(QUILLON_BUILD_DIR) + "/Bin/quillon"; }

class ProgramRunTest : public ::testing::Test {
 protected:
  ProgramRunTest() : folder(Support::MakeTempFolder("run")) {
    Support::WriteTextFile(folder + "/quit", "pass 300 quit\n");
    // Long enough for a second copy to start and end on a heavily loaded machine.
    Support::WriteTextFile(folder + "/quit-later", "at 20000 quit\n");
  }

  std::string User() const { return folder + "/user"; }
  std::string ErrorLog() const { return User() + "/errorlog.txt"; }

  // Starts the program with the arguments and, when given, an input script of
  // this test's folder; its stderr goes to a file of the run.
  Support::ChildProcess* Start(const std::vector<std::string>& args, const char* script = nullptr) {
    const std::string err = folder + "/stderr-" + std::to_string(runs.size());
    errFiles.push_back(err);
    const std::string scriptPath = script ? folder + "/" + script : "";
    const std::string base = folder;
    runs.push_back(std::make_unique<Support::ChildProcess>([=](Support::ChildProcess&) {
      setenv(Platform::kUserDirVariable, (base + "/user").c_str(), 1);
      setenv(Platform::kRegistryDirVariable, (base + "/registry").c_str(), 1);
      setenv(Platform::kRuntimeDirVariable, (base + "/runtime").c_str(), 1);
      unsetenv(Platform::kInstallDirVariable);
      // No sound device is probed: its driver may talk on stderr.
      setenv("QUILLON_AUDIO", "none", 1);
      if (scriptPath.empty())
        unsetenv("QUILLON_INPUT_SCRIPT");
      else
        setenv("QUILLON_INPUT_SCRIPT", scriptPath.c_str(), 1);
      const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) return 120;
      std::vector<std::string> all{ProgramPath()};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      return 121;
    }));
    return runs.back().get();
  }

  std::string Stderr(std::size_t run) const { return Support::ReadTextFile(errFiles[run]); }

  // Waits (bounded) until the program has its crash hook in place (it then
  // catches SIGABRT, which nothing else of it does) and its user data folder,
  // which it makes once it holds the single-instance mutex.
  bool WaitUntilRunning(pid_t pid) const {
    for (int i = 0; i < 3000; ++i) {
      if (!fs::exists(User())) {
        poll(nullptr, 0, 10);
        continue;
      }
      std::ifstream status("/proc/" + std::to_string(pid) + "/status");
      std::string line;
      while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        if (caught & (1ull << (SIGABRT - 1))) return true;
      }
      poll(nullptr, 0, 10);
    }
    return false;
  }

  std::string folder;
  std::vector<std::unique_ptr<Support::ChildProcess>> runs;
  std::vector<std::string> errFiles;
};

TEST_F(ProgramRunTest, AQuitEndsWithOneAndTheFirstRunLeavesTheDefaultFiles) {
  Support::ChildProcess* run = Start({}, "quit");
  EXPECT_EQ(run->Wait(), 1);
  EXPECT_EQ(Stderr(0), "");
  EXPECT_TRUE(fs::exists(User() + "/Career/Players/Guest.plr"));
  EXPECT_TRUE(fs::is_directory(User() + "/Career/Players/Guest/Save"));
}

TEST_F(ProgramRunTest, ASecondCopyEndsAtOnceWithZeroAndSaysNothing) {
  Support::ChildProcess* first = Start({}, "quit-later");
  ASSERT_TRUE(WaitUntilRunning(first->Pid()));
  Support::ChildProcess* second = Start({}, "quit");
  EXPECT_EQ(second->Wait(), 0);
  EXPECT_EQ(Stderr(1), "");
  EXPECT_EQ(first->Wait(), 1);
  EXPECT_EQ(Stderr(0), "");
}

TEST_F(ProgramRunTest, FatalSignalsAppendOneReportEachToTheUserDataFolder) {
  Support::ChildProcess* crashed = Start({});
  ASSERT_TRUE(WaitUntilRunning(crashed->Pid()));
  crashed->Kill(SIGSEGV);
  EXPECT_EQ(crashed->Wait(), 128 + SIGSEGV);
  std::string log = Support::ReadTextFile(ErrorLog());
  EXPECT_NE(log.find("quillon caused an Access Violation in module "), std::string::npos);
  EXPECT_NE(log.find("Exception handler called in main thread.\r\n"), std::string::npos);
  EXPECT_EQ(fs::status(ErrorLog()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  Support::ChildProcess* aborted = Start({});
  ASSERT_TRUE(WaitUntilRunning(aborted->Pid()));
  aborted->Kill(SIGABRT);
  EXPECT_EQ(aborted->Wait(), 128 + SIGABRT);
  log = Support::ReadTextFile(ErrorLog());
  std::size_t reports = 0;
  for (std::size_t at = log.find(" caused "); at != std::string::npos; at = log.find(" caused ", at + 1)) ++reports;
  EXPECT_EQ(reports, 2u);
  EXPECT_EQ(log.rfind("\r\n\r\n\r\n\r\nquillon caused Unknown exception type"), log.find("\r\n\r\n\r\n\r\nquillon caused Unknown"));
  EXPECT_FALSE(fs::exists(std::string(QUILLON_BUILD_DIR) + "/Bin/errorlog.txt"));
  EXPECT_FALSE(fs::exists(std::string(QUILLON_BUILD_DIR) + "/errorlog.txt"));
}

TEST_F(ProgramRunTest, AnUnknownArgumentIsNamedAndTheProgramStartsAsUsual) {
  Support::ChildProcess* run = Start({"/QUICKSTRAT"}, "quit");
  EXPECT_EQ(run->Wait(), 1);
  EXPECT_EQ(Stderr(0), "quillon: ignoring the argument \"/QUICKSTRAT\"\n");
}

}  // namespace
}  // namespace AppTests
