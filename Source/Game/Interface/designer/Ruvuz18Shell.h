#pragma once
// The Ruvuz 18 course screen: building a course from picked holes.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that closes, when closed, with the class-wide
// default next screen of its construction; lacks the holes, picking them,
// the statistics and their reset.
class Ruvuz18Shell : public LeastFormScreen {
 public:
  Ruvuz18Shell(CShell* parent, bool resetStats);

  bool ResetsStats() const { return mResetStats; }

  // The screen after it, for every Ruvuz 18 screen of the process; 227 (the
  // LarchProof screen) at start.
  static int GetDefaultNextScreen() { return sDefaultNextScreen; }
  static void SetDefaultNextScreen(int screen) { sDefaultNextScreen = screen; }
  // Back to a fresh process, for tests.
  static void ResetProcessState();

 private:
  static int sDefaultNextScreen;

  bool mResetStats;
};
