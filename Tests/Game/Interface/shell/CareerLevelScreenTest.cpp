/*
 * Opens the career level screen under the test root and drives it with mouse presses and posted
 * commands. The tests cover how the level buttons and the list share one column, how a press on a
 * list line reaches the screen, and what is left on the animator once the screen has closed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "controls/HighlightBtnShell.h"
#include "controls/IconListBoxShell.h"
#include "controls/ScrollBarShell.h"
#include "model/Commands/AnimationCommand.h"
#include "scene/frames/Animator.h"
#include "shell/CareerLevelScreen.h"

namespace ScreenTests {
namespace {

class CareerLevelScreenTest : public ScreenTest {
 protected:
  CareerLevelScreen* Open() {
    auto* screen = new CareerLevelScreen(nullptr, 29005);
    root.AddChild(screen);
    return screen;
  }
  static int Top(CButtonShell* button) { return button->GetRect()->top; }
  std::vector<int> Tops(const CareerLevelScreen& screen) {
    std::vector<int> tops;
    for (int level = 0; level < CareerLevelScreen::kLevelCount; ++level)
      tops.push_back(Top(screen.GetLevelButton(level)));
    return tops;
  }
};

TEST_F(CareerLevelScreenTest, ALevelButtonSelectsItsLevelAndOpensTheListBelowIt) {
  CareerLevelScreen* screen = Open();
  EXPECT_EQ(screen->GetLevel(), 0);
  // The buttons stand 38 apart, starting at 82. Those after the chosen level are pushed down by
  // 256 to make room for the list, so level 0 leaves the first at 82 and moves the second to 120 +
  // 256.
  EXPECT_THAT(Tops(*screen), ::testing::ElementsAre(82, 120 + 256, 158 + 256, 196 + 256, 234 + 256));
  EXPECT_EQ(screen->GetList()->GetRect()->top, 120);

  CButtonShell* third = screen->GetLevelButton(2);
  EXPECT_EQ(third->GetId(), 102);
  const POINT at{third->GetRect()->left + 5, third->GetRect()->top + 5};
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, at.x, at.y));
  EXPECT_EQ(screen->GetLevel(), 2);
  EXPECT_THAT(Tops(*screen), ::testing::ElementsAre(82, 120, 158, 196 + 256, 234 + 256));
  // The list opens where the next button stood: 82 + 3 * 38 = 196.
  EXPECT_EQ(screen->GetList()->GetRect()->top, 196);
  EXPECT_EQ(screen->GetList()->GetScrollBar()->GetRect()->top, 196);
}

TEST_F(CareerLevelScreenTest, TheListsCommandHandsItsSelectionToTheScreen) {
  CareerLevelScreen* screen = Open();
  CIconListBoxShell* list = screen->GetList();
  list->AddStringWithIcon("Spring Open", 1472);
  list->AddStringWithIcon("Summer Classic", 0);
  EXPECT_EQ(screen->GetSelectedLine(), -1);
  const RECT* rect = list->GetRect();
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, rect->left + 5, rect->top + 16 + 5));
  EXPECT_EQ(screen->GetSelectedLine(), 1);
}

TEST_F(CareerLevelScreenTest, NoPictureIsLeftOnTheAnimatorOnceTheScreenGoes) {
  Animator& animator = *CAnimationCommand().GetAnimator();
  const std::size_t before = animator.GetAnimations().size();
  // Counted before the screen opens, since the comparison afterwards is with whatever the root
  // held already.
  const int children = root.GetChildCount();
  CareerLevelScreen* screen = Open();
  screen->GetList()->AddStringWithIcon("Spring Open", 1472);
  EXPECT_GT(animator.GetAnimations().size(), before);
  screen->PostCommand(DIALOG_CANCEL);
  Tick();
  EXPECT_EQ(root.GetChildCount(), children);
  EXPECT_EQ(animator.GetAnimations().size(), before);
}

}  // namespace
}  // namespace ScreenTests
