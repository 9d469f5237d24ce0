#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../SceneFixture.h"
#include "DXWrap/TextureCache.h"
#include "Engine/ScreenProjection.h"
#include "model/device/CachableTexture.h"
#include "scene/course/LineStrip.h"
#include "scene/course/TerrainSlopeAnimate.h"
#include "scene/course/TextureFrame3D.h"
#include "scene/frames/Animation.h"
#include "scene/frames/BackgroundFrame.h"
#include "scene/frames/BallAnimate.h"
#include "scene/frames/CourseSurfaceFrame.h"
#include "scene/frames/ProgressBar.h"
#include "scene/frames/RainAnimate.h"
#include "scene/frames/RotateScaleAnimate.h"
#include "scene/frames/SwingMeterFrame.h"
#include "scene/frames/TextCursor.h"
#include "scene/frames/TextInfo.h"

namespace {

// Pictures are sized by their ids: 20100 is 100 by 20.
class GameFramesTest : public Support::SceneTest {
 protected:
  Animator animator{800, 600};

  // One frame drawn straight, outside any animator.
  static std::vector<DrawRecord> DrawAlone(AnimFrame& frame) {
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    frame.Prep(nullptr);
    frame.Draw(nullptr);
    gpRenderer->EndScene();
    return LastDraws();
  }

  static std::vector<DrawRecord> DrawsOf(DrawKind kind) {
    std::vector<DrawRecord> found;
    for (const DrawRecord& draw : LastDraws())
      if (draw.kind == kind) found.push_back(draw);
    return found;
  }
};

// An element that counts its deletions.
class CountedAnimation : public Animation {
 public:
  explicit CountedAnimation(int* deletions) : mDeletions(deletions) {}
  ~CountedAnimation() override { ++*mDeletions; }

 private:
  int* mDeletions;
};

}  // namespace

TEST_F(GameFramesTest, AnAnimationDeletedThroughEitherPartIsDeletedWholeOnce) {
  int deletions = 0;
  Animation* viaFrame = new CountedAnimation(&deletions);
  EXPECT_EQ(viaFrame->GetFrame(), static_cast<AnimFrame*>(viaFrame));
  delete static_cast<AnimFrame*>(viaFrame);
  EXPECT_EQ(deletions, 1);

  Animation* viaAnimate = new CountedAnimation(&deletions);
  animator.AddAnimation(viaAnimate);
  delete static_cast<Animate*>(viaAnimate);
  EXPECT_EQ(deletions, 2);
  EXPECT_TRUE(animator.GetAnimations().empty());

  // Done on an animator: deleted by it, once, without deleting itself as its own frame.
  Animation* done = new CountedAnimation(&deletions);
  animator.AddAnimation(done);
  RunFrame(animator);
  done->ForceDone(true);
  RunFrame(animator);
  EXPECT_EQ(deletions, 3);
  EXPECT_TRUE(animator.GetAnimations().empty());

  // The game's own elements: each deleted through its frame part.
  TextInfo text("abc", CRect(0, 0, 100, 13), 10, 0, 0xFFFFFF, CLR_NONE, true);
  for (AnimFrame* frame :
       std::vector<AnimFrame*>{new TextCursor(&text), new ProgressBar(20100, 0, 0, 100, 20, 0, 100, 50),
                               new RotateScaleAnimate(20100), new RainAnimate(), new LineStrip()})
    delete frame;
}

TEST_F(GameFramesTest, ACopiedAnimationIsItsOwnFrame) {
  int deletions = 0;
  auto source = std::make_unique<LineStrip>();
  source->AddPoint(APosition(1.0f, 2.0f, 3.0f));
  LineStrip copy(*source);
  EXPECT_EQ(copy.GetFrame(), static_cast<AnimFrame*>(&copy));
  source.reset();
  // The copy still draws itself after its source is gone.
  copy.Fade(0.5f);
  EXPECT_FLOAT_EQ(copy.GetFadeLevel(), 0.5f);

  CountedAnimation a(&deletions);
  CountedAnimation b(&deletions);
  b = a;
  EXPECT_EQ(b.GetFrame(), static_cast<AnimFrame*>(&b));
}

TEST_F(GameFramesTest, AProgressBarFillsItsWidthAsTheValueFillsTheRange) {
  struct Case {
    int minimum;
    int maximum;
    int value;
    int width;  // filled, of 200
  };
  const Case cases[] = {
      {0, 100, 0, 0},
      {0, 100, 33, 66},
      {0, 100, 50, 100},
      {0, 100, 100, 200},
      {0, 100, 150, 200},
      {0, 100, -20, 0},
      {10, 20, 15, 100},
      {0, 3, 1, 66},
      {100, 0, 25, 150},
      {50, 50, 50, 0},
      {50, 50, 80, 0},
      {INT_MIN, INT_MAX, 0, 100},
      {INT_MIN, INT_MAX, INT_MAX, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " at " << c.value);
    ProgressBar bar(20300, 10, 5, 210, 25, c.minimum, c.maximum, c.value);
    EXPECT_EQ(bar.FilledWidth(), c.width);
    const std::vector<DrawRecord> draws = DrawAlone(bar);
    if (c.width == 0) {
      EXPECT_TRUE(draws.empty());
      continue;
    }
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(CRect(draws[0].area), CRect(10, 5, 10 + c.width, 25));
    EXPECT_EQ(draws[0].texture, Picture(20300));
  }
}

TEST_F(GameFramesTest, AProgressBarFollowsItsUpdatesAndShowsAndHides) {
  ProgressBar* under = new ProgressBar(20846, 0, 0, 100, 10, 0, 100, 100);
  ProgressBar* over = new ProgressBar(20844, 0, 0, 100, 10, 0, 100, 33);
  animator.AddAnimation(under);
  animator.AddAnimation(over);
  RunFrame(animator);
  std::vector<DrawRecord> draws = DrawsOf(DrawKind::Blt);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].texture, Picture(20846));
  EXPECT_EQ(draws[1].area.right, 33);

  over->Update(80);
  EXPECT_TRUE(over->IsTouched());
  over->Show(false);
  RunFrame(animator);
  EXPECT_EQ(DrawsOf(DrawKind::Blt).size(), 1u);
  over->Show(true);
  RunFrame(animator);
  draws = DrawsOf(DrawKind::Blt);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].area.right, 80);
  EXPECT_EQ(over->GetValue(), 80);
  delete under;
  delete over;
}

TEST_F(GameFramesTest, TheTextCaretBlinksWhileSwitchedOn) {
  TextInfo text("abc", CRect(10, 20, 200, 33), 10, 0, 0xFFFFFF, CLR_NONE, true);
  TextCursor* caret = new TextCursor(&text);
  animator.AddAnimation(caret);
  // Switched off it draws nothing.
  RunFrame(animator);
  EXPECT_TRUE(DrawnTexts().empty());

  caret->TurnOn(true);
  EXPECT_TRUE(caret->IsOn());
  struct Step {
    std::uint64_t advance;
    bool shown;
  };
  const Step steps[] = {{0, true}, {250, true}, {250, false}, {499, false}, {1, true}, {600, false}};
  for (const Step& step : steps) {
    RunFrame(animator, step.advance);
    EXPECT_EQ(caret->IsBlinkShown(), step.shown);
    EXPECT_EQ(DrawnTexts(), step.shown ? std::vector<std::string>{"|"} : std::vector<std::string>{});
  }

  // The caret stands at the text's cursor and follows it.
  EXPECT_EQ(*caret->GetRect(), text.GetCursorRect());
  text.SetCursorIndex(0);
  RunFrame(animator, 400);
  EXPECT_EQ(caret->GetRect()->left, 10);
  EXPECT_EQ(CRect(LastDraws().at(0).area).left, 10);

  caret->TurnOn(false);
  RunFrame(animator, 500);
  EXPECT_TRUE(DrawnTexts().empty());
  delete caret;

  // A caret switched on in the hidden half of the clock's blink (12,750 ms) waits for the shown
  // half (13,000 ms): what a frame shows depends on its time alone.
  TextCursor* late = new TextCursor(&text);
  animator.AddAnimation(late);
  late->TurnOn(true);
  RunFrame(animator, 250);
  EXPECT_TRUE(DrawnTexts().empty());
  RunFrame(animator, 250);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"|"});
  delete late;

  // Without a text it stands where it is put.
  TextCursor alone(nullptr);
  alone.SetRect(CRect(5, 6, 6, 20));
  EXPECT_EQ(*alone.GetRect(), CRect(5, 6, 6, 20));
}

TEST_F(GameFramesTest, ARotatedScaledPictureKeepsItsPlacement) {
  RotateScaleAnimate picture(20100);
  EXPECT_FALSE(picture.Rotate(0.0f));
  EXPECT_TRUE(picture.Rotate(1.5f));
  EXPECT_FALSE(picture.Rotate(1.5f));
  EXPECT_FLOAT_EQ(picture.GetRotation(), 1.5f);

  picture.Pivot(2.9f, -2.9f);
  EXPECT_EQ(picture.GetPivotX(), 2);
  EXPECT_EQ(picture.GetPivotY(), -2);
  picture.Pivot(50.0f, 10.0f);
  EXPECT_TRUE(picture.Move(300, 200, 7));
  EXPECT_TRUE(picture.Move(300, 200, 7));
  picture.Scale(2.0f, 0.5f);
  picture.Flip(true);
  EXPECT_TRUE(picture.IsFlipped());

  // Mirrored where it stands, scaled and turned about its pivot: drawn in the box of its corners.
  std::vector<DrawRecord> draws = DrawAlone(picture);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(CRect(draws[0].area), CRect(287, 99, 313, 301));
  EXPECT_FLOAT_EQ(draws[0].turn, 1.5f);
  EXPECT_EQ(picture.GetDrawRect(), CRect(287, 99, 313, 301));
  // Upright again, it is drawn as a plain picture about its pivot.
  picture.Rotate(0.0f);
  picture.Flip(false);
  draws = DrawAlone(picture);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(CRect(draws[0].area), CRect(200, 195, 400, 205));
  EXPECT_FLOAT_EQ(draws[0].turn, 0.0f);

  picture.SetTexture(30100);
  EXPECT_EQ(picture.GetTexture(), 30100);
  draws = DrawAlone(picture);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].texture, Picture(30100));
}

// A turning picture of a layout shown at a scale is made at that scale (and every picture it shows
// later), or at a size of its own, and drawn at its own size: never stretched as it is drawn.
TEST_F(GameFramesTest, ARotatedPictureMadeAtAScaleOrASizeIsDrawnAtItsOwnSize) {
  // The library's pictures here: 20100 is 100 x 20, any other 60 x 30.
  struct Pictures {
    Pictures() {
      DXWrap::TextureCache::Instance().SetPictureSource([](int, int id, DXWrap::PictureInfo* info) {
        info->width = id == 20100 ? 100 : 60;
        info->height = id == 20100 ? 20 : 30;
        info->pixels.assign(static_cast<std::size_t>(info->width) * info->height, 0xFF336699u);
        return true;
      });
    }
    ~Pictures() { DXWrap::TextureCache::Instance().SetPictureSource(DXWrap::TextureCache::BitmapLibraryPicture); }
  } pictures;
  RotateScaleAnimate picture(20100);
  picture.Move(10, 20, 0);
  struct Case {
    const char* what;
    std::function<void()> make;
    SIZE drawn;
  };
  const Case cases[] = {
      {"at half its size", [&] { picture.MakePictureAtScale(0.5f); }, {50, 10}},
      {"another picture at that scale", [&] { picture.SetTexture(30100); }, {30, 15}},
      {"a line's length", [&] { picture.MakePictureAtSize(CSize(3, 40)); }, {3, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const std::vector<DrawRecord> draws = DrawAlone(picture);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(CRect(draws[0].area), CRect(10, 20, 10 + c.drawn.cx, 20 + c.drawn.cy));
    EXPECT_EQ(draws[0].source.cx, c.drawn.cx);
    EXPECT_EQ(draws[0].source.cy, c.drawn.cy);
    EXPECT_FLOAT_EQ(draws[0].scale, 1.0f);
  }
}

TEST_F(GameFramesTest, CopiesOfTheOwningElementsFreeTheirPicturesOnce) {
  // Each copy holds its own picture: the source goes first, then the copy still draws.
  auto rotated = std::make_unique<RotateScaleAnimate>(20100);
  RotateScaleAnimate rotatedCopy(*rotated);
  RotateScaleAnimate rotatedAssigned(20200);
  rotatedAssigned = *rotated;
  rotated.reset();
  EXPECT_EQ(DrawAlone(rotatedCopy).at(0).texture, Picture(20100));
  EXPECT_EQ(DrawAlone(rotatedAssigned).at(0).texture, Picture(20100));

  auto meter = std::make_unique<SwingMeterFrame>(20100, 20200);
  SwingMeterFrame meterCopy(*meter);
  SwingMeterFrame meterAssigned(20300, 0);
  meterAssigned = *meter;
  meter.reset();
  for (SwingMeterFrame* frame : {&meterCopy, &meterAssigned}) {
    const std::vector<DrawRecord> draws = DrawAlone(*frame);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture, Picture(20100));
    EXPECT_EQ(draws[1].texture, Picture(20200));
    EXPECT_EQ(CRect(draws[1].area), CRect(0, 0, 100, 20));
  }

  auto bar = std::make_unique<ProgressBar>(20100, 0, 0, 100, 20, 0, 10, 5);
  ProgressBar barCopy(*bar);
  bar.reset();
  EXPECT_EQ(DrawAlone(barCopy).at(0).texture, Picture(20100));

  auto background = std::make_unique<BackgroundFrame>();
  background->Swap(20100);
  background->Prep(nullptr);
  BackgroundFrame backgroundCopy(*background);
  background.reset();
  EXPECT_EQ(DrawAlone(backgroundCopy).at(0).texture, Picture(20100));
}

TEST_F(GameFramesTest, TheSwingMeterTakesItsSizeAndPlace) {
  SwingMeterFrame meter(20100, 0);
  EXPECT_EQ(meter.GetRect(), CRect(0, 0, 100, 20));
  EXPECT_TRUE(meter.Move(10, 20, 0));
  EXPECT_TRUE(meter.Size(50.7f, 8.2f));
  EXPECT_FALSE(meter.Size(50.0f, 8.0f));
  const std::vector<DrawRecord> draws = DrawAlone(meter);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(CRect(draws[0].area), CRect(10, 20, 60, 28));
}

TEST_F(GameFramesTest, FramesOnTheCourseShowThroughTheCamera) {
  // The camera at 10 above the origin looks along x: ahead is the middle of the screen.
  gpRenderer->SetViewer(CVector3(0, 10, 0), CVector3(1, 0, 0));
  CachableTextureC texture;
  ASSERT_EQ(texture.Load(7, 20100, true), D3D_OK);

  AimingArrow* arrow = new AimingArrow(&texture);
  TextureFrame3D* frame = arrow->GetSlopeFrame();
  ASSERT_NE(frame, nullptr);
  frame->Move(APosition(50.0f, 10.0f, 0.0f));
  frame->ScaleXZ(4.0f, 4.0f);
  arrow->SetAimAngle(1.5707964f);  // turned to point along x, away from the camera
  EXPECT_TRUE(frame->HasChanged());
  const CRect bounds = arrow->GetBoundingRect();
  EXPECT_FALSE(bounds.IsRectEmpty());
  EXPECT_LT(bounds.left, gpRenderer->Width() / 2);
  EXPECT_GT(bounds.right, gpRenderer->Width() / 2);

  animator.AddAnimation(arrow);
  RunFrame(animator);
  std::vector<DrawRecord> draws = DrawsOf(DrawKind::Blt);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(CRect(draws[0].area), bounds);
  EXPECT_FALSE(frame->HasChanged());

  // Showing a shown frame still asks for a redraw; a hidden one draws nothing.
  frame->SetVisible(true);
  EXPECT_TRUE(frame->HasChanged());
  arrow->SetVisible(false);
  EXPECT_FALSE(arrow->IsVisible());
  EXPECT_TRUE(arrow->GetBoundingRect().IsRectEmpty());
  RunFrame(animator);
  EXPECT_TRUE(DrawsOf(DrawKind::Blt).empty());

  // Behind the camera it has no place on the screen.
  arrow->SetVisible(true);
  frame->Move(APosition(-50.0f, 10.0f, 0.0f));
  EXPECT_TRUE(arrow->GetBoundingRect().IsRectEmpty());
  delete arrow;

  TempHoleFrame hole(&texture);
  hole.Move(APosition(100.0f, 0.0f, 0.0f));
  EXPECT_EQ(DrawAlone(hole).size(), 1u);
}

// A flat square on the ground seen from 10 above it looking along x: only what lies beyond the
// near plane is drawn, so only that is boxed, and the box is held within the view. Counting each
// corner on its own, a square between the eye and the near plane was boxed far off the screen.
TEST_F(GameFramesTest, AShapeOnTheCourseIsBoxedOnlyWhereItShowsBeyondTheNearPlane) {
  enum class Boxed { Nothing, InTheMiddle, DownToTheBottom };
  struct Case {
    const char* name;
    float nearPlane;
    float nearX, farX, fromZ, toZ;
    Boxed boxed;
  };
  const Case cases[] = {
      {"ahead on the screen", 1.0f, 90.0f, 110.0f, -10.0f, 10.0f, Boxed::InTheMiddle},
      {"wholly behind the eye", 1.0f, -110.0f, -90.0f, -10.0f, 10.0f, Boxed::Nothing},
      {"ahead of the eye but before the near plane", 50.0f, 10.0f, 30.0f, -10.0f, 10.0f, Boxed::Nothing},
      {"across the near plane", 1.0f, -100.0f, 100.0f, -100.0f, 100.0f, Boxed::DownToTheBottom},
      {"ahead but far beside the view", 1.0f, 90.0f, 110.0f, 490.0f, 510.0f, Boxed::Nothing},
  };
  const int width = gpRenderer->Width();
  const int height = gpRenderer->Height();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gpRenderer->SetProjection(0.785398f, c.nearPlane, 5000.0f);
    gpRenderer->SetViewer(CVector3(0, 10, 0), CVector3(1, 0, 0));
    const APosition square[4] = {
        {c.nearX, 0.0f, c.fromZ}, {c.farX, 0.0f, c.fromZ}, {c.farX, 0.0f, c.toZ}, {c.nearX, 0.0f, c.toZ}};
    RECT box{-1, -1, -1, -1};
    const bool shown = Engine::ProjectedBounds(square, 4, &box);
    EXPECT_EQ(shown, c.boxed != Boxed::Nothing);
    if (!shown) {
      EXPECT_EQ(CRect(box), CRect(-1, -1, -1, -1));  // left as it was
      continue;
    }
    EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height)
        << box.left << "," << box.top << "-" << box.right << "," << box.bottom;
    EXPECT_LT(box.left, width / 2);
    EXPECT_GT(box.right, width / 2);
    EXPECT_GT(box.top, height / 2);  // the ground, below the horizon
    if (c.boxed == Boxed::DownToTheBottom)
      EXPECT_EQ(box.bottom, height);
    else
      EXPECT_LT(box.bottom, height);
  }
}

// A ball faces the camera: its box is the upright square drawn, not its flat corners seen edge on.
TEST_F(GameFramesTest, ABallIsBoxedWhereItsUprightSquareIsDrawn) {
  gpRenderer->SetViewer(CVector3(0, 10, 0), CVector3(1, 0, 0));
  CachableTextureC texture;
  ASSERT_EQ(texture.Load(7, 20100, true), D3D_OK);
  GolfBallFrame ball(&texture);
  ball.Move(APosition(100.0f, 10.0f, 0.0f));
  ball.ScaleXZ(10.0f, 10.0f);
  const CRect onTheSpot = ball.ScreenBounds();
  EXPECT_GT(onTheSpot.Height(), 4);
  EXPECT_NEAR(onTheSpot.Height(), onTheSpot.Width(), 1);
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  ball.Prep(nullptr);
  const CRect boxed = ball.Draw(nullptr);
  gpRenderer->EndScene();
  // Its dark rim first, then the ball over it; the box is the ball's, and the ball sits on its
  // spot: lifted half its height, not sunk half into the ground.
  const std::vector<DrawRecord> draws = LastDraws();
  ASSERT_EQ(draws.size(), 2u);
  const CRect rim(draws[0].area), drawn(draws[1].area);
  EXPECT_EQ(drawn, boxed);
  CRect both;
  both.UnionRect(rim, drawn);
  EXPECT_EQ(both, rim);
  EXPECT_NEAR(drawn.Width(), onTheSpot.Width(), 1);
  EXPECT_NEAR(drawn.bottom, onTheSpot.CenterPoint().y, 1);
}

TEST_F(GameFramesTest, ALineStripDrawsThroughItsPointsAndCopiesExactly) {
  LineStrip empty;
  const LineStrip emptyCopy(empty);
  EXPECT_TRUE(emptyCopy.GetPoints().empty());
  EXPECT_EQ(emptyCopy.GetPoints().capacity(), 0u);

  gpRenderer->SetViewer(CVector3(0, 10, 0), CVector3(1, 0, 0));
  LineStrip strip;
  for (float x : {50.0f, 60.0f, -10.0f, 70.0f, 80.0f}) strip.AddPoint(APosition(x, 10.0f, 0.0f));
  const LineStrip copy(strip);
  EXPECT_EQ(copy.GetPoints().size(), 5u);
  EXPECT_EQ(copy.GetPoints().capacity(), 5u);
  EXPECT_FLOAT_EQ(copy.GetPoints()[2].x, -10.0f);

  // The point behind the camera takes both its pieces with it.
  DrawAlone(strip);
  const std::vector<DrawRecord> lines = DrawsOf(DrawKind::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].area.left, gpRenderer->Width() / 2);
}

TEST_F(GameFramesTest, RainFallsOverTheWholeDisplay) {
  RainAnimate* rain = new RainAnimate();
  animator.AddAnimation(rain);
  RunFrame(animator);
  const std::vector<DrawRecord> first = DrawsOf(DrawKind::Line);
  ASSERT_EQ(first.size(), static_cast<std::size_t>(RainAnimate::kDropCount));
  for (const DrawRecord& line : first) {
    EXPECT_GE(line.area.left, 0);
    EXPECT_LT(line.area.left, 800);
    EXPECT_GE(line.area.top, 0);
    EXPECT_LT(line.area.top, 600);
  }
  RunFrame(animator, 100);
  const std::vector<DrawRecord> later = DrawsOf(DrawKind::Line);
  ASSERT_EQ(later.size(), first.size());
  EXPECT_NE(later[0].area.top, first[0].area.top);
  delete rain;
}

TEST_F(GameFramesTest, ACoursePictureShowsOnlyWithACourse) {
  LieSurfaceFrame lie(20100, CPoint(5, 5), 1.0f, GetBmpInstance(), nullptr);
  EXPECT_TRUE(DrawAlone(lie).empty());
  CCourse* course = reinterpret_cast<CCourse*>(&lie);  // never read: only its presence counts
  lie.SetCourse(course);
  EXPECT_EQ(lie.GetCourse(), course);
  const std::vector<DrawRecord> draws = DrawAlone(lie);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(CRect(draws[0].area), CRect(5, 5, 105, 25));
}
