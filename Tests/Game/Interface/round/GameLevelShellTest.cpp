#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/HostPath.h"
#include "Language/Language.h"
#include "Win32/Messages.h"
#include "Win32/Windowing.h"
#include "career/SaveShotShell.h"
#include "hud/FrameRateDisplayShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "presentation/AmbientSoundShell.h"
#include "presentation/CameraShell.h"
#include "presentation/DynamicSwingCameraShell.h"
#include "shell/LoadStatusShell.h"

namespace {

using Steps = std::vector<std::string>;

// A level that records what it steps, in order.
class RecordingLevel : public RecreationalLevelShell {
 public:
  using RecreationalLevelShell::RecreationalLevelShell;

  bool ProcessChild(CShell* child) override {
    steps.push_back(Name(child));
    return GameLevelShell::ProcessChild(child);
  }
  Steps steps;

 protected:
  bool ProcessGames() override {
    steps.push_back("pacing");
    return GameLevelShell::ProcessGames();
  }
  void SelectViewedPlayer() override { steps.push_back("select"); }
  void UpdateInterface() override {
    steps.push_back("interface");
    GameLevelShell::UpdateInterface();
  }
  void UpdateCameras() override {
    steps.push_back("cameras");
    GameLevelShell::UpdateCameras();
  }

 private:
  static std::string Name(CShell* child) {
    if (dynamic_cast<FrameRateDisplayShell*>(child)) return "overlay";
    if (dynamic_cast<InterfaceControlShell*>(child)) return "hud";
    if (dynamic_cast<CameraShell*>(child)) return "camera";
    if (dynamic_cast<AmbientSoundShell*>(child)) return "ambience";
    if (dynamic_cast<GameShell*>(child)) return "game";
    return "other";
  }
};

// A child added by someone else: it counts the messages it hears.
class ForeignShell : public CGolfShell {
 public:
  bool OnShellMessage(const ShellMessage& message) override {
    heard.push_back(message.id);
    return false;
  }
  std::vector<int> heard;
};

class GameLevelShellTest : public RoundShellTest {
 protected:
  // The profile's save folder as a host folder, created.
  std::filesystem::path SaveFolder() {
    char folder[MAX_PATH];
    EXPECT_NE(GetProfileSaveDir(folder, sizeof folder), nullptr);
    const std::filesystem::path path = Platform::HostPath(folder).path;
    std::filesystem::create_directories(path);
    return path;
  }
  // The reserved replay of that name text, with those best values.
  void SaveReplay(int nameId, float shot, float putt) {
    CString name;
    GetString(static_cast<UINT>(nameId), name);
    ASSERT_FALSE(name.IsEmpty());
    CGameSettings replay = Settings();
    replay.SetBestShotVal(shot);
    replay.SetBestPuttVal(putt);
    char folder[MAX_PATH];
    ASSERT_NE(GetProfileSaveDir(folder, sizeof folder), nullptr);
    SaveFolder();
    ASSERT_TRUE(replay.SaveToFile((std::string(folder) + "\\" + name.GetString() + ".rpl").c_str(), false));
  }
};

TEST_F(GameLevelShellTest, ALoadedLevelTicksItsChildrenInItsOwnOrder) {
  LoadHeath();
  Select("Ann", 0);
  auto* level = AddLevel<RecordingLevel>();
  ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
  auto* foreign = new ForeignShell;
  level->AddChild(foreign);
  foreign->PostCommand(77);

  level->steps.clear();
  EXPECT_TRUE(level->Process());
  EXPECT_EQ(level->steps,
            (Steps{"overlay", "pacing", "game", "select", "interface", "hud", "cameras", "camera", "ambience"}));
  // The foreign child hears the level's messages but is never ticked.
  EXPECT_EQ(foreign->PeekCommand(), 77);
  // The game's first hole reached it through the root; the game began its
  // hole, so the drivers started the new hole's speed test and the camera went off.
  EXPECT_EQ(foreign->heard, (std::vector<int>{GM_ROUNDSTARTED, GM_STARTSPEEDTEST, GM_STOPANIMATING}));
  foreign->heard.clear();
  level->OnShellMessage(ShellMessage{0, GM_HOLEFINISHED, 0, 0});
  EXPECT_EQ(foreign->heard, (std::vector<int>{GM_HOLEFINISHED}));

  // While the speed test runs the cameras are not driven.
  bool forNewHole = true;
  level->OnShellMessage(ShellMessage{0, GM_STARTSPEEDTEST, 0, reinterpret_cast<LPARAM>(&forNewHole)});
  EXPECT_TRUE(level->speedTestRunning);
  EXPECT_TRUE(level->speedTestForNewHole);
  level->steps.clear();
  level->Process();
  EXPECT_EQ(level->steps, (Steps{"overlay", "pacing", "game", "select", "interface", "hud", "ambience"}));
  level->OnShellMessage(ShellMessage{0, GM_SPEEDTESTDONE, 0, 0});
  EXPECT_FALSE(level->speedTestRunning);

  // Unwatched, the overlay is not ticked; removed, it is back on the next tick.
  level->RemoveChild(level->GetFrameRateDisplay());
  EXPECT_EQ(level->GetFrameRateDisplay(), nullptr);
  Settings().WatchGroup(-1);
  level->steps.clear();
  level->Process();
  EXPECT_EQ(level->steps.front(), "pacing");
  EXPECT_NE(level->GetFrameRateDisplay(), nullptr);
}

TEST_F(GameLevelShellTest, ALoadedLevelBuildsOneStartedGamePerPairingAndItsScene) {
  LoadHeath();
  // A human in pairing 2 listed first, another in pairing 0 listed last.
  CPlayer* ann = Select("Ann", 2);
  Select("Cy", 1);
  Select("Bo", 0);
  auto* level = AddLevel();
  // Before the HUD: the last human in selection order.
  EXPECT_EQ(level->GetViewedGameId(), 0);
  ASSERT_EQ(level->LoadLevel(nullptr, false), 0);

  std::vector<int> pairings;
  for (GameShell* game : level->GetGames()) pairings.push_back(game->GetPairing());
  EXPECT_EQ(pairings, (std::vector<int>{0, 1, 2}));
  for (GameShell* game : level->GetGames()) EXPECT_EQ(level->GetGameShell(game->GetGameId()), game);
  EXPECT_EQ(level->GetGameShell(99), nullptr);

  // With the HUD: the first human in selection order.
  InterfaceControlShell* hud = level->GetInterfaceControl();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(level->GetViewedGameId(), 2);
  EXPECT_EQ(hud->GetGameIndex(), 2);
  EXPECT_EQ(hud->GetPlayerIndex(), CGameCommand(level->GetGameShell(2)->GetGameId()).GetPlayerId(ann));
  ASSERT_EQ(level->GetCameras().size(), 1u);
  CameraShell* camera = level->GetCameras().front();
  EXPECT_NE(dynamic_cast<DynamicSwingCameraShell*>(camera), nullptr);
  EXPECT_EQ(hud->GetOwner(), camera);
  EXPECT_EQ(camera->GetNextGame(), 2);
  ASSERT_NE(level->GetAmbientSound(), nullptr);
  EXPECT_EQ(level->GetAmbientSound()->GetGameId(), 2);
  EXPECT_NE(level->GetFrameRateDisplay(), nullptr);
  EXPECT_FALSE(Settings().InEndHoleDelay());

  // The scripts are reloaded, with a notice on screen (the viewed game's
  // controllers load their replay script as they start, the camera the
  // camera script the render settings name).
  std::vector<std::string> scripts = State().scriptsLoaded;
  std::erase(scripts, "Replay");
  EXPECT_EQ(std::erase(scripts, "AutoCamera"), 1u);
  // Last, the introduction of Ann, alone in the viewed game (a woman's body by default).
  ASSERT_FALSE(scripts.empty());
  EXPECT_EQ(scripts.back(), "cf1");
  scripts.pop_back();
  ASSERT_GE(scripts.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(scripts.end() - 2, scripts.end()),
            (std::vector<std::string>{"basic", "animation"}));
  ASSERT_EQ(RemoteMessage::Shown().size(), 1u);
  EXPECT_STREQ(RemoteMessage::Shown()[0].GetText(), "Reloaded new scripts");

  // Ending the level takes every game and the camera with it.
  session->RemoveChild(level);
  EXPECT_EQ(session->level, nullptr);
}

TEST_F(GameLevelShellTest, ACancelledBoxAbandonsTheLoadedGames) {
  LoadHeath();
  Select("Ann", 0);
  auto* level = AddLevel();
  auto box = std::make_unique<LoadStatusShell>(nullptr, 11135, true);
  // A quit on the way cancels the box.
  PostQuitMessage(0);
  EXPECT_EQ(level->LoadLevel(box.get(), false), APPSHELL_ROUND_OVER);
  EXPECT_TRUE(box->IsCancelled());
  EXPECT_TRUE(level->GetGames().empty());
  EXPECT_EQ(level->GetChildCount(), 0);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

TEST_F(GameLevelShellTest, TheBestReplayValuesComeFromTheProfilesReservedReplays) {
  struct Case {
    const char* what;
    float shotFile;  // < 0: no file
    float puttFile;
    const char* garbage;  // written over the best-putt file
    float shot;
    float putt;
  };
  const Case cases[] = {
      {"no files", -1.0f, -1.0f, nullptr, 0.0f, 0.0f},
      {"both", 250.5f, 30.25f, nullptr, 250.5f, 30.25f},
      {"unreadable putt", 120.0f, -1.0f, "not a replay", 120.0f, 0.0f},
  };
  LoadHeath();
  Select("Ann", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(SaveFolder());
    // The shot file's own putt value is never taken.
    if (c.shotFile >= 0.0f) SaveReplay(26544, c.shotFile, 999.0f);
    if (c.puttFile >= 0.0f) SaveReplay(26545, 999.0f, c.puttFile);
    if (c.garbage) {
      CString name;
      GetString(26545, name);
      std::FILE* file = std::fopen((SaveFolder() / (std::string(name.GetString()) + ".rpl")).c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::fputs(c.garbage, file);
      std::fclose(file);
    }
    Settings().SetBestShotVal(77.0f);
    Settings().SetBestPuttVal(77.0f);
    auto* level = AddLevel();
    ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
    EXPECT_FLOAT_EQ(Settings().GetBestShotVal(), c.shot);
    EXPECT_FLOAT_EQ(Settings().GetBestPuttVal(), c.putt);
    session->RemoveAllChildren();
    booted.kernel.CleanUpSession(nullptr);
  }
}

TEST_F(GameLevelShellTest, ALoadedReplayKeepsItsBestValues) {
  LoadHeath();
  Select("Ann", 0);
  SaveReplay(26544, 250.0f, 30.0f);
  Settings().SetIsLoadedReplay(true);
  Settings().SetBestShotVal(5.0f);
  auto* level = AddLevel();
  ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
  EXPECT_FLOAT_EQ(Settings().GetBestShotVal(), 5.0f);
}

TEST_F(GameLevelShellTest, AReservedReplayNameThatLeavesTheSaveFolderIsNotRead) {
  LoadHeath();
  Select("Ann", 0);
  // A replay beside the save folder that a crafted name would reach.
  const std::filesystem::path outside = SaveFolder().parent_path();
  SaveReplay(26544, 250.0f, 0.0f);
  CString shotName;
  GetString(26544, shotName);
  std::filesystem::copy_file(SaveFolder() / (std::string(shotName.GetString()) + ".rpl"), outside / "Evil.rpl",
                             std::filesystem::copy_options::overwrite_existing);
  for (const char* name : {"..\\\\Evil", "../Evil", "..", ""}) {
    SCOPED_TRACE(name);
    Language::LoadTextTableFromText(std::string("26544\t") + name + "\n", "crafted");
    auto* level = AddLevel();
    ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
    EXPECT_FLOAT_EQ(Settings().GetBestShotVal(), 0.0f);
    session->RemoveAllChildren();
    booted.kernel.CleanUpSession(nullptr);
  }
}

TEST_F(GameLevelShellTest, ABadProfileNameReadsNoReplay) {
  LoadHeath();
  Select("Ann", 0);
  SaveReplay(26544, 250.0f, 0.0f);
  SetCurrentProfile("..");
  auto* level = AddLevel();
  ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
  EXPECT_FLOAT_EQ(Settings().GetBestShotVal(), 0.0f);
}

TEST_F(GameLevelShellTest, TheViewedGameTakesTheMouseAndTheCursorFirst) {
  auto* level = AddLevel();
  // No viewed game: neither is taken.
  EXPECT_FALSE(level->OnMouse(ShellMouseEvent{}));
  EXPECT_FALSE(level->OnSetCursor(ShellMouseEvent{}));
}

TEST_F(GameLevelShellTest, AFinishedTurnTurnsToTheReplayCamera) {
  auto* level = AddLevel();
  NetworkPacket packet(PACKET_PLAYER_ACTION, 0, 0, nullptr);
  Settings().SetReplayPlayerID(-1);
  level->OnShellMessage(ShellMessage{0, GM_TURNFINISHED, 0, reinterpret_cast<LPARAM>(&packet)});
  EXPECT_EQ(Settings().GetReplayCamera(), 28221);
  EXPECT_FALSE(Settings().IsReplayRunning());
  Settings().SetReplayPlayerID(3);
  level->OnShellMessage(ShellMessage{0, GM_TURNFINISHED, 0, reinterpret_cast<LPARAM>(&packet)});
  EXPECT_TRUE(Settings().IsReplayRunning());
  Settings().SetReplayPlayerID(-1);
  Settings().SetReplayRunning(false);
}

}  // namespace
