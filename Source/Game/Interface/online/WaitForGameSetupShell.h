#pragma once
// The screen a network client looks at while the host sets the game up. The
// host's settings (shell message 2) move it on to the pairing screen; Back
// leaves the game. There is no Next, and no time-out of its own.
#include "shell/FwdBkScreen.h"

class Animate;
class AnimatedText;

class WaitForGameSetupShell : public CFwdBkScreen {
 public:
  // The shell message that carries the host's game settings.
  static constexpr int kHostSettingsMessage = 2;
  static constexpr int kPanelBitmap = 11143;

  // On the root shell.
  WaitForGameSetupShell();
  ~WaitForGameSetupShell() override;

  // The frame (Back only), the panel, its heading and its body.
  void Start() override;
  // Message 2 closes towards the pairing screen; every message, that one
  // too, then goes to the dialog base, whose answer is returned.
  bool OnShellMessage(const ShellMessage& message) override;
  UINT GetPriority() override { return 1; }
  int QueryAtPoint(POINT, int) override { return 0; }
  // Leaves the game and closes back.
  bool OnBack() override;
  // No Next button.
  CHighlightBtnShell* CreateNextButton(int) override { return nullptr; }

  Animate* GetPanel() const { return panelPicture; }
  AnimatedText* GetHeader() const { return headerText; }
  AnimatedText* GetMessage() const { return messageText; }

 protected:
  Animate* panelPicture;
  AnimatedText* messageText;
  AnimatedText* headerText;
};
