#pragma once
// The full-screen score card of a round.
#include "model/StampClock.h"
#include "shell/LeastFormScreen.h"

class CCourse;
class CPlayer;

// Least form: an empty screen that keeps its course, player and settings,
// stays open until closed or its time runs out; lacks the card and its pages.
class CScoreShell : public LeastFormScreen {
 public:
  // Becomes the live card.
  CScoreShell(CCourse* course, CPlayer* player);
  ~CScoreShell() override;

  void Start() override;
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;

  // The live card, null when there is none.
  static CScoreShell* GetCurrent() { return sCurrent; }

  // A card opened as a screen of its own.
  void SetStandAlone() { mStandAlone = true; }
  // Seconds until it closes itself, counted from its start; below 1: never.
  void SetAutoClose(int seconds) { mAutoClose = seconds; }

  CCourse* GetCourse() const { return mCourse; }
  CPlayer* GetPlayer() const { return mPlayer; }
  bool IsStandAlone() const { return mStandAlone; }
  int GetAutoClose() const { return mAutoClose; }

 private:
  static CScoreShell* sCurrent;

  CCourse* mCourse;
  CPlayer* mPlayer;
  bool mStandAlone = false;
  int mAutoClose = 0;
  StampClock mClock;
};
