// The booted program in a round of Gorsebeck Heath with a human at this
// machine: Ctrl+E opens the camera preset editor over the round, the arrows
// move the live camera, Save stores preset 3, and once the editor is closed
// the digit key 3 brings the stored view back. And a watched round of club
// pros, drawn by the level's camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "Engine/KernelState.h"
#include "GameShell.h"
#include "Host/Clock.h"
#include "SessionShell.h"
#include "Support/BootedRoundTest.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "Win32/Cursor.h"
#include "controls/HighlightBtnShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Golfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "model/views/ViewSettings.h"
#include "presentation/CameraEditShell.h"
#include "presentation/CameraShell.h"
#include "round/GameLevelShell.h"
#include "scene/course/BodyC.h"
#include "scene/frames/Animation.h"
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

// Looks at every frame the kernel's animator draws, after the course view: the motions the
// golfer in turn of the game was drawn in, and how near his club came to his ball at address.
class FrameProbe : public Animation {
 public:
  explicit FrameProbe(int game) : Animation(kOverEverything), mGame(game) { AutoDelete(false); }

  CRect& Draw(Animator*) override {
    const int turn = CGameCommand(mGame).GetPlayerId();
    CPlayer* golfer = turn >= 0 ? CGameCommand(mGame).GetPlayer(turn) : nullptr;
    if (!golfer || !golfer->GetBody() || !FigureDrawn(*golfer)) return mRect;
    const std::string& motion = golfer->GetBody()->GetMotionName();
    drawnIn.insert(motion);
    // The waggle begins and ends at address, the club behind the ball.
    BodyC figure;
    if ((motion == "Address" || motion == "Waggle") &&
        PoseGolfer(*golfer, PlaceOf(*golfer), Platform::GetClock().NowMs(), true, figure)) {
      const CVector3 head = figure.GetClubHead();
      const APosition& ball = *golfer->GetBallPosition();
      addressGap = std::min(addressGap, std::hypot(head.x - ball.x, head.z - ball.z));
    }
    return mRect;
  }

  std::set<std::string> drawnIn;
  float addressGap = std::numeric_limits<float>::max();

 private:
  static constexpr SortOrder kOverEverything = 1000;

  // Whether the golfer's figure is among the draws of the open scene.
  static bool FigureDrawn(CPlayer& golfer) {
    Engine::KernelState& state = *Engine::StateOf(CGolfKernel::GetKernel());
    const Engine::GolferModel* figure =
        state.golferData.GetFigure(state.golferData.RegisterGolfer("", golfer.GetPlayerTraits()->body));
    for (const DrawRecord& draw : gpRenderer->SceneDraws())
      if (figure && draw.kind == DrawKind::Primitive && draw.primitiveCount == figure->indices.size() / 3) return true;
    return false;
  }

  int mGame;
};

class RoundViewBootTest : public Support::BootedRoundTest {};

TEST_F(RoundViewBootTest, TheWatchedGolferInTurnIsDrawnAddressingHisBallThenSwinging) {
  const std::string round = folder + "/pros.tsg";
  ASSERT_TRUE(Support::WriteClubProsRound(round, 2, 2, 0));
  Support::BootedProgram program(round.c_str());
  ASSERT_TRUE(program.started);
  GameLevelShell* level = Support::RunUntilRound(program.Root());
  ASSERT_NE(level, nullptr);
  FrameProbe probe(level->GetInterfaceControl()->GetGameIndex());
  CAnimationCommand().AddAnimation(&probe);
  // Program time runs until the golfer in turn has been drawn swinging.
  for (int tick = 0; tick < 1200 && !probe.drawnIn.contains("Swing"); ++tick) {
    clock->Advance(100);
    Support::RunProgramPass(program.Root());
  }
  CAnimationCommand().RemoveAnimation(&probe);
  EXPECT_TRUE(probe.drawnIn.contains("Address") || probe.drawnIn.contains("Waggle")) << "never drawn at address";
  EXPECT_TRUE(probe.drawnIn.contains("Swing")) << "never drawn swinging";
  EXPECT_LT(probe.addressGap, 6.0f) << "the club is never at his ball while he addresses it";
}

}  // namespace
