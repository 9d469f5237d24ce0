#pragma once
// The credits: a picture, a heading and two columns of 19 lines, turning to
// the next page every five seconds: sixteen pages of credits, then five pages
// of legal text under the brand line, then back to the main menu. Any key or
// left click ends the roll at once.
#include <array>

#include "model/kernel/StampClock.h"
#include "shell/FwdBkScreen.h"
#include "shell/ScreenStyle.h"

class Animate;
class AnimatedText;

class CCreditShell : public CFwdBkScreen {
 public:
  static constexpr int kRows = 19;
  static constexpr int kFirstPage = 101;
  static constexpr int kFirstLegalPage = 117;
  static constexpr int kEndPage = 122;
  static constexpr int kLeftAlignedPage = 115;
  static constexpr DWORD kPageTime = 5000;
  static constexpr COLORREF kRoleColour = kIdealGreen;
  static constexpr COLORREF kNameColour = kWhite;
  // The legal texts of the five legal pages, in order.
  static constexpr int kLegalTexts[5] = {30894, 30895, 30896, 30897, 30899};
  static constexpr int kLeftColumn = 1;
  static constexpr int kRightColumn = 2;

  explicit CCreditShell(CShell* parent);
  ~CCreditShell() override;

  void Start() override;
  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  int QueryAtPoint(POINT, int) override { return 0; }
  CHighlightBtnShell* CreateNextButton(int) override { return nullptr; }
  CHighlightBtnShell* CreateBackButton(int) override;

  // Column kLeftColumn is the left one, any other the right one.
  void SetLine(const char* text, COLORREF colour, int row, int column);
  void SetLine(DWORD textId, COLORREF colour, int row, int column);
  void ClearPage();
  void ShowLegalPage(int textId);

  int GetPageCounter() const { return mPageCounter; }
  AnimatedText* GetHeading() const { return mHeading; }
  AnimatedText* GetLine(int row, int column) const {
    return column == kLeftColumn ? mLeftLines[row] : mRightLines[row];
  }
  AnimatedText* GetLegalText() const { return mLegalText; }

 private:
  AnimatedText*& LineAt(int row, int column) { return column == kLeftColumn ? mLeftLines[row] : mRightLines[row]; }
  void ShowPage(int counter);
  void FillCreditsPage(int counter);
  void AlignLeftColumn();

  AnimatedText* mHeading = nullptr;
  std::array<AnimatedText*, kRows> mLeftLines{};
  std::array<AnimatedText*, kRows> mRightLines{};
  Animate* mPicture = nullptr;
  StampClock mPageClock;
  AnimatedText* mLegalText = nullptr;
  int mPageCounter = 0;
};
