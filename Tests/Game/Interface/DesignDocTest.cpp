#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "Support/TestFolders.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTree = QUILLON_SOURCE_DIR;

std::string Design() { return Support::ReadTextFile((kTree / "docs/DESIGN.md").string()); }

// A name in backticks, alone or as the last part of a path ("`Win32/`", "`Game/Interface/app`").
bool Names(const std::string& design, const std::string& name) {
  const std::regex quoted("`([^`]*/)?" + name + "/?`");
  return std::regex_search(design, quoted);
}

// The design document is read by newcomers: a folder, fixture or run-time variable added without a word there is
// caught here, not by the next reader.
TEST(DesignDocTest, NamesEveryFolderOfSourceAndTests) {
  const std::string design = Design();
  ASSERT_FALSE(design.empty());
  for (const char* top : {"Source", "Tests"})
    for (const auto& entry : fs::recursive_directory_iterator(kTree / top)) {
      if (!entry.is_directory()) continue;
      const fs::path relative = fs::relative(entry.path(), kTree);
      if (relative.string().starts_with("Tests/Golden/")) continue;  // golden pictures in groups
      EXPECT_TRUE(Names(design, entry.path().filename().string())) << relative;
    }
}

TEST(DesignDocTest, NamesEveryFixtureHeaderOfTestsSupport) {
  const std::string design = Design();
  for (const auto& entry : fs::directory_iterator(kTree / "Tests/Support"))
    if (entry.path().extension() == ".h")
      EXPECT_TRUE(Names(design, entry.path().filename().string())) << entry.path().filename();
}

TEST(DesignDocTest, NamesEveryRunTimeVariableOfTheReadme) {
  const std::string design = Design();
  const std::string readme = Support::ReadTextFile((kTree / "README.md").string());
  const std::regex variable("QUILLON_[A-Z_]+");
  std::set<std::string> named;
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), variable); it != std::sregex_iterator(); ++it)
    named.insert(it->str());
  ASSERT_FALSE(named.empty());
  for (const std::string& name : named) EXPECT_NE(design.find("`" + name), std::string::npos) << name;
}

TEST(DesignDocTest, NamesEveryScriptOfTheTestCommand) {
  const std::string design = Design();
  for (const auto& entry : fs::directory_iterator(kTree / "scripts"))
    EXPECT_NE(design.find("scripts/" + entry.path().filename().string()), std::string::npos) << entry.path();
}

}  // namespace
