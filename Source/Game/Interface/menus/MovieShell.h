#pragma once
// A full-screen movie between two screens: it closes with the next screen's
// id when the movie ends or the player skips it.
#include "shell/GolfShell.h"

class CAppShell;

// Least form: no movie plays yet, so it closes with the next screen at its
// first tick; lacks the video, skipping, the unskippable intro chain (1275)
// and the hidden cursor.
class MovieShell : public CGolfShell {
 public:
  // The parent is the root, which adds it.
  MovieShell(CAppShell* parent, int movie, int nextScreen);
  // Restarts the menu music when it was suspended here.
  int End() override;
  bool Process() override;

  // Stops the music now; the menu music starts again when the movie closes,
  // unless the next screen is the legend tour (it plays its own).
  void SuspendMenuMusic();

  int GetMovie() const { return mMovie; }
  int GetNextScreen() const { return mNextScreen; }
  bool IsMenuMusicSuspended() const { return mMusicSuspended; }

 private:
  int mMovie;
  int mNextScreen;
  bool mMusicSuspended = false;
};
