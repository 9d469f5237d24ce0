#pragma once
// The results board of a skills competition, laid out in 800x600: the
// event's conditions, the course logo, each event's distances and money (the
// event in play, then the finished ones, most recent first) and the leader.
// It is the skills game's score screen and end-of-round screen; in
// single-event mode it is the interim board after one event, not modal,
// without a close button, and closes by itself after 10 s.
#include <array>

#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "model/device/CachableTexture.h"
#include "model/kernel/StampClock.h"
#include "shell/GameScreen.h"

class Animate;
class AnimatedText;
class CHighlightBtnShell;
class CListBoxShell;

class CSkillsDisplayShell : public CGameScreen {
 public:
  static constexpr int kNumBoardTexts = 16;
  static constexpr int kCloseCommand = 24057;
  static constexpr int kRefreshCommand = 1;
  static constexpr int kSingleEventSeconds = 10;

  // With `endOfRound`, closing asks the root for APPSHELL_ROUND_OVER.
  explicit CSkillsDisplayShell(bool endOfRound);
  ~CSkillsDisplayShell() override;

  void Start() override;
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnKey(const ShellKeyEvent& event) override;
  UINT GetPriority() override;
  bool OnNext() override;
  bool OnCancel() override;

  void FillBoard();
  void AddFinishedSkills();
  void UpdateSkillsHeader();
  void ShowCourseLogo();
  void SetAutoClose(int seconds) { autoCloseMs = seconds * 1000; }
  // Negative or not a number: text 24037; 0: text 24049; else the long distance.
  static CString FormatSkillDistance(float distance);
  // The event's name in upper case; empty for a value outside 0 to 8.
  static CString GetSkillName(int skill);

  bool AsksRoundOver() const { return endOfRound; }
  AnimatedText* GetBoardText(int index) const { return boardTexts[static_cast<std::size_t>(index)]; }
  CListBoxShell* GetResultList() const { return resultList; }
  CHighlightBtnShell* GetCloseButton() const { return closeButton; }
  int GetAutoCloseMs() const { return autoCloseMs; }
  bool IsLogoShown() const { return logoPicture != nullptr; }

 private:
  int ScaleValue(int value) const { return static_cast<int>(static_cast<float>(value) * scale); }
  CPoint ScalePoint(int x, int y) const { return CPoint(ScaleValue(x), ScaleValue(y)); }
  // A rectangle relative to the board's corner, in screen pixels.
  CRect ScaleRect(int left, int top, int right, int bottom) const;
  void AddBoardTexts();
  void AddResultList();
  void AddCloseButton();
  void AddLine(const char* name, float distance, const CString& money);
  void SetBoardText(int index, const char* text);

  CachableTextureC logoTexture;
  Animate* logoPicture = nullptr;
  Animate* panelPicture = nullptr;
  float scale;
  int originY = 75;
  int originX = 175;
  CListBoxShell* resultList = nullptr;
  CHighlightBtnShell* closeButton = nullptr;
  std::array<AnimatedText*, kNumBoardTexts> boardTexts{};
  int autoCloseMs = -1;
  StampClock shownClock;
  bool endOfRound;
  bool showMoney = true;
};
