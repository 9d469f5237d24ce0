#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../SceneFixture.h"
#include "Image/Image.h"
#include "scene/frames/AnimatedBackground.h"
#include "scene/frames/BackgroundFrame.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"

namespace {

// Pictures are sized by their ids: 60800 is 800 by 60.
class BackgroundTest : public Support::SceneTest {
 protected:
  Animator animator{800, 600};
};

}  // namespace

TEST_F(BackgroundTest, TheFrameKeepsItsModuleAndFlagsAndSaysWhenTheyChange) {
  BackgroundFrame frame;
  EXPECT_EQ(frame.GetFlags(), 0u);
  frame.SetFlags(BackgroundFrame::kResizable);
  EXPECT_EQ(frame.GetFlags(), 0x10u);
  EXPECT_TRUE(frame.SetInstance(GetBmpInstance(), 0x10));   // the module is new
  EXPECT_FALSE(frame.SetInstance(GetBmpInstance(), 0x10));  // nothing new
  EXPECT_TRUE(frame.SetInstance(GetBmpInstance(), 4));      // the flags are new
  EXPECT_EQ(frame.GetFlags(), 4u);
  EXPECT_EQ(frame.GetInstance(), GetBmpInstance());
  EXPECT_FALSE(frame.UpdateCamera());
  frame.SetUpdateCamera(true);
  EXPECT_TRUE(frame.UpdateCamera());

  // Swap names the picture; it loads when the frame is prepared.
  EXPECT_TRUE(frame.Swap(20100));
  EXPECT_FALSE(frame.HasPicture());
  frame.Prep(nullptr);
  EXPECT_TRUE(frame.HasPicture());
  EXPECT_FALSE(frame.Swap(20100));
}

TEST_F(BackgroundTest, DrawnNowIntoARectangleAtTheFramesScale) {
  BackgroundFrame frame;
  frame.SetInstance(GetBmpInstance(), 0);
  frame.Swap(60800);
  frame.SetScale(1280.0f / 1024.0f);
  CRect layout(0, 0, 1024, 768);
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  const CRect drawn = frame.DrawBackground(nullptr, &layout);
  gpRenderer->EndScene();
  EXPECT_EQ(drawn, CRect(0, 0, 1280, 960));
  ASSERT_EQ(LastDraws().size(), 1u);
  EXPECT_EQ(CRect(LastDraws()[0].area), drawn);
  EXPECT_EQ(LastDraws()[0].texture, Picture(60800));
  EXPECT_FLOAT_EQ(LastDraws()[0].scale, 1.25f);

  // Without a rectangle: at its position, the picture's size times the scale.
  frame.SetScale(2.0f);
  EXPECT_TRUE(frame.Move(APosition(10.0f, 20.0f, 0.0f)));
  EXPECT_FALSE(frame.Move(APosition(10.0f, 20.0f, 0.0f)));
  EXPECT_EQ(frame.DrawBackground(nullptr, nullptr), CRect(10, 20, 1610, 140));

  // A picture the library does not have draws nothing.
  Image::Reset();
  DXWrap::TextureCache::Instance().SetPictureSource(nullptr);
  BackgroundFrame missing;
  missing.Swap(1002);
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  EXPECT_TRUE(missing.DrawBackground(nullptr, &layout).IsRectEmpty());
  gpRenderer->EndScene();
  EXPECT_TRUE(LastDraws().empty());
}

TEST_F(BackgroundTest, AnAnimatedBackgroundIsSwappedAndRedrawnUnderEverything) {
  BackgroundFrame* frame = new BackgroundFrame();
  frame->Swap(20100);
  auto* background = new AnimatedBackground(frame);
  EXPECT_EQ(background->GetBackgroundFrame(), frame);
  EXPECT_EQ(background->GetSortOrder(), 0);
  background->SetAnimator(&animator);
  EXPECT_EQ(background->GetAnimator(), &animator);
  RunFrame(animator);
  EXPECT_EQ(DrawnPictures(), std::vector<std::string>{Picture(20100)});

  // Another picture, module or flags asks for a redraw; the same ones do not.
  RunFrame(animator);
  EXPECT_FALSE(background->IsTouched());
  background->SwapAnim(0x10000 + 20200, GetBmpInstance(), 0);
  EXPECT_TRUE(background->IsTouched());
  EXPECT_EQ(frame->CFrame(), 20200);
  RunFrame(animator);
  EXPECT_FALSE(background->IsTouched());
  EXPECT_EQ(DrawnPictures(), std::vector<std::string>{Picture(20200)});
  background->SwapAnim(20200, GetBmpInstance(), 0);
  EXPECT_FALSE(background->IsTouched());
  background->SwapAnim(20200, GetBmpInstance(), 4);
  EXPECT_TRUE(background->IsTouched());
  EXPECT_EQ(frame->GetFlags(), 4u);
  RunFrame(animator);

  background->ForceRedraw();
  EXPECT_TRUE(background->IsTouched());
  RunFrame(animator);
  EXPECT_FALSE(background->IsTouched());
  EXPECT_EQ(DrawnPictures(), std::vector<std::string>{Picture(20200)});

  // It is never done, so the animator never deletes it; its owner does, frame and all.
  background->ForceDone(true);
  EXPECT_FALSE(background->Done());
  RunFrame(animator);
  ASSERT_EQ(animator.GetAnimations().size(), 1u);
  background->SetAnimator(nullptr);
  EXPECT_TRUE(animator.GetAnimations().empty());
  background->SetAnimator(&animator);
  delete background;
  EXPECT_TRUE(animator.GetAnimations().empty());
}

TEST_F(BackgroundTest, TheBackgroundStandsUnderTheScreensPictures) {
  auto picture = std::make_unique<ShowAnimate>(new SurfaceFrame(20300, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr),
                                               8, ShowAnimate::kStill, 1);
  animator.AddAnimation(picture.get());
  BackgroundFrame* frame = new BackgroundFrame();
  frame->Swap(20100);
  AnimatedBackground background(frame);
  background.SetAnimator(&animator);
  RunFrame(animator);
  EXPECT_EQ(DrawnPictures(), (std::vector<std::string>{Picture(20100), Picture(20300)}));

  // A copy shows the same frame and stands on no animator.
  AnimatedBackground copy(background);
  EXPECT_EQ(copy.GetBackgroundFrame(), frame);
  EXPECT_EQ(copy.GetAnimator(), nullptr);
}
