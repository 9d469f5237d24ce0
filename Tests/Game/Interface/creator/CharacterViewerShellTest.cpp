// The 3-D golfer viewer: the profile's golfer drawn in the viewer's rectangle while it is added to
// the kernel's animator, its place and turn kept across hiding, and a shown viewer that goes
// taking its animation off the animator first. And the creator's viewer pages: their views,
// rotation, showing and ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../menus/MenuFixture.h"
#include "controls/AnimatedControlShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/CharacterViewTabShell.h"
#include "creator/CharacterViewerShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/players/Golfer.h"
#include "model/players/GolferData.h"
#include "scene/course/BodyC.h"
#include "scene/course/Camera.h"
#include "scene/frames/Animator.h"
#include "scene/frames/CharacterViewerAnim.h"
#include "shell/GameScreen.h"

namespace {

// The creator's viewer rectangle.
constexpr RECT kViewerRect{478, 142, 787, 495};

// Each test starts with one golfer, "Pat", who is also the universal golfer. FiguresDrawn
// recognises the drawn figure by that golfer's body, so a viewer counts only if it draws this same
// golfer.
class CharacterViewerTest : public MenuTests::MenuTest {
 protected:
  // The golfer is added first, so that InitUnivGolfer has one to take.
  CharacterViewerTest() {
    AddGolfer("Pat");
    CSystemCommand().InitUnivGolfer();
  }

  // The viewer becomes a child of the root, and the tests never delete it themselves. The pointer
  // is good only while the viewer stays there, so take what you need from it before RemoveChild.
  CharacterViewerShell* NewViewer(const RECT& rect = kViewerRect) {
    auto* viewer = new CharacterViewerShell(rect);
    root.AddChild(viewer);
    return viewer;
  }

  // How many golfer figures one frame of the kernel's animator draws.
  int FiguresDrawn() {
    // The frame has to run before LastDraws is read, or the count would describe an earlier frame.
    CAnimationCommand().UpdateAnimations();
    const Engine::GolferModel* figure = State().golferData.GetFigure(
        State().golferData.RegisterGolfer("", State().univPlayer->GetPlayerTraits()->body));
    // A draw counts when its triangle count equals the figure's indices divided by three: 300
    // indices match a draw of 100 primitives. The match is by size alone, and two viewers of the
    // same golfer count as two. With no figure the result is 0.
    int drawn = 0;
    for (const DrawRecord& draw : LastDraws())
      drawn += figure && draw.kind == DrawKind::Primitive && draw.primitiveCount == figure->indices.size() / 3;
    return drawn;
  }

  // Only the pointer values are compared and nothing is dereferenced, so this may be asked about
  // an animation whose viewer has already gone.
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
  // Turn and place are set before the golfer is first shown, and read back only after adding,
  // removing and adding again. A viewer that reset them on any of those steps would fail at the
  // end. The turn is a quarter circle in radians.
  viewer->SetCharacterRotation(1.5707964f);
  viewer->SetCharacterPosition(0.0f, -50.0f, 182.0f);
  EXPECT_FALSE(viewer->IsCharacterAdded());
  // The animation already exists here, so a count of 0 shows that adding the golfer, not making
  // the viewer, puts it on the animator.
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
  // This viewer is never added. It holds the same golfer, so if it drew by mistake the count below
  // would be 2 instead of 1.
  CharacterViewerShell* hidden = NewViewer(RECT{369, 0, 800, 600});
  shown->SetCharacterPosition(0.0f, -50.0f, 182.0f);
  hidden->SetCharacterPosition(20.0f, -40.0f, 270.0f);
  shown->AddCharacter();
  EXPECT_EQ(FiguresDrawn(), 1);
  // The address is taken while the viewer still exists, because it is needed after the viewer has
  // left the root.
  Animate* animation = shown->GetAnimation();
  ASSERT_TRUE(OnAnimator(animation));
  root.RemoveChild(shown);
  EXPECT_FALSE(OnAnimator(animation));
  // This runs the animator once more, so an animation left on it by the removed viewer would be
  // used here and show up.
  EXPECT_EQ(FiguresDrawn(), 0);
}

// Projection is static and needs only a rectangle and the screen size, so this test does without
// the menu fixture.
TEST(CharacterViewerProjectionTest, TheLensIsMappedOntoTheRectangle) {
  const CRect rect(kViewerRect);
  const D3DXMATRIX projection = CharacterViewerAnim::Projection(rect, 800, 600);
  // A point straight ahead lands in the rectangle's middle; the edges of the lens on its edges.
  const auto screen = [&](float x, float y, float z) {
    // The point is multiplied as a row vector, with the fourth row of the matrix as the
    // translation. Depth plays no part in the place on the screen, so the third component is
    // simply 0.
    const D3DXVECTOR4 clip(x * projection._11 + y * projection._21 + z * projection._31 + projection._41,
                           x * projection._12 + y * projection._22 + z * projection._32 + projection._42, 0.0f,
                           x * projection._14 + y * projection._24 + z * projection._34 + projection._44);
    // Dividing by w gives -1 to 1 on each axis, which is spread over 800 by 600 with y turned
    // downwards: (0, 0) becomes (400, 300), and y = 1 becomes 0.
    return D3DXVECTOR2((clip.x / clip.w + 1.0f) * 400.0f, (1.0f - clip.y / clip.w) * 300.0f);
  };
  const D3DXVECTOR2 middle = screen(0.0f, 0.0f, 100.0f);
  // For this rectangle the middle is (632.5, 318.5), well away from the screen's own middle at
  // (400, 300), so a projection that ignored the rectangle would fail.
  EXPECT_NEAR(middle.x, static_cast<float>(rect.left + rect.right) / 2.0f, 0.01f);
  EXPECT_NEAR(middle.y, static_cast<float>(rect.top + rect.bottom) / 2.0f, 0.01f);
  // Half the field of view up is the rectangle's top.
  const float up = 100.0f * std::tan(Camera::kFieldOfView / 2.0f);
  // At depth 100 the upper edge of the lens is 100 times the tangent of half the field of view. It
  // should land on y = 142, the top of the rectangle.
  EXPECT_NEAR(screen(0.0f, up, 100.0f).y, static_cast<float>(rect.top), 0.05f);
}

// A viewer page on a plain game screen of its own, started.
class ViewTabTest : public CharacterViewerTest {
 protected:
  // The view state is static and outlives a page, so it is reset before the page is built. The
  // screen joins the root before the page joins the screen.
  ViewTabTest() {
    CharacterViewTabShell::ResetProcessState();
    screen = new CGameScreen(nullptr, RECT{0, 0, 800, 600});
    root.AddChild(screen);
    tab = new CharacterViewTabShell(screen, RECT{0, 0, 800, 600});
    screen->AddChild(tab);
  }
  // Resets once more on the way out, so that the last view and facing do not reach a later test in
  // the same process.
  ~ViewTabTest() override { CharacterViewTabShell::ResetProcessState(); }

  // Changes only the left-handed bit and leaves the golfer's other attributes as they were.
  void Lefty(bool lefty) {
    tagGolferBody& body = State().univPlayer->GetPlayerTraits()->body;
    body.attributes =
        lefty ? body.attributes | tagGolferBody::kLeftHanded : body.attributes & ~tagGolferBody::kLeftHanded;
  }
  Golfer& Body() { return *State().univPlayer->GetBody(); }
  // One tick of the page on the command posted to it.
  void RunTab() {
    // The popped value is dropped here: Process finds the command on the page itself. Without the
    // pop the posted command would still be waiting in the queue.
    tab->PopCommand();
    tab->Process();
  }
  float Height(const char* joint, float facing) { return JointHeight(*State().univPlayer, facing, joint); }

  CGameScreen* screen = nullptr;
  CharacterViewTabShell* tab = nullptr;
};

TEST_F(ViewTabTest, StartBuildsTheViewerAndItsButtonsAndShowingTwiceAddsNothing) {
  ASSERT_NE(tab->GetViewer(), nullptr);
  // No view has been chosen yet, although the viewer already stands at the turn and depth that the
  // whole-body view uses.
  EXPECT_EQ(CharacterViewTabShell::GetViewState(), CharacterViewTabShell::kNoView);
  EXPECT_FLOAT_EQ(tab->GetViewer()->GetRotation(), 1.5707964f);
  EXPECT_FLOAT_EQ(tab->GetViewer()->GetPosition().z, 182.0f);
  ASSERT_EQ(tab->GetControls().size(), 3u);
  // The order of the controls counts: the randomize button is the third.
  EXPECT_EQ(tab->GetControls()[2], tab->GetRandomizeButton());
  EXPECT_EQ(tab->GetAnimations().size(), 1u);
  EXPECT_TRUE(tab->Show());
  EXPECT_TRUE(tab->GetViewer()->IsCharacterAdded());
  // The page is already shown, so the second call reports false and must not add the golfer again.
  EXPECT_FALSE(tab->Show());
  for (CAnimatedControlShell* control : tab->GetControls()) EXPECT_TRUE(control->IsShown());
  EXPECT_TRUE(tab->Hide());
  EXPECT_FALSE(tab->GetViewer()->IsCharacterAdded());
  for (CAnimatedControlShell* control : tab->GetControls()) EXPECT_FALSE(control->IsShown());
  // Shown again, then the screen goes: the page deletes its controls once (the sanitizers watch).
  tab->Show();
  root.RemoveChild(screen);
}

TEST_F(ViewTabTest, TheViewsPlaceAndTurnTheGolferForEitherHand) {
  constexpr float kPi = 3.14159265f;
  for (bool lefty : {false, true}) {
    SCOPED_TRACE(lefty ? "left-handed" : "right-handed");
    Lefty(lefty);
    // Both hands start from the same static state; otherwise the left-handed pass would begin in
    // state 6, where the right-handed one stopped.
    CharacterViewTabShell::ResetProcessState();
    // A left-hander is turned half a circle further in the body, head and hand views: the whole
    // body stands at about 1.571 for a right-hander and 4.712 for a left-hander. The posed views
    // use 0 for both.
    const float turn = lefty ? kPi : 0.0f;
    struct View {
      void (*view)(CharacterViewTabShell&);
      int state;
      float x, y, z, rotation;
      std::uint8_t a;
      bool spread;
      std::size_t idle;
    };
    // The golfer is lowered by the height of the head joint and 1.5 more, which puts the joint
    // just under the lens's axis. A head at 65 would give -66.5.
    const float head = -Height("Head", 1.5707964f) - 1.5f;
    const View views[] = {
        {[](CharacterViewTabShell& t) { t.ViewWholeBody(); }, 1, 0, -50, 182, 1.5707964f + turn, 1, false, 21},
        {[](CharacterViewTabShell& t) { t.ViewHead(); }, 2, lefty ? 1.0f : -1.0f, head, 39, 1.5707964f + turn, 1, false,
         1},
        {[](CharacterViewTabShell& t) { t.ViewHandsFront(); }, 3, 0, -Height("HandL", turn) - 1.5f, 45, turn, 1, false,
         1},
        {[](CharacterViewTabShell& t) { t.ViewHandsBack(); }, 3, 0, -Height("HandL", kPi + turn) - 1.5f, 45, kPi + turn,
         1, false, 1},
        {[](CharacterViewTabShell& t) { t.ViewPosedBody(); }, 3, 0, 46, 17, 0, 0, true, 1},
        {[](CharacterViewTabShell& t) { t.ViewPosedWide(); }, 5, 0, 30, 60, 0, 0, true, 1},
        {[](CharacterViewTabShell& t) { t.ViewPosedLow(); }, 6, 0, 5, 50, 0, 0, true, 1},
    };
    // Three rows in succession share state 3, so the state alone cannot tell them apart; place,
    // turn and pose do.
    for (const View& view : views) {
      SCOPED_TRACE(view.state);
      view.view(*tab);
      EXPECT_EQ(CharacterViewTabShell::GetViewState(), view.state);
      EXPECT_NEAR(tab->GetViewer()->GetPosition().x, view.x, 0.001f);
      EXPECT_NEAR(tab->GetViewer()->GetPosition().y, view.y, 0.001f);
      EXPECT_NEAR(tab->GetViewer()->GetPosition().z, view.z, 0.001f);
      EXPECT_NEAR(tab->GetViewer()->GetRotation(), view.rotation, 0.0001f);
      EXPECT_EQ(Body().GetViewFlag(0), view.a);
      EXPECT_EQ(Body().GetViewFlag(1), 1);
      EXPECT_EQ(Body().IsSpreadArmsPose(), view.spread);
      // The size is asserted because front() on an empty list is undefined.
      ASSERT_EQ(CharacterViewTabShell::GetIdleMotions().size(), view.idle);
      EXPECT_EQ(CharacterViewTabShell::GetIdleMotions().front(), 0);
    }
  }
  // The expected head and hand places above come from Height itself, so this ties the helper to an
  // absolute range.
  EXPECT_LT(Height("Head", 0.0f), 80.0f);
  EXPECT_GT(Height("Head", 0.0f), 50.0f) << "the head stands at a golfer's height";
  // The whole body's idle motions leave 8 out.
  tab->ViewWholeBody();
  const std::vector<int>& idle = CharacterViewTabShell::GetIdleMotions();
  EXPECT_EQ(std::count(idle.begin(), idle.end(), 8), 0);
  // The numbers 0 to 21 without 8 make the 21 entries that the table expects.
  EXPECT_EQ(idle.back(), 21);
  // An unknown build frames the posed body at 40, 40.
  Body().SetBuild(7);
  tab->ViewPosedBody();
  // In the table above the same view stood at 46 and 17.
  EXPECT_FLOAT_EQ(tab->GetViewer()->GetPosition().y, 40.0f);
  EXPECT_FLOAT_EQ(tab->GetViewer()->GetPosition().z, 40.0f);
}

TEST_F(ViewTabTest, TheCloseHeadViewFramesTheWholeHeadInTheViewersMiddle) {
  const CRect rect(*tab->GetViewer()->GetRect());
  const D3DXMATRIX projection = CharacterViewerAnim::Projection(rect, 800, 600);
  // The same mapping to 800 by 600 pixels as in the projection test, here for points of the
  // golfer.
  const auto screen = [&](const CVector3& p) {
    const float w = p.x * projection._14 + p.y * projection._24 + p.z * projection._34 + projection._44;
    return D3DXVECTOR2(
        ((p.x * projection._11 + p.y * projection._21 + p.z * projection._31 + projection._41) / w + 1.0f) * 400.0f,
        (1.0f - (p.x * projection._12 + p.y * projection._22 + p.z * projection._32 + projection._42) / w) * 300.0f);
  };
  for (bool lefty : {false, true}) {
    SCOPED_TRACE(lefty ? "left-handed" : "right-handed");
    Lefty(lefty);
    CharacterViewTabShell::ResetProcessState();
    tab->ViewHeadClose();
    EXPECT_EQ(CharacterViewTabShell::GetViewState(), CharacterViewTabShell::kHeadClose);
    EXPECT_FLOAT_EQ(tab->GetViewer()->GetRotation(), CharacterViewTabShell::GetFacing());
    CVector3 low, high;
    // The box is measured at the page's own facing, since a turned head has a different outline.
    // Without a box the corners below would mean nothing, hence the assert.
    ASSERT_TRUE(BoneBounds(*State().univPlayer, CharacterViewTabShell::GetFacing(), "Head", low, high));
    // Every corner of the head's box on the viewer, and the head filling most of it.
    const APosition at = tab->GetViewer()->GetPosition();
    // The limits start far outside the screen, so the first corner replaces all four.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // The three bits of the number choose high or low for x, y and z: corner 5 takes high x, low y
    // and high z. Eight numbers cover every combination.
    for (int corner = 0; corner < 8; ++corner) {
      const CVector3 p(((corner & 1) ? high.x : low.x) + at.x, ((corner & 2) ? high.y : low.y) + at.y,
                       ((corner & 4) ? high.z : low.z) + at.z);
      const D3DXVECTOR2 shown = screen(p);
      left = std::min(left, shown.x);
      right = std::max(right, shown.x);
      top = std::min(top, shown.y);
      bottom = std::max(bottom, shown.y);
    }
    EXPECT_GE(left, static_cast<float>(rect.left));
    EXPECT_LE(right, static_cast<float>(rect.right));
    EXPECT_GE(top, static_cast<float>(rect.top));
    EXPECT_LE(bottom, static_cast<float>(rect.bottom));
    EXPECT_NEAR((left + right) / 2.0f, static_cast<float>(rect.CenterPoint().x), 2.0f);
    EXPECT_NEAR((top + bottom) / 2.0f, static_cast<float>(rect.CenterPoint().y), 2.0f);
    // Only the better filled direction has to pass, as head and viewer differ in shape. A head 100
    // wide on a viewer of 300 gives 0.33, but 240 high on 350 gives 0.69, which is enough.
    EXPECT_GT(
        std::max((right - left) / static_cast<float>(rect.Width()), (bottom - top) / static_cast<float>(rect.Height())),
        0.6f);
  }
}

TEST_F(ViewTabTest, TheHeadViewAgainChangesNothingAndAHeldRotateButtonTurnsTwoDegreesATick) {
  tab->ViewHead();
  tab->PostCommand(CREATOR_ROTATE_LEFT);
  RunTab();
  const float turned = tab->GetViewer()->GetRotation();
  EXPECT_NEAR(turned, 1.5707964f + CharacterViewTabShell::kRotateStep, 0.0001f);
  // The turn is stored in the static facing as well as in the viewer, and the two must stay equal.
  EXPECT_FLOAT_EQ(CharacterViewTabShell::GetFacing(), turned);
  // Choosing the view that is already current must keep the player's turn instead of going back to
  // the quarter circle.
  tab->ViewHead();
  EXPECT_FLOAT_EQ(tab->GetViewer()->GetRotation(), turned) << "already in the head view";
  // One command turns one step, so a held button is imitated by posting the command anew before
  // each tick. One step left and three right end two steps to the right of the start.
  for (int tick = 0; tick < 3; ++tick) {
    tab->PostCommand(CREATOR_ROTATE_RIGHT);
    RunTab();
  }
  EXPECT_NEAR(tab->GetViewer()->GetRotation(), turned - 3 * CharacterViewTabShell::kRotateStep, 0.0001f);
  // The whole body always takes the facing back.
  tab->ViewWholeBody();
  EXPECT_FLOAT_EQ(CharacterViewTabShell::GetFacing(), 1.5707964f);
  EXPECT_FLOAT_EQ(tab->GetViewer()->GetRotation(), 1.5707964f);
}

}  // namespace
