#pragma once
// HUD boxes on a display shell that covers a headless screen of the chosen
// size, the way the HUD root holds them. The registry values of the boxes
// start and end empty; a round on a shipped course is at hand for the cases
// that need a viewed player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../controls/ControlFixture.h"
#include "Engine/KernelState.h"
#include "Host/ByteOrder.h"
#include "Support/CourseFixtures.h"
#include "Win32/Cursor.h"
#include "Win32/WinMain.h"
#include "hud/IndicatorShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseManager.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/SwingInfo.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"

namespace HudTests {

constexpr int kLastBoxId = INDICATOR_SWING_TOGGLE;

// A parent that keeps the exit code of each child that leaves it, as the levels do.
class ExitCodeOwner : public CGolfShell {
 public:
  explicit ExitCodeOwner(RECT area = RECT{0, 0, 1024, 768}) : CGolfShell(area) {}
  void OnChildLeaving(CShell* child) override {
    exitCodes.push_back(child->GetExitCode());
    CGolfShell::OnChildLeaving(child);
  }
  std::vector<int> exitCodes;
};

class HudTest : public ControlTests::ControlTest {
 protected:
  HudTest() {
    ClearBoxValues();
    UseScreen(1024, 768);
  }
  ~HudTest() override {
    hud.reset();
    ClearBoxValues();
  }

  // A new display of that size; boxes built from now on lay out for it.
  void UseScreen(int width, int height) {
    hud.reset();
    DXWrap::HeadlessDisplay().screenWidth = width;
    DXWrap::HeadlessDisplay().screenHeight = height;
    display.ApplyConfig(DXWrap::HeadlessDisplay());
    hud = std::make_unique<CAnimatedDisplayShell>(RECT{0, 0, width, height}, 0);
  }

  template <class Box>
  Box* Add(Box* box) {
    hud->AddChild(box);
    return box;
  }

  bool Mouse(UINT message, UINT keys, LONG x, LONG y) {
    return hud->OnMouse(ShellMouseEvent{message, keys, 0, POINT{x, y}});
  }

  static void ClearBoxValues() {
    for (int id = 0; id <= kLastBoxId; ++id) {
      for (const char* name : {IndicatorShell::kSuppressedValue, IndicatorShell::kPositionValue}) {
        const std::string value = name + std::to_string(id);
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
          RegDeleteValueA(key, value.c_str());
          RegCloseKey(key);
        }
      }
    }
  }
  static void WriteValue(const char* name, int id, const void* data, DWORD size) {
    ASSERT_TRUE(
        CreateRegEntry(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey).SetValue(name, id, data, size, REG_BINARY));
  }
  // The bytes of a box's value; empty when it is missing.
  static std::string ReadValue(const char* name, int id) {
    char bytes[16];
    const DWORD got =
        RegEntry(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey).GetValue(name, id, bytes, sizeof bytes);
    return std::string(bytes, got);
  }
  static std::string PositionBytes(int x, int y) {
    std::string bytes(8, '\0');
    Platform::StoreLE<std::int32_t>(reinterpret_cast<std::uint8_t*>(bytes.data()), x);
    Platform::StoreLE<std::int32_t>(reinterpret_cast<std::uint8_t*>(bytes.data()) + 4, y);
    return bytes;
  }
  static HCURSOR Cursor(int id) { return LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(id)); }

  // A started game of two golfers (and a computer golfer, Cy, when asked) on
  // the first hole of Wrenfold Links; answers its id.
  int StartRound(bool withComputer = false) {
    std::vector<std::unique_ptr<CPlayer>> golfers;
    for (const char* name : {"Ann", "Bea"}) golfers.push_back(std::make_unique<HumanPlayer>(name));
    if (withComputer) golfers.push_back(std::make_unique<AIGolfer>("Cy"));
    return StartRoundOf(std::move(golfers));
  }
  // The same with these golfers, in this order.
  int StartRoundOf(std::vector<std::unique_ptr<CPlayer>> golfers) {
    EXPECT_NE(Support::LoadBuiltCourse(*booted.kernel.CourseManager(), "Wrenfold", Support::kWrenfold), nullptr);
    CGameSettings& settings = *CSystemCommand().GetGameSettings();
    settings.FirstHoleNumber(1);
    settings.LastHoleNumber(1);
    for (auto& golfer : golfers) {
      golfer->Pairing(0);
      static_cast<PlayerList*>(settings.GetSelectedPlayers())->Adopt(std::move(golfer));
    }
    const int id = CGameCommand().Create(0);
    CGameCommand game(id);
    EXPECT_TRUE(game.StartGame(nullptr));
    EXPECT_TRUE(game.StartHole());
    return id;
  }
  // The golfer swings a driver; the ball then flies for a while on the fake clock.
  void Swing(int gameId, int playerIndex) {
    Engine::SwingInput swing;
    swing.club = 0;
    swing.power = 0.9f;
    Engine::StateOf(&booted.kernel)->swingInputs.push_back(swing);
    PlayerCommand player;
    ASSERT_TRUE(player.Select(gameId, playerIndex));
    struct : SwingMessageCallBackC {
      void OnSwingMessage() override {}
    } listener;
    ASSERT_TRUE(player.Swing(&listener));
  }

  std::unique_ptr<CAnimatedDisplayShell> hud;
};

// A HUD root whose commands executed at once are noted, in order; the
// program's own keeps no such history.
class RecordingHudRoot : public InterfaceControlShell {
 public:
  explicit RecordingHudRoot(CShell* owner) : InterfaceControlShell(owner) {
    onExecute = [this](int code) { commands.push_back(code); };
  }
  std::vector<int> commands;
};

}  // namespace HudTests
