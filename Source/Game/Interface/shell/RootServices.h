#pragma once
// What the screen toolkit asks of the root shell beyond being a shell: the
// front-end flag, the main window's input capture and the way to the session
// shell. The root shell implements it; the toolkit reaches it only through
// GetRootServices, so it never depends on the root's own files.
#include "Win32/WinTypes.h"

class CRootServices {
 public:
  // True while the player is in the menus and not in a round.
  virtual bool IsInFrontEnd() const = 0;
  // Gives the keyboard focus to the main window and switches its input capture.
  virtual void CaptureFocus(bool capture) = 0;
  // Delivers a shell message to the session shell; false when there is none.
  virtual bool SendToSession(int id, LPARAM param) = 0;

 protected:
  ~CRootServices() = default;
};

// The root shell's services; null without a root shell (or one that offers none).
CRootServices* GetRootServices();
