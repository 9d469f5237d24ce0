#pragma once
// The caddie book of a round: a full-screen modal book over the running
// round, its one tab the course notes. The HUD is hidden while it is open.
#include "Mfc/CRect.h"
#include "shell/GameScreen.h"

class Animate;
class CourseNotesShell;
class TabShell;

class CaddieBookShell : public CGameScreen {
 public:
  static constexpr WORD kFrameBitmap = 12350;
  static constexpr int kDesignWidth = 1024;
  static constexpr int kFrameSortOrder = 12;
  // The save question when the notes changed.
  static constexpr DWORD kSaveQuestionText = 25190;
  static constexpr DWORD kSaveQuestionCaption = 24000;

  // Over the whole screen; the owner is the root shell.
  explicit CaddieBookShell(CShell* owner);
  ~CaddieBookShell() override;

  // The game (pairing) whose course notes, holes and balls it shows; given
  // before the book starts.
  void SetGameId(int gameId) { mGameId = gameId; }
  int GetGameId() const { return mGameId; }

  void Start() override;
  // Takes the frame off the animator.
  int End() override;
  // Asks to save changed notes, then closes; a failed save is reported and
  // keeps the book open. Answers whether the book closes.
  bool LeaveBook();
  void ShowBookFrame(bool shown);

  bool IsBookFrameShown() const { return mBookFrameShown; }
  Animate* GetFramePicture() const { return mFramePicture; }
  CourseNotesShell* GetNotes() const { return mNotesTab; }
  TabShell* GetCurrentTab() const { return mCurrentTab; }
  float GetScale() const { return mScale; }

 private:
  void BuildTabs();

  TabShell* mCurrentTab;
  bool mBookFrameShown;
  int mGameId;
  CourseNotesShell* mNotesTab;
  CPoint mFramePosition;
  Animate* mFramePicture;
  float mScale;
};
