#pragma once
// The small screens at the edge of the front end: the maker's promotional
// menu (to the other titles or the credits), the other-titles screen (one
// movie per button, by the user's language) and the exit splash that ends the
// program: dismissable after 5 s, gone by itself after 20 s.
#include <vector>

#include "Win32/WinTypes.h"
#include "model/kernel/StampClock.h"
#include "shell/FwdBkScreen.h"

class CHighlightBtnShell;

// One button of a menu screen: caption (also its command), top-left point,
// the screen it leads to and its help text.
struct MenuScreenButton {
  int caption;
  int x;
  int y;
  int exitCode;
  int help;
};

// What the two menu screens share: no Next button, Cancel to the main menu,
// and the buttons of their table leading on.
class ClosingMenuScreen : public CFwdBkScreen {
 public:
  static constexpr int kBackground = 1506;
  static constexpr int kStripBitmap = 1018;

  ClosingMenuScreen(CShell* parent, int titleTextId);

  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override { return CDialogScreen::OnKey(event); }
  bool OnMouse(const ShellMouseEvent& event) override { return CDialogScreen::OnMouse(event); }
  int QueryAtPoint(POINT, int) override { return 0; }
  CHighlightBtnShell* CreateNextButton(int) override { return nullptr; }
  CHighlightBtnShell* CreateBackButton(int) override;

  const std::vector<MenuScreenButton>& GetButtons() const { return mButtons; }

 protected:
  // A menu button's faces, normal and lit, painted at the button's size so its caption sits centred.
  struct ButtonFaces {
    int width;
    WORD normal;
    WORD lit;
  };
  static constexpr ButtonFaces kInsideHvFaces{255, 1423, 1422};
  static constexpr ButtonFaces kCrossSellFaces{220, 1421, 1420};

  // Adds the buttons, faces.width x 39 each.
  void AddButtons(const std::vector<MenuScreenButton>& buttons, ButtonFaces faces, bool dialogControls);
  // Closes back with the main menu as the next screen.
  virtual void CloseBack() = 0;

  std::vector<MenuScreenButton> mButtons;
};

class CInsideHvShell : public ClosingMenuScreen {
 public:
  static constexpr int kTitle = 29069;
  explicit CInsideHvShell(CShell* parent) : ClosingMenuScreen(parent, kTitle) {}

  void Start() override;
  bool OnBack() override;
  void CreateTitle() override { CFwdBkScreen::CreateTitle(); }

 protected:
  void CloseBack() override;
};

class CrossSellShell : public ClosingMenuScreen {
 public:
  static constexpr int kTitle = 29070;
  explicit CrossSellShell(CShell* parent) : ClosingMenuScreen(parent, kTitle) {}

  void Start() override;
  bool OnBack() override;

  // The buttons offered to a user of that Windows language id.
  static std::vector<MenuScreenButton> ButtonsForLanguage(long languageId);
  // The user's language id from the locale (hexadecimal text).
  static long UserLanguage();

 protected:
  void CloseBack() override;
};

class CDemoExitShell : public CDialogScreen {
 public:
  static constexpr int kBackground = 2790;
  static constexpr DWORD kMinimumTime = 5000;
  static constexpr DWORD kCloseTime = 20000;

  explicit CDemoExitShell(CShell* parent);

  void Start() override;
  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  int QueryAtPoint(POINT, int) override { return 0; }
  bool OnBack() override;

 private:
  void CloseProgram();

  StampClock mClock;
};
