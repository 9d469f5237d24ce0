/*
 * Steps two script voices through queued commentary commands, one command per Process call.
 * Nothing but closing is handled until the camera has come on, and while a voice speaks the
 * current command goes back to the front of the queue, so remarks follow one another in order. A
 * handler may first drop queued commands that its event has made stale, then starts a voice on the
 * pass chosen by mRepeatCount and lets RepeatState decide whether the command comes round again.
 * The stall count and the camera-ready clock are shared by the process and do not belong to one
 * shell.
 */
#include "presentation/CommentaryShell.h"

#include "Language/Language.h"
#include "Utils/Utils.h"
#include "Win32/Messages.h"
#include "Win32/Time.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/Script.h"
#include "model/settings/GameSettings.h"
#include "presentation/CommentaryCueTable.h"
#include "shell/MessagePump.h"

namespace {

constexpr DWORD kTournamentCaption = 24000;
// How often End looks at the voices when no message waits.
constexpr DWORD kEndPollMs = 10;

// Process-wide: one commentary exists at a time.
int gStallCount = 0;
// Made when the first GM_CAMERAREADY arrives, which is always accepted.
std::optional<StampClock> gCameraReadyClock;

}  // namespace

int CommentaryShell::GetStallCount() { return gStallCount; }

void CommentaryShell::ResetSharedState() {
  gStallCount = 0;
  gCameraReadyClock.reset();
}

void CommentaryShell::Start() {
  CGolfShell::Start();
  announcer.LoadFromFile("announcer", nullptr);
  Script::ResetSituationIds(false);
  analyst.LoadFromFile("analyst", nullptr);
  Script::ResetSituationIds(true);
}

bool CommentaryShell::AnyVoiceSpeaking() { return announcer.InProgress() || analyst.InProgress(); }

int CommentaryShell::End() {
  // The queue is pumped as in every nested loop, so the clock moves on (and a
  // fake one with it); a voice still speaking at the end is cut off.
  StampClock clock;
  clock.Stamp(0);
  CMessagePump& pump = GetMessagePump();
  // The limit is tested between messages, so with kEndWaitMs at 20000 the wait ends on the first
  // test that finds 20 seconds gone or both voices silent.
  while (AnyVoiceSpeaking() && clock.LastStamp(0) < kEndWaitMs) {
    if (!pump.HasPendingMessage()) {
      Sleep(kEndPollMs);
      continue;
    }
    int quitCode = 0;
    // A quit message taken here would be lost to the outer loop, so it is posted again with its
    // code before the wait is given up.
    if (!pump.PumpMessage(quitCode)) {
      PostQuitMessage(quitCode);
      break;
    }
  }
  announcer.SetLastResponse(-1);
  analyst.SetLastResponse(-1);
  gStallCount = 0;
  return CGolfShell::End();
}

void CommentaryShell::SelectGameAndPlayer(int gameId, int playerIndex) {
  mGameId = gameId;
  mPlayerIndex = playerIndex;
  for (ScriptCommand* voice : {&announcer, &analyst}) {
    voice->SelectPlayer(playerIndex);
    voice->SelectGame(gameId);
  }
}

bool CommentaryShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_CAMERAREADY) {
    // A refused message does not restamp the clock, so the gap counts from the last accepted one:
    // with messages at 0, 1000 and 1600 ms the second is refused and the third accepted. A refused
    // one also never reaches the base shell.
    if (gCameraReadyClock && gCameraReadyClock->LastStamp(0) < kCameraReadyGapMs) return false;
    if (!gCameraReadyClock) gCameraReadyClock.emplace();
    gCameraReadyClock->Stamp(0);
    PostCommand(COMMENTARY_BEGIN_SHOT);
  } else if (message.id == GM_CAMERAON) {
    mWaitingForCamera = false;
  }
  return CGolfShell::OnShellMessage(message);
}

bool CommentaryShell::OnKey(const ShellKeyEvent& event) { return CGolfShell::OnKey(event); }

bool CommentaryShell::Process() {
  const int state = GetState();
  // Closing is never held nor dropped.
  if (state == SHELL_CLOSE || PeekCommand() == SHELL_CLOSE) return CGolfShell::Process();
  if (mWaitingForCamera) {
    // The state has already left the queue, so it must be put back or the event would be lost;
    // idle carries no event.
    if (state != SHELL_IDLE) PostCommandFront(state);
    return true;
  }
  const CGameSettings& settings = *CSystemCommand().GetGameSettings();
  // Without tournament audio (never in practice) or in a loaded replay the command is dropped.
  if (!settings.TournamentAudio() || settings.IsLoadedReplay()) return true;
  if (ContinueCommenting()) return true;
  switch (state) {
    case COMMENTARY_BEGIN_TOURNAMENT: BeginningTournamentComments(); break;
    case COMMENTARY_BEGIN_HOLE: BeginningHoleComments(); break;
    case COMMENTARY_BEGIN_SHOT: BeginningShotComments(); break;
    case COMMENTARY_END_HOLE: EndingHoleComments(); break;
    case COMMENTARY_END_SHOT: EndingShotComments(); break;
    case COMMENTARY_BALL_IN_FLIGHT: BallInFlightComments(); break;
    case COMMENTARY_SWING: SwingComments(); break;
    case COMMENTARY_CHANGE_CLUB: ChangeClubComments(); break;
    case COMMENTARY_SHOT_SETUP: ShotSetupComments(); break;
    case COMMENTARY_CHANGE_AIM: ChangeAimComments(); break;
    case COMMENTARY_CANCEL_SHOT: CancelShotComments(); break;
    default: break;
  }
  return CGolfShell::Process();
}

bool CommentaryShell::ContinueCommenting() {
  if (!AnyVoiceSpeaking()) {
    gStallCount = 0;
    return false;
  }
  // The count passes 1000 on the 1001st check in a row that finds a voice speaking; a silent check
  // starts it again from zero. The command is still held on the tick of the cut-off and gets its
  // turn on a later one.
  if (++gStallCount > kStallChecks) {
    announcer.SetLastResponse(-1);
    analyst.SetLastResponse(-1);
    gStallCount = 0;
  }
  if (GetState() != SHELL_IDLE) PostCommandFront(GetState());
  return true;
}

// Counts passes over the state in mRepeatCount, which all states share; posting to the front lets
// the same state come next. With ticks 2 the first pass makes the count 1 and posts again, the
// second makes it 2, removes queued copies and returns it to 0. A ticks of 0 or 1 ends after the
// first pass.
void CommentaryShell::RepeatState(int state, int ticks) {
  if (++mRepeatCount < ticks) {
    PostCommandFront(state);
    return;
  }
  Clear(state);
  mRepeatCount = 0;
}

void CommentaryShell::Clear(int command) {
  while (FindCommand(command, true) != -1) {
  }
}

bool CommentaryShell::Take(int command) { return FindCommand(command, true) != -1; }

void CommentaryShell::BeginningTournamentComments() {
  // With an end of hole already waiting the greeting comes too late; a search with false leaves
  // that command in the queue.
  if (FindCommand(COMMENTARY_END_HOLE, false) != -1) return;
  Clear(COMMENTARY_BEGIN_TOURNAMENT);
  if (mRepeatCount == 0) announcer.BeginTournament();
  if (GetLanguage() != 0) ShowTournamentText();
  RepeatState(COMMENTARY_BEGIN_TOURNAMENT, 1);
}

void CommentaryShell::ShowTournamentText() {
  CString cue;
  announcer.ResponseDescription(cue);
  const int textId = CommentaryCueTable().FindTextId(cue);
  // A cue whose written version is missing from the language's texts shows
  // nothing, as an unknown cue does, rather than an empty box.
  CString text;
  if (textId != 0 && GetString(static_cast<UINT>(textId), text) && !text.IsEmpty())
    CErrorCommand().ShowBig(static_cast<DWORD>(textId), kTournamentCaption, 0);
}

void CommentaryShell::BeginningHoleComments() {
  Clear(COMMENTARY_END_HOLE);
  if (mRepeatCount == 0) announcer.BeginHole();
  RepeatState(COMMENTARY_BEGIN_HOLE, 1);
}

void CommentaryShell::BeginningShotComments() {
  Clear(COMMENTARY_END_SHOT);
  Clear(COMMENTARY_BEGIN_TOURNAMENT);
  Clear(COMMENTARY_BEGIN_SHOT);
  // The mark left by CancelShotComments is used up by one begin-shot, which then passes in
  // silence.
  if (mSkipNextShotComment) {
    mSkipNextShotComment = false;
    return;
  }
  if (Take(COMMENTARY_SWING)) return;
  // The announcer speaks on the first pass and the analyst on the second. ContinueCommenting holds
  // the second pass back until the announcer is silent, without touching mRepeatCount.
  if (mRepeatCount == 0) announcer.BeginShot(false);
  if (mRepeatCount == 1) analyst.BeginShot(false);
  RepeatState(COMMENTARY_BEGIN_SHOT, 2);
}

void CommentaryShell::EndingHoleComments() {
  for (int stale : {COMMENTARY_BEGIN_HOLE, COMMENTARY_BEGIN_SHOT, COMMENTARY_END_SHOT})
    if (Take(stale)) return;
  if (Take(COMMENTARY_SWING) && mRepeatCount == 0) return;
  if (mRepeatCount == 0) announcer.EndHole();
  RepeatState(COMMENTARY_END_HOLE, 0);
}

void CommentaryShell::EndingShotComments() {
  Clear(COMMENTARY_BALL_IN_FLIGHT);
  if (mRepeatCount == 0) analyst.EndShot();
  RepeatState(COMMENTARY_END_SHOT, 1);
}

void CommentaryShell::BallInFlightComments() { announcer.CommentatorBallInFlight(); }

void CommentaryShell::SwingComments() {
  for (int stale : {COMMENTARY_CANCEL_SHOT, COMMENTARY_END_SHOT, COMMENTARY_SWING, COMMENTARY_BEGIN_SHOT}) Clear(stale);
  if (mRepeatCount == 0) analyst.Swing();
  RepeatState(COMMENTARY_SWING, 1);
}

void CommentaryShell::ChangeClubComments() {
  if (mRepeatCount == 0) announcer.OnClubSelectionComment();
  RepeatState(COMMENTARY_CHANGE_CLUB, 1);
}

void CommentaryShell::ShotSetupComments() {
  // A shot type chosen that kept the club is not worth a remark.
  PlayerCommand golfer;
  const bool ignored = golfer.Select(mGameId, mPlayerIndex) && golfer.IsIgnoringSetShotTypeForCommentary();
  if (mRepeatCount == 0 && !ignored) analyst.OnShotSetupComment();
  RepeatState(COMMENTARY_SHOT_SETUP, 1);
}

// No voice is started here; the pass only removes further queued copies of the command.
void CommentaryShell::ChangeAimComments() { RepeatState(COMMENTARY_CHANGE_AIM, 1); }

void CommentaryShell::CancelShotComments() {
  for (int stale : {COMMENTARY_CANCEL_SHOT, COMMENTARY_END_SHOT, COMMENTARY_SWING, COMMENTARY_BEGIN_SHOT}) Clear(stale);
  mSkipNextShotComment = true;
}
