/*
 * Checks how the program picks its folders from the environment. An override variable wins;
 * without one the XDG variables or HOME decide, and the install folder follows from the
 * executable's place. Each result carries a path and an error, and the refused folders tested here
 * leave the path empty. RuntimeFolder also creates what is missing and checks who else could write
 * there.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "Host/RunTimeFolders.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"

using Support::ScopedEnv;

TEST(RunTimeFoldersTest, OverridesWinAndTrailingSeparatorsGo) {
  ScopedEnv a(Platform::kInstallDirVariable, "/opt/quillon/");
  ScopedEnv b(Platform::kUserDirVariable, "/home/u/data");
  ScopedEnv c(Platform::kRegistryDirVariable, "/home/u/reg");
  EXPECT_EQ(Platform::InstallFolder().path, "/opt/quillon");
  EXPECT_EQ(Platform::UserDataFolder().path, "/home/u/data");
  EXPECT_EQ(Platform::RegistryFolder().path, "/home/u/reg");
}

TEST(RunTimeFoldersTest, XdgDefaults) {
  // The overrides must be unset, or a value from the tester's own environment would win over the
  // XDG variables.
  ScopedEnv a(Platform::kUserDirVariable, nullptr);
  ScopedEnv b(Platform::kRegistryDirVariable, nullptr);
  ScopedEnv c("XDG_DATA_HOME", "/x/data");
  // Unset, so the registry folder falls back to .config under HOME, while the data folder takes
  // XDG_DATA_HOME.
  ScopedEnv d("XDG_CONFIG_HOME", nullptr);
  ScopedEnv e("HOME", "/home/golfer");
  EXPECT_EQ(Platform::UserDataFolder().path, "/x/data/Brackenfall");
  EXPECT_EQ(Platform::RegistryFolder().path, "/home/golfer/.config/Brackenfall");
}

TEST(RunTimeFoldersTest, InstallFolderIsParentOfTheExecutablesFolder) {
  ScopedEnv a(Platform::kInstallDirVariable, nullptr);
  auto exe = Platform::ExecutablePath();
  ASSERT_TRUE(exe.ok());
  auto install = Platform::InstallFolder();
  ASSERT_TRUE(install.ok());
  // Searching backwards from position 0 tests for a prefix. The added slash keeps /opt/app from
  // matching /opt/application.
  EXPECT_EQ(exe.path.rfind(install.path + "/", 0), 0u);
}

TEST(RunTimeFoldersTest, OverLongFolderIsRefusedNotTruncated) {
  // The slash makes this one character longer than the limit; the second path below is exactly at
  // the limit and must pass.
  std::string longPath = "/" + std::string(Platform::kMaxFolderLength, 'a');
  ScopedEnv a(Platform::kUserDirVariable, longPath.c_str());
  auto r = Platform::UserDataFolder();
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, ERROR_FILENAME_EXCED_RANGE);
  EXPECT_TRUE(r.path.empty());
  std::string fits = "/" + std::string(Platform::kMaxFolderLength - 1, 'a');
  ScopedEnv b(Platform::kUserDirVariable, fits.c_str());
  EXPECT_TRUE(Platform::UserDataFolder().ok());
}

TEST(RunTimeFoldersTest, RuntimeFolderIsCreatedPrivate) {
  const std::string base = Support::MakeTempFolder("runtime");
  {
    ScopedEnv a(Platform::kRuntimeDirVariable, nullptr);
    ScopedEnv b("XDG_RUNTIME_DIR", base);
    auto r = Platform::RuntimeFolder();
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.path, base + "/Brackenfall");
  }
  // Neither level exists yet, so both "a" and "a/b" have to be created.
  ScopedEnv a(Platform::kRuntimeDirVariable, base + "/a/b/");
  auto r = Platform::RuntimeFolder();
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.path, base + "/a/b");
  for (const std::string& folder : {base + "/Brackenfall", base + "/a", base + "/a/b"}) {
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // st_mode also holds the file type, so only the permission bits are compared.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
}

TEST(RunTimeFoldersTest, RuntimeFolderOthersCouldTamperWithIsRefused) {
  const std::string base = Support::MakeTempFolder("runtime");
  const std::string ours = base + "/ours";
  ASSERT_EQ(mkdir(ours.c_str(), 0700), 0);
  struct Case {
    const char* what;
    std::string path;
    DWORD error;
  } cases[] = {
      {"writable by others", base + "/open", ERROR_ACCESS_DENIED},
      {"a link to our folder", base + "/link", ERROR_ACCESS_DENIED},
      {"a plain file", base + "/file", ERROR_PATH_NOT_FOUND},
  };
  ASSERT_EQ(mkdir(cases[0].path.c_str(), 0700), 0);
  // The umask trims the mode given to mkdir, so 0777 has to be set by chmod.
  ASSERT_EQ(chmod(cases[0].path.c_str(), 0777), 0);
  // The target is a private folder of our own, so the refusal can only come from the link itself.
  ASSERT_EQ(symlink(ours.c_str(), cases[1].path.c_str()), 0);
  ASSERT_TRUE(Support::WriteTextFile(cases[2].path, "x"));
  for (const Case& c : cases) {
    ScopedEnv a(Platform::kRuntimeDirVariable, c.path);
    auto r = Platform::RuntimeFolder();
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_TRUE(r.path.empty()) << c.what;
  }
}
