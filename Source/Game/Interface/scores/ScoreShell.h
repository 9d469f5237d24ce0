#pragma once
// The full-screen score card of a round, laid out in 800x600: the course
// (logo, name, rating, type of play, conditions), the nine shown (hole
// numbers, yards from five tees, par, stroke index) and one row per golfer of
// the viewed pairing. Between holes it closes by itself and shows no buttons.
// Closing hands the round's side-bet summary to the kernel as messages.
#include <array>
#include <vector>

#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "model/device/CachableTexture.h"
#include "model/kernel/StampClock.h"
#include "scores/ScoreRows.h"
#include "shell/GameScreen.h"

class Animate;
class AnimatedText;
class CCourse;
class CGameSettings;
class CHighlightBtnShell;
class CListBoxShell;
class CPlayer;

class CScoreShell : public CGameScreen {
 public:
  static constexpr int kToggleNineCommand = 102;
  static constexpr int kCloseCommand = 24081;
  static constexpr int kListCommand = 24060;
  // The lists: tee yardage lines, golfer rows, par and stroke-index lines.
  enum { kTeeList, kGolferList, kParList, kNumLists };

  // Becomes the live card (gScoreShell). Only golfers of the pairing of
  // `player` get rows (all golfers when it is null).
  CScoreShell(CCourse* course, CPlayer* player);
  ~CScoreShell() override;

  void Start() override;
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnKey(const ShellKeyEvent& event) override;
  UINT GetPriority() override;
  bool OnNext() override;
  bool OnBack() override;
  bool OnCancel() override;

  // The live card, null when there is none.
  static CScoreShell* GetCurrent();

  // A card opened as a screen of its own.
  void SetStandAlone() { mStandAlone = true; }
  // Closes itself that many seconds after its start. Set before Start, the
  // card is not modal and shows no buttons.
  void SetAutoClose(int seconds) { autoCloseMs = seconds * 1000; }

  // The rows, in list order, and their texts.
  void BuildRows();
  void FormatScoreRow(const PlayerScoreData& row, CString& out, int roundIndex, int flags);
  void InsertRow(PlayerScoreData* row);
  static int GetSortValue(const PlayerScoreData& row) { return ScoreRowSortValue(row); }
  void InsertSorted(PlayerScoreData* row, const char* text, int value);
  void ResortRows();
  void ShowRows();
  void ShowNine();
  CString ShowConditions();
  void ShowCourseLogo();
  void BuildSideBetLines();
  void PostSideBetMessages();

  CCourse* GetCourse() const { return course; }
  CPlayer* GetPlayer() const { return pairingGolfer; }
  bool IsStandAlone() const { return mStandAlone; }
  // The seconds of SetAutoClose; 0 when it never closes by itself.
  int GetAutoClose() const { return autoCloseMs < 0 ? 0 : autoCloseMs / 1000; }
  bool IsBackNineShown() const { return showBackNine; }
  int GetRoundNumber() const { return roundNumber; }
  CListBoxShell* GetList(int which) const { return lists[static_cast<std::size_t>(which)]; }
  const std::vector<PlayerScoreData*>& GetRows() const { return rowList; }
  const std::vector<CString>& GetRowTexts() const { return rowTextList; }
  const std::vector<CString>& GetSideBetLines() const { return sideBetLines; }
  AnimatedText* GetHeaderLine() const { return texts[2]; }
  AnimatedText* GetRatingLine() const { return texts[3]; }
  CHighlightBtnShell* GetCloseButton() const { return closeButton; }
  CHighlightBtnShell* GetFrontNineButton() const { return frontNineButton; }
  CHighlightBtnShell* GetBackNineButton() const { return backNineButton; }
  bool IsLogoShown() const { return logo != nullptr; }

 private:
  CRect ToScreenRect(int left, int top, int right, int bottom) const;
  int Scaled(int value) const { return static_cast<int>(static_cast<float>(value) * scale); }
  AnimatedText* AddText(const CString& text, const CRect& rect, int fontSize, unsigned format, bool setFont);
  CHighlightBtnShell* AddButton(int caption, int command, const CRect& rect, int hotKey);
  CListBoxShell* AddList(ListBoxInfo* info, bool golferList);
  CString RatingText() const;
  void ClearRows();

  float scale;
  std::array<CListBoxShell*, kNumLists> lists{};
  CHighlightBtnShell* backNineButton = nullptr;
  CHighlightBtnShell* frontNineButton = nullptr;
  CHighlightBtnShell* closeButton = nullptr;
  // Title, course name, header line, rating line.
  std::array<AnimatedText*, 4> texts{};
  AnimatedText* typeOfPlayTitle = nullptr;
  AnimatedText* conditionsLine = nullptr;
  int originX = 25;
  int originY = 100;
  Animate* background = nullptr;
  Animate* logo = nullptr;
  CGameSettings* settings;
  CachableTextureC logoTexture;
  bool showBackNine = false;
  bool sortAscending;
  int roundNumber = 1;
  CPlayer* pairingGolfer;
  CCourse* course;
  std::vector<PlayerScoreData*> rowList;
  std::vector<CString> rowTextList;
  std::vector<int> rowValueList;
  int autoCloseMs = -1;
  StampClock clock;
  std::vector<CString> sideBetLines;
  bool mStandAlone = false;
  bool mClosed = false;
};

// The live card, null when there is none.
extern CScoreShell* gScoreShell;
