// The atomic writer against a disk that takes no more: the old file stays whole and the write
// says it failed.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "Host/FatalSignals.h"
#include "Host/HostPath.h"
#include "Support/ChildProcess.h"
#include "Support/TestFolders.h"
#include "Utils/HostFiles.h"

namespace {

int NoReport(const Platform::FaultRecord&) { return 0; }

TEST(HostFilesTest, AWritePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
  const std::string folder = Support::MakeTempFolder("filesize");
  const std::string file = folder + "/Guest.plr";
  ASSERT_TRUE(Support::WriteTextFile(file, "old"));
  // As the program runs: its crash hook in, under `ulimit -f 4`.
  Support::ChildProcess child([&](Support::ChildProcess&) {
    if (!Platform::InstallFatalSignalHook(NoReport)) return 3;
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 4;
    const std::string bytes(64 * 1024, 'x');
    return Utils::WriteWholeFileAtomically(Platform::ProgramPath(file).c_str(), bytes) != ERROR_SUCCESS ? 0 : 5;
  });
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_EQ(Support::ReadTextFile(file), "old");
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename(), "Guest.plr") << "nothing half written stays";
}

}  // namespace
