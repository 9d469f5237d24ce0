#pragma once
// The kernel's script events: commentary, golfer motions, camera views,
// ambience and user situations.
#include "model/Commands/GolfCommand.h"

// What script and situation commands are aimed at: a situation, an action and
// a response, and a game and a player.
class ScriptTargetCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  void SelectSituation(int situation) { mSituation = situation; }
  void SelectAction(int action) { mAction = action; }
  void SelectResponse(int response) { mResponse = response; }
  int GetPlayer() const { return mPlayer; }
  int GetGame() const { return mGame; }
  void SelectGame(int game) { mGame = game; }
  void SelectPlayer(int player) { mPlayer = player; }

 protected:
  int mSituation = -1;
  int mAction = -1;
  int mResponse = -1;
  int mPlayer = -1;
  int mGame = -1;
};

class ScriptCommand : public ScriptTargetCommand {
 public:
  using ScriptTargetCommand::ScriptTargetCommand;

  // Chooses the script set that later loads go to (0 the round's own).
  // Least form: only kept on the command; the script sets come with the
  // script kernel.
  void Select(int scriptSet) { mScriptSet = scriptSet; }
  int GetScriptSet() const { return mScriptSet; }

  // (Re)loads the script of that name ("music" the front end's music cues),
  // from the folder when one is given.
  // Least form: only records the name in the kernel; the script files and
  // their events come with the script kernel. False for no name.
  bool LoadFromFile(const char* name, const char* folder = nullptr);

  // A golfer's motion script: the command then plays that golfer's motions.
  // False, nothing loaded, when the game has no such player.
  bool LoadMotionScript(int game, int player);
  // The golfer's motions: each is logged with the kernel (scriptEvents) and
  // keeps the body busy for a motion's time. Nothing without a motion script.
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

 private:
  // Logs the event for the motion script's golfer; with a motion, the body moves.
  void MotionEvent(const char* name, int value, bool moves);

  int mScriptSet = 0;
  bool mMotionScript = false;
};
