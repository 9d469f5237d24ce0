#pragma once
// The two timed pages between the opening movies and the main menu: the
// legal page (its background, the legal picture for about 5 s, the
// background again) and the title page with the program's version. Neither
// reacts to keys or clicks; each closes by its own clock.
#include "Win32/WinTypes.h"
#include "shell/DialogScreen.h"

class Animate;
class AnimatedText;

class LegalShell : public CDialogScreen {
 public:
  static constexpr int kBackground = 1017;
  static constexpr int kLegalPicture = 1004;
  // The screen's own phases.
  static constexpr int kShowing = 101;
  static constexpr int kBefore = 102;
  static constexpr int kAfter = 103;
  static constexpr DWORD kEdgeTime = 500;
  static constexpr DWORD kShowTime = 5000;

  explicit LegalShell(CShell* parent);
  ~LegalShell() override;
  void Start() override;
  bool Process() override;

  Animate* GetLegalPicture() const { return mLegalPicture; }

 private:
  // Reposts the phase until more than `time` ms have passed since it began.
  bool Waiting(int phase, DWORD time);

  DWORD mPhaseStart = 0;
  Animate* mLegalPicture = nullptr;
};

class TitleShell : public CDialogScreen {
 public:
  static constexpr int kBackground = 1003;
  static constexpr int kWaiting = 101;
  static constexpr DWORD kShowTime = 4000;
  // The version buffer holds 31 characters and the terminator.
  static constexpr DWORD kVersionBuffer = 32;

  explicit TitleShell(CShell* parent);
  ~TitleShell() override;
  void Start() override;
  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override { return CDialogScreen::OnKey(event); }
  bool OnMouse(const ShellMouseEvent& event) override { return CDialogScreen::OnMouse(event); }

  AnimatedText* GetVersionText() const { return mVersionText; }

 private:
  DWORD mTitleStart = 0;
  AnimatedText* mVersionText = nullptr;
};

namespace TitlePages {
// Where both pages put the cursor when they start (screen coordinates of the
// page's point).
constexpr POINT kCursorPoint{150, 180};
// The version from the install folder's Bin\Quillon.ini, "" when missing.
CString ReadVersion();
}  // namespace TitlePages
