#pragma once
// The chat entry of a network round: a line on a picture at the top left of
// the screen; Enter sends what was typed to every machine and closes, Esc
// closes without sending.
#include "shell/GameScreen.h"

class Animate;
class CEditTextShell;

class ChatShell : public CGameScreen {
 public:
  static constexpr int kBackground = 11149;
  static constexpr int kSortOrder = 12;

  explicit ChatShell(CShell* root);
  ~ChatShell() override;

  void Start() override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnNext() override;
  bool OnCancel() override;

  CShell* GetParentShell() const { return mParentShell; }
  Animate* GetBackground() const { return mBackground; }
  CEditTextShell* GetEntry() const { return mEntry; }
  float GetScale() const { return mScale; }
  int GetOriginX() const { return mOriginX; }
  int GetOriginY() const { return mOriginY; }

 private:
  int Scaled(double value) const { return static_cast<int>(value * mScale); }

  Animate* mBackground;
  CEditTextShell* mEntry;
  float mScale;
  int mOriginX;
  int mOriginY;
};
