#include "presentation/AmbientSoundShell.h"

#include <optional>

#include "model/course/APosition.h"
#include "model/kernel/StampClock.h"

namespace {

// Made at the first running step, which always sends.
std::optional<StampClock> gNoiseClock;

}  // namespace

void AmbientSoundShell::ResetSharedState() { gNoiseClock.reset(); }

void AmbientSoundShell::Start() {
  CGolfShell::Start();
  mAmbience.Create();
  PostCommandFront(AMBIENT_IDLE);
}

int AmbientSoundShell::End() {
  mAmbience.Destroy();
  return CGolfShell::End();
}

bool AmbientSoundShell::Process() {
  switch (GetState()) {
    case AMBIENT_RUNNING: CycleBackgroundNoise(); break;
    case AMBIENT_IDLE: PostCommandFront(AMBIENT_IDLE); break;
    default: break;
  }
  return CGolfShell::Process();
}

void AmbientSoundShell::CycleBackgroundNoise() {
  if (!gNoiseClock || gNoiseClock->LastStamp(0) > kNoiseStepMs) {
    mAmbience.SelectGame(mGameId);
    mAmbience.BackgroundNoise(mNoiseIndex);
    ScriptCommand shared(0);
    shared.SelectGame(mGameId);
    shared.BackgroundNoise(mNoiseIndex);
    mNoiseIndex = mNoiseIndex >= kLastNoiseIndex ? 0 : mNoiseIndex + 1;
    if (!gNoiseClock) gNoiseClock.emplace();
    gNoiseClock->Stamp(0);
  }
  PostCommandFront(AMBIENT_RUNNING);
}

void AmbientSoundShell::OnCameraOn() {
  ClearCommands();
  const APosition origin(0.0f, 0.0f, 0.0f);
  mAmbience.CameraChange(&origin);
  mAmbience.BackgroundNoise(0);
  ScriptCommand(0).BackgroundNoise(0);
  PostCommandFront(AMBIENT_RUNNING);
}

bool AmbientSoundShell::OnShellMessage(const ShellMessage& message) {
  switch (message.id) {
    case GM_ROUNDSTARTED:
    case GM_HOLESTARTED: mAmbience.LoadCourseScript(); break;
    case GM_HOLEFINISHED: PostCommandFront(AMBIENT_IDLE); break;
    case GM_CAMERAON: OnCameraOn(); break;
    default: break;
  }
  return CGolfShell::OnShellMessage(message);
}
