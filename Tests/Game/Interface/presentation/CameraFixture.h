#pragma once
// A camera under a plain owner on the real kernel: Gorsebeck Heath loaded, two
// pairings started (Ada and Bo, then Cy), the camera focused on Ada, a tap on
// the root for the messages it sends, and helpers for its queue and script.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/KernelState.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/players/AIGolfer.h"
#include "model/views/CameraTransition.h"
#include "presentation/CameraShell.h"
#include "scene/course/Camera.h"

namespace CameraTesting {

using Calls = std::vector<std::string>;
using Sent = std::vector<std::pair<int, LPARAM>>;

// A camera of that class that never swings with the click meter.
template <class Base>
class TestCameraOf : public Base {
 public:
  using Base::Base;
  bool UsesClickMeter(PlayerTraitsInterp*) override { return false; }
};

// What the root offers its children: message ids with their parameters.
class RootTap : public CGolfShell {
 public:
  bool OnShellMessage(const ShellMessage& message) override {
    seen.emplace_back(message.id, message.param);
    return false;
  }
  Sent seen;
};

template <class TestCamera>
class CameraFixture : public RoundShellTest {
 protected:
  CameraFixture() {
    CameraShell::ResetFreeCameraSpeed();
    LoadHeath();
    ada = Select("Ada", 0);
    Select<AIGolfer>("Bo", 0);
    Select<AIGolfer>("Cy", 1);
    EXPECT_EQ(CGameCommand().Create(0), 0);
    EXPECT_EQ(CGameCommand().Create(1), 1);
    for (int id : {0, 1}) {
      CGameCommand game(id);
      EXPECT_TRUE(game.StartGame(nullptr));
      EXPECT_TRUE(game.StartHole());
    }
    tap = new RootTap;
    root.AddChild(tap);
    camera = new TestCamera(RECT{0, 0, 1024, 768});
    owner.AddChild(camera);
    camera->SetNextFocus(0, 0);
    camera->CameraFocus();
    Forget();
  }
  ~CameraFixture() override {
    owner.RemoveAllChildren();
    State().viewsOnTop = false;
    CameraShell::ResetFreeCameraSpeed();
  }

  // Gives the camera a script of that text (its situations are the view events it answers).
  void UseScript(const std::string& text) {
    const std::string path = Support::MakeTempFolder("camera") + "/camera.scr";
    ASSERT_TRUE(Support::WriteTextFile(path, text));
    ScriptCommand& script = camera->GetCameraScript();
    script.Create();
    std::string error;
    ASSERT_TRUE(State().scripts.LoadInto(script.GetScriptSet(), path, "camera", error)) << error;
  }
  // Starts a move of camera 0 that runs until the clock moves on.
  void StartCameraMove() {
    CCameraCommand kernel;
    ASSERT_TRUE(kernel.Select(0));
    CameraTransition record;
    record.code = CAMERA_TRANSITION_POSITION;
    record.x = 100.0f;
    record.time = 10;
    ASSERT_EQ(kernel.ExecuteTransitions(&record, 1), 1);
    ASSERT_TRUE(kernel.IsTransition());
  }
  void Forget() {
    State().cameraCalls.clear();
    State().scriptCalls.clear();
    tap->seen.clear();
  }
  void Tick() { owner.ProcessChild(camera); }
  std::vector<int> Queued() { return Support::DrainQueue(*camera); }
  void Post(const std::vector<int>& codes) {
    for (int code : codes) camera->PostCommand(code);
  }
  bool Key(UINT key, UINT message = WM_KEYDOWN) { return camera->OnKey(ShellKeyEvent{message, 0, key}); }

  CGolfShell owner{RECT{0, 0, 1024, 768}};
  RootTap* tap = nullptr;
  TestCamera* camera = nullptr;
  CPlayer* ada = nullptr;
};

}  // namespace CameraTesting
