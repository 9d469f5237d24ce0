#include "menus/MovieShell.h"

#include "AppShell.h"
#include "model/Commands/SoundCommand.h"

MovieShell::MovieShell(CAppShell*, int movie, int nextScreen)
    : CGolfShell(RECT{0, 0, 800, 600}), mMovie(movie), mNextScreen(nextScreen) {}

bool MovieShell::Process() {
  // The movie is over at once: hand over to the next screen.
  SetExitCode(mNextScreen);
  return false;
}

int MovieShell::End() {
  if (mMusicSuspended && mNextScreen != APPSHELL_LEGEND_TOUR) CSoundCommand().StartMusic(MUSIC_MENU);
  mMusicSuspended = false;
  return CGolfShell::End();
}

void MovieShell::SuspendMenuMusic() {
  CSoundCommand().StopMusic();
  mMusicSuspended = true;
}
