#pragma once
// The kernel's script events: commentary, golfer motions, camera views,
// ambience and user situations.
#include "Mfc/CString.h"
#include "model/Commands/GolfCommand.h"
#include "model/course/APosition.h"

class Script;
struct SituationEvent;

// What script and situation commands are aimed at: a situation, an action and
// a response, and a game and a player.
class ScriptTargetCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  void SelectSituation(int situation) { mSituation = situation; }
  void SelectAction(int action) { mAction = action; }
  void SelectResponse(int response) { mResponse = response; }
  void SelectGame(int game) { mGame = game; }
  void SelectPlayer(int player) { mPlayer = player; }
  int GetPlayer() const { return mPlayer; }
  int GetGame() const { return mGame; }

 protected:
  int mSituation = -1;
  int mAction = -1;
  int mResponse = -1;
  int mPlayer = -1;
  int mGame = -1;
};

// Aimed at one script of the kernel's script manager by index: the one
// selected, the one it loaded last or the one it created.
class ScriptCommand : public ScriptTargetCommand {
 public:
  using ScriptTargetCommand::ScriptTargetCommand;
  // On the script of that index (0: the kernel's first).
  explicit ScriptCommand(int script) { mScriptSet = script; }

  void Select(int script) { mScriptSet = script; }
  int GetScriptSet() const { return mScriptSet; }
  // The scripts of the kernel's manager, used or not (indexes 0 to count - 1).
  int GetScriptCount();
  // Events of the kind held back in every script, and let through again in
  // the one aimed at.
  void DisableAll(int kind);
  void EnableEvents(int kind);
  bool AreEventsEnabled(int kind);
  // Events of the kind held back in the one aimed at only.
  void DisableEvents(int kind);
  // The selected response (SelectResponse, by its number within the situation) of the selected
  // situation (SelectSituation) is said at once. Its number; -1, nothing said, when the script
  // has no such situation or response.
  int ResponseInvoke();

  // (Re)loads the script of that name ("music" the front end's music cues)
  // from <folder>\<name>.scr, the install folder's Scripts by default, and
  // aims the command at it. A name with no file loads as a script that says
  // nothing. False for a name that is not a plain file name or a file that
  // is refused (the script loaded before stays).
  bool LoadFromFile(const char* name, const char* folder = nullptr);
  // Aims the command at the loaded script of that name, loading it from the
  // Scripts folder the first time; as LoadFromFile otherwise.
  bool SelectScript(const char* name);
  // The situations of the script aimed at (0 for none).
  int GetNumSituations();
  // A new empty script the command is aimed at; Destroy gives it up.
  void Create();
  void Destroy();
  // Gives up the script the command is aimed at (as Destroy, recorded): its
  // events answer -1 until a script is loaded again.
  void Unload();
  // Loads the ambience of the course the settings name into the script:
  // Scripts\Courses\<course file>.scr, else Scripts\ambience.scr.
  bool LoadCourseScript();

  // The commentary's events; each says the script's next line for it. The
  // number of the response said, -1 when the script has none.
  int BeginTournament();
  int BeginHole();
  // A replayed shot is not commented.
  int BeginShot(bool replay);
  int EndHole();
  int EndShot();
  int CommentatorBallInFlight();
  int Swing();
  int OnClubSelectionComment();
  int OnShotSetupComment();
  // The club menu opens over the course, and a club is chosen from it.
  int ClubSelection();
  int ClubChosen();
  // The selected situation (SelectSituation, by its number in the script) occurs.
  int UserSituationOccurs();
  // The ambience: the background noise of that index (its response by
  // index, a loop already playing plays on), and the camera's new place.
  void BackgroundNoise(int index);
  void CameraChange(const APosition* position);

  // The camera script's shot-phase views. A view line of the script places
  // the kernel's selected camera itself (CameraViewResponse); any other answer
  // moves it to the kernel's view for the event over kViewMoveMs (tee, ball,
  // landing and end of hole: view 0, pre-shot: 2, swing and post-shot: 1).
  // GetLastResponse tells whether the script answered.
  int ViewTee();
  int ViewPreshot();
  int ViewSwing();
  int ViewBall();
  int ViewLanding();
  int ViewPostshot();
  int ViewEndOfHole();
  static constexpr DWORD kViewMoveMs = 1000;

  // True exactly while the line the script said last plays.
  bool InProgress();
  // -1 ends the line that plays.
  void SetLastResponse(int response);
  int GetLastResponse();
  // The cue name of the response said last (empty when none).
  const char* ResponseDescription(CString& text);

  // A golfer's motion script: the command then plays that golfer's motions.
  // False, nothing loaded, when the game has no such player.
  bool LoadMotionScript(int game, int player);
  // The golfer's motions: each is logged with the kernel (scriptEvents) and
  // keeps the body busy for a motion's time; the body shows the golfer motion
  // of the event where there is one (address, waggle, idle, waiting). Nothing
  // without a motion script.
  void GolferAddressBall();
  void GolferUnaddressBall();
  void GolferStanceChange();
  void GolferPreshot();
  // A motion while the golfer prepares the shot, at the ball or not.
  void GolferAmbientMotion(bool addressed);
  void GolferWaitTurnMotion();
  // What the golfer's ball does; logged only, the body is left alone.
  void BallInFlight();
  void BallAtRest();
  // The replay script's choice to replay the shot just played: the number of
  // the response said, -1 when the script has none.
  int ReplayShot();

 private:
  // Logs the event for the motion script's golfer; with a motion, the body moves, showing the
  // golfer motion of that name when one is given.
  void MotionEvent(const char* name, int value, bool moves, const char* shown = nullptr);
  Script* Target();
  // Raises the event on the script and records it.
  int Occur(const char* event);
  int Occur(const char* event, SituationEvent& situation);
  // A camera view event: answered, the selected camera moves to that view.
  int CameraView(const char* event, int view);
  void Record(const char* event, int value, bool withValue);

  int mScriptSet = 0;
  bool mMotionScript = false;
};
