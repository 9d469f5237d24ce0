#pragma once
// The menu box (box 6): a small button labelled "MENU" that opens and closes
// the in-round pop-up menu. The box owns the menu's tool bar and publishes it
// as gpMenuToolBar; the level fills it, the HUD root turns its presses into
// menu commands, and the main window's shortcuts act only on what it holds.
#include "hud/IndicatorShell.h"

class GolfToolBar;

class MenuIndicatorShell : public IndicatorShell {
 public:
  static constexpr WORD kHoverBitmap = 12032;
  static constexpr WORD kPlainBitmap = 12033;
  static constexpr const char* kLabel = "MENU";
  // Alt: the main window delivers its first press as a key-down.
  static constexpr UINT kMenuKey = 18;

  // The bar's owner and command target are both the box's owner.
  MenuIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft);
  // Deletes the bar, which clears gpMenuToolBar.
  ~MenuIndicatorShell() override;

  // Whether the shown menu takes the point; false while it is hidden.
  bool HitTestMenuBar(POINT point) const;
  void HideMenuBar();
  // Hides the menu when it shows, else shows it.
  void ToggleMenu();

  // Fading out also hides the menu.
  void FadeOut(DWORD ms) override;

  // Alt toggles the menu; every key still goes on to the other shells.
  bool OnKey(const ShellKeyEvent& event) override;
  // A left press toggles the menu and is consumed; a move over the box lights it.
  bool OnMouse(const ShellMouseEvent& event) override;
  // The menu's columns stand on the box's top edge.
  void SetRect(const RECT& origin, const SIZE& size) override;

  GolfToolBar* GetMenuBar() const { return mMenuBar; }
  ShowAnimate* GetBackground() const { return mBackground; }
  AnimatedText* GetLabel() const { return mLabel; }

 private:
  bool TakesKeysAndClicks();

  ShowAnimate* mBackground;
  AnimatedText* mLabel;
  GolfToolBar* mMenuBar;
};
