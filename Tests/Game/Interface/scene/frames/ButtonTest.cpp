/*
 * Checks how an AnimatedButton draws itself from two descriptors: a ButtonInfo with pictures,
 * place and state, and an optional TextInfo for the caption. The state picks the picture, an
 * Animator draws picture and caption in that order, and moves and fades made on the button are
 * passed on to the caption. Copied buttons share both descriptors with their source, so several
 * tests destroy one side and go on using the other. Where a button stands on an animator, the
 * animator is declared after it and so goes first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../SceneFixture.h"
#include "Image/Image.h"
#include "scene/frames/AnimatedButton.h"
#include "scene/frames/ButtonFrame.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"

namespace {

// Pictures sized by id: 27430 is 430 by 27.
ButtonInfo* NewInfo(WORD normal, WORD selected, WORD disabled, ButtonState state) {
  // The descriptor goes to the button built with it, and no test here deletes it. Its box matches
  // the one in NewCaption: 560 + 118 = 678 and 562 + 27 = 589.
  return new ButtonInfo(GetBmpInstance(), 29005, CPoint(560, 562), CRect(0, 0, 118, 27), normal, selected, disabled,
                        state);
}

TextInfo* NewCaption() { return new TextInfo("Next", CRect(560, 562, 678, 589), 12, 37, 0xFFFFFF, CLR_NONE, true); }

using ButtonTest = Support::SceneTest;

}  // namespace

TEST_F(ButtonTest, ACopyOfTheDescriptorCarriesTheIdAndTheModule) {
  ButtonInfo original(GetBmpInstance(), 2824, CPoint(3, 4), CRect(0, 0, 20, 20), 2825, 2824, 0, BUTTONSTATE_NORMAL);
  ButtonInfo copy(original);
  EXPECT_EQ(copy.id, 2824);
  EXPECT_EQ(copy.module, GetBmpInstance());
  // The pictures are held in the constructor's order, normal and then selected. The id equals the
  // selected picture here, so 2825 in the first slot also shows that the two were not mixed up.
  EXPECT_EQ(copy.bitmaps[0], 2825);
  EXPECT_EQ(copy.bitmaps[1], 2824);
  EXPECT_EQ(copy.position, CPoint(3, 4));
  EXPECT_EQ(copy.state, BUTTONSTATE_NORMAL);

  // Starts with another id, a null module and an empty rectangle, so the values checked below can
  // come from the assignment alone.
  ButtonInfo other(nullptr, 1, CPoint(), CRect(), 0, 0, 0, BUTTONSTATE_SELECTED);
  other = original;
  EXPECT_EQ(other.id, 2824);
  EXPECT_EQ(other.module, GetBmpInstance());
  EXPECT_EQ(other.rect, CRect(0, 0, 20, 20));

  // The base descriptor can be assigned from a full one and takes over its pictures and position.
  BaseButtonInfo base;
  base = original;
  EXPECT_EQ(base.bitmaps[0], 2825);
  EXPECT_EQ(base.position, CPoint(3, 4));
}

TEST_F(ButtonTest, EachStateShowsItsPicture) {
  struct Case {
    WORD disabledPicture;
    ButtonState state;
    WORD shown;
    bool dimmed;
  };
  // With no disabled picture (0) a disabled button falls back to its normal or selected picture
  // and is dimmed. With one, 27431 serves both disabled states undimmed, as it already looks
  // disabled.
  const Case cases[] = {
      {0, BUTTONSTATE_NORMAL, 27430, false},       {0, BUTTONSTATE_SELECTED, 27429, false},
      {0, BUTTONSTATE_DISABLED, 27430, true},      {0, BUTTONSTATE_DISABLED_SELECTED, 27429, true},
      {27431, BUTTONSTATE_DISABLED, 27431, false}, {27431, BUTTONSTATE_DISABLED_SELECTED, 27431, false},
  };
  for (const Case& c : cases) {
    AnimatedButton button(NewInfo(27430, 27429, c.disabledPicture, BUTTONSTATE_NORMAL), nullptr, true, 1.0f);
    button.SetButtonState(c.state);
    EXPECT_EQ(button.GetButtonState(), c.state);
    EXPECT_EQ(button.CFrame(), c.shown) << "state " << c.state;
    EXPECT_EQ(button.IsDimmed(), c.dimmed) << "state " << c.state;
  }
  // Without the dimming flag a disabled button shows its picture as it is.
  AnimatedButton plain(NewInfo(27430, 27429, 0, BUTTONSTATE_DISABLED), nullptr, false, 1.0f);
  EXPECT_EQ(plain.CFrame(), 27430);
  EXPECT_FALSE(plain.IsDimmed());
}

TEST_F(ButtonTest, AButtonDrawsItsPictureThenItsCaptionAndMovesThemTogether) {
  auto* caption = NewCaption();
  AnimatedButton button(NewInfo(27430, 27429, 0, BUTTONSTATE_SELECTED), caption, false, 1.0f);
  EXPECT_EQ(button.GetId(), 29005);
  EXPECT_EQ(button.GetButtonState(), BUTTONSTATE_SELECTED);
  EXPECT_EQ(button.GetCaption(), caption);
  Animator animator(800, 600);
  animator.AddAnimation(&button);
  RunFrame(animator);
  ASSERT_EQ(LastDraws().size(), 2u);
  EXPECT_EQ(LastDraws()[0].texture, Picture(27429));
  // The area comes from the picture, not from the descriptor's 118 by 27 rectangle: 27429 is 429
  // wide, so the right edge is 560 + 429 = 989.
  EXPECT_EQ(CRect(LastDraws()[0].area), CRect(560, 562, 989, 589));
  EXPECT_EQ(LastDraws()[1].text, "Next");

  button.MoveAnim(600, 500, 0, 0, CPoint(0, 0));
  // The caption moves at once, before a frame is run, and keeps its size: 600 + 118 = 718 and 500
  // + 27 = 527.
  EXPECT_EQ(caption->GetRect(), CRect(600, 500, 718, 527));
  RunFrame(animator);
  EXPECT_EQ(CRect(LastDraws()[0].area).TopLeft(), CPoint(600, 500));

  button.SetButtonState(BUTTONSTATE_NORMAL);
  EXPECT_TRUE(button.IsTouched());
  RunFrame(animator);
  EXPECT_EQ(LastDraws()[0].texture, Picture(27430));
}

TEST_F(ButtonTest, FadingReachesTheCaptionOnlyWhenThereIsOne) {
  AnimatedButton bare(NewInfo(27430, 27429, 0, BUTTONSTATE_NORMAL), nullptr, false, 1.0f);
  // A button without a caption must take a fade too, so the null caption has to be tolerated.
  bare.Fade(0.25f);
  EXPECT_FLOAT_EQ(bare.GetFadeLevel(), 0.25f);

  auto* caption = NewCaption();
  AnimatedButton captioned(NewInfo(27430, 27429, 0, BUTTONSTATE_NORMAL), caption, false, 1.0f);
  captioned.Fade(0.5f);
  EXPECT_FLOAT_EQ(captioned.GetFadeLevel(), 0.5f);
  EXPECT_FLOAT_EQ(caption->GetFade(), 0.5f);
}

TEST_F(ButtonTest, APictureLessButtonDrawsOnlyItsCaption) {
  // Picture id 0 in all three places means there is nothing to show, yet the caption must still be
  // drawn.
  AnimatedButton button(NewInfo(0, 0, 0, BUTTONSTATE_NORMAL), NewCaption(), true, 1.0f);
  Animator animator(800, 600);
  animator.AddAnimation(&button);
  RunFrame(animator);
  EXPECT_TRUE(DrawnPictures().empty());
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Next"});
}

TEST_F(ButtonTest, ACopiedButtonSharesItsDescriptors) {
  auto original =
      std::make_unique<AnimatedButton>(NewInfo(27430, 27429, 0, BUTTONSTATE_NORMAL), NewCaption(), false, 1.0f);
  {
    // The inner block destroys the copy first, which must leave the shared descriptors alive for
    // the original.
    AnimatedButton copy(*original);
    EXPECT_EQ(copy.GetButtonInfo(), original->GetButtonInfo());
    EXPECT_EQ(copy.GetId(), 29005);
    EXPECT_FALSE(copy.InUse());
  }
  // The original still holds live descriptors (the sanitizer would see a use after free).
  EXPECT_EQ(original->GetButtonInfo()->id, 29005);
  EXPECT_STREQ(original->GetCaption()->Text().GetString(), "Next");
}

TEST_F(ButtonTest, ACopiedButtonStillDrawsOnceItsSourceIsGone) {
  auto original =
      std::make_unique<AnimatedButton>(NewInfo(27430, 27429, 0, BUTTONSTATE_NORMAL), NewCaption(), false, 1.0f);
  AnimatedButton copy(*original);
  // Holds its own descriptor, another picture and no caption, so the assignment has to replace
  // what is there and not merely fill empty places.
  AnimatedButton assigned(NewInfo(20100, 0, 0, BUTTONSTATE_NORMAL), nullptr, false, 1.0f);
  assigned = *original;
  original.reset();

  // Both still reach the descriptors, the caption and the frame they show.
  EXPECT_EQ(copy.GetId(), 29005);
  EXPECT_EQ(copy.GetButtonInfo(), assigned.GetButtonInfo());
  // Changing the state after the source is gone makes the copy look up the selected picture in the
  // shared descriptor, so a dangling one would show here.
  copy.SetButtonState(BUTTONSTATE_SELECTED);
  Animator animator(800, 600);
  animator.AddAnimation(&copy);
  RunFrame(animator);
  EXPECT_EQ(DrawnPictures(), std::vector<std::string>{Picture(27429)});
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Next"});
  animator.RemoveAnimation(&copy);
  assigned.Fade(0.5f);
  EXPECT_FLOAT_EQ(assigned.GetCaption()->GetFade(), 0.5f);
}
