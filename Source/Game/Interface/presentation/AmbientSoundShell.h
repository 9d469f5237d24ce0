#pragma once
// The course ambience of a round, for the game on screen: the course's
// ambience script is (re)loaded as a round or hole starts, and while a hole
// is played a background-noise index steps through 0 to 151 about once a
// second. The level shell creates it and steps it last each tick.
#include "model/Commands/ScriptCommand.h"
#include "shell/GolfShell.h"

enum AmbientSoundState : int {
  AMBIENT_RUNNING = 101,
  AMBIENT_IDLE = 102,
};

class AmbientSoundShell : public CGolfShell {
 public:
  // An index is sent once more than this has passed since the last one.
  static constexpr DWORD kNoiseStepMs = 1000;
  static constexpr int kLastNoiseIndex = 151;

  explicit AmbientSoundShell(int gameId) : mGameId(gameId) {}

  void Start() override;
  int End() override;
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;

  int GetGameId() const { return mGameId; }
  int GetNoiseIndex() const { return mNoiseIndex; }
  // The kernel's script the ambience plays on.
  int GetScriptIndex() const { return mAmbience.GetScriptSet(); }

  // The process-wide noise clock (one level exists at a time). Reset for tests.
  static void ResetSharedState();

 private:
  void CycleBackgroundNoise();
  void OnCameraOn();

  ScriptCommand mAmbience;
  int mNoiseIndex = 0;
  int mGameId;
};
