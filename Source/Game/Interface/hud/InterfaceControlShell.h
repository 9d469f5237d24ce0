#pragma once
// The heads-up display of a round: it covers its owner (the level's first
// camera), builds every box of the display on the 1024 x 768 design grid
// scaled to the screen, shows and hides them together, and holds the viewed
// game and player that every box shows (the main frame and the level address
// the viewed player through it).
//
// Registry, HKEY_CURRENT_USER\<IndicatorShell::kInterfaceKey>: "ScreenWidth"
// and "ScreenHeight" (4 bytes each, int32 little-endian) keep the screen the
// boxes' saved positions were laid out for.
#include <cstdint>
#include <functional>

#include "hud/HudCommands.h"
#include "model/Commands/GameCommand.h"
#include "shell/AnimatedDisplayShell.h"

class CPlayer;
class ClubIndicatorShell;
class DistanceIndicatorShell;
class HoleClockShell;
class LieIndicatorShell;
class MenuIndicatorShell;
class MiniScoreShell;
class OverheadViewShell;
class RotateBtnShell;
class ShotSetupIndicatorShell;
class SwingToggleIndicator;
class VQTFeedbackShell;
class WindIndicatorShell;

class InterfaceControlShell : public CAnimatedDisplayShell {
 public:
  static constexpr const char* kScreenWidthValue = "ScreenWidth";
  static constexpr const char* kScreenHeightValue = "ScreenHeight";
  // Design points of the boxes on the 1024 x 768 grid.
  static constexpr POINT kOverheadPoint{620, 195};
  static constexpr POINT kMenuPoint{3, 736};
  static constexpr POINT kDistancePoint{599, 736};
  static constexpr POINT kLiePoint{924, 736};
  static constexpr POINT kWindPoint{815, 736};
  static constexpr POINT kClubPoint{485, 736};
  static constexpr POINT kShotSetupPoint{60, 736};
  static constexpr POINT kFeedbackPoint{560, 560};
  static constexpr POINT kHoleClockPoint{480, 3};
  static constexpr POINT kMiniScorePoint{600, 3};

  // Covers the owner (the level's first camera; may be null) and builds the
  // rotate button and every box; see the source.
  explicit InterfaceControlShell(CShell* owner);
  ~InterfaceControlShell() override;

  // The rotate button and the shot-setup box as shown controls, the other
  // boxes as children; the lie and wind boxes open.
  void Start() override;

  CShell* GetOwner() const { return mOwner; }
  // The viewed game as last selected (also one that has gone, so the level
  // notices it) and the viewed player's index in it (-1 before the first).
  int GetGameIndex() const { return mGameIndex; }
  int GetPlayerIndex() const { return mPlayerIndex; }
  int GetActivePlayer() const { return mActivePlayer; }
  void SelectGame(int gameIndex);
  // The shot-setup box hears of every call (with the index stored before it);
  // the other boxes and the button only of a change.
  void SelectPlayer(int playerIndex);
  // Posts HUD_ACTIVE_PLAYER_CHANGED when the player whose turn it is changes.
  void SetActivePlayer(int player);

  // Fades every box in (the overhead view too) and enables them; nothing
  // while a replay is shown.
  void ShowHud(DWORD fadeMs);
  // Fades the boxes out and disables them; the overhead view and swing
  // feedback and the putting grid go too when asked.
  void HideHud(DWORD fadeMs, bool alsoOverheadAndFeedback, bool hideGrid);
  // Whether the last of the two was HideHud.
  bool IsHudHidden() const { return mHudHidden; }

  // Told of each command the HUD executes at once, for whoever follows the
  // HUD (tests); the HUD itself keeps no history of them.
  std::function<void(int code)> onExecute;
  bool ExecuteCommand(int code) override;

  // The rotate button and the club and shot-setup boxes take input only for
  // a local human (the button only while he may aim).
  void UpdateForPlayer();
  // The viewed player is a local human at his ball, in his preshot, and need not drop.
  bool IsAimAllowed();
  // The shot lesson's swing toggle: built once, removed (and deleted) on request.
  void AddSwingToggle();
  void RemoveSwingToggle();

  // The command of the tick for the viewed player (none during a replay,
  // which hides the aim arrow), then the children's tick.
  bool Process() override;
  // The arrow keys turn the aim, O and T switch the overhead view and the
  // swing feedback, G sends the menu shortcut.
  bool OnKey(const ShellKeyEvent& event) override;
  // A left press elsewhere closes the menu bar and the shot-type bar; every
  // event then goes to the boxes.
  bool OnMouse(const ShellMouseEvent& event) override;
  // Sends the menu command 28203 to the peers.
  void SendMenuShortcut();

  // The shot-setup box's types (1-8) and the player's shot types; 0 and
  // anything else map to 0 both ways.
  static int ShotSetupTypeToShotType(int setupType);
  static int ShotTypeToShotSetupType(int shotType);
  // The shot-type command one step up or down from the command, past the
  // types the viewed player may not play; 25008 stays.
  int StepShotType(bool up, int command);
  // A career golfer at the start of a shot is told once of a shot he may
  // learn (bump, flop, spin, power tee), the first that suits his ball.
  void ShowShotTypeLesson(CPlayer* player);
  // A career golfer's trophy balls just won, one pop-up each.
  void ShowTrophyBallsWon(CPlayer* player);
  bool OnShellMessage(const ShellMessage& message) override;
  // The children's cursors, without the display's sizing edges.
  bool OnSetCursor(const ShellMouseEvent& event) override;
  // Takes the parent's rectangle and tells the boxes.
  void OnParentRectChanged(const RECT& parentRect, const SIZE& size) override;
  // Beside the message boxes.
  UINT GetPriority() override { return 10; }
  int QueryAtPoint(POINT, int) override { return 0; }

  RotateBtnShell* GetRotateButton() const { return mRotateButton; }
  MenuIndicatorShell* GetMenuBox() const { return mMenu; }
  DistanceIndicatorShell* GetDistanceBox() const { return mDistance; }
  LieIndicatorShell* GetLieBox() const { return mLie; }
  WindIndicatorShell* GetWindBox() const { return mWind; }
  ClubIndicatorShell* GetClubBox() const { return mClub; }
  ShotSetupIndicatorShell* GetShotSetupBox() const { return mShotSetup; }
  OverheadViewShell* GetOverheadView() const { return mOverhead; }
  VQTFeedbackShell* GetSwingFeedback() const { return mFeedback; }
  MiniScoreShell* GetMiniScore() const { return mMiniScore; }
  SwingToggleIndicator* GetSwingToggle() const { return mSwingToggle; }
  HoleClockShell* GetHoleClock() const { return mHoleClock; }

 protected:
  // A box removed by someone else is forgotten.
  void OnChildLeaving(CShell* child) override;

 private:
  // The screen size stored for the saved positions differs from this one:
  // store it and write every box's position again.
  void SaveLayoutForScreen();
  // The viewed player, or null when the index names none.
  CPlayer* ViewedPlayer();
  // The skins at stake on this hole, in a skins game.
  void ShowSkinsMessage();
  // What each command does for the viewed player.
  void RunCommand(int code, CPlayer* player);
  // The boxes at the start of a turn or shot.
  void RefreshForTurn(CPlayer* player);
  void ApplyShotSetup(CPlayer* player);
  void UpdateDistanceBox(CPlayer* player);
  void UpdateLieBox(CPlayer* player);
  // The club box, and the shot-setup box's type from the player's shot type.
  void RefreshClubAndShotType(CPlayer* player);
  // The shot-setup box's slider as remembered for the player's shot type.
  void RefreshShotSetup(CPlayer* player);
  void PlaceAimArrow(CPlayer* player);
  // Aiming is locked while the viewed golfer's swing or ball is under way.
  bool IsAimLocked();
  // HUD_AIM_ROTATED: a step of the drag turns the aim here; its end tells the peers.
  void TurnAimByButton(CPlayer* player);
  // Left or right: the aim turns by half a degree (ten with Shift) and the peers hear of it.
  bool TurnAimByKey(UINT key);
  // A shot-type command: the box's type, the player's shot type and club, the peers.
  void ChooseShotType(int command, CPlayer* player);
  // A menu command to the peers; 28216 asks first.
  void SendMenuCommand(int command);
  // A packet about the viewed player to the session.
  void SendPlayerAction(DWORD subType, float angle);
  void SendPlayerAction(DWORD subType, std::int32_t value);

  CShell* mOwner;
  RotateBtnShell* mRotateButton = nullptr;
  MenuIndicatorShell* mMenu = nullptr;
  DistanceIndicatorShell* mDistance = nullptr;
  LieIndicatorShell* mLie = nullptr;
  WindIndicatorShell* mWind = nullptr;
  ClubIndicatorShell* mClub = nullptr;
  ShotSetupIndicatorShell* mShotSetup = nullptr;
  OverheadViewShell* mOverhead = nullptr;
  VQTFeedbackShell* mFeedback = nullptr;
  MiniScoreShell* mMiniScore = nullptr;
  SwingToggleIndicator* mSwingToggle = nullptr;
  HoleClockShell* mHoleClock = nullptr;
  int mPlayerIndex = -1;
  int mActivePlayer = -1;
  int mGameIndex = -1;
  CGameCommand mGame;
  bool mHudHidden = false;
};
