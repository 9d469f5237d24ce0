#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

#include "Host/RunTimeFolders.h"

namespace {

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : mName(name) {
    if (const char* old = getenv(name)) mOld = old, mHad = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (mHad)
      setenv(mName, mOld.c_str(), 1);
    else
      unsetenv(mName);
  }

 private:
  const char* mName;
  std::string mOld;
  bool mHad = false;
};

}  // namespace

TEST(RunTimeFoldersTest, OverridesWinAndTrailingSeparatorsGo) {
  ScopedEnv a(Platform::kInstallDirVariable, "/opt/quillon/");
  ScopedEnv b(Platform::kUserDirVariable, "/home/u/data");
  ScopedEnv c(Platform::kRegistryDirVariable, "/home/u/reg");
  EXPECT_EQ(Platform::InstallFolder().path, "/opt/quillon");
  EXPECT_EQ(Platform::UserDataFolder().path, "/home/u/data");
  EXPECT_EQ(Platform::RegistryFolder().path, "/home/u/reg");
}

TEST(RunTimeFoldersTest, XdgDefaults) {
  ScopedEnv a(Platform::kUserDirVariable, nullptr);
  ScopedEnv b(Platform::kRegistryDirVariable, nullptr);
  ScopedEnv c("XDG_DATA_HOME", "/x/data");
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
  EXPECT_EQ(exe.path.rfind(install.path + "/", 0), 0u);
}

TEST(RunTimeFoldersTest, OverLongFolderIsRefusedNotTruncated) {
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
