#pragma once
// The full-screen leaderboard of a tournament round, and its internet variant.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that keeps its settings and stays open until
// closed; lacks the standings, the scroll bar and closing by itself.
class CLeaderBoardShell : public LeastFormScreen {
 public:
  explicit CLeaderBoardShell(bool flag) : LeastFormScreen(nullptr), mFlag(flag) {}

  // Seconds until it closes itself; negative: never.
  void SetAutoClose(int seconds) { mAutoClose = seconds; }
  void SetNoScrollBar(bool hide) { mNoScrollBar = hide; }

  bool GetFlag() const { return mFlag; }
  int GetAutoClose() const { return mAutoClose; }
  bool HasNoScrollBar() const { return mNoScrollBar; }

 private:
  bool mFlag;
  int mAutoClose = -1;
  bool mNoScrollBar = false;
};

// Least form: the local board; lacks the online standings.
class COnlineLeaderBoardShell : public CLeaderBoardShell {
 public:
  explicit COnlineLeaderBoardShell(bool flag) : CLeaderBoardShell(flag) {}
};
