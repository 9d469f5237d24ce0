#pragma once
// The root of the shell tree: the one shell the main loop ticks and that every
// window message reaches first when no modal shell is up. It owns everything
// on screen or running: the screens, the session shell of a round, the
// front-end animation layer, the render quality governor and the bitmap
// precache. Its commands are AppShellState ids: a screen ends with the next id
// as its exit code, which the tree posts to the root. Its coordinates are the
// screen's.
#include <memory>

#include "shell/DisplayableShell.h"
#include "shell/RootServices.h"

class AnimationShell;
class CMainFrame;
class ImagePreCacheShell;
class LoadStatus;
class NetworkPacket;
class RenderSettingsShell;
class SessionShell;

// The root's ids of the next screen or session action.
enum AppShellState : int {
  APPSHELL_ROUND_OVER = 103,
  APPSHELL_GOLFER_SETUP = 106,
  APPSHELL_PAIRING = 107,
};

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
  // While paused only the close test; otherwise the popped id, then every child.
  // Least form: lacks the screen factory; a popped id builds nothing.
  bool Process() override;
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

  // Ends the running session; with boxOut the loading box of the end is
  // handed back to the caller. The replay state is cleared in any case.
  // Least form: nothing creates a session yet, so it only clears the replay
  // state and hands back no box; lacks the session's end, its loading box,
  // the fresh resident children, the kernel's clean-up and the music script.
  void EndSession(LoadStatus** boxOut);

  // Back to a fresh process: the closing picture may be waited on again.
  static void ResetProcessState();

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
  // GM_NETGAMECREATED: the remote players leave the selected list.
  static void DropRemotePlayers();
  // GM_ROUNDSTARTED: no queued stop of the animation layer survives the start.
  void KeepAnimating();
  // Delivers to the session shell; false without one.
  bool DeliverToSession(int id, LPARAM param);
};
