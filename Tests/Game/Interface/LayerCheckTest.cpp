#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Support/ChildProcess.h"
#include "Support/TestFolders.h"

namespace {

namespace fs = std::filesystem;

// The test command's layer check over a tree.
Support::CommandRun RunCheck(const std::string& tree) {
  return Support::RunCommand("'" QUILLON_SOURCE_DIR "/scripts/check-layers.sh' '" + tree + "'");
}

// A copy of the source tree, to plant crossings in.
class LayerCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    tree = Support::MakeTempFolder("layers");
    fs::copy(fs::path(QUILLON_SOURCE_DIR) / "Source", fs::path(tree) / "Source", fs::copy_options::recursive);
  }

  // Adds the line at the end of a file of the copy (a new file when missing);
  // answers "file:line:" as the check names the place.
  std::string Plant(const std::string& file, const std::string& line) {
    std::string text = Support::ReadTextFile(tree + "/" + file);
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += line + "\n";
    EXPECT_TRUE(Support::WriteTextFile(tree + "/" + file, text));
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return file + ":" + std::to_string(lines) + ":";
  }

  std::string tree;
};

TEST_F(LayerCheckTest, TheTreeAsItStandsKeepsItsLayers) {
  const Support::CommandRun run = RunCheck(tree);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
}

TEST_F(LayerCheckTest, APlantedCrossingFailsTheCheckWithItsFileAndLine) {
  const struct {
    const char* what;
    const char* file;
    const char* include;
  } cases[] = {
      {"the platform reaches the libraries", "Source/Platform/Win32/Messages.cpp", "#include \"Engine/KernelState.h\""},
      {"the platform reaches a shell", "Source/Platform/Host/Clock.h", "#include \"shell/Shell.h\""},
      {"a library reaches the program", "Source/Libraries/Engine/KernelState.cpp", "#include \"shell/Shell.h\""},
      {"a record reaches the application", "Source/Game/Interface/model/players/Player.cpp",
       "  #  include \"app/Planted.h\""},
      {"a scene record reaches a control", "Source/Game/Interface/scene/frames/Timer.h",
       "#include \"controls/TextIds.h\""},
      {"a screen base reaches the application", "Source/Game/Interface/shell/DialogScreen.cpp",
       "#include \"app/Planted.h\""},
      {"a control reaches a subsystem", "Source/Game/Interface/controls/TextIds.h", "#include \"menus/TitleScreen.h\""},
      {"a control reaches the root shell", "Source/Game/Interface/controls/TextIds.h", "#include \"GameShell.h\""},
      {"the shell core reaches a control", "Source/Game/Interface/shell/GolfShell.cpp",
       "#include \"controls/AnimatedControlShell.h\""},
      {"a core header takes the umbrella", "Source/Game/Interface/scene/frames/Timer.h", "#include \"Mfc/Afx.h\""},
      {"a shell core header takes the umbrella", "Source/Game/Interface/shell/Shell.h", "#include \"Win32/Windows.h\""},
      {"a screen takes the root for its ids", "Source/Game/Interface/menus/CreditShell.cpp", "#include \"AppShell.h\""},
      {"a subsystem header takes the root", "Source/Game/Interface/round/PairingShell.h", "#include \"AppShell.h\""},
      {"the application takes the root without calling it", "Source/Game/Interface/app/Planted.cpp",
       "#include \"AppShell.h\""},
      {"the HUD reaches a shell of the round", "Source/Game/Interface/hud/RunningHud.h",
       "#include \"round/GameLevelShell.h\""},
  };
  // The files the crossings name, as work comes and goes.
  Plant("Source/Game/Interface/app/Planted.h", "#pragma once");
  Plant("Source/Game/Interface/menus/TitleScreen.h", "#pragma once");
  Plant("Source/Game/Interface/GameShell.h", "#pragma once");
  // All planted at once (the check takes seconds a run): each is named at its own place, one line
  // for each, and nothing else is.
  std::vector<std::string> places;
  for (const auto& c : cases) places.push_back(Plant(c.file, c.include));
  const Support::CommandRun run = RunCheck(tree);
  EXPECT_EQ(run.status, 1);
  for (std::size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::size_t at = run.output.find(places[i]);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(places[i], at + 1), std::string::npos) << run.output;
  }
  std::size_t named = 0;
  for (std::size_t at = run.output.find("Source/"); at != std::string::npos; at = run.output.find("Source/", at + 1))
    ++named;
  EXPECT_EQ(named, places.size()) << run.output;
}

TEST_F(LayerCheckTest, WhatTheLayersAllowPasses) {
  // A screen base builds on the controls; a subsystem on everything below it and the root's ids;
  // a record on the platform; a screen may take the umbrella.
  Plant("Source/Game/Interface/shell/TabShell.cpp", "#include \"controls/TextIds.h\"");
  Plant("Source/Game/Interface/menus/TitleScreen.h", "#include \"Mfc/Afx.h\"\n#include \"shell/DialogScreen.h\"");
  Plant("Source/Game/Interface/app/Planted.h", "#pragma once");
  Plant("Source/Game/Interface/menus/TitleScreen.cpp",
        "#include \"app/Planted.h\"\n#include \"shell/ScreenIds.h\"\n#include \"shell/RootServices.h\"\n"
        "#include \"TitleScreen.h\"");
  // A file that calls the root takes its header; the HUD takes the round's small headers.
  Plant("Source/Game/Interface/round/GameLevelMenu.cpp", "#include \"AppShell.h\"");
  Plant("Source/Game/Interface/hud/RunningHud.h",
        "#include \"round/RunningRound.h\"\n#include \"round/RoundStates.h\"");
  Plant("Source/Game/Interface/model/players/Player.cpp", "#include \"Win32/Windows.h\"");
  const Support::CommandRun run = RunCheck(tree);
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
