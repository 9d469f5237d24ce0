#pragma once
// Small screen bases on the dialog screen: the in-play screen whose default
// background depends on whether the front end is up, the pop-up that runs its
// own loop until it closes, and a variant with its own default background.
#include "shell/DialogScreen.h"

class CGameScreen : public CDialogScreen {
 public:
  // The default backgrounds, for a background id of -1.
  static constexpr int kFrontEndBackground = 1002;
  static constexpr int kInPlayBackground = 11131;
  // The background flags of an in-play screen.
  static constexpr DWORD kInPlayBackgroundFlags = 4;

  // Takes the root's front-end flag.
  CGameScreen(CShell* parent, const RECT& rect);

  // (0,0) to the display's full-screen size (1024x768 without a display): the
  // rectangle of the in-round pop-ups, which scale with its width.
  static RECT FullScreenRect();

  // Builds the screen; outside the front end its background gets flags 4.
  virtual void Init(bool modal, int backgroundId);

  bool IsInFrontEnd() const { return mInFrontEnd; }

 protected:
  bool mInFrontEnd;
};

class CPopUpScreen : public CDialogScreen {
 public:
  using CDialogScreen::CDialogScreen;

  // Called by the pop-up at the end of its Start: ticks the tree below the
  // root (pumping waiting messages first) until the pop-up closes, then lets
  // the root give up the input capture when no modal shell is left. The
  // pop-up stays alive until this returns. A WM_QUIT ends the wait and is
  // posted again for the main loop. Answers whether the release step found
  // the root in the modal list (never).
  bool RunModal();
};

// A variant with its own default background; no screen uses it.
class CIntroScaleScreen : public CDialogScreen {
 public:
  static constexpr int kDefaultBackground = 1017;

  using CDialogScreen::CDialogScreen;

  // A background id of -1 means the default; the background gets flags 4.
  virtual void Init(bool modal, int backgroundId);
};
