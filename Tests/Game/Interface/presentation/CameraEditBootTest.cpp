// The booted program in a round of Gorsebeck Heath with a human at this
// machine: Ctrl+E opens the camera preset editor over the round, the arrows
// move the live camera, Save stores preset 3, and once the editor is closed
// the digit key 3 brings the stored view back.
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

  // A club pro and the human "Pat" in one watched pairing.
  bool WriteRoundWithHuman(const std::string& path) {
    if (!Support::WriteClubProsRound(path, 1, 2, 0)) return false;
    CGameSettings settings;
    if (!settings.LoadFromFile(path.c_str(), true)) return false;
    auto* pat = new HumanPlayer("Pat");
    pat->Pairing(0);
    settings.GetSelectedPlayers()->Add(new PlayerReference(pat));
    return settings.SaveToFile(path.c_str(), true);
  }

  // One pass of the program: the root's next command, else the tree below it.
  static void Pass(CAppShell& root) {
    if (root.PeekCommand() != SHELL_IDLE) {
      root.PopCommand();
      root.Process();
    } else {
      TickBelowRoot();
    }
  }

  // Until the round's level has its HUD and no modal shell is up.
  static GameLevelShell* RunUntilRound(CAppShell& root) {
    for (int i = 0; i < 200; ++i) {
      GameLevelShell* level = root.sessionShell ? root.sessionShell->level : nullptr;
      if (level && level->GetInterfaceControl() && !GetTopModalShell()) return level;
      Pass(root);
    }
    return nullptr;
  }

  static CameraEditShell* RunUntilEditor(CAppShell& root) {
    for (int i = 0; i < 20; ++i) {
      const auto editors = Support::ChildrenOf<CameraEditShell>(root);
      if (!editors.empty()) return editors.front();
      Pass(root);
    }
    return nullptr;
  }

  static std::string Click(POINT point) {
    return "mouse click left " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
  }
};

TEST_F(CameraEditBootTest, CtrlEOpensTheEditorWhosePresetTheDigitKeyBringsBack) {
  const std::string round = folder + "/heath.tsg";
  ASSERT_TRUE(WriteRoundWithHuman(round));
  Support::BootedProgram program(round.c_str());
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  GameLevelShell* level = RunUntilRound(root);
  ASSERT_NE(level, nullptr);
  InterfaceControlShell* hud = level->GetInterfaceControl();
  ASSERT_FALSE(hud->IsHudHidden());

  Support::DeliverScript("key down Ctrl\nkey press E\nkey up Ctrl\n", false);
  CameraEditShell* editor = RunUntilEditor(root);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(hud->IsHudHidden());
  EXPECT_EQ(GetTopModalShell(), editor);

  // Preset 3, raised and turned with the arrows, then saved.
  Support::DeliverScript("key press 3\n", false);
  EXPECT_EQ(editor->GetPreset(), 3);
  Support::DeliverScript(Click(editor->ArrowRect(10).CenterPoint()) + Click(editor->ArrowRect(10).CenterPoint()) +
                             Click(editor->ArrowRect(0).CenterPoint()),
                         false);
  Pass(root);
  const int cursorCount = Platform::GetCursorDisplayCount();
  ASSERT_NE(editor->GetButton(CameraEditShell::kSaveCommand), nullptr);
  const CRect save = *editor->GetButton(CameraEditShell::kSaveCommand)->GetRect();
  Support::DeliverScript(Click(save.CenterPoint()), false);
  for (int i = 0; i < 3; ++i) Pass(root);
  EXPECT_EQ(Platform::GetCursorDisplayCount(), cursorCount);

  ViewSettings stored;
  ASSERT_TRUE(ViewSettings::LoadPreset(3, stored));
  EXPECT_EQ(stored.Position().y, editor->GetSettings().Position().y);
  EXPECT_EQ(stored.SecondAngle(), editor->GetSettings().SecondAngle());
  ViewSettings fallback;
  ASSERT_TRUE(CCameraCommand().GetDefaultViewSettings(3, fallback));
  // Two steps of 1 up from the kernel's view.
  EXPECT_NEAR(stored.Position().y, fallback.Position().y + 2.0f, 0.01f);

  // Close: the HUD comes back.
  const CRect close = *editor->GetButton(CameraEditShell::kCloseCommand)->GetRect();
  Support::DeliverScript(Click(close.CenterPoint()), false);
  for (int i = 0; i < 5 && !Support::ChildrenOf<CameraEditShell>(root).empty(); ++i) Pass(root);
  EXPECT_TRUE(Support::ChildrenOf<CameraEditShell>(root).empty());
  EXPECT_FALSE(hud->IsHudHidden());

  // Somewhere else, then the digit key of the round.
  CCameraCommand camera;
  ASSERT_TRUE(camera.Select(0));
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
  EXPECT_NEAR(pan, stored.SecondAngle(), 0.001f);
}

}  // namespace
