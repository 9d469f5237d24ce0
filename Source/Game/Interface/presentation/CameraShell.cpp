/*
 * Drives the live course view of a round, choosing what the camera shows and answering input and
 * hit tests on it. Process does the work of the current state; the view methods ask the camera
 * script first and fall back from tee to pre-shot to swing to a plain view when it answers below
 * zero. SetNextFocus only notes which golfer comes next, and CameraFocus makes him current. The
 * camera, scenery and balls belong to others and merely borrow this shell's animator, so they must
 * leave it before it goes.
 */
#include "presentation/CameraShell.h"

#include <algorithm>
#include <cstdlib>

#include "GameShell.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "Win32/WinMain.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "round/GameLevelShell.h"
#include "round/PlayerControlShell.h"
#include "scene/course/Camera.h"
#include "scene/course/GolfBall.h"
#include "scene/course/GolfBallShadow.h"
#include "scene/course/GolferHitBox.h"
#include "scene/frames/BackgroundFrame.h"
#include "shell/ShellRegistry.h"

namespace {

// File-wide, so the speed set with the keys outlives a shell and holds for the next one too.
float gFreeCameraSpeed = CameraShell::kDefaultSpeed;
float gFreeStepBase = CameraShell::kDefaultStepBase;
HCURSOR gBallCursor = nullptr;

// The + and - keys.
constexpr UINT kPlusKey = 187;
constexpr UINT kMinusKey = 189;
constexpr UINT kShotTargetKey = 'E';
constexpr float kSpeedStep = 0.2f;
constexpr float kFineSpeedStep = 0.1f;
// The golfer's box reaches this far past the middle of the screen.
constexpr int kCentreReach = 10;
// How near the ball's place on the screen the pointer must be.
constexpr int kBallReach = 20;
// The view the camera goes back to, and the shot-target view's share of the way.
constexpr int kPlayView = 1;
constexpr int kUserViewDigit = 5;
constexpr float kShotTargetShare = 0.5f;
constexpr float kFlyOverPace = 1.5f;
// How far inside the parent's right and bottom edges the camera stays.
constexpr int kReachableEdge = 50;

// Puts each shown golfer's ball and its shadow on the shell's animator. The round gives the golfers
// their balls when it starts, which may come after the camera does.
void ShowBalls(CGameCommand& game, CAnimatedDisplayShell& shell) {
  for (int index = game.GetNumPlayers() - 1; index >= 0; --index) {
    CPlayer* golfer = game.GetPlayer(index);
    const Golfer* body = golfer->GetBody();
    CGolfBall* ball = golfer->GetGolfBall();
    // Run on each Process pass, so balls already on an animator are skipped here; golfers without
    // a ball or a shown body wait for a later pass.
    if (!ball || ball->InUse() || !body || !body->IsShown()) continue;
    shell.StartAnimationAt(ball, 0);
    // The animator knows only what it is given: the shadow the ball owns goes on with it.
    shell.StartAnimationAt(ball->GetShadow(), 0);
  }
}

}  // namespace

CameraShell::CameraShell(const RECT& rect)
    : CAnimatedDisplayShell(rect, 0), gameId(0), playerIndex(0), forcedPlayer(-1), shotTargetOn(0) {
  if (const CGameSettings* settings = CSystemCommand().GetGameSettings()) gameId = settings->WatchGroup();
  // Matching start values make a CameraFocus before the first SetNextFocus keep the same golfer.
  nextGameId = gameId;
  nextPlayerIndex = playerIndex;
  camera.Create(mBackground);
  if (gBallCursor == nullptr) gBallCursor = LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(kBallCursorId));
}

// The base destructor would reach only the base's DestroyAnimatedBackground.
CameraShell::~CameraShell() { DestroyAnimatedBackground(); }

float CameraShell::GetFreeCameraSpeed() { return gFreeCameraSpeed; }
void CameraShell::ResetFreeCameraSpeed(float speed) { gFreeCameraSpeed = speed; }
float CameraShell::GetFreeCameraStepBase() { return gFreeStepBase; }
void CameraShell::ResetFreeCameraStepBase(float base) { gFreeStepBase = base; }
HCURSOR CameraShell::GetBallCursor() { return gBallCursor; }

void CameraShell::TellRoot(int id, LPARAM param) { SendToRootShell(id, param); }

// ---------------------------------------------------------------------------
// Life

void CameraShell::Start() {
  CAnimatedDisplayShell::Start();
  clock.Stamp(kActivityChannel);
  // The game must be selected before AttachPlayers, which reads its golfers through this object.
  game.Select(gameId);
  AttachPlayers();
  LoadCameraScript();
}

int CameraShell::End() {
  HidePlayers(false);
  return CAnimatedDisplayShell::End();
}

void CameraShell::CreateAnimatedBackground() {
  Camera* view = camera.GetCamera();
  if (!view || view->InUse()) return;
  // The kernel owns its camera: the animator must never delete it.
  view->AutoDelete(false);
  AddAnimation(view);
}

void CameraShell::DestroyAnimatedBackground() {
  // The kernel owns its camera: it only leaves the shell's animator.
  Camera* view = camera.GetCamera();
  Animator* animator = GetAnimationCommand().GetAnimator();
  // The camera may be on another shell's animator, so it is removed only when the animator is this
  // shell's own. The same test guards the scenery and the balls below.
  if (view && view->InUse() && view->GetAnimator() == animator) RemoveAnimation(view);
  // The round keeps its scenery and the golfers their balls: they only leave the shell's animator too.
  for (Animate* piece : game.GetHoleScenery())
    if (piece->InUse() && piece->GetAnimator() == animator) RemoveAnimation(piece);
  for (int index = 0; index < game.GetNumPlayers(); ++index) {
    CGolfBall* ball = game.GetPlayer(index)->GetGolfBall();
    if (ball && ball->InUse() && ball->GetAnimator() == animator) ball->RemoveFrom(animator);
  }
  CAnimatedDisplayShell::DestroyAnimatedBackground();
}

void CameraShell::AttachPlayers() {
  CreateAnimatedBackground();
  for (int index = game.GetNumPlayers() - 1; index >= 0; --index) {
    CPlayer* golfer = game.GetPlayer(index);
    const Golfer* body = golfer->GetBody();
    if (!body || !body->IsShown()) continue;
    // The loop runs downwards, so with local humans at 1 and 3 the view ends on 1. Without a local
    // human it keeps its index.
    if (golfer->IsLocalHuman()) playerIndex = index;
  }
  ShowBalls(game, *this);
}

void CameraShell::HidePlayers(bool hide) {
  StopAnimations();
  game.HidePlayers(hide, false);
  RemoveAllChildren();
}

UINT CameraShell::GetPriority() { return CSystemCommand().ViewsOnTop() ? 50 : 100; }

// ---------------------------------------------------------------------------
// Camera states

bool CameraShell::Process() {
  // The state runs before the balls and scenery are brought up to date, so a change of focus
  // already counts for the scenery in the same pass.
  switch (mState) {
    case CAMERA_ON: CameraOn(); break;
    case CAMERA_OFF: CameraOff(); break;
    case CAMERA_FREE_MOVE: CameraFreeMove(); break;
    case CAMERA_FOCUS: CameraFocus(); break;
    case CAMERA_VIEW_FLAG: CameraViewFlag(); break;
    case CAMERA_VIEW_DROP: CameraViewDrop(); break;
    case CAMERA_VIEW_SETTLED: OnViewSettled(); break;
    default: break;
  }
  ShowBalls(game, *this);
  ShowHoleScenery();
  return CAnimatedDisplayShell::Process();
}

void CameraShell::ShowHoleScenery() {
  // The round places the pieces when a hole starts, which may come after the camera does.
  for (Animate* piece : game.GetHoleScenery())
    if (!piece->InUse()) StartAnimationAt(piece, 0);
  game.UpdateHoleScenery(playerIndex);
}

// Changes nothing on the screen by itself: CameraViewPreshot and CameraFocus read these values
// later.
void CameraShell::SetNextFocus(int game, int player) {
  nextGameId = game;
  nextPlayerIndex = player;
}

// Each command object keeps a selection of its own, so all four must be moved together; one left
// behind would go on addressing the earlier golfer. The root hears of it last, when the selections
// agree.
void CameraShell::CameraFocus() {
  gameId = nextGameId;
  playerIndex = nextPlayerIndex;
  game.Select(gameId);
  player.Select(gameId, playerIndex);
  camera.SelectGame(gameId);
  camera.SelectPlayer(playerIndex);
  script.SelectGame(gameId);
  script.SelectPlayer(playerIndex);
  TellRoot(GM_HOLESETUP, gameId);
}

void CameraShell::CameraOn() {
  flags.SetFlag(LiveView, true);
  TellRoot(GM_CAMERAON, 0);
  TellRoot(GM_STARTANIMATING, 0);
}

void CameraShell::CameraOff() {
  flags.SetFlag(LiveView, false);
  TellRoot(GM_STOPANIMATING, 0);
}

// Flies one step per pass and keeps itself going through the command queue. The three axes add up,
// so forward, left and up can act together; of two opposite flags, forward, left or up wins.
void CameraShell::CameraFreeMove() {
  const float step = gFreeStepBase * gFreeCameraSpeed;
  if (flags.GetFlag(FlyForward))
    camera.MoveForward(step, 0);
  else if (flags.GetFlag(FlyBackward))
    camera.MoveBackward(step, 0);
  if (flags.GetFlag(FlyLeft))
    camera.MoveLeft(step, 0);
  else if (flags.GetFlag(FlyRight))
    camera.MoveRight(step, 0);
  if (flags.GetFlag(FlyUp))
    camera.MoveUp(step, 0);
  else if (flags.GetFlag(FlyDown))
    camera.MoveDown(step, 0);
  // Passing true takes the command found out of the queue, which is what ends the loop. Without
  // this, several queued copies would each make a step and the camera would fly too fast.
  while (FindCommand(CAMERA_FREE_MOVE, true) != -1) {
  }
  if (flags.GetMask(FreeFlyMask)) PostCommandFront(CAMERA_FREE_MOVE);
}

void CameraShell::CameraViewTee() {
  if (!flags.GetFlag(LiveView)) CameraOn();
  CameraFocus();
  flags.SetFlag(BallViewShown, false);
  TellRoot(GM_CAMERAREADY, 0);
  script.ViewTee();
  // On a negative answer the pre-shot view follows in the same call, and that may in turn go
  // straight on to the swing view.
  if (script.GetLastResponse() < 0) CameraViewPreshot();
}

void CameraShell::CameraViewPreshot() {
  if (!flags.GetFlag(LiveView)) CameraOn();
  // The camera follows the golfer whose turn it is from his pre-shot view on, not from his swing
  // view: else that view frames the golfer who played before him.
  camera.SelectGame(nextGameId);
  // Only the camera and the script move on here. gameId, playerIndex and the other two command
  // objects keep the earlier golfer until CameraViewSwing calls CameraFocus.
  camera.SelectPlayer(nextPlayerIndex);
  script.SelectPlayer(nextPlayerIndex);
  script.ViewPreshot();
  // After a scripted pre-shot view the swing view waits its turn in the queue; without one it runs
  // at once.
  if (script.GetLastResponse() < 0)
    CameraViewSwing();
  else
    PostCommandFront(CAMERA_VIEW_SWING);
}

void CameraShell::CameraViewSwing() {
  if (!flags.GetFlag(LiveView)) CameraOn();
  CameraFocus();
  TellRoot(GM_CAMERAREADY, 0);
  script.ViewSwing();
  if (script.GetLastResponse() < 0) camera.DefaultView(kPlayView);
  if (CPlayer* golfer = game.GetPlayer(playerIndex)) golfer->SetFastForward(false);
  flags.SetFlag(UserControlMask, false);
  PostCommand(CAMERA_VIEW_SETTLED);
}

void CameraShell::CameraViewTransition() {
  if (!flags.GetFlag(LiveView) && camera.IsTransition()) CameraOn();
  // Asks again on each pass by queueing itself until the camera's move has ended, which also holds
  // back commands queued behind it.
  if (camera.IsTransition()) PostCommandFront(CAMERA_VIEW_TRANSITION);
}

void CameraShell::CameraViewOtherPlayer() {
  CameraFocus();
  // The plain view is set once; while the flag stays set, later calls change the golfer but leave
  // a view chosen in between alone.
  if (!flags.GetFlag(OtherPlayerViewSet)) {
    flags.SetFlag(OtherPlayerViewSet, true);
    camera.DefaultView(kPlayView);
  }
  PostCommand(CAMERA_VIEW_SETTLED);
}

void CameraShell::CameraFlyOver() {
  CameraOn();
  camera.FlyOverHole(kFlyOverPace);
  PostCommandFront(CAMERA_VIEW_TRANSITION);
}

void CameraShell::ToggleShotTargetView() {
  if (shotTargetOn) {
    camera.DefaultView(kPlayView);
    shotTargetOn = 0;
    return;
  }
  // A separate command object, so that selecting 0 here leaves the selection held by the camera
  // member alone.
  CCameraCommand target;
  target.Select(0);
  target.ShotTarget(kShotTargetShare, 0);
  shotTargetOn = 1;
}

// ---------------------------------------------------------------------------
// Messages and input

bool CameraShell::OnShellMessage(const ShellMessage& message) {
  bool taken = false;
  if (message.id == GM_RENDERSETTINGSCHANGED)
    taken = OnRenderSettingsChanged(message);
  else if (message.id == GM_TEEMOVEMODE)
    taken = OnTeeMoveMode(message);
  // The base is called even when the message was taken here, so its call must stay first in the
  // expression.
  return CAnimatedDisplayShell::OnShellMessage(message) || taken;
}

bool CameraShell::OnRenderSettingsChanged(const ShellMessage&) {
  LoadCameraScript();
  return true;
}

bool CameraShell::OnTeeMoveMode(const ShellMessage& message) {
  flags.SetFlag(TeeMoveMode, message.param == 1);
  return true;
}

bool CameraShell::OnCameraKey(const ShellKeyEvent& event) {
  if (event.message != WM_KEYDOWN) return false;
  bool toggled = false;
  if (event.key >= '0' && event.key <= '9') {
    const int view = static_cast<int>(event.key - '0');
    camera.DefaultView(view);
    if (view == kUserViewDigit) flags.SetFlag(UserView, true);
  } else if (event.key == kShotTargetKey) {
    const CPlayer* golfer = player.GetPlayer();
    // The key counts as handled even when the golfer allows no shot target, so it goes no further.
    if (golfer && golfer->AllowShotTarget()) {
      ToggleShotTargetView();
      toggled = true;
    }
  } else {
    return false;
  }
  // A digit has replaced the shot-target view. If the mark stayed, the next E would go back to
  // view 1 instead of to the target.
  if (!toggled) shotTargetOn = 0;
  return true;
}

bool CameraShell::OnKey(const ShellKeyEvent& event) {
  if (OnCameraKey(event)) return true;
  if (event.message == WM_KEYDOWN && (event.key == kPlusKey || event.key == kMinusKey)) {
    const float step = GetKeyState(VK_SHIFT) < 0 ? kFineSpeedStep : kSpeedStep;
    if (event.key == kPlusKey)
      gFreeCameraSpeed = std::min(gFreeCameraSpeed + step, kMaxSpeed);
    else
      gFreeCameraSpeed = std::max(gFreeCameraSpeed - step, kMinSpeed);
    return true;
  }
  return CAnimatedDisplayShell::OnKey(event);
}

bool CameraShell::OnMouse(const ShellMouseEvent& event) {
  // The base comes first, so a click it takes does not also end the shot-target view.
  if (CAnimatedDisplayShell::OnMouse(event)) return true;
  if (event.message == WM_LBUTTONDOWN && shotTargetOn) {
    ToggleShotTargetView();
    return true;
  }
  const bool right = event.message == WM_RBUTTONDOWN || event.message == WM_RBUTTONUP;
  return right && flags.GetFlag(TeeMoveMode);
}

bool CameraShell::OnSetCursor(const ShellMouseEvent& event) {
  // Cleared before the base runs, so marks from the pointer's last place do not linger.
  flags.SetFlag(0x2 | 0x4 | CursorOverBall, false);
  const bool set = CAnimatedDisplayShell::OnSetCursor(event);
  return set || !flags.GetFlag(LiveView);
}

// ---------------------------------------------------------------------------
// Rectangle

void CameraShell::SetRect(const RECT& origin, const SIZE& size) {
  const CRect now(mRect);
  if (!IsSizing() && (size.cx != now.Width() || size.cy != now.Height())) SetCursor(Camera::GetRenderCursor());
  CAnimatedDisplayShell::SetRect(origin, size);
}

void CameraShell::OnParentRectChanged(const RECT& parentRect, const SIZE& size) {
  CRect rect(mRect);
  // Holds the top left corner inside the parent and 50 short of its far edges. In a parent from 0
  // with width 800, a left of 780 becomes 750 and one of -20 becomes 0; the size stays.
  const LONG farLeft = parentRect.left + size.cx - kReachableEdge;
  const LONG farTop = parentRect.top + size.cy - kReachableEdge;
  LONG left = rect.left;
  LONG top = rect.top;
  if (left < parentRect.left)
    left = parentRect.left;
  else if (farLeft < left)
    left = farLeft;
  if (top < parentRect.top)
    top = parentRect.top;
  else if (farTop < top)
    top = farTop;
  SetRect(RECT{left, top, left + rect.Width(), top + rect.Height()}, SIZE{rect.Width(), rect.Height()});
  CShell::OnParentRectChanged(parentRect, size);
}

// ---------------------------------------------------------------------------
// Hit tests

bool CameraShell::IsPointOnGolfer(CPoint* point) {
  POINT local = *point;
  ParentToLocalPoint(local);
  return IsLocalPointOnGolfer(local, kCentreReach);
}

CPlayer* CameraShell::ShownGolfer() {
  // The viewed index may name no golfer (a game without players, a stale index).
  CPlayer* golfer = CGameCommand(gameId).GetPlayer(playerIndex);
  const Golfer* body = golfer ? golfer->GetBody() : nullptr;
  return body && body->IsShown() ? golfer : nullptr;
}

bool CameraShell::IsLocalPointOnGolfer(POINT local, LONG reach) {
  CPlayer* golfer = ShownGolfer();
  if (!golfer) return false;
  const CRect own(mRect);
  // Half of the full screen's width, not of this shell's, while a display exists: 1024 gives 512.
  const LONG centre = (gpDisplay ? gpDisplay->FullScreenRect().Width() : own.Width()) / 2;
  const CRect box = GolferHitBox(*golfer, centre, reach, SIZE{own.Width(), own.Height()});
  return box.PtInRect(local);
}

bool CameraShell::IsLocalPointOnGolferBody(POINT local) {
  CPlayer* golfer = ShownGolfer();
  return golfer && GolferBodyBox(*golfer).PtInRect(local);
}

bool CameraShell::IsPointOnBall(CPoint* point) {
  const CPlayer* golfer = CGameCommand(gameId).GetPlayer(playerIndex);
  const CGolfBall* ball = golfer ? golfer->GetGolfBall() : nullptr;
  if (!ball || gpRenderer == nullptr) return false;
  // A ball behind the camera has no place on the screen.
  POINT at;
  if (!gpRenderer->GlobalToScreen(ball->GetBallPosition(), &at)) return false;
  if (at.x < 0 || at.x > gpRenderer->Width() || at.y < 0 || at.y > gpRenderer->Height()) return false;
  // A square around the ball, with the limit itself outside: 19 pixels away on both axes still
  // hits, 20 on either one misses.
  return std::labs(point->x - at.x) < kBallReach && std::labs(point->y - at.y) < kBallReach;
}

bool CameraShell::IsHumanInPreshot() {
  if (!flags.GetFlag(LiveView)) return false;
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings || settings->IsLoadedReplay()) return false;
  // A parent that is no GameLevelShell gives null, which passes down the chain and ends as false.
  auto* level = dynamic_cast<GameLevelShell*>(GetParent());
  GameShell* shell = level ? level->GetGameShell(gameId) : nullptr;
  PlayerControlShell* control = shell ? shell->FindPlayerControl(playerIndex) : nullptr;
  // Passing false only looks and leaves the queue alone, unlike the call in CameraFreeMove. The
  // shot set-up must be queued and the wait for the swing's end must not, with -1 meaning not
  // found.
  return control && control->GetControlType() == 0 && control->FindCommand(PLAYERCONTROL_SET_UP_SHOT, false) != -1 &&
         control->FindCommand(PLAYERCONTROL_WAIT_SWING_END, false) == -1;
}
