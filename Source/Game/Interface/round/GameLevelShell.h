#pragma once
// The level of a round inside the session shell: one game shell per pairing,
// the swing camera, the HUD root, the ambience and the frame-rate overlay,
// ticked in a fixed order, and the switch of in-round shell messages.
#include <cstdint>
#include <list>
#include <memory>

#include "model/kernel/StampClock.h"
#include "shell/GolfShell.h"

class AmbientSoundShell;
class CameraShell;
class FrameRateDisplayShell;
class GameShell;
class GlobalDirectMouseC;
class InterfaceControlShell;
class LoadStatus;
class NetworkPacket;
class PlayerCommand;
class PlayerControlShell;
class Position;
class SessionShell;

// The in-round menu's command that quits the program.
constexpr int kMenuCommandQuit = 28286;

// What LoadLevel answers when the games started but no pairing is watched.
constexpr int kLevelNothingToWatch = 150;

class GameLevelShell : public CGolfShell {
 public:
  // Shared by every level: the level clock's channel of the ball at rest, the menu bar's rows and
  // pages, and how long a shown HUD takes to appear (ms).
  static constexpr std::uint16_t kRestChannel = 4;
  // The level clock's channel of a held team choice whose side awaits it.
  static constexpr std::uint16_t kHeldChoiceChannel = 17;
  static constexpr DWORD kHeldChoiceMs = 2000;
  static constexpr int kMenuRow = 0;
  static constexpr int kSubMenuRow = 1;
  static constexpr int kPageMain = 1;
  static constexpr int kPagePostShot = 2;
  static constexpr LPARAM kShowHudMs = 600;

  explicit GameLevelShell(SessionShell* session);
  ~GameLevelShell() override;

  // Pops the child's next command and runs it; a child that reports false
  // leaves. The level steps its own children only through this.
  virtual bool ProcessChild(CShell* child);
  // Builds and starts one game shell per pairing, then the camera, the HUD
  // root, the ambience and the overlay. 0 on success; APPSHELL_ROUND_OVER
  // (103) when a game fails to start, the box is cancelled or a pairing is
  // out of range; kLevelNothingToWatch when no pairing is watched.
  virtual int LoadLevel(LoadStatus* box, bool resume);
  // Plays every group of computer golfers out to the end of its round at
  // once, under the wait cursor; answers 0.
  virtual int FinishComputerGames();
  // FinishComputerGames even while the round is being quit (which stops
  // that walk): a round left midway is played out on purpose.
  int PlayOutComputerGames();
  // The game shell of that kernel game, or null.
  virtual GameShell* GetGameShell(int gameId);

  // The game on screen: the HUD's once the camera exists, else the last
  // selected human's pairing, else the watched group (the last selected
  // golfer's pairing when none is watched).
  int GetViewedGameId();
  InterfaceControlShell* GetInterfaceControl() const { return hud; }
  // Adopts a HUD root that is (or is about to be) a child of the level; its aim arrow leaves the
  // golfer's body to him.
  void SetInterfaceControl(InterfaceControlShell* root);
  virtual GameShell* CreateGameShell(int pairing);
  // The swing camera, at the head of `cameras`; added as a child by LoadLevel.
  void AddSwingCamera();
  // Reloads the round's scripts and shows a notice; answers 1.
  virtual int ReloadScripts();

  // Ends the round: unless the game is over, ask asks first (No changes
  // nothing, 0); then the backup goes, the root hears GM_QUITREQUESTED and
  // gets APPSHELL_ROUND_OVER once. 0 without a root shell, else 1.
  virtual int QuitRound(bool ask);
  // Whether QuitRound has run.
  bool IsQuitting() const { return quitting; }
  // The viewed game's player of that index becomes the one shown, its
  // controller told to update its turn (nothing when it is the replay player).
  virtual void SwitchToReplayPlayer(int player);
  // The viewed game goes to the hole (1-based): in practice the practice hole
  // changes; with a camera, the game starts that hole, or the round quits when
  // its data does not load. game null: the viewed game. 0 without a camera or
  // for a hole the course does not have (practice also plays 19 to 21), else 1.
  virtual int GoToHole(int hole, GameShell* game);
  // The HUD shows that pair and it is this machine's human.
  bool IsViewedLocalHuman(int game, int player);
  // The controller of the packet's game and player, or null.
  PlayerControlShell* FindPacketControl(const NetworkPacket& packet);
  // The in-round menu on the HUD's menu bar (gpMenuToolBar); each does
  // nothing without the HUD root. Pages: 1 at the ball, 5 away from it, 4
  // drop, 3 cleared; row 1 holds the sub-menus.
  virtual void BuildMainMenu();
  virtual void BuildDropMenu(bool forDropZone);
  virtual bool BuildReplayMenu();
  virtual void ClearMenu();
  // Sub-menu slots a level may fill; the menu bar shows none of them.
  virtual void BuildViewSubMenu() {}
  virtual void BuildCameraSubMenuA() {}
  virtual void BuildCameraSubMenuB() {}
  virtual void RefreshMenuFor(PlayerControlShell* control);
  // The practice and lesson levels' own menu after a shot.
  virtual void OnControlPostShot() {}
  virtual void BuildGameSubMenu();
  virtual void BuildControlMethodSubMenu();

  // The menu commands' tables.
  static int MenuCommandToControlState(int command);
  static bool IsControlCommand(int command);
  static bool ClosesMenu(int command);
  static bool IsCameraCommand(int command);
  static bool ClosesSubMenus(int command);

  // A menu command packet, built here or received from a peer. A peer's
  // never runs a command that stays on its own machine, nor this machine's
  // own actions, and reaches only controllers of its golfers (remote here).
  virtual void ExecuteMenuCommand(const NetworkPacket& packet, bool received);
  // The command's controller state to the player's controller; a finish of
  // the turn only when no finish is queued after the last swing.
  void PostControlCommand(int gameId, int player, int command);
  // The viewed player's control method (0 to 3).
  void SetControlMethod(int method);
  // Screens asked of the root, each queued once.
  void OpenOptions();
  void OpenLeaderboard();
  void OpenScoreDisplay();
  void OpenCameraEditor();
  void OpenSaveGame();
  void OpenSaveShot();
  void OpenCaddieBook();
  // Only in a network game of more than one player; whether it was asked.
  bool OpenChat();
  void ResetView();
  void FlyOverHole();
  // The description of the scenario being played, in a message box.
  void ShowScenarioInfo();
  bool OnKey(const ShellKeyEvent& event) override;

  // An in-round menu command; false when the level does not handle it. Quitting
  // is left to the main frame's next timer tick, outside the menu's own call.
  bool ExecuteMenuCommand(int command);

  int End() override;
  bool Process() override;
  bool OnSetCursor(const ShellMouseEvent& event) override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  void OnParentRectChanged(const RECT& parentRect, const SIZE& size) override;

  const std::list<GameShell*>& GetGames() const { return games; }
  const std::list<CameraShell*>& GetCameras() const { return cameras; }
  AmbientSoundShell* GetAmbientSound() const { return ambientSound; }
  FrameRateDisplayShell* GetFrameRateDisplay() const { return frameRateDisplay; }
  SessionShell* GetSession() const { return session; }

  // Delay after which a human's finished shot is confirmed (ms, 0 off).
  unsigned autoContinueMs = 0;
  // A drop of the viewed player is being placed.
  bool dropMenuOn = false;
  // While the render speed test runs the cameras are not driven.
  bool speedTestRunning = false;
  bool speedTestForNewHole = false;
  // The viewed turn opened with the pick-up question: its address view waits for the answer.
  bool preshotAfterPickUpQuestion = false;
  // How many golfers of the viewed game this machine keeps on the screen.
  int GetVisibleGolfers() const { return visibleGolfers; }

 protected:
  // The pacing walk: the viewed game, then the earlier games nearest first,
  // then the later ones; groups of computer golfers keep their distance. False
  // when the level ends (no viewed game, or the first game is closing).
  virtual bool ProcessGames();
  // Steps the game unless the pacing holds it back: trailLeader keeps a later
  // game two holes behind the one in front, waitForFollower keeps an earlier
  // game from moving past the one behind.
  virtual void ProcessGameNode(std::list<GameShell*>::iterator node, bool trailLeader, bool waitForFollower);
  // Before the first hole: the groups ahead of the viewed one start their
  // round one hole further ahead each.
  virtual void StaggerEarlierGames(std::list<GameShell*>::iterator viewed);
  // The viewed game starts a new hole: the unviewed games finish theirs.
  virtual void CatchUpUnviewedGames();
  // The per-tick drivers, in this order after the pacing walk. The viewed
  // player: the camera's forced one, else the game's current player.
  virtual void SelectViewedPlayer();
  // The viewed controller's state to HUD commands and the menu, one body for
  // every level: the turn's start and the drop and camera states as the
  // level's SharedInterface says, its other states by ShowLevelState, then
  // AfterInterfaceState.
  virtual void UpdateInterface();
  // The viewed game's and controller's states to camera states, the golfers'
  // visibility once a second, then one tick of the camera.
  virtual void UpdateCameras();
  // How a level shows the states every level has.
  struct SharedInterface {
    bool refreshMiniScore = true;  // the turn's start refreshes the mini score card
    bool showHud = true;           // the turn's start brings the HUD up
    bool dropMenus = true;         // the drop and camera states build the drop menu
    bool hideAimArrow = true;      // ... and hide the aim arrow
  };
  virtual SharedInterface InterfaceOf() const { return {}; }
  // The round's own states: the turn's end, gimmes and concessions, the ball
  // at rest, replays; the HUD root is ticked on any other.
  virtual void ShowLevelState(PlayerControlShell& control, int state);
  // After the state, each tick: a human's ball at rest is confirmed (28205)
  // once it has rested autoContinueMs.
  virtual void AfterInterfaceState(PlayerControlShell& control) { ConfirmFinishedShot(control); }
  // The controller of the HUD's viewed pair, or null.
  PlayerControlShell* FindViewedControl();
  // The start of UpdateInterface: the viewed controller, given the whole
  // screen; without one the HUD root is ticked and null answered.
  PlayerControlShell* ViewedControlForInterface();
  // A shot is over: the stance is worked out again from the ball, then the
  // post-shot menu.
  void AfterShot(PlayerControlShell& control);

  // The in-round messages, by id.
  // A packet built on this machine takes effect here, by its type; false.
  virtual bool DispatchLocalPacket(const ShellMessage& message);
  // A packet from a peer: whether it was taken (false: refused, changing
  // nothing, and not offered further down). Other messages pass.
  virtual bool OnReceivedPacket(const ShellMessage& message);
  virtual bool OnHoleFinished(const ShellMessage&) { return false; }
  virtual bool OnModalOpened(const ShellMessage&) { return true; }
  // Both mouse buttons are seen released after every modal screen.
  virtual bool OnModalClosed(const ShellMessage& message);
  virtual bool OnCameraReady(const ShellMessage&) { return false; }
  // The camera laid out the hole of the game (param): the honour's shadow,
  // grid and gallery, the HUD and the pin.
  virtual bool SetUpHole(const ShellMessage& message);
  virtual bool OnSpeedTestStart(const ShellMessage& message);
  virtual bool OnSpeedTestDone(const ShellMessage& message);

  // The packets' effects. received: from a peer, for a player whose
  // controller here is remote; the controller applies its own sub-types then
  // (ApplyActionPacket), so the level keeps only 230, 331, 7228 and the HUD's
  // posts. A packet built here applies every sub-type. False when refused.
  virtual bool ApplyPlayerAction(const NetworkPacket& packet, bool received);
  virtual void OnSwingPacket(const NetworkPacket& packet);
  bool ApplyWindPacket(const NetworkPacket& packet);
  bool OnHoleChangePacket(const NetworkPacket& packet);
  void OnTurnNoticePacket(const NetworkPacket& packet);
  void ApplyUserSituation(const NetworkPacket& packet);
  void StartTeamShotSelection(const NetworkPacket& packet);
  // The hole numbers a hole change may name: the course's, and in practice
  // also the practice places (19 to 21).
  bool IsPlayableHole(int hole);
  // A peer's choice of a team's shot: the member belongs to the side with
  // the honour, and a member of that side plays on a peer.
  bool IsPeersTeamChoice(int gameId, int member);
  // Whether a member of the member's side plays on a peer.
  bool PeerPlaysSide(int gameId, int member);
  // A peer's choice that came before this machine counted its side's last
  // stroke goes through the tree once the side awaits it here, when the wait
  // screen that shows it is up (or kHeldChoiceMs after, when none comes).
  void ReleaseHeldTeamChoice();
  PlayerControlShell* FindControl(int gameId, int player);
  // The viewed pair's menu command to the session; false without a root or HUD.
  bool SendMenuCommand(int command);
  // Step 3 of a menu command: this machine's own actions.
  void RunMenuAction(int command, int gameId, int index, bool viewed);
  // The shot-target view on the level's camera, for a player who allows it.
  void ToggleShotTargetView(int gameId, int index);
  void PostMenuControlState(int gameId, int index, int command, PlayerControlShell& control);
  bool RequestScreen(int state);
  // The body (and with a drop, the ball) or the ball goes to the position.
  static void MovePlayer(PlayerCommand& player, DWORD subType, const Position& position);
  // A finished turn: the grid goes, the replay camera is chosen and a replay
  // player's replay runs.
  virtual bool OnTurnFinished(const ShellMessage& message);
  void OnChildLeaving(CShell* child) override;
  // The practice and lesson levels' menu for a controller: the post-shot
  // menu while its shot is over, else the main menu once it sets up.
  void RefreshOwnMenuFor(PlayerControlShell* control);
  // A left press on the golfer or the ball of a human setting up plays the
  // viewed player's shot again from where it was struck; with teeUp a ball
  // back in the tee box goes onto its tee.
  void PlayAgainOnClick(const ShellMouseEvent& event, bool teeUp);
  // The practice and lesson levels' display of the controller states they
  // share: the aim arrow, a missed ball, a finished replay; on any other
  // state the HUD root is ticked.
  void ShowRepeatedShotState(PlayerControlShell& control, int state);
  // Once the ball has rested autoContinueMs (channel 4), the shot is taken
  // back for another go.
  void RepeatShotOnceRested(PlayerControlShell& control);

  std::list<CameraShell*> cameras;
  // Channels 4 (ball at rest), 6 (golfer visibility), 13 (a remote turn's
  // pre-shot view asked), 16 (the viewed player waits).
  StampClock clock;
  std::unique_ptr<NetworkPacket> heldTeamChoice;
  AmbientSoundShell* ambientSound = nullptr;
  SessionShell* session;
  FrameRateDisplayShell* frameRateDisplay = nullptr;
  std::list<GameShell*> games;
  int visibleGolfers = 0;
  InterfaceControlShell* hud = nullptr;
  std::unique_ptr<GlobalDirectMouseC> mouse;
  bool quitting = false;

 private:
  // Removes every child and forgets the games: the end of a failed load.
  int AbandonLoad();
  // The best-shot and best-putt values of the profile's reserved replays.
  void LoadBestReplayValues();
  // The steps of the per-tick drivers.
  void ArmConfirmation(PlayerControlShell& control);
  void ConfirmFinishedShot(PlayerControlShell& control);
  void ShowLoadedReplayButtons();
  void PostCameraState(GameShell& game, PlayerControlShell* control, CameraShell& camera);
  void UpdateGolferVisibility(GameShell* game);
  // Plays one hole of every controller picked up: start (when asked), pick-ups
  // from the last controller to the first, finish.
  static void PlayHolePickedUp(GameShell* game, bool start);
};
