#pragma once
// A full-screen movie between two screens, or the chain of three that opens
// the program: the background for 3 s, the first movie (not skippable), one of
// six chosen at random, then the last. A key-down or a left click ends the
// movie (or what is left of the chain); the screen then closes with the next
// screen its creator chose.
#include <string>

#include "model/kernel/StampClock.h"
#include "shell/DialogScreen.h"

class CAppShell;
class CString;
struct IGraphBuilder;
struct IMediaControl;
struct IMediaEvent;
struct IVideoWindow;

class MovieShell : public CDialogScreen {
 public:
  static constexpr int kIntroMovie = 1275;
  // A format text: the chain's second movie by a number from 0 to 5.
  static constexpr int kRandomMovieFormat = 1271;
  static constexpr int kRandomMovies = 6;
  static constexpr int kIntroEndMovie = 1272;
  static constexpr int kMissingMovieText = 29085;
  static constexpr int kBackground = 1005;
  static constexpr DWORD kIntroDelay = 3000;
  // The screen's own command: stop, restore the front end and close.
  static constexpr int kFinish = 101;

  // A movie id of 0 plays nothing: the screen closes at its start.
  MovieShell(CAppShell* parent, int movieTextId, int nextScreen);
  ~MovieShell() override;

  void Start() override;
  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;

  // Stops the music now; the menu music starts again when the movie closes,
  // unless the next screen is the legend tour (it plays its own).
  void SuspendMenuMusic();

  // The path of the file to play: the install folder's, else the movie
  // folder's; a missing file is reported and its path kept. An empty name
  // (a text id without text) names no movie.
  void SetMovie(int textId);
  void SetMovieFile(const CString& name);

  int GetMovie() const { return mMovie; }
  int GetNextScreen() const { return mNextScreen; }
  bool IsMenuMusicSuspended() const { return mRestartMenuMusic; }
  // Empty when no movie was named.
  const std::string& GetMoviePath() const { return mMoviePath; }
  bool IsSkippable() const { return mSkippable; }
  bool IsPlaying() const { return mPlaybackStarted; }
  bool IsIntroChain() const { return mIntroChain; }
  bool IsRandomMovieNext() const { return mRandomMovieNext; }

 private:
  void Play();
  void Stop();
  void BeginPlayback();
  void Poll();
  void Finish();
  void ChainStep();
  void PostToParent(int command);

  IGraphBuilder* mGraph = nullptr;
  IMediaControl* mControl = nullptr;
  IMediaEvent* mEvents = nullptr;
  IVideoWindow* mVideoWindow = nullptr;
  std::string mMoviePath;
  bool mRestartMenuMusic = false;
  bool mSkippable;
  bool mIntroChain;
  bool mPlaybackStarted = false;
  bool mRandomMovieNext = false;
  StampClock mClock;
  int mMovie;
  int mNextScreen;
};
