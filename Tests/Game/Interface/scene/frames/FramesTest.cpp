/*
 * Exercises the drawable frames, the animated elements that carry them, and the clocks and helpers
 * around them. A frame holds a picture or text with its place, scale and fade; an element such as
 * ShowAnimate or MovePlay wraps a frame and is drawn by an Animator through RunFrame. Setters such
 * as Swap, Move, Size and Rotate return whether anything changed, so many checks call them twice
 * with the same value. Time is driven by the fixture's clock, which makes fractions and frame
 * rates exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../SceneFixture.h"
#include "Image/Image.h"
#include "model/device/CachableTexture.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/AnimatorSurfaces.h"
#include "scene/frames/Profiler.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextFrame.h"
#include "scene/frames/TextInfo.h"
#include "scene/frames/TextureFrame.h"
#include "scene/frames/TiledSurfaceFrame.h"
#include "scene/frames/Timer.h"

namespace {

using FramesTest = Support::SceneTest;

// Who frees the text depends on who receives it: the TextFrame test deletes it itself, while the
// tests that hand it to an AnimatedText leave it to the element.
TextInfo* NewText(const char* text) {
  return new TextInfo(text, CRect(0, 0, 100, 13), 10, 0, 0xFFFFFF, CLR_NONE, true);
}

}  // namespace

TEST_F(FramesTest, APictureFrameIsThePicturesSizeAtItsScaleCutToItsClip) {
  SurfaceFrame frame(20100, CPoint(10, 20), 1.5f, GetBmpInstance(), nullptr);  // 100 by 20
  EXPECT_TRUE(frame.HasPicture());
  // 100 by 20 at 1.5 is 150 by 30, so the corner at (10, 20) gives (160, 50).
  EXPECT_EQ(frame.GetRect(), CRect(10, 20, 160, 50));
  EXPECT_FLOAT_EQ(frame.CWidth(), 100.0f);
  EXPECT_FLOAT_EQ(frame.CHeight(), 20.0f);
  EXPECT_FLOAT_EQ(frame.CScale(), 1.5f);
  EXPECT_EQ(frame.SFrame(), 20100);
  EXPECT_EQ(frame.GetInstance(), GetBmpInstance());

  // The clip is the part of the picture shown, in its own pixels, wherever the frame stands: a
  // part as large as the picture shows it whole, a smaller one cuts it.
  const struct {
    // The part is in unscaled picture pixels, while the drawn rectangle is in screen pixels. For
    // the 64 by 64 part at (242, 367), the width is cut to 64 and the height stays at the
    // picture's 20, giving 96 by 30 after scaling and a far corner of (338, 397).
    CRect part;
    CPoint at;
    CRect drawn;
  } parts[] = {
      {{0, 0, 100, 40}, {10, 20}, {10, 20, 160, 50}},
      {{0, 0, 64, 64}, {242, 367}, {242, 367, 338, 397}},
      {{0, 0, 60, 10}, {10, 20}, {10, 20, 100, 35}},
      {{0, 0, 60, 10}, {500, 400}, {500, 400, 590, 415}},
  };
  for (const auto& part : parts) {
    SurfaceFrame clipped(20100, part.at, 1.5f, GetBmpInstance(), &part.part);
    EXPECT_EQ(clipped.GetRect(), part.drawn);
  }

  // Swapping loads another picture; swapping to the one shown changes nothing.
  EXPECT_TRUE(frame.Swap(30200));
  EXPECT_EQ(frame.CFrame(), 30200);
  // SFrame keeps the picture the frame was built with, while CFrame follows the swap. The new size
  // is 200 by 30 times 1.5, or 300 by 45, at the same corner.
  EXPECT_EQ(frame.SFrame(), 20100);
  EXPECT_EQ(frame.GetRect(), CRect(10, 20, 310, 65));
  EXPECT_FALSE(frame.Swap(30200));
  EXPECT_TRUE(frame.Move(APosition(0.0f, 0.0f, 0.0f)));
  // The integer overload compares with the same stored position, so it sees no change after the
  // move above.
  EXPECT_FALSE(frame.Move(0, 0, 0));
  EXPECT_EQ(frame.GetRect(), CRect(0, 0, 300, 45));

  // A picture the library does not have draws nothing.
  SurfaceFrame none(0, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr);
  EXPECT_FALSE(none.HasPicture());
}

TEST_F(FramesTest, TheBaseFrameAnswersItsNeutralValues) {
  // A text frame with no text still has to answer these calls. The scale is 1 rather than 0, so it
  // changes nothing when multiplied in.
  TextFrame frame(nullptr);
  EXPECT_FLOAT_EQ(frame.CScale(), 1.0f);
  EXPECT_FLOAT_EQ(frame.CRotate(), 0.0f);
  EXPECT_FLOAT_EQ(frame.CWidth(), 0.0f);
  EXPECT_FLOAT_EQ(frame.CHeight(), 0.0f);
  EXPECT_FALSE(frame.IsGolfer());
  EXPECT_FALSE(frame.WasDrawn());
  Animate empty(8);
  // The element has no frame to ask, so it must answer for itself instead of following a null
  // pointer.
  EXPECT_FALSE(empty.IsGolfer());
  EXPECT_EQ(empty.GetFrame(), nullptr);
}

TEST_F(FramesTest, OtherPictureFramesTileAndTurn) {
  TiledSurfaceFrame tiles(10040, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr);  // 40 by 10
  EXPECT_TRUE(tiles.Size(CSize(100, 15)));
  EXPECT_FALSE(tiles.Size(CSize(100, 15)));
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  tiles.Draw(nullptr);
  gpRenderer->EndScene();
  // Tiles go row by row: columns of 40, 40 and 20 fill the width of 100, and rows of 10 and 5 fill
  // the height of 15. Index 2 therefore ends the first row and index 5 the second.
  ASSERT_EQ(LastDraws().size(), 6u);  // three columns, two rows, the last ones cut
  EXPECT_EQ(CRect(LastDraws()[2].area), CRect(80, 0, 100, 10));
  EXPECT_EQ(CRect(LastDraws()[5].area), CRect(80, 10, 100, 15));

  // A huge area draws no more than the most tiles a scene takes.
  EXPECT_TRUE(tiles.Size(CSize(400, 10000)));  // ten columns, a thousand rows
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  tiles.Draw(nullptr);
  gpRenderer->EndScene();
  // The area would need 10 * 1000 = 10000 tiles, so the limit of 4096 cuts the drawing short.
  EXPECT_EQ(LastDraws().size(), 4096u);

  CachableTextureC texture;
  ASSERT_EQ(texture.Load(7, 10040, true), D3D_OK);
  // The frames below borrow the texture by address, so it is declared before them and outlives
  // them. At scale 2 its 40 by 10 becomes 80 by 20.
  TextureFrame turning(&texture, CPoint(5, 5), 2.0f, nullptr);
  EXPECT_EQ(turning.GetRect(), CRect(5, 5, 85, 25));
  EXPECT_TRUE(turning.Rotate(0.5f));
  EXPECT_FALSE(turning.Rotate(0.5f));
  EXPECT_FLOAT_EQ(turning.CRotate(), 0.5f);

  // Built without a surface, this frame gets its size once one is passed in.
  PassedSurfaceFrame passed(nullptr, CPoint(0, 0), 1.0f, nullptr);
  passed.SetSurface(&texture);
  EXPECT_EQ(passed.GetRect(), CRect(0, 0, 40, 10));
}

TEST_F(FramesTest, FadingATextReachesItsDescriptor) {
  TextInfo* info = NewText("ab");
  TextFrame frame(info);
  frame.Fade(0.3f);
  EXPECT_FLOAT_EQ(info->GetFade(), 0.3f);
  EXPECT_TRUE(frame.Move(APosition(40.0f, 7.0f, 0.0f)));
  // Moving the frame moves the descriptor's own box and keeps its 100 by 13 size.
  EXPECT_EQ(info->GetRect(), CRect(40, 7, 140, 20));
  EXPECT_FLOAT_EQ(frame.CPos().x, 40.0f);
  // The frame does not own its text, so the test frees it, after the last call that goes through
  // the frame.
  delete info;

  AnimatedText element(NewText("cd"));
  element.Fade(0.6f);
  EXPECT_FLOAT_EQ(element.GetTextInfo()->GetFade(), 0.6f);
  EXPECT_FLOAT_EQ(element.GetFadeLevel(), 0.6f);
}

TEST_F(FramesTest, ACopiedElementStillDrawsOnceItsSourceIsGone) {
  auto text = std::make_unique<AnimatedText>(NewText("kept"));
  AnimatedText copy(*text);
  // Starts with a text of its own, so the assignment must let go of that one and take up the
  // shared one.
  AnimatedText assigned(NewText("replaced"));
  assigned = *text;
  text.reset();
  EXPECT_STREQ(copy.GetTextInfo()->Text().GetString(), "kept");
  copy.SetText("still here");
  // The text was set through the other copy, so reading it here proves that both hold one
  // descriptor.
  EXPECT_STREQ(assigned.GetTextInfo()->Text().GetString(), "still here");

  auto picture = std::make_unique<ShowAnimate>(new SurfaceFrame(20100, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr),
                                               0, ShowAnimate::kStill, 1);
  ShowAnimate shown(*picture);
  picture.reset();
  // An animator deletes elements that are done, and this one lives on the stack.
  shown.AutoDelete(false);

  Animator animator(800, 600);
  animator.AddAnimation(&copy);
  animator.AddAnimation(&shown);
  RunFrame(animator);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"still here"});
  EXPECT_EQ(DrawnPictures(), std::vector<std::string>{Picture(20100)});
  animator.RemoveAnimation(&copy);
  animator.RemoveAnimation(&shown);
}

TEST_F(FramesTest, TheTextElementSaysWhetherItTookACharacter) {
  AnimatedText field(NewText("ab"));
  field.GetTextInfo()->SetMaxLength(3);
  field.GetTextInfo()->NumbersOnly(true);
  EXPECT_FALSE(field.AddChar('c'));
  // A refused character must not ask for a redraw, since nothing on the screen has changed.
  EXPECT_FALSE(field.IsTouched());
  field.GetTextInfo()->NumbersOnly(false);
  EXPECT_TRUE(field.AddChar('c'));
  EXPECT_TRUE(field.IsTouched());
  EXPECT_FALSE(field.AddChar('d'));  // at its maximum length
  EXPECT_STREQ(field.GetTextInfo()->Text().GetString(), "abc");
  EXPECT_TRUE(field.RemoveChar());
  field.GetTextInfo()->SetCursorIndex(0);
  // RemoveChar has taken the "c" at the end, leaving "ab"; with the cursor at 0, DeleteChar takes
  // the "a" after it.
  EXPECT_TRUE(field.DeleteChar());
  EXPECT_STREQ(field.GetTextInfo()->Text().GetString(), "b");

  // The edit marker blinks at the cursor while it is on.
  Animator animator(800, 600);
  animator.AddAnimation(&field);
  // Two switches have to agree before the marker is drawn: SetEditMarker turns editing on, and
  // DrawEditMarker holds the current phase of the blink. The steps below turn off one and then the
  // other.
  field.SetEditMarker(true);
  EXPECT_TRUE(field.DrawEditMarker());
  RunFrame(animator);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"b", "|"}));
  field.DrawEditMarker(!field.DrawEditMarker());
  RunFrame(animator);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"b"});
  field.SetEditMarker(false);
  field.DrawEditMarker(true);
  RunFrame(animator);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"b"});

  field.SetText("new");
  // A new text puts the cursor at its end, here 3, although it stood at 0 before.
  EXPECT_EQ(field.GetTextInfo()->GetCursorIndex(), 3);
  EXPECT_TRUE(field.Disable(true));
  EXPECT_FALSE(field.Disable(true));
}

TEST_F(FramesTest, PlayAndMoveFlagsAndTheirCopies) {
  auto* frame = new SurfaceFrame(20100, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr);
  MovePlay move(frame, 11, 100, APosition(0, 0, 0), APosition(100, 50, 0));
  // A fresh MovePlay counts as done with both its playing and its moving until Restart sets it
  // going.
  EXPECT_TRUE(move.PlayDone());
  EXPECT_TRUE(move.MoveDone());
  move.Restart(Animate::kStartAtOnce);
  EXPECT_FALSE(move.PlayDone());
  EXPECT_FALSE(move.MoveDone());

  Animator animator(800, 600);
  // The move finishes below while it is on the animator, and it is a stack object still used
  // afterwards, so the animator must not delete it.
  move.AutoDelete(false);
  animator.AddAnimation(&move);
  RunFrame(animator);
  RunFrame(animator, 50);
  // 50 of the 100 ms have passed, so the frame is halfway along the path to (100, 50).
  EXPECT_EQ(frame->GetRect().TopLeft(), CPoint(50, 25));
  EXPECT_FALSE(move.MoveDone());
  RunFrame(animator, 50);
  EXPECT_TRUE(move.MoveDone());
  EXPECT_TRUE(move.PlayDone());
  EXPECT_TRUE(move.Done());

  MovePlay copy(move);
  // Copies share the frame but each has its own path, so a new path here leaves the source's end
  // at 100. The copy is also on no animator, although its source still is.
  copy.SetPath(APosition(1, 2, 3), APosition(4, 5, 6));
  EXPECT_FLOAT_EQ(move.GetTo().x, 100.0f);
  EXPECT_FLOAT_EQ(copy.GetTo().x, 4.0f);
  EXPECT_EQ(copy.GetFrame(), frame);
  EXPECT_FALSE(copy.InUse());

  StillPlay still(new SurfaceFrame(20100, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr), 11, 30);
  still.Restart(Animate::kStartAtOnce);
  EXPECT_FALSE(still.PlayDone());
  // Ends the play before any of its 30 ms have run. The second call below reports that there was
  // nothing left to end.
  EXPECT_TRUE(still.ForceDone(true));
  EXPECT_TRUE(still.PlayDone());
  EXPECT_FALSE(still.ForceDone(true));
}

TEST_F(FramesTest, TimersCountTheirIntervalOnTheFrameClock) {
  Timer timer(200);
  timer.Start(10000);
  EXPECT_FLOAT_EQ(timer.TimeDone(), 0.0f);
  clock->Advance(50);
  // The timer reads the frame clock, which takes up the advanced time only when updated, so each
  // advance needs this call before a check. 50 of 200 ms gives 0.25.
  UpdateGlobalClock();
  EXPECT_FLOAT_EQ(timer.TimeDone(), 0.25f);
  timer.Pause(true);
  EXPECT_TRUE(timer.IsPaused());
  clock->Advance(500);
  UpdateGlobalClock();
  // The 500 ms spent paused are not counted: the time stays at 10000 + 50, and 50 ms more after
  // the pause make 100 of 200.
  EXPECT_EQ(timer.Time(), 10050);
  timer.Pause(false);
  clock->Advance(50);
  UpdateGlobalClock();
  EXPECT_FLOAT_EQ(timer.TimeDone(), 0.5f);
  // A timer without an interval counts as finished, so callers get 1 and not a division by zero.
  EXPECT_FLOAT_EQ(Timer().TimeDone(), 1.0f);

  ConstantTimer steps(100);
  EXPECT_FLOAT_EQ(steps.TimeDone(), 1.0f);
  EXPECT_EQ(steps.Time(), static_cast<std::int64_t>(Anim::GlobalFrameCount()));
}

TEST_F(FramesTest, TheSurfacesAreTheRendererAndCollectTheAreaToRedraw) {
  AnimatorSurfaces surfaces;
  EXPECT_EQ(surfaces.GetRenderer(), gpRenderer);
  EXPECT_EQ(surfaces.GetSurface(), gpRenderer);
  EXPECT_FALSE(surfaces.NeedsRefresh());
  const CRect first(0, 0, 10, 10);
  const CRect second(20, 5, 30, 15);
  surfaces.RefreshRect(&first);
  surfaces.RefreshRect(&second);
  // A null rectangle adds nothing to the area. The result is the smallest box around both
  // rectangles, including the gap between them.
  surfaces.RefreshRect(nullptr);
  EXPECT_EQ(surfaces.GetRefreshRect(), CRect(0, 0, 30, 15));
  surfaces.ClearRefresh();
  EXPECT_FALSE(surfaces.NeedsRefresh());
}

TEST_F(FramesTest, TheProfilerReportsTheMedianAndTheHighestFrameRate) {
  // The profiler is one shared instance, so counts left by earlier code have to be cleared first.
  Profiler::ResetInstance();
  Profiler& profiler = Profiler::GetInstance();
  EXPECT_FLOAT_EQ(profiler.GetMedian(), 0.0f);
  // The first call only marks the starting time. The four calls in the loop each close a frame,
  // which is why the count is 4 and not 5.
  profiler.SetNextFrame();
  for (int ms : {10, 30, 20, 40}) {
    clock->Advance(static_cast<std::uint64_t>(ms));
    profiler.SetNextFrame();
  }
  EXPECT_EQ(profiler.GetFrameCount(), 4);
  // 100, 33.3, 50 and 25 frames per second.
  EXPECT_FLOAT_EQ(profiler.GetMedian(), (1000.0f / 30.0f + 50.0f) / 2.0f);
  EXPECT_FLOAT_EQ(profiler.GetHigh(), 100.0f);
  Profiler copy = profiler;
  EXPECT_FLOAT_EQ(copy.GetHigh(), 100.0f);
  // A frame of no measurable time counts as 1 ms, not as an endless rate.
  profiler.SetNextFrame();
  EXPECT_FLOAT_EQ(profiler.GetHigh(), 1000.0f);
  Profiler::ResetInstance();
  EXPECT_EQ(Profiler::GetInstance().GetFrameCount(), 0);
}
