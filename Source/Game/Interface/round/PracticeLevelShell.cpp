/*
 * Runs a practice round: it switches the menu bar between a main and a post-shot page, lets the
 * player jump to a course hole or to practice holes 19 to 21, and times what follows a shot.
 * BallAtRest records whether the ball is holed, where it lies and whether the shot can be
 * followed; the post-shot menu and FollowOrNextHole then work from those fields. A swing packet
 * clears the holed-out mark, and a hole change withdraws the permission to follow. Menu choices
 * arrive as packets in ExecuteMenuCommand, where the base level handles them first.
 */
#include "round/PracticeLevelShell.h"

#include <algorithm>

#include "GameShell.h"
#include "Host/ByteOrder.h"
#include "Language/Language.h"
#include "Win32/Cursor.h"
#include "Win32/Messages.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/Display.h"
#include "model/kernel/NetworkPacket.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "presentation/CameraShell.h"
#include "round/PlayerControlShell.h"
#include "shell/ScreenIds.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kRangeHole = 19;
constexpr int kChippingHole = 20;
constexpr int kPuttingHole = 21;
constexpr int kLastCourseHole = 18;

// The practice hint shown once per level.
constexpr UINT kTextPracticeHint = 24612;

// The repeat's delays.
constexpr unsigned kRepeatMs = 3000;
constexpr unsigned kRangeRepeatMs = 500;

constexpr DWORD kNotInPlay = LIE_UNPLAYABLE | LIE_OUT_OF_BOUNDS;

// The test is a range, so the three practice places must keep adjacent numbers above the last
// course hole.
bool IsPracticePlace(int hole) { return hole >= kRangeHole && hole <= kPuttingHole; }

// ShowCursor raises a display counter and returns its new value, and the pointer shows from 0 up.
// A counter at -2 takes two calls: -1, then 0.
void ShowPointer() {
  while (ShowCursor(TRUE) < 0) {
  }
}

}  // namespace

int PracticeLevelShell::PracticeGameHole() { return CGameCommand(0).GetHoleNumber(); }

// A practice place repeats itself, while course holes wrap round: with 18 holes, 7 gives 8, 18
// gives 1 and an unknown hole 0 also gives 1.
int PracticeLevelShell::NextPracticeHole(int hole, int courseHoles) {
  if (IsPracticePlace(hole)) return hole;
  return hole >= courseHoles || hole < 1 ? 1 : hole + 1;
}

// ---------------------------------------------------------------------------
// The menu.

void PracticeLevelShell::BuildMainMenu() {
  // The hint goes out before the bar is checked, so it counts as shown even when the menu cannot
  // be built yet.
  if (!introShown) {
    CString hint;
    GetString(kTextPracticeHint, hint);
    // The kernel's list keeps its own copy.
    RemoteMessage(hint.GetString(), false, 0);
    introShown = true;
  }
  GolfToolBar* bar = gpMenuToolBar;
  if (!hud || cameras.empty() || !bar) return;
  bar->RemoveButtons(kMenuRow, -1);
  bar->RemoveButtons(kSubMenuRow, -1);
  bar->SetPage(kPageMain);
  const CGameSettings& settings = LiveGame();
  const auto add = [bar](int command) { bar->AddButton(command, kMenuRow); };
  // This button needs a replay player other than -1 and no replay running; GoToHole sets that
  // player to -1, so a hole change withdraws it.
  if (settings.GetReplayPlayerID() != -1 && !settings.IsReplayRunning()) add(28209);
  add(kMenuCommandHoleList);
  if (PracticeGameHole() != kRangeHole) {
    add(28202);
    add(28203);
    if (canFollowShot) add(kMenuCommandFollowShot);
  }
  add(28252);
  add(28254);
  add(kMenuCommandQuit);
}

void PracticeLevelShell::OnControlPostShot() {
  GolfToolBar* bar = gpMenuToolBar;
  if (!hud || cameras.empty() || !bar) return;
  // While the post-shot page is already up its buttons are left alone, so repeated calls do not
  // add them twice.
  if (bar->SetPage(GolfToolBar::kReadPage) != kPagePostShot) {
    bar->RemoveButtons(kMenuRow, -1);
    bar->SetPage(kPagePostShot);
    ShowPointer();
    const int hole = PracticeGameHole();
    if (hole != kRangeHole && canFollowShot) bar->AddButton(kMenuCommandFollowShot, kMenuRow);
    if (LiveGame().IsLoadedReplay()) {
      bar->AddButton(28209, kMenuRow);
      bar->AddButton(28247, kMenuRow);
    } else if (hole <= kLastCourseHole) {
      bar->AddButton(28209, kMenuRow);
    }
  }
  PlayerCommand player;
  if (player.Select(hud->GetGameIndex(), hud->GetPlayerIndex()) && player.IsHuman()) bar->Show();
}

void PracticeLevelShell::ClearMenu() { BuildMainMenu(); }

void PracticeLevelShell::RefreshMenuFor(PlayerControlShell* control) { RefreshOwnMenuFor(control); }

void PracticeLevelShell::ExecuteMenuCommand(const NetworkPacket& packet, bool received) {
  GameLevelShell::ExecuteMenuCommand(packet, received);
  if (packet.GetDataSize() != sizeof(std::int32_t)) return;
  const int command = Platform::LoadLE<std::int32_t>(packet.GetData());
  // Hole commands are consecutive: the first one plus 6 gives hole 7, and the first one plus 17
  // gives hole 18.
  if (command >= kMenuCommandFirstHole && command < kMenuCommandFirstHole + kLastCourseHole) {
    GoToHole(command - kMenuCommandFirstHole + 1, nullptr);
    return;
  }
  switch (command) {
    case kMenuCommandFollowShot: FollowOrNextHole(); break;
    case kMenuCommandHoleList: ToggleHoleList(); break;
    case kMenuCommandHole20: GoToHole(kChippingHole, nullptr); break;
    case kMenuCommandHole21: GoToHole(kPuttingHole, nullptr); break;
    case kMenuCommandHole19: GoToHole(kRangeHole, nullptr); break;
    default: break;
  }
}

void PracticeLevelShell::ToggleHoleList() {
  GolfToolBar* bar = gpMenuToolBar;
  if (!bar) return;
  // The bar itself tells whether the list is open, by its hole 1 button, so this must be read
  // before the row is cleared.
  const bool open = bar->FindButton(kMenuCommandFirstHole) != nullptr;
  bar->RemoveButtons(kSubMenuRow, -1);
  if (!open) {
    // Only the holes our course has, the last first.
    const int holes = std::min(CourseCommand().GetNumHoles(), kLastCourseHole);
    for (int hole = holes; hole >= 1; --hole) bar->AddButton(kMenuCommandFirstHole + hole - 1, kSubMenuRow);
  }
  bar->Show();
}

void PracticeLevelShell::FollowOrNextHole() {
  if (!canFollowShot || !hud) return;
  // Both are cleared before anything below can fail, so a repeated command does nothing until
  // another ball comes to rest in play.
  canFollowShot = false;
  autoContinueMs = 0;
  PlayerCommand player;
  if (!player.Select(hud->GetGameIndex(), hud->GetPlayerIndex())) return;
  if (holedOut) {
    holedOut = false;
    // The running hole: a practice place is played on a course hole of its own number.
    CPlayer* golfer = player.GetPlayer();
    GoToHole(NextPracticeHole(golfer ? golfer->RunningHoleNumber(-1) : 0, CourseCommand().GetNumHoles()), nullptr);
    return;
  }
  player.FollowLastShot(lastBallPosition);
}

int PracticeLevelShell::GoToHole(int hole, GameShell* game) {
  // A hole that cannot be played raises no wait box that nothing would close.
  if (!IsPlayableHole(hole)) return 0;
  if (GolfToolBar* bar = gpMenuToolBar) bar->RemoveButtons(kSubMenuRow, -1);
  if (CShell* root = GetRootShell()) root->ExecuteCommand(APPSHELL_HOLE_LOAD_WAIT);
  LiveGame().SetReplayPlayerID(-1);
  canFollowShot = false;
  return GameLevelShell::GoToHole(hole, game);
}

void PracticeLevelShell::OnSwingPacket(const NetworkPacket& packet) {
  holedOut = false;
  if (GolfToolBar* bar = gpMenuToolBar) bar->Hide();
  GameLevelShell::OnSwingPacket(packet);
}

bool PracticeLevelShell::OnMouse(const ShellMouseEvent& event) {
  // The flag passed on is false only for holes 20 and 21, and the click still reaches the base
  // level afterwards.
  const int place = LiveGame().PracticeHole();
  PlayAgainOnClick(event, place != kChippingHole && place != kPuttingHole);
  return GameLevelShell::OnMouse(event);
}

// ---------------------------------------------------------------------------
// The per-tick display.

void PracticeLevelShell::ShowLevelState(PlayerControlShell& control, int state) {
  if (state == PLAYERCONTROL_BALL_AT_REST)
    BallAtRest(control);
  else
    ShowRepeatedShotState(control, state);
}

void PracticeLevelShell::AfterInterfaceState(PlayerControlShell& control) {
  // The repeat waits for the camera to settle.
  CCameraCommand camera;
  // Each tick that finds camera 0 in transition or letterboxed stamps the rest channel afresh, so
  // rest time counts from the last such tick and not from the ball's stop. The stamp has to come
  // before the repeat check below.
  if (camera.Select(0) && (camera.IsTransition() || camera.IsLetterBoxed())) clock.Stamp(kRestChannel);
  RepeatShotOnceRested(control);
}

void PracticeLevelShell::BallAtRest(PlayerControlShell& control) {
  hud->ExecuteCommand(HUD_BALL_AT_REST);
  PlayerCommand player;
  player.Select(control.GetGameId(), control.GetPlayerIndex());
  if (player.IsHoledOut()) holedOut = true;
  autoContinueMs = PracticeGameHole() == kRangeHole ? kRangeRepeatMs : kRepeatMs;
  clock.Stamp(kRestChannel);
  // Without a ball position lastBallPosition keeps its old value, and the cleared canFollowShot
  // stops FollowOrNextHole from using it.
  if (const Position* ball = player.GetBallPosition()) {
    lastBallPosition = *ball;
    canFollowShot = !ball->IsThis(kNotInPlay);
  } else {
    canFollowShot = false;
  }
  AfterShot(control);
  SendToRootShell(GM_SHOWHUD, kShowHudMs);
}
