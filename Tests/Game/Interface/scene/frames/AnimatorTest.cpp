#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../SceneFixture.h"
#include "Host/Video.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"

namespace {

// Pictures sized by id: 20100 is 100 by 20, 20200 is 200 by 20, and so on.
ShowAnimate* NewPicture(WORD id, SortOrder order, DWORD flags = ShowAnimate::kStill, WORD frames = 1) {
  return new ShowAnimate(new SurfaceFrame(id, CPoint(10, 20), 1.0f, GetBmpInstance(), nullptr), order, flags, frames);
}

// A stepping picture that tells when it is deleted.
class CountedPicture : public ShowAnimate {
 public:
  CountedPicture(WORD id, WORD frames, DWORD interval, int* deletions)
      : ShowAnimate(new SurfaceFrame(id, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr), 9, 0, frames),
        mDeletions(deletions) {
    ChangeInterval(interval);
  }
  ~CountedPicture() override { ++*mDeletions; }

 private:
  int* mDeletions;
};

// A picture that stands on the course, as the ball's or a tee marker's frame does.
class CourseThingFrame : public SurfaceFrame {
 public:
  using SurfaceFrame::SurfaceFrame;
  bool IsOnCourse() override { return true; }
};

ShowAnimate* NewCourseThing(WORD id, SortOrder order) {
  return new ShowAnimate(new CourseThingFrame(id, CPoint(10, 20), 1.0f, GetBmpInstance(), nullptr), order,
                         ShowAnimate::kStill, 1);
}

class AnimatorTest : public Support::SceneTest {
 protected:
  Animator animator{800, 600};
};

}  // namespace

TEST_F(AnimatorTest, DrawsItsAnimationsInSortOrderEqualOrdersInTheOrderTheyCame) {
  std::unique_ptr<ShowAnimate> label(NewPicture(20112, 12));
  std::unique_ptr<ShowAnimate> strip(NewPicture(20109, 9));
  std::unique_ptr<ShowAnimate> title(NewPicture(20209, 9));
  std::unique_ptr<ShowAnimate> track(NewPicture(20111, 11));
  for (Animate* animate : {label.get(), strip.get(), title.get(), track.get(), strip.get()})
    EXPECT_EQ(animator.AddAnimation(animate), animate);
  EXPECT_EQ(animator.GetAnimations(), (std::vector<Animate*>{strip.get(), title.get(), track.get(), label.get()}));
  EXPECT_EQ(strip->GetAnimator(), &animator);

  RunFrame(animator);
  EXPECT_EQ(DrawnPictures(),
            (std::vector<std::string>{Picture(20109), Picture(20209), Picture(20111), Picture(20112)}));
  EXPECT_EQ(CRect(LastDraws()[0].area), CRect(10, 20, 119, 40));
  EXPECT_EQ(gpRenderer->PresentCount(), 1u);

  // A changed order takes effect when the animation is sorted again: the top of its layer.
  strip->SetSortOrder(12);
  animator.SortAnimation(strip.get());
  animator.RemoveAnimation(track.get());
  EXPECT_EQ(track->GetAnimator(), nullptr);
  RunFrame(animator);
  EXPECT_EQ(DrawnPictures(), (std::vector<std::string>{Picture(20209), Picture(20112), Picture(20109)}));
}

// A screen over the round (a pop-up's background, the heads-up display) stands over the course's
// own things whatever their layer: they are part of the view drawn under it.
TEST_F(AnimatorTest, TheCoursesThingsAreDrawnWithTheViewUnderEveryPictureOfTheScreen) {
  std::unique_ptr<ShowAnimate> view(NewPicture(20101, -1));
  std::unique_ptr<ShowAnimate> background(NewPicture(20100, 0));
  std::unique_ptr<ShowAnimate> marker(NewCourseThing(20102, 11));
  std::unique_ptr<ShowAnimate> hudBox(NewPicture(20111, 11));
  std::unique_ptr<ShowAnimate> panel(NewPicture(20112, 12));
  std::unique_ptr<ShowAnimate> ball(NewCourseThing(20113, 13));
  for (Animate* animate : {ball.get(), panel.get(), hudBox.get(), marker.get(), background.get(), view.get()})
    animator.AddAnimation(animate);
  RunFrame(animator);
  EXPECT_EQ(DrawnPictures(), (std::vector<std::string>{Picture(20101), Picture(20102), Picture(20113), Picture(20100),
                                                       Picture(20111), Picture(20112)}));
}

TEST_F(AnimatorTest, AnAnimationStartsAtTheNextFrameOrAtItsRestartTime) {
  std::unique_ptr<ShowAnimate> now(NewPicture(20100, 9));
  std::unique_ptr<ShowAnimate> later(NewPicture(20200, 9));
  later->Restart(10050);
  animator.AddAnimation(now.get());
  animator.AddAnimation(later.get());
  EXPECT_FALSE(now->IsStarted());

  RunFrame(animator, 10);
  EXPECT_TRUE(now->IsStarted());
  EXPECT_FALSE(later->IsStarted());
  EXPECT_EQ(DrawnPictures(), std::vector<std::string>{Picture(20100)});

  RunFrame(animator, 40);
  EXPECT_TRUE(later->IsStarted());
  EXPECT_EQ(later->GetTimer().GetStart(), 10050);
  EXPECT_EQ(DrawnPictures().size(), 2u);

  // The all-ones start time starts it again at the next frame.
  later->Restart(Animate::kStartAtOnce);
  EXPECT_FALSE(later->IsStarted());
  RunFrame(animator, 5);
  EXPECT_EQ(later->GetTimer().GetStart(), 10055);
}

TEST_F(AnimatorTest, ADoneAnimationIsDeletedOnceWhenItAutoDeletesAndKeptOtherwise) {
  int deleted = 0;
  int keptDeleted = 0;
  auto* fleeting = new CountedPicture(20100, 2, 100, &deleted);
  auto kept = std::make_unique<CountedPicture>(20300, 2, 100, &keptDeleted);
  kept->AutoDelete(false);
  animator.AddAnimation(fleeting);
  animator.AddAnimation(kept.get());

  RunFrame(animator);
  EXPECT_EQ(fleeting->CFrame(), 20100);
  RunFrame(animator, 100);  // the second picture
  EXPECT_EQ(fleeting->CFrame(), 20101);
  EXPECT_EQ(kept->CFrame(), 20301);
  EXPECT_EQ(deleted, 0);

  RunFrame(animator, 100);  // past the last picture: done
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(animator.GetAnimations(), std::vector<Animate*>{kept.get()});
  EXPECT_TRUE(kept->Done());
  // The kept one goes on being drawn as it stands.
  EXPECT_EQ(DrawnPictures(), std::vector<std::string>{Picture(20301)});

  RunFrame(animator, 100);
  RunFrame(animator, 100);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(keptDeleted, 0);

  // Done, and forced to auto-delete: the animator deletes it at its next frame.
  kept.release()->ForceAutoDelete();
  RunFrame(animator);
  EXPECT_EQ(keptDeleted, 1);
  EXPECT_TRUE(animator.GetAnimations().empty());
}

TEST_F(AnimatorTest, WhilePausedTheAnimationsTimeStandsStill) {
  int deleted = 0;
  auto steps = std::make_unique<CountedPicture>(20100, 5, 100, &deleted);
  steps->AutoDelete(false);
  animator.AddAnimation(steps.get());
  RunFrame(animator);
  RunFrame(animator, 50);
  EXPECT_EQ(steps->CFrame(), 20100);

  EXPECT_TRUE(animator.Pause());
  EXPECT_TRUE(animator.Pause());
  EXPECT_TRUE(animator.IsPaused());
  const unsigned frames = animator.GetUpdateCount();
  const unsigned scenes = gpRenderer->FrameCount();
  RunFrame(animator, 1000);
  EXPECT_FALSE(animator.Play());  // one pause is still counted
  RunFrame(animator, 1000);
  EXPECT_EQ(animator.GetUpdateCount(), frames);
  EXPECT_EQ(gpRenderer->FrameCount(), scenes);
  EXPECT_TRUE(steps->IsPaused());

  EXPECT_TRUE(animator.Play());
  EXPECT_FALSE(steps->IsPaused());
  RunFrame(animator, 60);  // 110 ms of running time: the second picture, not the last
  EXPECT_EQ(steps->CFrame(), 20101);

  // An animation placed while the animator is stopped waits with it; Play runs both again.
  int otherDeleted = 0;
  auto other = std::make_unique<CountedPicture>(20200, 5, 100, &otherDeleted);
  other->AutoDelete(false);
  EXPECT_TRUE(animator.Stop());
  animator.Pause();
  animator.AddAnimation(other.get());
  EXPECT_TRUE(other->IsPaused());
  RunFrame(animator, 500);
  EXPECT_FALSE(other->IsStarted());
  EXPECT_TRUE(animator.Play());
  RunFrame(animator, 10);
  EXPECT_EQ(steps->CFrame(), 20101);
  EXPECT_TRUE(other->IsStarted());

  // Taken off a paused animator, an animation's own time runs again.
  animator.Pause();
  animator.RemoveAnimation(other.get());
  EXPECT_FALSE(other->IsPaused());
}

TEST_F(AnimatorTest, HiddenAnimationsAreSteppedButNotDrawn) {
  std::unique_ptr<ShowAnimate> picture(NewPicture(20100, 9));
  animator.AddAnimation(picture.get());
  picture->Hide();
  RunFrame(animator);
  EXPECT_TRUE(picture->IsStarted());
  EXPECT_TRUE(DrawnPictures().empty());
  picture->Show();
  RunFrame(animator);
  EXPECT_EQ(DrawnPictures().size(), 1u);
  EXPECT_FALSE(picture->IsTouched());
}

// Headless with a count of updates per draw, the first of every so many updates is drawn and
// presented; the animations step on every one.
TEST_F(AnimatorTest, HeadlessOnlyTheFirstOfEveryFewUpdatesIsDrawn) {
  Platform::Video::SetDrawEvery(3);
  struct Restore {
    ~Restore() { Platform::Video::SetDrawEvery(1); }
  } restore;
  int deleted = 0;
  // Three frames 10 ms apart, then done.
  animator.AddAnimation(new CountedPicture(20100, 3, 10, &deleted));
  std::vector<std::size_t> drawn;
  for (int update = 0; update < 7; ++update) {
    RunFrame(animator, 10);
    drawn.push_back(gpRenderer->PresentCount());
  }
  EXPECT_EQ(drawn, (std::vector<std::size_t>{1, 1, 1, 2, 2, 2, 3}));
  EXPECT_EQ(deleted, 1) << "the picture stepped to its end between the draws";
}

TEST_F(AnimatorTest, FadingAndGlidingFollowTheFrameClock) {
  std::unique_ptr<ShowAnimate> picture(NewPicture(20100, 9));
  animator.AddAnimation(picture.get());
  picture->FadeIn(100);
  EXPECT_EQ(picture->GetFadeState(), FADESTATE_IN);
  picture->MoveAnim(115, 225, 0, 200, CPoint(0, 0));
  RunFrame(animator);
  EXPECT_TRUE(DrawnPictures().empty());  // invisible at the start of the fade

  RunFrame(animator, 50);
  ASSERT_EQ(LastDraws().size(), 1u);
  EXPECT_FLOAT_EQ(LastDraws()[0].alpha, 0.5f);
  EXPECT_EQ(CRect(LastDraws()[0].area), CRect(36, 71, 136, 91));  // a quarter of the way

  RunFrame(animator, 150);
  EXPECT_EQ(picture->GetFadeState(), FADESTATE_NONE);
  EXPECT_FLOAT_EQ(LastDraws()[0].alpha, 1.0f);
  EXPECT_EQ(CRect(LastDraws()[0].area), CRect(115, 225, 215, 245));
  EXPECT_FALSE(picture->IsMoving());

  picture->FadeOut(0);
  RunFrame(animator);
  EXPECT_FLOAT_EQ(picture->GetFadeLevel(), 0.0f);
  EXPECT_TRUE(DrawnPictures().empty());
}

TEST_F(AnimatorTest, AGlideWithAStartPointBeginsThereAndEndsOnItsTarget) {
  std::unique_ptr<ShowAnimate> picture(NewPicture(20100, 9));
  animator.AddAnimation(picture.get());
  // Entries of a sub-menu slide down out of its first row, not from where they last stood.
  picture->MoveAnim(300, 298, 0, 200, CPoint(300, 270));
  RunFrame(animator);
  ASSERT_EQ(LastDraws().size(), 1u);
  EXPECT_EQ(CRect(LastDraws()[0].area).TopLeft(), CPoint(300, 270));
  RunFrame(animator, 100);
  EXPECT_EQ(CRect(LastDraws()[0].area).TopLeft(), CPoint(300, 284));
  RunFrame(animator, 100);
  EXPECT_EQ(CRect(LastDraws()[0].area).TopLeft(), CPoint(300, 298));
  EXPECT_FALSE(picture->IsMoving());
}

TEST_F(AnimatorTest, AnAnimationThatGoesLeavesItsAnimator) {
  {
    std::unique_ptr<ShowAnimate> shortLived(NewPicture(20100, 8));
    animator.AddAnimation(shortLived.get());
    EXPECT_TRUE(shortLived->InUse());
  }
  EXPECT_TRUE(animator.GetAnimations().empty());

  std::unique_ptr<ShowAnimate> survivor(NewPicture(20100, 8));
  {
    Animator gone(640, 480);
    survivor->AddTo(&gone);
  }
  EXPECT_FALSE(survivor->InUse());
}

TEST_F(AnimatorTest, TheFrameIsClearedAndPresentedAsSet) {
  std::unique_ptr<ShowAnimate> picture(NewPicture(20100, 9));
  animator.AddAnimation(picture.get());
  animator.SetClearFlags(D3DCLEAR_TARGET);
  animator.SetPresent(false);
  const unsigned presented = gpRenderer->PresentCount();
  RunFrame(animator);
  ASSERT_EQ(LastDraws().size(), 2u);
  EXPECT_EQ(LastDraws()[0].kind, DrawKind::Clear);
  EXPECT_EQ(gpRenderer->PresentCount(), presented);

  // Into a scene that is already open, without closing it.
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  RunFrame(animator);
  EXPECT_TRUE(gpRenderer->InScene());
  EXPECT_EQ(gpRenderer->SceneDraws().size(), 1u);
  gpRenderer->EndScene();
}

TEST(AnimatorAspectTest, TheAspectRatioIsWidthOverHeightAndZeroWithoutHeight) {
  struct Case {
    int width;
    int height;
    float ratio;
  };
  for (const Case& c : {Case{800, 600, 4.0f / 3.0f}, Case{1024, 768, 4.0f / 3.0f}, Case{1280, 1024, 1.25f},
                        Case{800, 0, 0.0f}, Case{0, 0, 0.0f}}) {
    Animator animator(c.width, c.height);
    EXPECT_FLOAT_EQ(animator.GetAspectRatio(), c.ratio) << c.width << " by " << c.height;
  }
}

TEST(AnimatorWithoutDisplayTest, RunsTheLifecycleWithNothingToDrawOn) {
  Platform::ScopedFakeClock clock(0);
  Anim::ResetGlobalClock();
  ASSERT_EQ(gpRenderer, nullptr);
  Animator animator;
  EXPECT_EQ(animator.GetWidth(), 0);
  EXPECT_FLOAT_EQ(animator.GetAspectRatio(), 0.0f);
  int deleted = 0;
  animator.AddAnimation(new CountedPicture(20100, 1, 10, &deleted));
  for (int frame = 0; frame < 2; ++frame) {
    clock->Advance(10);
    UpdateGlobalClock();
    animator.Update();
  }
  EXPECT_EQ(deleted, 1);
  Anim::ResetGlobalClock();
}

namespace {

// An animation without a picture that logs each step and may act on the animator when it does.
class StepProbe : public Animate {
 public:
  StepProbe(const char* name, SortOrder order, std::vector<std::string>* log) : Animate(order), mName(name), mLog(log) {
    AutoDelete(false);
  }
  std::function<void()> onStep;

 protected:
  bool NextFrame(float) override {
    mLog->push_back(mName);
    if (onStep) std::exchange(onStep, nullptr)();
    return false;
  }

 private:
  const char* mName;
  std::vector<std::string>* mLog;
};

}  // namespace

TEST_F(AnimatorTest, AnimationsTakenOffOrAddedDuringAFrameWaitForTheNextOne) {
  std::vector<std::string> log;
  StepProbe first("first", 1, &log), second("second", 2, &log), third("third", 3, &log), late("late", 4, &log);
  for (Animate* animate :
       {static_cast<Animate*>(&first), static_cast<Animate*>(&second), static_cast<Animate*>(&third)})
    animator.AddAnimation(animate);
  first.onStep = [&] {
    animator.RemoveAnimation(&third);
    animator.AddAnimation(&late);
  };

  RunFrame(animator);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

  log.clear();
  // One already stepped that leaves and comes back is not stepped twice in a frame.
  second.onStep = [&] {
    animator.RemoveAnimation(&first);
    animator.AddAnimation(&third);
    animator.AddAnimation(&first);
  };
  RunFrame(animator);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "late"}));
  RunFrame(animator);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "late", "first", "second", "third", "late"}));
}
