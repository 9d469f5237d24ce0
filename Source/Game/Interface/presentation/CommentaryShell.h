#pragma once
// The two-voice commentary of a tournament round: an announcer and an
// analyst, each a script of the kernel. The shell decides which event is
// raised when, keeps the voices from talking over each other, drops stale
// events and cuts off a voice that never ends. The tournament level posts
// the commands and steps the shell.
#include <optional>

#include "model/Commands/ScriptCommand.h"
#include "model/kernel/StampClock.h"
#include "shell/GolfShell.h"

enum CommentaryState : int {
  COMMENTARY_BEGIN_TOURNAMENT = 101,
  COMMENTARY_BEGIN_HOLE = 102,
  COMMENTARY_BEGIN_SHOT = 103,
  COMMENTARY_END_SESSION = 104,  // does nothing
  COMMENTARY_END_HOLE = 105,
  COMMENTARY_END_SHOT = 106,
  COMMENTARY_BALL_IN_FLIGHT = 107,
  COMMENTARY_SWING = 108,
  COMMENTARY_CHANGE_CLUB = 109,
  COMMENTARY_SHOT_SETUP = 110,
  COMMENTARY_CHANGE_AIM = 111,
  COMMENTARY_CANCEL_SHOT = 112,
};

class CommentaryShell : public CGolfShell {
 public:
  // Checks of a speaking voice after which both voices are cut off.
  static constexpr int kStallChecks = 1000;
  // Camera cuts closer than this to the last accepted one raise no begin-shot.
  static constexpr DWORD kCameraReadyGapMs = 1500;
  // The longest End waits for the voices to finish.
  static constexpr DWORD kEndWaitMs = 20000;

  CommentaryShell() = default;

  void Start() override;
  // Gives the voices up to kEndWaitMs to finish, pumping the message queue.
  int End() override;
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnKey(const ShellKeyEvent& event) override;

  void SelectGameAndPlayer(int gameId, int playerIndex);
  // True while either voice speaks: the current command is held (put back
  // at the front) and the stall counter counts on.
  bool ContinueCommenting();
  // The handler of state runs on `ticks` consecutive commentary ticks.
  void RepeatState(int state, int ticks);

  int GetRepeatCount() const { return mRepeatCount; }
  bool IsWaitingForCamera() const { return mWaitingForCamera; }
  bool IsSkippingNextShotComment() const { return mSkipNextShotComment; }

  // The process-wide values (one commentary exists at a time): the stall
  // counter and the camera-ready clock. Reset for tests.
  static int GetStallCount();
  static void ResetSharedState();

 private:
  void BeginningTournamentComments();
  void BeginningHoleComments();
  void BeginningShotComments();
  void EndingHoleComments();
  void EndingShotComments();
  void BallInFlightComments();
  void SwingComments();
  void ChangeClubComments();
  void ShotSetupComments();
  void ChangeAimComments();
  void CancelShotComments();
  // Removes every queued copy of the command.
  void Clear(int command);
  // Removes the first queued copy; whether there was one.
  bool Take(int command);
  bool AnyVoiceSpeaking();
  // Shows the written version of the announcer's chosen line.
  void ShowTournamentText();

  ScriptCommand announcer;
  ScriptCommand analyst;
  int mRepeatCount = 0;
  int mPlayerIndex = 0;
  int mGameId = 0;
  bool mSkipNextShotComment = false;
  bool mWaitingForCamera = true;
};
