#pragma once
// The small notice centred on the screen while the practice range loads
// another hole; it closes when the new hole's render speed test is done.
#include "shell/GameScreen.h"

class Animate;
class AnimatedText;

class HoleLoadWaitShell : public CGameScreen {
 public:
  static constexpr int kWidth = 380;
  static constexpr int kHeight = 180;
  static constexpr WORD kPictureBitmap = 11143;
  static constexpr DWORD kTitleText = 25440;
  static constexpr DWORD kBodyText = 25441;

  HoleLoadWaitShell();
  ~HoleLoadWaitShell() override;

  void Start() override;
  bool OnShellMessage(const ShellMessage& message) override;

  POINT GetTopLeft() const { return POINT{mX, mY}; }

 private:
  Animate* mPicture = nullptr;
  AnimatedText* mTitle = nullptr;
  AnimatedText* mBody = nullptr;
  float mScale = 1.0f;
  int mX;
  int mY;
};
