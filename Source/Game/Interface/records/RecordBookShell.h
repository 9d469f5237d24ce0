#pragma once
// The record book with its nine tabs: summary, progress, overall, tourney,
// course, trophy case, trophy balls, saved games and replays.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that keeps its next screen and first tab and
// stays open until closed; lacks the tabs and everything they show.
class CRecordBookShell : public LeastFormScreen {
 public:
  CRecordBookShell(CShell* parent, int nextScreen, int tab)
      : LeastFormScreen(parent), mNextScreen(nextScreen), mTab(tab) {}

  int GetNextScreen() const { return mNextScreen; }
  int GetTab() const { return mTab; }

 private:
  int mNextScreen;
  int mTab;
};
