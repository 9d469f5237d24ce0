/*
 * Runs the course-making steps of the base class and then stores the GUID the base kept as the
 * golfer's D18 course; a false from the base leaves that GUID as it was.
 */
#include "designer/CreateD18CourseShell.h"

#include "model/Commands/AnimationCommand.h"
#include "model/players/CareerPlayer.h"
#include "scene/frames/AnimatedText.h"
#include "shell/DialogScreen.h"
#include "shell/PleaseWaitShell.h"
#include "shell/ShellRegistry.h"

CreateD18CourseShell::CreateD18CourseShell(CShell* parent) : CreateLPCourseShell(parent) {}

void CreateD18CourseShell::Start() {
  if (IsStarted()) return;
  CreateLPCourseShell::Start();
  if (titleText) titleText->SetText(kTitleText);
  if (nameLabelText) nameLabelText->SetText(kNameLabelText);
}

bool CreateD18CourseShell::OnNext() {
  if (!CreateLPCourseShell::OnNext() || !player) return false;
  player->SetD18Guid(GetSelectedCourseGuid());
  // The base saved the golfer before the GUID was set, so a second save is needed to keep it.
  PlayerReference::SavePlayer(player);
  if (auto* root = dynamic_cast<CGolfShell*>(GetRootShell())) {
    auto* wait = new PleaseWaitShell(root, kWaitText);
    wait->SetTimeout(0);
    root->AddChild(wait);
    CAnimationCommand().UpdateAnimations();
  }
  return true;
}

bool CreateD18CourseShell::OnCancel() {
  SetExitCode(DIALOG_BACK);
  return CreateLPCourseShell::OnCancel();
}
