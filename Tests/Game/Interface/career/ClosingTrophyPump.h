#pragma once
// The player closes each trophy pop-up as soon as it shows; it stays its
// owner's child until the owner's next tick.
#include "career/TrophyDetailShells.h"
#include "shell/MessagePump.h"
#include "shell/ShellRegistry.h"

class ClosingTrophyPump : public CMessagePump {
 public:
  bool HasPendingMessage() override { return TrophyUp() || CMessagePump::HasPendingMessage(); }
  bool PumpMessage(int& quitCode) override {
    if (CShell* popUp = TrophyUp()) {
      popUp->PostCommand(SHELL_CLOSE);
      return true;
    }
    return CMessagePump::PumpMessage(quitCode);
  }

 private:
  static CShell* TrophyUp() {
    CShell* top = GetTopModalShell();
    const bool trophy = dynamic_cast<TrophyBallDetailShell*>(top) || dynamic_cast<TrophyCaseDetailShell*>(top);
    return trophy && top->GetState() != SHELL_CLOSE ? top : nullptr;
  }
};
