#include <gtest/gtest.h>

#include "AppShell.h"
#include "ProbeShell.h"
#include "Support/RecordingMessageSink.h"
#include "model/Commands/AnimationCommand.h"
#include "model/figures/AnimationManager.h"
#include "model/settings/RenderSettings.h"
#include "shell/AnimationShell.h"

namespace ShellTests {
namespace {

// The animation layer under a parent, with a child of its own and the one
// kernel's animator to watch.
class AnimationShellTest : public ShellTreeTest {
 protected:
  AnimationShellTest() {
    parent.AddChild(layer);
    layer->AddChild(child);
  }

  unsigned Updates() { return CAnimationCommand().GetAnimator()->GetUpdateCount(); }
  // Ticks the parent that many times; answers the animator updates they ran.
  unsigned Tick(int times) {
    const unsigned before = Updates();
    for (int i = 0; i < times; ++i) parent.Process();
    return Updates() - before;
  }
  bool Send(int id) { return parent.OnShellMessage(ShellMessage{0, id, 0, 0}); }

  Support::BootedKernel booted;
  CGolfShell parent;
  AnimationShell* layer = new AnimationShell;
  ProbeShell* child = new ProbeShell(log, "under", 5);
};

TEST_F(AnimationShellTest, TheStartedRootAnimatesEveryTickAndNeverReachesTheIdleCommandBehind) {
  CAppShell root(nullptr);
  root.Start();
  ASSERT_NE(root.animationShell, nullptr);
  EXPECT_EQ(root.animationShell->PeekCommand(), ANIMATIONSHELL_ANIMATING);
  EXPECT_EQ(root.animationShell->FindLastCommand(ANIMATIONSHELL_IDLE, false), 1);  // queue: 102, 101

  const unsigned before = Updates();
  for (int i = 0; i < 3; ++i) root.Process();
  EXPECT_EQ(Updates() - before, 3u);
  EXPECT_EQ(root.animationShell->GetState(), ANIMATIONSHELL_ANIMATING);
  EXPECT_EQ(root.animationShell->FindCommand(ANIMATIONSHELL_IDLE, false), 1);
}

TEST_F(AnimationShellTest, StartAndStopMessagesSwitchTheUpdatesFromTheNextTick) {
  EXPECT_EQ(Tick(2), 0u);  // idle after the start
  EXPECT_FALSE(Send(GM_STARTANIMATING));
  EXPECT_EQ(Tick(3), 3u);
  EXPECT_FALSE(Send(GM_STOPANIMATING));
  EXPECT_EQ(Tick(2), 0u);
  EXPECT_EQ(layer->GetState(), ANIMATIONSHELL_IDLE);

  // A command queued behind the current state waits until the queue is cleared.
  layer->PostCommand(ANIMATIONSHELL_ANIMATING);
  EXPECT_EQ(Tick(2), 0u);
  layer->StartAnimating();
  EXPECT_EQ(Tick(1), 1u);
  EXPECT_EQ(layer->FindCommand(ANIMATIONSHELL_IDLE, false), -1);  // the queue was cleared
}

TEST_F(AnimationShellTest, RenderSettingsChoseTheAnimationModeAndEveryMessageGoesOnToTheChildren) {
  CAnimationManager* manager = booted.kernel.AnimationManager();
  for (bool dynamic : {false, true, false}) {
    SCOPED_TRACE(dynamic);
    booted.kernel.RenderSettings()->DynamicCameras(dynamic);
    EXPECT_FALSE(Send(GM_RENDERSETTINGSCHANGED));
    EXPECT_EQ(manager->IsDynamic(), dynamic);
  }
  EXPECT_EQ(log, (Log{"under:start", "under:message 1102", "under:message 1102", "under:message 1102"}));

  // A child that takes a message makes the layer answer true; the layer still acts on it.
  child->takesMessages = true;
  EXPECT_TRUE(Send(GM_STARTANIMATING));
  EXPECT_EQ(Tick(1), 1u);
  EXPECT_TRUE(Send(GM_STOPANIMATING));
  EXPECT_EQ(Tick(1), 0u);
}

TEST_F(AnimationShellTest, AStartCascadeFromTheParentDoesNotBuryTheAnimateCommand) {
  // The layer joined a parent that was not started yet; the parent's start
  // starts it a second time.
  layer->StartAnimating();
  parent.Start();
  EXPECT_EQ(layer->PeekCommand(), ANIMATIONSHELL_ANIMATING);
  EXPECT_EQ(layer->FindCommand(ANIMATIONSHELL_IDLE, false), -1);
  EXPECT_EQ(Tick(2), 2u);
}

TEST_F(AnimationShellTest, EndingClearsTheQueueAndANewStartIdlesAgain) {
  layer->StartAnimating();
  EXPECT_EQ(parent.DetachChild(layer), 0);
  EXPECT_EQ(layer->PeekCommand(), 0);  // empty
  parent.AddChild(layer);
  EXPECT_EQ(layer->PeekCommand(), ANIMATIONSHELL_IDLE);
  EXPECT_EQ(Tick(2), 0u);
}

TEST_F(AnimationShellTest, WithoutAKernelTheMessagesChangeNothingAndTicksDoNoHarm) {
  Engine::ResetProcessState();
  CGolfShell lonely;
  auto* shell = new AnimationShell;
  lonely.AddChild(shell);
  for (int id : {GM_RENDERSETTINGSCHANGED, GM_STARTANIMATING})
    EXPECT_FALSE(lonely.OnShellMessage(ShellMessage{0, id, 0, 0}));
  EXPECT_TRUE(lonely.Process());
  EXPECT_EQ(shell->GetState(), ANIMATIONSHELL_ANIMATING);
}

}  // namespace
}  // namespace ShellTests
