#pragma once
// The root of the shell tree: the one shell the main loop ticks and that every
// window message reaches first when no modal shell is up. Its coordinates are
// the screen's.
#include "shell/GolfShell.h"

class CMainFrame;

// Least form: only what the shell registry uses (registration as the root,
// inFrontEnd, CaptureFocus and the screen-coordinate conversions); lacks the
// displayable-shell base and its priority, the session, animation, render and
// precache children, the screen factory, Tick, shell-message handling,
// SendToSession, pausing, the close block and the exit sequence. Without the
// main frame, CaptureFocus only records what it was asked in inputCaptured.
class CAppShell : public CGolfShell {
 public:
  // Registers itself as the root shell, with the rectangle (0, 0, 640, 480).
  explicit CAppShell(CMainFrame* owner);

  // Gives the keyboard focus to the main window and switches its input capture.
  void CaptureFocus(bool capture);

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
};
