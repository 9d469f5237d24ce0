/*
 * Raises named events on one script of the kernel, found by the index in mScriptSet, and passes
 * back the number of the response said. Commentary events run through Occur, which logs the call
 * and then asks the script that Target resolves. Camera events run through CameraView, which uses
 * Occur and adds a camera move of its own when the script's line placed no camera. Golfer motions
 * do not ask the script: MotionEvent logs them and drives the player's body, and does so only
 * after LoadMotionScript has accepted a game and player.
 */
#include "model/Commands/ScriptCommand.h"

#include <algorithm>
#include <string>

#include "Engine/Clubs.h"
#include "Engine/KernelSound.h"
#include "Engine/KernelState.h"
#include "Host/Clock.h"
#include "Utils/HostFiles.h"
#include "Win32/DebugOutput.h"
#include "model/Commands/CameraCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/kernel/Script.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"

namespace {

// Passed to LoadInto for a course's own file as well as for the fallback, and also names the
// fallback file.
constexpr const char* kAmbienceScript = "ambience";
// The background noise cycles through this many indices, walking once through
// the script's responses.
constexpr std::size_t kNoiseSteps = 152;

}  // namespace

// Resolved on each call and not kept, since the command can be re-aimed or the script given up in
// between. Callers must expect null, without a kernel state or without a script at the index.
Script* ScriptCommand::Target() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? state->scripts.Find(mScriptSet) : nullptr;
}

int ScriptCommand::GetScriptCount() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? state->scripts.Count() : 0;
}

// Indexes without a script are skipped. EnableEvents lets the kind through in one script only, so
// undoing this call everywhere means aiming the command at each script in turn.
void ScriptCommand::DisableAll(int kind) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  for (int index = 0; index < state->scripts.Count(); ++index)
    if (Script* script = state->scripts.Find(index)) script->EnableEvents(kind, false);
}

void ScriptCommand::EnableEvents(int kind) {
  if (Script* script = Target()) script->EnableEvents(kind, true);
}

void ScriptCommand::DisableEvents(int kind) {
  if (Script* script = Target()) script->EnableEvents(kind, false);
}

// Logged before the script is looked up, so the call shows in the log even when the answer is -1.
int ScriptCommand::ResponseInvoke() {
  Record("ResponseInvoke", mResponse, true);
  Script* script = Target();
  if (!script) return -1;
  SituationEvent situation{mKernel, mGame, mPlayer, false};
  return script->SayResponse(mSituation, mResponse, situation);
}

// With no script to ask, the kind counts as enabled.
bool ScriptCommand::AreEventsEnabled(int kind) {
  const Script* script = Target();
  return !script || script->AreEventsEnabled(kind);
}

// The log line starts with the script's name, or with # and the index when there is no script or
// its name is empty: "music Unload", or "#3 ResponseInvoke 2" for response 2 on a nameless script
// at index 3.
void ScriptCommand::Record(const char* event, int value, bool withValue) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  const Script* script = state->scripts.Find(mScriptSet);
  std::string call = script && *script->GetScriptName() ? script->GetScriptName() : "#" + std::to_string(mScriptSet);
  call += std::string(" ") + event;
  if (withValue) call += " " + std::to_string(value);
  state->scriptCalls.push_back(std::move(call));
}

// For events whose caller has no use for what the script writes into the situation; CameraView
// passes its own because it reads cameraMoved afterwards.
int ScriptCommand::Occur(const char* event) {
  SituationEvent situation{mKernel, mGame, mPlayer, false};
  return Occur(event, situation);
}

int ScriptCommand::Occur(const char* event, SituationEvent& situation) {
  Record(event, 0, false);
  Script* script = Target();
  if (!script) return -1;
  return script->Occur(event, situation);
}

// The name goes into scriptsLoaded before the load is tried, so refused files are listed there
// too. mScriptSet changes only on success, which keeps the command on its earlier script after a
// failure.
bool ScriptCommand::LoadFromFile(const char* name, const char* folder) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !name || !*name) return false;
  state->scriptsLoaded.emplace_back(name);
  std::string error;
  const int index = state->scripts.Load(name, folder, error);
  if (index < 0) {
    OutputDebugStringA(("Script: " + error + "\n").c_str());
    return false;
  }
  mScriptSet = index;
  return true;
}

// The name must match exactly, case included, and the lowest index wins. A script that is already
// loaded is only aimed at, not read again.
bool ScriptCommand::SelectScript(const char* name) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !name) return false;
  for (int index = 0; index < state->scripts.Count(); ++index) {
    const Script* script = state->scripts.Find(index);
    if (script && std::string_view(script->GetScriptName()) == name) {
      mScriptSet = index;
      return true;
    }
  }
  return LoadFromFile(name);
}

int ScriptCommand::GetNumSituations() {
  const Script* script = Target();
  return script ? script->TotalNumSituations() : 0;
}

// Reads no file: it checks that the player exists and stores the aim. After a failure the earlier
// game, player and motion flag stay in force. The stored pair also goes into the situations of
// later script events.
bool ScriptCommand::LoadMotionScript(int game, int player) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->FindPlayer(game, player)) return false;
  mGame = game;
  mPlayer = player;
  mMotionScript = true;
  return true;
}

// Works in three stages that can each be the last: the event is logged, the round is told that the
// body is busy for kMotionMs if moves is set, and the body shows the motion if one is named.
void ScriptCommand::MotionEvent(const char* name, int value, bool moves, const char* shown) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  CPlayer* player = state ? state->FindPlayer(mGame, mPlayer) : nullptr;
  if (!player || !mMotionScript) return;
  state->scriptEvents.push_back({name, mGame, mPlayer, value});
  if (Engine::RoundGame* round = moves ? state->FindRound(mGame) : nullptr)
    round->MoveBody(mPlayer, Engine::RoundGame::kMotionMs);
  if (shown == nullptr || !player->GetBody()) return;
  // Over a putt the golfer stands to the ball, waggles and steps away in the putt's own stance: the
  // full swing's address held the putter's head up behind the ball, hiding it.
  const std::string_view motionName(shown);
  const bool stance = motionName == "Address" || motionName == "Waggle" || motionName == "Unaddress";
  // With the putter "Address" becomes "PuttAddress", while "Idle" and "WaitTurn" keep their names
  // whatever the club.
  const std::string motion = stance && Engine::BaseClub(player->GetClub()) == Engine::CLUB_PUTTER
                                 ? std::string("Putt") + shown
                                 : std::string(shown);
  player->GetBody()->ShowMotion(motion.c_str(), Platform::GetClock().NowMs());
}

void ScriptCommand::GolferAddressBall() { MotionEvent("GolferAddressBall", 0, true, "Address"); }
void ScriptCommand::GolferUnaddressBall() { MotionEvent("GolferUnaddressBall", 0, true, "Unaddress"); }
// Keeps the body busy like the other motions but names none to show.
void ScriptCommand::GolferStanceChange() { MotionEvent("GolferStanceChange", 0, true); }
void ScriptCommand::GolferPreshot() { MotionEvent("GolferPreshot", 0, true, "Waggle"); }
void ScriptCommand::GolferAmbientMotion(bool addressed) {
  MotionEvent("GolferAmbientMotion", addressed ? 1 : 0, true, addressed ? "Waggle" : "Idle");
}
void ScriptCommand::GolferWaitTurnMotion() { MotionEvent("GolferWaitTurnMotion", 0, true, "WaitTurn"); }
void ScriptCommand::BallInFlight() { MotionEvent("BallInFlight", 0, false); }
void ScriptCommand::BallAtRest() { MotionEvent("BallAtRest", 0, false); }
// The script aimed at before is not given up here; it stays with the manager, so call Destroy
// first if it is no longer wanted.
void ScriptCommand::Create() {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) mScriptSet = state->scripts.Create();
}

void ScriptCommand::Destroy() {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) state->scripts.Destroy(mScriptSet);
}

// The order matters: Record takes the script's name for the log line, which it could not find once
// Destroy has run.
void ScriptCommand::Unload() {
  Record("Unload", 0, false);
  Destroy();
}

// On -1 neither the camera nor the view name changes. Otherwise the name is the event alone, or
// the event and the cue, as in "ViewTee Left" for a cue "Left", when the script's line moved the
// camera.
int ScriptCommand::CameraView(const char* event, int view) {
  SituationEvent situation{mKernel, mGame, mPlayer, false};
  const int response = Occur(event, situation);
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (response >= 0 && state) {
    // The view line's cue names the view within its situation.
    CString cue;
    if (situation.cameraMoved) ResponseDescription(cue);
    state->cameraManager.SetViewName(situation.cameraMoved ? std::string(event) + " " + cue.GetString() : event);
  }
  // A view line places the camera itself; any other answer takes the kernel's view for the event.
  if (response < 0 || !state || situation.cameraMoved) return response;
  CCameraCommand camera;
  if (camera.Select(state->cameraManager.GetSelected())) camera.MoveToView(view, kViewMoveMs);
  return response;
}

int ScriptCommand::ViewTee() { return CameraView("ViewTee", 0); }
int ScriptCommand::ViewPreshot() { return CameraView("ViewPreshot", 2); }
int ScriptCommand::ViewSwing() { return CameraView("ViewSwing", 1); }
int ScriptCommand::ViewBall() { return CameraView("ViewBall", 0); }
int ScriptCommand::ViewLanding() { return CameraView("ViewLanding", 0); }
int ScriptCommand::ViewPostshot() { return CameraView("ViewPostshot", 1); }
int ScriptCommand::ViewEndOfHole() { return CameraView("ViewEndOfHole", 0); }

// Needs a script at the index already, from Create or a load; without one it fails before anything
// is logged.
bool ScriptCommand::LoadCourseScript() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->scripts.Find(mScriptSet)) return false;
  Record("LoadCourseScript", 0, false);
  std::string path;
  if (const CourseInfoC* course = state->gameSettings.GetCourseInfo()) {
    std::string file = course->GetFileName() ? course->GetFileName() : "";
    const std::size_t slash = file.find_last_of("\\/");
    // The folder goes first, so that a dot in a folder name cannot cut the file name short. The
    // cut is then at the first dot: "Courses\Pines.old.crs" becomes "Pines.old.crs" and then
    // "Pines".
    if (slash != std::string::npos) file.erase(0, slash + 1);
    const std::size_t dot = file.find('.');
    if (dot != std::string::npos) file.erase(dot);
    path = Engine::ScriptPath(file.c_str(), "Scripts\\Courses");
    // Clearing the path leads to the ambience fallback below. Only a missing file does this; a
    // course script that exists but is refused makes the whole call fail.
    if (!path.empty() && !Utils::PathExists(path.c_str())) path.clear();
  }
  if (path.empty()) path = Engine::ScriptPath(kAmbienceScript, nullptr);
  std::string error;
  if (state->scripts.LoadInto(mScriptSet, path, kAmbienceScript, error)) return true;
  OutputDebugStringA(("Script: " + error + "\n").c_str());
  return false;
}

int ScriptCommand::BeginTournament() { return Occur("BeginTournament"); }
int ScriptCommand::BeginHole() { return Occur("BeginHole"); }
// Returns ahead of Occur, so a replayed shot leaves no entry in the call log either.
int ScriptCommand::BeginShot(bool replay) {
  if (replay) return -1;
  return Occur("BeginShot");
}
int ScriptCommand::EndHole() { return Occur("EndHole"); }
int ScriptCommand::EndShot() { return Occur("EndShot"); }
int ScriptCommand::ReplayShot() { return Occur("ReplayShot"); }
int ScriptCommand::CommentatorBallInFlight() { return Occur("CommentatorBallInFlight"); }
int ScriptCommand::Swing() { return Occur("Swing"); }
int ScriptCommand::OnClubSelectionComment() { return Occur("OnClubSelectionComment"); }
int ScriptCommand::OnShotSetupComment() { return Occur("OnShotSetupComment"); }
int ScriptCommand::ClubSelection() { return Occur("ClubSelection"); }
int ScriptCommand::ClubChosen() { return Occur("ClubChosen"); }

// Raises the situation by number instead of by event name, so it cannot go through Occur and does
// its own logging.
int ScriptCommand::UserSituationOccurs() {
  Record("UserSituationOccurs", mSituation, true);
  Script* script = Target();
  if (!script) return -1;
  SituationEvent situation{mKernel, mGame, mPlayer, false};
  return script->Occur(mSituation, situation);
}

void ScriptCommand::BackgroundNoise(int index) {
  Record("BackgroundNoise", index, true);
  Script* script = Target();
  if (!script || index < 0) return;
  const ScriptSituation* noise = script->FindSituation("BackgroundNoise");
  if (!noise) return;
  // Holding the step at 151 keeps the response number below the count. With 4 responses, index 37
  // gives 148 / 152 = 0, index 38 gives 152 / 152 = 1, and index 151 or more gives 604 / 152 = 3.
  const std::size_t step = std::min(static_cast<std::size_t>(index), kNoiseSteps - 1);
  SituationEvent situation{mKernel, mGame, mPlayer, false};
  script->OccurAt("BackgroundNoise", step * noise->responses.size() / kNoiseSteps, situation);
}

void ScriptCommand::CameraChange(const APosition* position) {
  Record("CameraChange", 0, false);
  if (Script* script = Target(); script && position) script->SetListener(*position);
}

bool ScriptCommand::InProgress() {
  Script* script = Target();
  return script && script->InProgress();
}

void ScriptCommand::SetLastResponse(int response) {
  if (Script* script = Target()) script->SetLastResponse(response);
}

int ScriptCommand::GetLastResponse() {
  Script* script = Target();
  return script ? script->GetLastResponse() : -1;
}

// Without a script the caller's text is emptied and the pointer returned is into that string, so
// it holds only while text lives unchanged.
const char* ScriptCommand::ResponseDescription(CString& text) {
  if (Script* script = Target()) return script->ResponseDescription(text);
  text = "";
  return text;
}
