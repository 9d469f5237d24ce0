#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Support/ChildProcess.h"
#include "Support/TestFolders.h"

namespace {

namespace fs = std::filesystem;

using Support::CommandRun;
using Support::RunCommand;

// A small tree of sources with g++'s compile commands, grouped by the g++ pass's
// batcher into units, each with the script that checks it.
class GccBatchesTest : public testing::Test {
 protected:
  void SetUp() override {
    tree = Support::MakeTempFolder("gccbatches");
    fs::create_directories(tree + "/Source/screens");
  }

  // A source of the program (folder "Source/screens") or of the tests ("Tests/screens").
  void AddSource(const std::string& name, const std::string& text, const std::string& folder = "Source/screens") {
    ASSERT_TRUE(Support::WriteTextFile(tree + "/" + folder + "/" + name, text));
    sources.push_back(tree + "/" + folder + "/" + name);
  }

  // Writes the compile commands and runs the batcher; answers the units' scripts.
  std::vector<std::string> Batch() {
    std::string json = "[";
    for (const std::string& source : sources) {
      if (json.size() > 1) json += ",";
      json += "{\"directory\": \"" + tree + "\", \"file\": \"" + source +
              "\", \"command\": \"g++ -std=c++20 -Wall -Wextra -Werror -o out.o -c " + source + "\"}";
    }
    EXPECT_TRUE(Support::WriteTextFile(tree + "/compile_commands.json", json + "]"));
    const CommandRun run = RunCommand("python3 '" QUILLON_SOURCE_DIR "/scripts/gcc-batches.py' '" + tree +
                                      "/compile_commands.json' '" + tree + "' '" + tree + "/units' | tr '\\0' '\\n'");
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::string> scripts;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) scripts.push_back(line);
    return scripts;
  }

  // The unit that holds the source (its .cpp beside the script).
  static bool UnitHolds(const std::string& script, const std::string& source) {
    const std::string unit = script.substr(0, script.size() - 3) + ".cpp";
    return Support::ReadTextFile(unit).find("/" + source + "\"") != std::string::npos;
  }

  std::string tree;
  std::vector<std::string> sources;
};

TEST_F(GccBatchesTest, SourcesShareAUnitUnlessTheyDeclareTheSameFileScopeName) {
  AddSource("Alpha.cpp",
            "namespace {\nconstexpr int kSortOrder = 11;\n}  // namespace\nint Alpha() { return kSortOrder; }\n");
  AddSource("Beta.cpp",
            "namespace {\nconstexpr int kSortOrder = 12;\n}  // namespace\nint Beta() { return kSortOrder; }\n");
  AddSource("Gamma.cpp", "int Gamma() { return 3; }\n");
  const std::vector<std::string> scripts = Batch();
  ASSERT_EQ(scripts.size(), 2u);
  for (const std::string& script : scripts) {
    EXPECT_FALSE(UnitHolds(script, "Alpha.cpp") && UnitHolds(script, "Beta.cpp"))
        << "one unit holds both clashing sources";
    const CommandRun run = RunCommand("sh '" + script + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "") << "a unit that builds is checked once, as a whole";
  }
}

TEST_F(GccBatchesTest, AFaultIsReportedAgainstItsOwnSource) {
  AddSource("Alpha.cpp", "int Alpha() { return 1; }\n");
  AddSource("Broken.cpp", "int Broken() { return undeclared; }\n");
  AddSource("Gamma.cpp", "int Gamma() { return 3; }\n");
  const std::vector<std::string> scripts = Batch();
  ASSERT_EQ(scripts.size(), 1u);
  const CommandRun run = RunCommand("sh '" + scripts[0] + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Broken.cpp:1:"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Alpha.cpp:"), std::string::npos) << run.output;
}

// What keeps two sources apart, and what does not: the test macros every test file
// opens with at column 0 are no clash, a macro defined in both is.
TEST_F(GccBatchesTest, TestMacrosShareAUnitAndTwoDefinitionsOfAMacroDoNot) {
  AddSource("AlphaTest.cpp", "TEST(Alpha, Works) {}\nTEST_F(AlphaFixture, Works) {}\n");
  AddSource("BetaTest.cpp", "TEST(Beta, Works) {}\nINSTANTIATE_TEST_SUITE_P(All, Beta, Values(1));\n");
  AddSource("Gamma.cpp", "#define LIMIT 3\nint Gamma() { return LIMIT; }\n");
  AddSource("Delta.cpp", "#define LIMIT 4\nint Delta() { return LIMIT; }\n");
  const std::vector<std::string> scripts = Batch();
  ASSERT_EQ(scripts.size(), 2u);
  const bool testsTogether = (UnitHolds(scripts[0], "AlphaTest.cpp") && UnitHolds(scripts[0], "BetaTest.cpp")) ||
                             (UnitHolds(scripts[1], "AlphaTest.cpp") && UnitHolds(scripts[1], "BetaTest.cpp"));
  EXPECT_TRUE(testsTogether);
  for (const std::string& script : scripts)
    EXPECT_FALSE(UnitHolds(script, "Gamma.cpp") && UnitHolds(script, "Delta.cpp")) << "both define LIMIT";
}

// A fixture header's names are seen by every source of a unit: a source's own name that
// one of them declares keeps it apart; sources sharing the header stay together.
TEST_F(GccBatchesTest, ANameOfAnIncludedHeaderClashesWithASourcesOwnName) {
  ASSERT_TRUE(Support::WriteTextFile(tree + "/Source/screens/TapFixture.h",
                                     "#pragma once\nclass Tap {\n public:\n  int heard = 0;\n};\n"));
  AddSource("AlphaTest.cpp", "#include \"TapFixture.h\"\nint Alpha() { return Tap().heard; }\n");
  AddSource("BetaTest.cpp", "#include \"TapFixture.h\"\nint Beta() { return Tap().heard; }\n");
  AddSource("GammaTest.cpp", "namespace {\nclass Tap {};\n}  // namespace\nint Gamma() { return sizeof(Tap); }\n");
  const std::vector<std::string> scripts = Batch();
  ASSERT_EQ(scripts.size(), 2u);
  for (const std::string& script : scripts) {
    EXPECT_EQ(UnitHolds(script, "AlphaTest.cpp"), UnitHolds(script, "BetaTest.cpp"));
    EXPECT_FALSE(UnitHolds(script, "AlphaTest.cpp") && UnitHolds(script, "GammaTest.cpp"));
    const CommandRun run = RunCommand("sh '" + script + "'");
    EXPECT_EQ(run.output, "") << "each unit builds as a whole";
  }
}

// The test build compiles its sources in units too, so a test source that uses what only its
// neighbour includes builds there; the check takes each test source alone and names it, while the
// program's sources of a folder still share a unit.
TEST_F(GccBatchesTest, EachTestSourceIsCheckedAloneSoAMissingIncludeShows) {
  ASSERT_TRUE(Support::WriteTextFile(tree + "/Tests/screens/Settings.h", "#pragma once\nstruct Settings {};\n"));
  AddSource("IncludesTest.cpp", "#include \"Settings.h\"\nint Includes() { return sizeof(Settings); }\n",
            "Tests/screens");
  AddSource("ForgetsTest.cpp", "int Forgets() { return sizeof(Settings); }\n", "Tests/screens");
  AddSource("Alpha.cpp", "int Alpha() { return 1; }\n");
  AddSource("Beta.cpp", "int Beta() { return 2; }\n");
  AddSource("Elsewhere.cpp", "int Elsewhere() { return 3; }\n", "tools");
  const std::vector<std::string> scripts = Batch();
  ASSERT_EQ(scripts.size(), 3u) << "each test source alone, the program's two in one unit, the tools' none";
  std::string failed;
  for (const std::string& script : scripts) {
    const CommandRun run = RunCommand("sh '" + script + "'");
    if (run.status != 0) failed += run.output;
  }
  EXPECT_NE(failed.find("ForgetsTest.cpp:1:"), std::string::npos) << failed;
  EXPECT_EQ(failed.find("IncludesTest.cpp:"), std::string::npos) << failed;
  EXPECT_EQ(failed.find("Alpha.cpp:"), std::string::npos) << failed;
}

}  // namespace
