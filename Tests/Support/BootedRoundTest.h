#pragma once
// A test that boots the whole program in its own process state, against the
// build as install folder and the fake clock, from a clean user data folder;
// and the saved rounds such tests start from (ClubProsRound.h).
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "Animator/GlobalClock.h"
#include "GameShell.h"
#include "Host/Clock.h"
#include "Host/InputScript.h"
#include "Host/RunTimeFolders.h"
#include "SessionShell.h"
#include "Support/BootedProgram.h"
#include "Support/ClubProsRound.h"
#include "Support/CourseFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "Win32/Cursor.h"
#include "Win32/Windowing.h"
#include "app/GolfApp.h"
#include "hud/InterfaceControlShell.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/GameSettings.h"
#include "presentation/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/PlayerControlShell.h"
#include "scene/course/GolferHitBox.h"
#include "shell/ShellRegistry.h"

namespace Support {

class BootedRoundTest : public HeadlessDisplayTest {
 protected:
  BootedRoundTest() : folder(MakeTempFolder("boot")) {
    UnregisterClassA("QL Wnd Class", nullptr);
    ForgetUserData();
    Utils::ResetProcessState();
  }
  ~BootedRoundTest() override {
    ForgetUserData();
    Utils::ResetProcessState();
  }
  std::string folder;
  ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  Platform::ScopedFakeClock clock;
};

// As WriteClubProsRound with one club pro, and the human "Pat" with him in the watched pairing 0.
inline bool WriteClubProAndHumanRound(const std::string& path) {
  if (!WriteClubProsRound(path, 1, 2, 0)) return false;
  CGameSettings settings;
  if (!settings.LoadFromFile(path.c_str(), true)) return false;
  auto* pat = new HumanPlayer("Pat");
  pat->Pairing(0);
  settings.GetSelectedPlayers()->Add(new PlayerReference(pat));
  return settings.SaveToFile(path.c_str(), true);
}

// One pass of the booted program: the root's next command, else the tree below it.
inline void RunProgramPass(CAppShell& root) {
  if (root.PeekCommand() != SHELL_IDLE) {
    root.PopCommand();
    root.Process();
  } else {
    TickBelowRoot();
  }
}

// One pass of the program's main loop: the next waiting message (scripted
// input is delivered as the queue is read), else the animations' frame time
// and a pass as above.
inline void RunMainLoopPass(CAppShell& root) {
  if (gApp.HasPendingMessage()) {
    int quitCode = 0;
    gApp.PumpMessage(quitCode);
  } else {
    UpdateGlobalClock();
    RunProgramPass(root);
  }
}

// Main-loop passes (as above) until `done`; false when it is not done after
// `passes` of them.
template <class Done>
bool RunMainLoopUntil(CAppShell& root, Done done, int passes = 600) {
  for (int i = 0; i < passes && !done(); ++i) RunMainLoopPass(root);
  return done();
}

// One pass as the program's own loop makes it: the next waiting message, else
// the frame time and a tick of the root, as when it is idle.
inline void TickMainLoopPass(CAppShell& root) {
  if (gApp.HasPendingMessage()) {
    int quitCode = 0;
    gApp.PumpMessage(quitCode);
  } else {
    UpdateGlobalClock();
    root.Tick();
  }
}

// Such passes until `done`; false when it is not done after `passes` of them.
// pauseUs: a pause after each idle pass, for a peer on the network to answer.
template <class Done>
bool TickMainLoopUntil(CAppShell& root, Done done, int passes = 600, int pauseUs = 0) {
  for (int i = 0; i < passes && !done(); ++i) {
    const bool idle = !gApp.HasPendingMessage();
    TickMainLoopPass(root);
    if (idle && pauseUs > 0) usleep(static_cast<useconds_t>(pauseUs));
  }
  return done();
}

// The input-script line of a left click in the middle of a box.
inline std::string ClickOn(const RECT& box) {
  return "mouse click left " + std::to_string((box.left + box.right) / 2) + " " +
         std::to_string((box.top + box.bottom) / 2) + "\n";
}

// Runs the root and the tree until the round's level has its HUD and the
// hole's load status is gone (keys reach no accelerator under a modal shell);
// null when that takes too long.
inline GameLevelShell* RunUntilRound(CAppShell& root) {
  for (int i = 0; i < 200; ++i) {
    GameLevelShell* level = root.sessionShell ? root.sessionShell->level : nullptr;
    if (level && level->GetInterfaceControl() && !GetTopModalShell()) return level;
    RunProgramPass(root);
  }
  return nullptr;
}

// A saved round of Gorsebeck Heath, holes 1 to 4, for the shipped computer
// golfer Maren Holt made a human of this machine who swings with the mouse
// stroke (control method 512), alone in pairing 0 and watched, one mulligan
// allowed and the ball given within `gimme` inches on the green. False when
// she is not installed or the file cannot be written.
// practiceHole (not 0): a practice game on that hole alone. control: her way
// of swinging and the game's (1024 and 2048 swing with the click meter).
inline bool WriteHumanRound(const std::string& path, int gimme, int practiceHole = 0, DWORD control = 512) {
  ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  CGameSettings settings;
  settings.LoadDefaultGameSettings();
  if (settings.LoadAvailablePlayers() <= 0) return false;
  const PlayerRefArray& available = *settings.GetAvailablePlayers();
  CPlayer* shipped = nullptr;
  for (int i = 0; i < available.GetSize() && !shipped; ++i) {
    CPlayer* player = available[i]->GetPlayer();
    if (player && std::string(player->GetName()) == "Maren Holt") shipped = player;
  }
  if (!shipped) return false;
  auto* maren = new PlayerReference(shipped->Clone().release());
  if (!maren->ChangeToHuman()) {
    maren->DeletePlayer();
    delete maren;
    return false;
  }
  (*maren)->SetControlMethod(control);
  // What the pairing screen gives each golfer before the round.
  (*maren)->SetMulligansLeft(1);
  (*maren)->Pairing(0);
  settings.GetSelectedPlayers()->Add(maren);
  GUID heath;
  if (!Utils::ParseGuid(kGorsebeck, heath)) return false;
  settings.CourseGuid(heath);
  settings.FirstHoleNumber(1);
  settings.LastHoleNumber(4);
  settings.WatchGroup(0);
  settings.ControlMethod(control);
  settings.MulligansAllowed(1);
  settings.GimmieDistance(gimme);
  // From the back tees: the scripted hands' strokes are measured from there.
  settings.Tee(static_cast<TeeType>(4));
  if (practiceHole != 0) {
    settings.GameType(PLAYGOLF_PRACTICE);
    settings.PracticeHole(static_cast<PRACTICEHOLE>(practiceHole));
    settings.FirstHoleNumber(practiceHole);
    settings.LastHoleNumber(practiceHole);
  }
  return settings.SaveToFile(path.c_str(), true);
}

// The controller of the human at this machine in the HUD's viewed game, who
// becomes the viewed player; null without one.
inline PlayerControlShell* ViewLocalHuman(GameLevelShell& level) {
  InterfaceControlShell* hud = level.GetInterfaceControl();
  GameShell* game = hud ? level.GetGameShell(hud->GetGameIndex()) : nullptr;
  if (!game) return nullptr;
  PlayerControlShell* human = nullptr;
  for (PlayerControlShell* control : game->GetControllers())
    if (control->GetControlType() == 0) human = control;
  if (human) hud->SelectPlayer(human->GetPlayerIndex());
  return human;
}

// Once the golfer stands at his ball, the player moves the pointer onto him until it turns into
// the ball pointer, main-loop passes meanwhile: false when it does not. The view closes in on him
// for a while: he is pointed at once it has come to rest, where a click on his body stays on it
// (the aiming arrow beside him takes a click of its own). on: where the pointer rests.
inline bool PointAtGolfer(CAppShell& root, PlayerControlShell& control, CPlayer& golfer, CPoint& on) {
  if (!RunMainLoopUntil(
          root,
          [&] {
            return control.GetState() == PLAYERCONTROL_SET_UP_SHOT &&
                   control.PeekCommand() == PLAYERCONTROL_SET_UP_SHOT;
          },
          300))
    return false;
  CRect last;
  int still = 0;
  if (!RunMainLoopUntil(
          root,
          [&] {
            const CRect now = GolferBodyBox(golfer);
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 10;
          },
          300))
    return false;
  for (int i = 0; i < 100; ++i) {
    on = GolferBodyBox(golfer).CenterPoint();
    // A move to where the pointer already is would be no move.
    on.x += i % 2;
    if (Platform::QueueInputScript("mouse move " + std::to_string(on.x) + " " + std::to_string(on.y))) return false;
    RunMainLoopUntil(root, [] { return Platform::PendingInputLines() == 0; });
    RunMainLoopPass(root);
    if (GetCursor() == CameraShell::GetBallCursor()) return true;
  }
  return false;
}

}  // namespace Support
