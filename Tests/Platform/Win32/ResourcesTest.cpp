/*
 * Covers string resources looked up by module: LoadStringA asks the one module it is given, while
 * CString goes through the registered modules in order and takes the first hit. The fixture
 * registers two modules before each test and removes them afterwards, so the registration order is
 * the same every time. Id 2 is in both tables, which makes the search order visible; ids 1 and 3
 * are in one table each.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Mfc/Afx.h"

namespace {

HINSTANCE ModuleA() {
  // The address of this static serves as the module handle. It is the same at each call, so SetUp,
  // the tests and TearDown all mean one module.
  static HINSTANCE__ module{};
  return &module;
}
HINSTANCE ModuleB() {
  static HINSTANCE__ module{};
  return &module;
}

// Two modules with string tables, as two libraries would register them.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::RegisterStringResources(ModuleA(), Lookup({{1, "Quillon Golf"}, {2, "%d holes left"}}));
    Platform::RegisterStringResources(ModuleB(), Lookup({{2, "shadowed"}, {3, "Only in B"}}));
  }
  void TearDown() override {
    // A null lookup takes the module out of the search, so no table outlives its test.
    Platform::RegisterStringResources(ModuleA(), nullptr);
    Platform::RegisterStringResources(ModuleB(), nullptr);
  }
  static Platform::StringResourceLookup Lookup(std::map<UINT, std::string> table) {
    return [table](UINT id, std::string& text) {
      auto it = table.find(id);
      if (it == table.end()) return false;
      text = it->second;
      return true;
    };
  }
};

TEST_F(ResourcesTest, LoadStringCopiesCutsAndTerminates) {
  char buffer[100];
  EXPECT_EQ(LoadStringA(ModuleA(), 1, buffer, sizeof buffer), 12);
  EXPECT_STREQ(buffer, "Quillon Golf");
  // The size counts the terminator: 5 bytes hold 4 characters, and 4 is the answer.
  EXPECT_EQ(LoadStringA(ModuleA(), 1, buffer, 5), 4);
  EXPECT_STREQ(buffer, "Quil");
  EXPECT_EQ(LoadStringA(ModuleA(), 1, buffer, 1), 0);
  EXPECT_STREQ(buffer, "");
}

TEST_F(ResourcesTest, LoadStringReportsWhatIsMissing) {
  char buffer[16] = "stale";
  EXPECT_EQ(LoadStringA(ModuleA(), 3, buffer, sizeof buffer), 0);  // only module B has it
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_STREQ(buffer, "");
  static HINSTANCE__ noStrings{};
  EXPECT_EQ(LoadStringA(&noStrings, 1, buffer, sizeof buffer), 0);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
  EXPECT_EQ(LoadStringA(ModuleA(), 1, nullptr, 10), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(LoadStringA(ModuleA(), 1, buffer, 0), 0);
}

TEST_F(ResourcesTest, CStringSearchesEveryModuleInRegistrationOrder) {
  CString s("stale");
  EXPECT_TRUE(s.LoadString(3));
  EXPECT_STREQ(s, "Only in B");
  EXPECT_TRUE(s.LoadString(2));
  EXPECT_STREQ(s, "%d holes left");  // the first registered module wins
  EXPECT_FALSE(s.LoadString(4));
  EXPECT_STREQ(s, "");
  // With module A gone, id 2 is found in module B.
  Platform::RegisterStringResources(ModuleA(), nullptr);
  EXPECT_TRUE(s.LoadString(2));
  EXPECT_STREQ(s, "shadowed");
}

TEST_F(ResourcesTest, CStringFormatsWithAResourcePatternSafely) {
  CString s;
  s.Format(2u, 7);
  EXPECT_STREQ(s, "7 holes left");
  s.Format(3, 7);  // no placeholder: the text as it is
  EXPECT_STREQ(s, "Only in B");
  s.Format(99u, 7);
  EXPECT_STREQ(s, "");
  s.Format("%s-%d", "plain", 1);  // the printf form is untouched
  EXPECT_STREQ(s, "plain-1");
}

}  // namespace
