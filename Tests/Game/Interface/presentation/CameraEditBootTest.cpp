// The booted program in a round of Gorsebeck Heath with a human at this
// machine: Ctrl+E opens the camera preset editor over the round, the arrows
// move the live camera, Save stores preset 3, and once the editor is closed
// the digit key 3 brings the stored view back.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "GameShell.h"
#include "SessionShell.h"
#include "Support/BootedRoundTest.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "Win32/Cursor.h"
#include "controls/HighlightBtnShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/CameraCommand.h"
#include "model/GameSettings.h"
#include "model/HumanPlayer.h"
#include "model/RegEntry.h"
#include "model/ViewSettings.h"
#include "presentation/CameraEditShell.h"
#include "presentation/CameraShell.h"
#include "round/GameLevelShell.h"
#include "shell/ShellRegistry.h"

namespace {

class CameraEditBootTest : public Support::BootedRoundTest {
 protected:
  CameraEditBootTest() { ForgetPresets(); }
  ~CameraEditBootTest() override { ForgetPresets(); }

  static void ForgetPresets() {
    RegEntry(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\Interface").DeleteKey("Camera");
  }

  static CameraEditShell* RunUntilEditor(CAppShell& root) {
    for (int i = 0; i < 20; ++i) {
      const auto editors = Support::ChildrenOf<CameraEditShell>(root);
      if (!editors.empty()) return editors.front();
      Support::RunProgramPass(root);
    }
    return nullptr;
  }

  static std::string Click(POINT point) {
    return "mouse click left " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
  }
};

TEST_F(CameraEditBootTest, CtrlEOpensTheEditorWhosePresetTheDigitKeyBringsBack) {
  const std::string round = folder + "/heath.tsg";
  ASSERT_TRUE(Support::WriteClubProAndHumanRound(round));
  Support::BootedProgram program(round.c_str());
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  GameLevelShell* level = Support::RunUntilRound(root);
  ASSERT_NE(level, nullptr);
  InterfaceControlShell* hud = level->GetInterfaceControl();
  // The views are kept about the golfer the camera follows: the level's camera
  // follows the viewed game's first golfer, as the round's camera driving has it.
  ASSERT_FALSE(level->GetCameras().empty());
  CameraShell* roundCamera = level->GetCameras().front();
  roundCamera->SetNextFocus(hud->GetGameIndex(), 0);
  roundCamera->CameraFocus();
  CCameraCommand camera;
  ASSERT_TRUE(camera.Select(0));
  CameraData data;
  ASSERT_TRUE(camera.GetLastCameraData(data));
  ASSERT_EQ(data.attachObject, OBJECTTYPE_GOLFER);
  ASSERT_FALSE(hud->IsHudHidden());

  Support::DeliverScript("key down Ctrl\nkey press E\nkey up Ctrl\n", false);
  CameraEditShell* editor = RunUntilEditor(root);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(hud->IsHudHidden());
  EXPECT_EQ(GetTopModalShell(), editor);

  // Preset 3, raised and turned with the arrows, then saved.
  Support::DeliverScript("key press 3\n", false);
  EXPECT_EQ(editor->GetPreset(), 3);
  Support::DeliverScript(Click(editor->ArrowRect(10).CenterPoint()) + Click(editor->ArrowRect(0).CenterPoint()), false);
  Support::RunProgramPass(root);
  const int cursorCount = Platform::GetCursorDisplayCount();
  ASSERT_NE(editor->GetButton(CameraEditShell::kSaveCommand), nullptr);
  const CRect save = *editor->GetButton(CameraEditShell::kSaveCommand)->GetRect();
  Support::DeliverScript(Click(save.CenterPoint()), false);
  for (int i = 0; i < 3; ++i) Support::RunProgramPass(root);
  EXPECT_EQ(Platform::GetCursorDisplayCount(), cursorCount);

  ViewSettings stored;
  ASSERT_TRUE(ViewSettings::LoadPreset(3, stored));
  EXPECT_EQ(stored.Position().y, editor->GetSettings().Position().y);
  EXPECT_EQ(stored.SecondAngle(), editor->GetSettings().SecondAngle());
  ViewSettings fallback;
  ASSERT_TRUE(CCameraCommand().GetDefaultViewSettings(3, fallback));
  // A step of 1 up from the kernel's view, and one degree of pan.
  EXPECT_NEAR(stored.Position().y, fallback.Position().y + 1.0f, 0.01f);
  EXPECT_NEAR(std::remainder(stored.SecondAngle() - fallback.SecondAngle() - 3.14159265f / 180.0f, 6.2831853f), 0.0f,
              0.0005f);

  // Close: the HUD comes back.
  const CRect close = *editor->GetButton(CameraEditShell::kCloseCommand)->GetRect();
  Support::DeliverScript(Click(close.CenterPoint()), false);
  for (int i = 0; i < 5 && !Support::ChildrenOf<CameraEditShell>(root).empty(); ++i) Support::RunProgramPass(root);
  EXPECT_TRUE(Support::ChildrenOf<CameraEditShell>(root).empty());
  EXPECT_FALSE(hud->IsHudHidden());

  // Somewhere else, then the digit key of the round.
  camera.DefaultView(1);
  Support::DeliverScript("key press 3\n", false);
  APosition position;
  float pitch = 0.0f;
  float pan = 0.0f;
  ASSERT_TRUE(camera.CalculateCameraParamsFromCurrent(position, pitch, pan));
  EXPECT_NEAR(position.x, stored.Position().x, 0.01f);
  EXPECT_NEAR(position.y, stored.Position().y, 0.01f);
  EXPECT_NEAR(position.z, stored.Position().z, 0.01f);
  EXPECT_NEAR(pitch, stored.FirstAngle(), 0.001f);
  EXPECT_NEAR(std::remainder(pan - stored.SecondAngle(), 6.2831853f), 0.0f, 0.001f);
}

}  // namespace
