#pragma once
// The in-round camera shells. The level drives its camera with camera states
// posted to the camera's queue each tick and ticks it itself; the camera turns
// them into views of the kernel's 3-D camera through the command facade. It
// follows one viewed game and one player of it, switches the live view on and
// off, and answers whether the pointer is on the viewed golfer or ball.
#include "Mfc/CRect.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/kernel/StampClock.h"
#include "model/settings/FlagHandler.h"
#include "shell/AnimatedDisplayShell.h"

class PlayerTraitsInterp;

// The codes of a camera's queue.
enum CameraState : int {
  CAMERA_ON = 101,
  CAMERA_OFF = 102,
  CAMERA_FREE_MOVE = 103,
  CAMERA_FOCUS = 106,
  CAMERA_VIEW_FLAG = 108,
  CAMERA_DEFAULT_VIEW = 109,
  CAMERA_VIEW_DROP = 110,
  CAMERA_VIEW_SETTLED = 111,
  CAMERA_VIEW_TEE = 200,
  CAMERA_VIEW_SWING = 201,
  CAMERA_VIEW_BALL = 202,
  CAMERA_VIEW_LANDING = 203,
  CAMERA_VIEW_POSTSHOT = 204,
  CAMERA_VIEW_END_OF_HOLE = 205,
  CAMERA_HOLD_FLAG = 206,
  CAMERA_VIEW_TRANSITION = 207,
  CAMERA_VIEW_OTHER_PLAYER = 208,
  CAMERA_FLY_OVER = 209,
  CAMERA_VIEW_PRESHOT = 213,
  CAMERA_WAIT_AFTER_FLAG = 214,
  CAMERA_SWING_START = 300,
  CAMERA_SWING_WAIT = 301,
};

// Bits of a camera's flags.
enum CameraFlags : DWORD {
  TeeMoveMode = 0x1,
  CursorOverBall = 0x8,
  OtherPlayerViewSet = 0x10,
  LiveView = 0x20,
  BallViewShown = 0x4000,
  UserView = 0x20000,
  MouseLook = 0x40000,
  FlyForward = 0x80000,
  FlyBackward = 0x100000,
  FlyLeft = 0x200000,
  FlyRight = 0x400000,
  FlyUp = 0x800000,
  FlyDown = 0x1000000,
  ClickMeterShown = 0x10000000,
};
// The six fly keys.
constexpr DWORD FreeFlyMask = 0x1F80000;
// What the user steers himself: while any is set the automatic ball, landing
// and post-shot views are skipped.
constexpr DWORD UserControlMask = 0x1FE0000;

class CameraShell : public CAnimatedDisplayShell {
 public:
  // The pointer shown over the ball (the click-meter swing).
  static constexpr int kBallCursorId = 11008;
  // The free camera's speed factor: its start, its bounds and the step of + and -.
  static constexpr float kDefaultSpeed = 2.0f;
  static constexpr float kMaxSpeed = 12.1f;
  static constexpr float kMinSpeed = 0.1f;
  // The free camera moves this far per tick at speed factor 1 (inches).
  static constexpr float kDefaultStepBase = 12.0f;
  // Clock channels.
  static constexpr std::uint16_t kFlagChannel = 0;
  static constexpr std::uint16_t kActivityChannel = 1;

  // Follows the watched pairing, from its first player.
  explicit CameraShell(const RECT& rect);
  ~CameraShell() override;

  void Start() override;
  // Shows the golfers again, then ends as a display.
  int End() override;
  // The base camera states (101 to 111), then the children.
  bool Process() override;
  bool OnSetCursor(const ShellMouseEvent& event) override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  void SetRect(const RECT& origin, const SIZE& size) override;
  // Keeps the camera reachable inside the parent.
  void OnParentRectChanged(const RECT& parentRect, const SIZE& size) override;
  // In front of the other displays when the kernel says views go on top.
  UINT GetPriority() override;
  // The kernel's camera is the background, on the shell's animator.
  void CreateAnimatedBackground() override;
  void DestroyAnimatedBackground() override;

  virtual void AttachPlayers();
  // Stops the shell's animations, hides (or shows) the golfers of the game and removes the children.
  virtual void HidePlayers(bool hide);
  virtual bool UsesClickMeter(PlayerTraitsInterp* traits) = 0;
  virtual void OnViewSettled() {}
  virtual void CameraViewFlag() {}
  virtual void LoadCameraScript() {}
  virtual void CameraViewTee();
  virtual void CameraViewPreshot();
  virtual void CameraViewSwing();
  virtual void CameraViewLanding() {}
  virtual void CameraViewDrop() {}
  // Digits choose the default views, E the shot-target view; answers whether the key was taken.
  virtual bool OnCameraKey(const ShellKeyEvent& event);
  virtual bool OnRenderSettingsChanged(const ShellMessage& message);
  virtual bool OnTeeMoveMode(const ShellMessage& message);

  // The game and player the next focus turns to.
  void SetNextFocus(int game, int player);
  int GetNextGame() const { return nextGameId; }
  int GetNextPlayer() const { return nextPlayerIndex; }
  int GetGameId() const { return gameId; }
  int GetPlayerIndex() const { return playerIndex; }
  int GetForcedPlayer() const { return forcedPlayer; }
  void SetForcedPlayer(int player) { forcedPlayer = player; }

  // State 106: takes the next game and player and tells the root (GM_HOLESETUP).
  void CameraFocus();
  // State 101: the live view on (GM_CAMERAON, GM_STARTANIMATING).
  void CameraOn();
  // State 102: the live view off (GM_STOPANIMATING).
  void CameraOff();
  // State 103: one free-camera step per held fly key.
  void CameraFreeMove();
  // State 207: holds the queue while the kernel camera moves.
  void CameraViewTransition();
  // State 208: the view of another player's turn.
  void CameraViewOtherPlayer();
  // State 209: the fly-over of the hole.
  void CameraFlyOver();
  void ToggleShotTargetView();

  // Whether the point (parent coordinates) is on the viewed golfer or near his ball.
  bool IsPointOnGolfer(CPoint* point);
  bool IsPointOnBall(CPoint* point);
  // Whether the viewed player is a local human setting up his shot on a live view.
  bool IsHumanInPreshot();

  FlagHandler& GetFlags() { return flags; }
  bool IsShotTargetOn() const { return shotTargetOn != 0; }
  ScriptCommand& GetCameraScript() { return script; }

  // The free camera's speed factor, process-wide; tests put it back.
  static float GetFreeCameraSpeed();
  static void ResetFreeCameraSpeed(float speed = kDefaultSpeed);
  // The free camera's step at speed factor 1, process-wide.
  static float GetFreeCameraStepBase();
  static void ResetFreeCameraStepBase(float base = kDefaultStepBase);
  // The cursor loaded by the first camera, kept for the process (null before).
  static HCURSOR GetBallCursor();

 protected:
  // Sends a shell message to the root.
  static void TellRoot(int id, LPARAM param);
  // Puts the round's hole scenery on the shell's animator once the round has placed it, and keeps
  // it with the game's wind and the viewed golfer's ball.
  void ShowHoleScenery();
  // Whether the point (own coordinates) is in the viewed golfer's box reaching that far past the screen's middle.
  bool IsLocalPointOnGolfer(POINT local, LONG reach);
  // Whether the point (own coordinates) is on the viewed golfer's body itself.
  bool IsLocalPointOnGolferBody(POINT local);
  // The viewed golfer while his body shows, or null.
  CPlayer* ShownGolfer();

  int gameId;
  int playerIndex;
  int nextGameId;
  int nextPlayerIndex;
  int forcedPlayer;
  FlagHandler flags;
  CCameraCommand camera;
  CGameCommand game;
  PlayerCommand player;
  ScriptCommand script;
  StampClock clock;
  BYTE shotTargetOn;
};
