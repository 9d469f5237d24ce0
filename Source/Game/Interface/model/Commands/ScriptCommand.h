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

 private:
  int mScriptSet = 0;
};
