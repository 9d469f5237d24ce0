#pragma once
// The root of the shell tree: the one shell the main loop ticks and that every
// window message reaches first when no modal shell is up. Its coordinates are
// the screen's.
#include "shell/DisplayableShell.h"
#include "shell/RootServices.h"

class AnimationShell;
class CMainFrame;

// Least form: only what the shell registry and the display shells use
// (registration as the root, inFrontEnd, CaptureFocus, the screen-coordinate
// conversions, the displayable-shell base and a start that adds the animating
// front-end animation layer); lacks the session, render and precache children,
// the replacement of the animation layer after a session, the screen factory,
// Tick, shell-message handling, pausing, the close block and the exit
// sequence; SendToSession answers false (no session exists yet). Without the
// main frame, CaptureFocus only records what it was asked in inputCaptured.
class CAppShell : public CDisplayableShell, public CRootServices {
 public:
  // Registers itself as the root shell, with the rectangle (0, 0, 640, 480).
  explicit CAppShell(CMainFrame* owner);

  // The displayable start, then the front-end animation layer as a child,
  // animating from the start.
  void Start() override;

  bool IsInFrontEnd() const override { return inFrontEnd; }
  // Gives the keyboard focus to the main window and switches its input capture.
  void CaptureFocus(bool capture) override;
  bool SendToSession(int id, LPARAM param) override;
  // The flag is ignored.
  bool SendToSession(int id, LPARAM param, bool) { return SendToSession(id, param); }

  // The root's coordinates are screen coordinates.
  RECT& ParentToLocalRect(RECT& rect) override { return rect; }
  POINT& ParentToLocalPoint(POINT& point) override { return point; }
  RECT& LocalToParentRect(RECT& rect) override { return rect; }
  POINT& LocalToParentPoint(POINT& point) override { return point; }

  // True while the player is in the menus and not in a round.
  bool inFrontEnd;
  // The main window object; not owned.
  CMainFrame* mainFrame;
  // The last capture CaptureFocus was asked for (stands in for the main frame's input state).
  bool inputCaptured;
  // The resident front-end animation layer, a child; null before the start.
  AnimationShell* animationShell;
};
