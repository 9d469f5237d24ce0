#pragma once
// The pop-up that announces the next event of the skills competition: its
// name and what the golfers must do. It closes by itself after 5000 ms.
#include "Mfc/CString.h"
#include "model/kernel/StampClock.h"
#include "shell/GameScreen.h"

class Animate;
class AnimatedText;

class CSkillsDetailShell : public CGameScreen {
 public:
  static constexpr DWORD kShownMs = 5000;

  CSkillsDetailShell(CString heading, CString body);
  ~CSkillsDetailShell() override;

  void Start() override;
  bool Process() override;
  bool OnCancel() override;

  const CString& GetTitle() const { return headingString; }
  const CString& GetText() const { return bodyString; }
  AnimatedText* GetHeadingText() const { return headingText; }
  AnimatedText* GetBodyText() const { return bodyText; }

 private:
  int Scaled(int value) const { return static_cast<int>(static_cast<float>(value) * scale); }

  Animate* panelPicture = nullptr;
  AnimatedText* bodyText = nullptr;
  AnimatedText* headingText = nullptr;
  CString bodyString;
  CString headingString;
  int originY = 300;
  int originX = 350;
  float scale;
  StampClock shownClock;
};
