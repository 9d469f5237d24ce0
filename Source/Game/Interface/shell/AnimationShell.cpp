/*
 * Keeps its state as a command in its own queue: each Process posts the current state to the front
 * again, and only the animating state also updates the animator. Messages from other shells switch
 * the state by clearing the queue and posting the new one.
 */
#include "shell/AnimationShell.h"

#include "model/Commands/AnimationCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/RenderSettings.h"

AnimationShell::~AnimationShell() = default;

void AnimationShell::Start() {
  if (mStarted) return;
  mStarted = true;
  PostCommandFront(ANIMATIONSHELL_IDLE);
}

int AnimationShell::End() {
  mStarted = false;
  ClearCommands();
  return CGolfShell::End();
}

bool AnimationShell::Process() {
  switch (mState) {
    case ANIMATIONSHELL_IDLE: PostCommandFront(ANIMATIONSHELL_IDLE); break;
    case ANIMATIONSHELL_ANIMATING:
      PostCommandFront(ANIMATIONSHELL_ANIMATING);
      CAnimationCommand().UpdateAnimations();
      break;
    default: break;
  }
  return CGolfShell::Process();
}

bool AnimationShell::OnShellMessage(const ShellMessage& message) {
  switch (message.id) {
    case GM_RENDERSETTINGSCHANGED: {
      const CGolfKernel* kernel = CGolfKernel::GetKernel();
      // Without a kernel or settings the static mode is chosen.
      const CRenderSettings* settings = kernel ? kernel->RenderSettings() : nullptr;
      if (settings && settings->DynamicCameras())
        SetDynamic();
      else
        SetStatic();
      break;
    }
    case GM_STARTANIMATING: StartAnimating(); break;
    case GM_STOPANIMATING: StopAnimating(); break;
    default: break;
  }
  return CGolfShell::OnShellMessage(message);
}

void AnimationShell::StartAnimating() {
  // Without this the old state would stay queued behind the new one, and repeated switches would
  // pile up leftovers.
  ClearCommands();
  PostCommandFront(ANIMATIONSHELL_ANIMATING);
}

void AnimationShell::StopAnimating() {
  ClearCommands();
  PostCommandFront(ANIMATIONSHELL_IDLE);
}

void AnimationShell::SetDynamic() { CAnimationCommand().SetDynamic(); }

void AnimationShell::SetStatic() { CAnimationCommand().SetStatic(); }
