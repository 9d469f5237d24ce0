// The 3-D golfer viewer: the profile's golfer drawn in the viewer's rectangle while it is added to
// the kernel's animator, its place and turn kept across hiding, and a shown viewer that goes
// taking its animation off the animator first.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "../menus/MenuFixture.h"
#include "creator/CharacterViewerShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/GolferData.h"
#include "scene/Animator.h"
#include "scene/Camera.h"
#include "scene/CharacterViewerAnim.h"

namespace {

// The creator's viewer rectangle.
constexpr RECT kViewerRect{478, 142, 787, 495};

class CharacterViewerTest : public MenuTests::MenuTest {
 protected:
  CharacterViewerTest() {
    AddGolfer("Pat");
    CSystemCommand().InitUnivGolfer();
  }

  CharacterViewerShell* NewViewer(const RECT& rect = kViewerRect) {
    auto* viewer = new CharacterViewerShell(rect);
    root.AddChild(viewer);
    return viewer;
  }

  // How many golfer figures one frame of the kernel's animator draws.
  int FiguresDrawn() {
    CAnimationCommand().UpdateAnimations();
    const Engine::GolferModel* figure =
        State().golferData.GetFigure(State().golferData.RegisterGolfer("", State().univPlayer->GetPlayerTraits()->body));
    int drawn = 0;
    for (const DrawRecord& draw : LastDraws())
      drawn += figure && draw.kind == DrawKind::Primitive && draw.primitiveCount == figure->indices.size() / 3;
    return drawn;
  }

  static bool OnAnimator(Animate* animate) {
    const std::vector<Animate*>& all = CAnimationCommand().GetAnimator()->GetAnimations();
    return std::find(all.begin(), all.end(), animate) != all.end();
  }
};

TEST_F(CharacterViewerTest, TheGolferIsDrawnOnlyWhileAddedAndKeepsItsPlaceAndTurnAcrossHiding) {
  CharacterViewerShell* viewer = NewViewer();
  ASSERT_NE(viewer->GetAnimation(), nullptr);
  EXPECT_EQ(viewer->GetAnimation()->GetCharacter(), 0);
  EXPECT_EQ(viewer->GetAnimation()->GetScreenRect(), CRect(kViewerRect));
  viewer->SetCharacterRotation(1.5707964f);
  viewer->SetCharacterPosition(0.0f, -50.0f, 182.0f);
  EXPECT_FALSE(viewer->IsCharacterAdded());
  EXPECT_EQ(FiguresDrawn(), 0) << "started, not shown";
  EXPECT_TRUE(viewer->AddCharacter());
  EXPECT_EQ(FiguresDrawn(), 1);
  EXPECT_TRUE(viewer->GetAnimation()->WasDrawn());
  EXPECT_TRUE(viewer->RemoveCharacter());
  EXPECT_FALSE(viewer->IsCharacterAdded());
  EXPECT_EQ(FiguresDrawn(), 0);
  viewer->AddCharacter();
  EXPECT_EQ(FiguresDrawn(), 1);
  EXPECT_FLOAT_EQ(viewer->GetRotation(), 1.5707964f);
  EXPECT_FLOAT_EQ(viewer->GetPosition().y, -50.0f);
  EXPECT_FLOAT_EQ(viewer->GetPosition().z, 182.0f);
}

TEST_F(CharacterViewerTest, OfSeveralViewersOnlyThoseAddedDrawAndAShownViewerLeavesTheAnimatorFirst) {
  CharacterViewerShell* shown = NewViewer();
  CharacterViewerShell* hidden = NewViewer(RECT{369, 0, 800, 600});
  shown->SetCharacterPosition(0.0f, -50.0f, 182.0f);
  hidden->SetCharacterPosition(20.0f, -40.0f, 270.0f);
  shown->AddCharacter();
  EXPECT_EQ(FiguresDrawn(), 1);
  Animate* animation = shown->GetAnimation();
  ASSERT_TRUE(OnAnimator(animation));
  root.RemoveChild(shown);
  EXPECT_FALSE(OnAnimator(animation));
  EXPECT_EQ(FiguresDrawn(), 0);
}

TEST(CharacterViewerProjectionTest, TheLensIsMappedOntoTheRectangle) {
  const CRect rect(kViewerRect);
  const D3DXMATRIX projection = CharacterViewerAnim::Projection(rect, 800, 600);
  // A point straight ahead lands in the rectangle's middle; the edges of the lens on its edges.
  const auto screen = [&](float x, float y, float z) {
    const D3DXVECTOR4 clip(x * projection._11 + y * projection._21 + z * projection._31 + projection._41,
                           x * projection._12 + y * projection._22 + z * projection._32 + projection._42, 0.0f,
                           x * projection._14 + y * projection._24 + z * projection._34 + projection._44);
    return D3DXVECTOR2((clip.x / clip.w + 1.0f) * 400.0f, (1.0f - clip.y / clip.w) * 300.0f);
  };
  const D3DXVECTOR2 middle = screen(0.0f, 0.0f, 100.0f);
  EXPECT_NEAR(middle.x, static_cast<float>(rect.left + rect.right) / 2.0f, 0.01f);
  EXPECT_NEAR(middle.y, static_cast<float>(rect.top + rect.bottom) / 2.0f, 0.01f);
  // Half the field of view up is the rectangle's top.
  const float up = 100.0f * std::tan(Camera::kFieldOfView / 2.0f);
  EXPECT_NEAR(screen(0.0f, up, 100.0f).y, static_cast<float>(rect.top), 0.05f);
}

}  // namespace
