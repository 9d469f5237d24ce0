#pragma once
// The root of the shell tree: the one shell the main loop ticks and that every
// window message reaches first when no modal shell is up. It owns everything
// on screen or running: the screens, the session shell of a round, the
// front-end animation layer, the render quality governor and the bitmap
// precache. Its commands are AppShellState ids: a screen ends with the next id
// as its exit code, which the tree posts to the root. Its coordinates are the
// screen's.
#include <memory>
#include <vector>

#include "model/device/Display.h"
#include "shell/DisplayableShell.h"
#include "shell/RootServices.h"
#include "shell/ScreenIds.h"

class AnimationShell;
class CGameScreen;
class CGameSettings;
class CourseInfoC;
class CLeaderBoardShell;
class CMainFrame;
class CScoreShell;
class EndGameShell;
class MovieShell;
class ImagePreCacheShell;
class LoadStatus;
class NetworkPacket;
class RenderSettingsShell;
class SessionShell;

class CAppShell : public CDisplayableShell, public CRootServices {
 public:
  // Registers itself as the root shell, with the rectangle (0, 0, 640, 480).
  explicit CAppShell(CMainFrame* owner);

  // The displayable start, then the resident children: the front-end
  // animation layer (animating from the start) and the render governor.
  void Start() override;
  // The exit sequence: ends the session, shows the closing picture and waits
  // for a key or a click (once per process, when one is configured), ends
  // every child and closes the main frame. Answers -1.
  int End() override;
  // The screen factory: while paused only the close test; otherwise acts on
  // the popped id (see AppShellFactory.cpp), then runs every child.
  bool Process() override;
  // Every id the screen factory acts on, in order.
  static std::vector<int> FactoryIds();
  // Acts on the root's own messages, then offers every message to the children.
  bool OnShellMessage(const ShellMessage& message) override;

  // One main-loop step of the whole tree; false ends the program.
  bool Tick();

  bool IsInFrontEnd() const override { return inFrontEnd; }
  // Gives the keyboard focus to the main window and switches its input capture.
  void CaptureFocus(bool capture) override;
  // Delivers the message {0, id, 0, param} to the session shell and answers
  // its answer; false without one. Refuses (false, nothing delivered) the ids
  // whose parameter is a packet: those go through the packet form.
  bool SendToSession(int id, LPARAM param) override;
  // The flag is ignored.
  bool SendToSession(int id, LPARAM param, bool) { return SendToSession(id, param); }
  // Hands a packet to the session as the parameter of a packet message
  // (GM_SENDPACKET, 1033, or a packet type below 999) and deletes it
  // afterwards, also without a session. Any other id is refused.
  bool SendToSession(int id, std::unique_ptr<NetworkPacket> packet);

  // Nests: the root is paused, its 2-D animations too, until as many resumes
  // as pauses have come.
  void SetPaused(bool pause);
  bool IsPaused() const { return pauseCount != 0; }

  // Session set-up and end.

  // Sets the display mode and the gamma; the front end uses mode 1, depth 0.
  // A mode that cannot be set ends the process (see AppSession::SetDisplayMode).
  HRESULT SetDisplayMode(ScreenModeE mode, BitDepthE depth, bool flag, bool frontEnd);
  // Into the front end: fresh default settings and players, the menus' sound
  // latency. With a box the progress goes to it and the caller sets the
  // display mode once the box is closed. Only a real change does the work.
  void EnterFrontEnd(LoadStatus* box);
  // Out of the front end before a round; only a real change does the work.
  void LeaveFrontEnd();
  // Starts (or resumes) the round the game settings describe, in a new
  // session shell or the one that ran the lobby or the previous round.
  void StartRound(bool resume);
  // The session shell of the game type, added as a child: one that does not
  // fit is ended first, one that fits is kept (with its connection).
  void CreateSessionShell();
  // Ends the running session; with boxOut the loading box of the end is
  // handed back to the caller, who updates and deletes it. The replay state
  // is cleared and the music script reloaded in any case.
  void EndSession(LoadStatus** boxOut);
  // The round is over: backup and game-over flag outside a 72-hole event's
  // early rounds, the end music, then the end-of-round screen. Builds no
  // screen itself (null).
  CGameScreen* OnGameOver();
  // The end-of-round screen of the game's user mode.
  EndGameShell* CreateEndGameShell();
  // Adds the end-of-round screen, or waits (re-posting) while a modal shell is up.
  void ShowEndGame();

  // After a round.

  // Ends the session, returns to the front end and goes on to the next screen
  // of the game's kind, through a promotion movie when one was earned.
  void RouteAfterRound();
  // The tour-level and legend-level movies, with the menu music suspended;
  // null (the next screen posted instead) without the profile's career player.
  MovieShell* ShowTourLevelMovie();
  MovieShell* ShowLegendLevelMovie();
  // Saves the current shot under the name of the text id, outside practice games.
  void SaveReservedShot(UINT textId);
  // Saves the current shot under a name stamped with the date and time.
  void QuickSaveShot();

  // The demonstration round: fixed settings and golfers, then the pairing.
  void StartDemoMode();

  // Screens of the factory.

  // Ends the session and returns to the front end, then adds the main menu;
  // nothing is built while a resume of the round is queued.
  void ShowMainMenu();
  // After a replay: back to the front end on the record book's replays tab
  // when the replay came from the profile's replays folder, else saved games.
  void ShowReplayRecordBook();
  // A score card of the viewed game's player, an older card removed first;
  // null (nothing built) before the level or without a selected player.
  CScoreShell* CreateScoreShell();
  // The leaderboard of a tournament round that is not practice; else nothing.
  void ShowLeaderboard();
  // The board shown between holes, closing itself after 10 seconds; null
  // when no group is watched (or no card can be built).
  CGameScreen* ShowScoresBetweenHoles();
  // Holes 1 to 18 with every LarchProof condition, then the course viewer,
  // which returns to the LarchProof screen last built.
  void StartCourseViewer();

  // Start.

  // How the program begins, once, before the first tick: the offer to resume
  // an interrupted game, else the first root command the command line asks
  // for. An argument nothing takes is named on stderr and left out.
  void ExecuteCommandLine(const char* commandLine);
  // True when the course's files are installed: its own file, and for a
  // composite course the files of the courses its 18 holes come from, as the
  // catalogue finds them now. A course file that cannot be read, or a hole of
  // no known course, is missing.
  bool CheckCourseFiles(CourseInfoC* course);

  // Back to a fresh process: the closing picture may be waited on again.
  static void ResetProcessState();

  // Offered to every screen, though none uses them yet.
  // Closes every modal shell, newest first: each is told to close and the tree runs a tick so it
  // can; one still up after that no longer captures the input, so the list always empties.
  void CloseAllModalShells();
  // Empties the running session but keeps its shell: the shell's children go, the kernel's session
  // is cleaned up, the music script is read again, the remote messages are flushed and the texture
  // cache is let go.
  void ResetSessionContents();
  // The kernel's session cleaned up and the root marked in the front end, without the rest of
  // the front end's set-up (settings, players, display mode).
  void MarkInFrontEnd();
  // Posts the main menu (102) to itself.
  void PostMainMenu() { PostCommand(APPSHELL_MAIN_MENU); }

  // The root's coordinates are screen coordinates.
  RECT& ParentToLocalRect(RECT& rect) override { return rect; }
  POINT& ParentToLocalPoint(POINT& point) override { return point; }
  RECT& LocalToParentRect(RECT& rect) override { return rect; }
  POINT& LocalToParentPoint(POINT& point) override { return point; }

  // The running session shell, a child; null outside a session.
  SessionShell* sessionShell;
  // True while the player is in the menus and not in a round.
  bool inFrontEnd;
  // While set, the main frame ignores a request to close the window.
  bool closeBlocked;
  // Pauses not yet resumed.
  int pauseCount;
  // The main window object; not owned.
  CMainFrame* mainFrame;
  // The LarchProof screen last built, where the course viewer returns.
  int lastLpScreen;
  // The child references below are cleared whenever that child leaves the
  // list, so none of them ever points at a shell the tree has deleted.
  ImagePreCacheShell* preCacheShell;
  AnimationShell* animationShell;
  RenderSettingsShell* renderSettingsShell;

 protected:
  void OnChildLeaving(CShell* child) override;

 private:
  // Offers the interrupted game of the backup; true when it resumes. A
  // declined career event is aborted.
  bool ResumeBackup(CGameSettings& settings);
  // GM_NETGAMECREATED: the remote players leave the selected list.
  static void DropRemotePlayers();
  // GM_ROUNDSTARTED: no queued stop of the animation layer survives the start.
  void KeepAnimating();
  // Delivers to the session shell; false without one.
  bool DeliverToSession(int id, LPARAM param);
  // The tournament leaderboard of the game kind; null outside a tournament
  // round that is not practice.
  CLeaderBoardShell* CreateLeaderboard();
};
