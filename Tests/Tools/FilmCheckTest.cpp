// The round film's checks on made-up frames: a sound frame of each moment gives no finding, and
// each fault gives its own finding and no other; the frame's camera and shapes pass through the
// record file unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "layoutcheck/FilmCheck.h"

namespace {

using LayoutCheck::Box;
using LayoutCheck::ColumnSpan;
using LayoutCheck::ScreenRecord;
using LayoutCheck::ShapeDraw;

// The columns the renderer samples on an 800-pixel screen: nine, their middles evenly spread.
std::vector<int> Columns() {
  std::vector<int> xs;
  for (int column = 0; column < 9; ++column) xs.push_back((2 * column + 1) * 800 / 18);
  return xs;
}

// A shape covering rows top to bottom at every column.
ShapeDraw Band(const char* label, int top, int bottom) {
  ShapeDraw shape{label, Box{-200, top, 1000, bottom + 1}, {}};
  for (int x : Columns()) shape.columns.push_back(ColumnSpan{x, top, bottom});
  return shape;
}

// A sound frame of the course at 800x600: the camera a little down the fairway, the panorama's
// foot (row 250) on the course's far edge, the golfer and a ball of 6 pixels in the view, the
// aiming arrow laid on the course beside the ball.
ScreenRecord SoundFrame() {
  ScreenRecord record;
  record.width = 800;
  record.height = 600;
  record.threeD = true;
  record.pitch = -12.0f;
  record.view = "ViewBall Chase";
  record.shapes = {Band("sky", 0, 320), Band("panorama", 180, 250), Band("terrain", 248, 599),
                   ShapeDraw{"golfer", Box{300, 260, 360, 420}, {}}, ShapeDraw{"ball", Box{397, 397, 403, 403}, {}}};
  record.pictures.push_back(LayoutCheck::PictureDraw{12019, 32, 64, 1.0f, {420, 300, 470, 400}, -1, true});
  // The ball and its shadow are pictures laid on the course as well.
  record.pictures.push_back(LayoutCheck::PictureDraw{-1, 8, 8, 1.0f, {397, 397, 403, 403}, -1, true, 0.0f, "ball"});
  record.pictures.push_back(
      LayoutCheck::PictureDraw{-1, 8, 8, 1.0f, {396, 399, 406, 405}, -1, true, 0.0f, "ball shadow"});
  return record;
}

std::vector<std::string> KindsOf(const std::vector<LayoutCheck::Finding>& findings) {
  std::vector<std::string> kinds;
  for (const LayoutCheck::Finding& f : findings) kinds.push_back(f.kind);
  return kinds;
}

ShapeDraw* ShapeOf(ScreenRecord& record, const char* label) {
  for (ShapeDraw& shape : record.shapes)
    if (shape.label == label) return &shape;
  return nullptr;
}

}  // namespace

TEST(FilmCheck, ASoundFrameOfEveryMomentHasNoFindings) {
  for (const char* moment : {"teeaddress", "teetop", "teeflight1", "teeflight3", "teelanding", "teerest", "puttaddress",
                             "flyover", "holed"}) {
    const std::string picture = std::string("6-filmwrenfold-03") + moment + "-800x600";
    EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame(picture, SoundFrame())), std::vector<std::string>{}) << moment;
  }
}

TEST(FilmCheck, EachFaultGivesItsOwnFindingAtItsMoment) {
  const struct {
    const char* what;
    const char* moment;
    std::function<void(ScreenRecord&)> spoil;
    const char* kind;
  } cases[] = {
      {"a ball 2 px across in flight", "teeflight2",
       [](ScreenRecord& r) {
         ShapeOf(r, "ball")->area = Box{400, 300, 402, 302};
       },
       "small-ball"},
      {"a ball in flight beside the view", "approachflight1",
       [](ScreenRecord& r) {
         ShapeOf(r, "ball")->area = Box{820, 300, 826, 306};
       },
       "small-ball"},
      {"a ball in flight not drawn", "teeflight3",
       [](ScreenRecord& r) { std::erase_if(r.shapes, [](const ShapeDraw& s) { return s.label == "ball"; }); },
       "small-ball"},
      {"the arrow over the ball at the putt", "puttaddress",
       [](ScreenRecord& r) {
         r.pictures[0].area = Box{380, 380, 430, 480};
       },
       "covered-ball"},
      {"the arrow over the ball at the tee", "teeaddress",
       [](ScreenRecord& r) {
         r.pictures[0].area = Box{390, 390, 410, 410};
       },
       "covered-ball"},
      {"the camera straight down as the ball lands", "teelanding",
       [](ScreenRecord& r) {
         r.pitch = -75.0f;
         r.view = "ViewLanding Landing";
       },
       "steep-camera"},
      {"a seam of sky under the panorama", "teerest",
       [](ScreenRecord& r) { *ShapeOf(r, "terrain") = Band("terrain", 256, 599); }, "open-horizon"},
      {"sky under the panorama high over the hole", "flyover",
       [](ScreenRecord& r) {
         ShapeOf(r, "terrain")->columns.erase(ShapeOf(r, "terrain")->columns.begin());
         ShapeOf(r, "terrain")->columns.front().top = 300;
       },
       "open-horizon"},
      {"the golfer missing at the address", "approachaddress",
       [](ScreenRecord& r) { std::erase_if(r.shapes, [](const ShapeDraw& s) { return s.label == "golfer"; }); },
       "no-golfer"},
      {"the golfer beside the view at the address", "chipaddress",
       [](ScreenRecord& r) {
         ShapeOf(r, "golfer")->area = Box{-90, 260, -10, 420};
       },
       "no-golfer"},
  };
  for (const auto& c : cases) {
    ScreenRecord record = SoundFrame();
    c.spoil(record);
    const std::string picture = std::string("6-filmgorsebeck-07") + c.moment + "-1024x768";
    EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame(picture, record)), std::vector<std::string>{c.kind}) << c.what;
  }
}

// What a check leaves alone: the moments it is not about, an overhead looking down, a seam of one
// row, the panorama reaching the screen's foot, a screen of the gallery that is no film frame.
TEST(FilmCheck, EachCheckKeepsToItsMomentsAndThreshold) {
  const struct {
    const char* what;
    const char* picture;
    std::function<void(ScreenRecord&)> change;
  } cases[] = {
      {"a tiny ball at rest", "6-filmwrenfold-09teerest-800x600",
       [](ScreenRecord& r) {
         ShapeOf(r, "ball")->area = Box{400, 300, 401, 301};
       }},
      {"the arrow over the ball in flight", "6-filmwrenfold-05teeflight1-800x600",
       [](ScreenRecord& r) {
         r.pictures[0].area = Box{380, 380, 430, 480};
       }},
      {"an overhead looking straight down", "6-filmwrenfold-20holed-800x600",
       [](ScreenRecord& r) {
         r.pitch = -85.0f;
         r.view = "ViewEndOfHole Overhead";
       }},
      {"the camera at the steepest allowed", "6-filmwrenfold-08teelanding-800x600",
       [](ScreenRecord& r) { r.pitch = -LayoutCheck::kSteepestDown; }},
      {"a seam of one row", "6-filmwrenfold-09teerest-800x600",
       [](ScreenRecord& r) { *ShapeOf(r, "terrain") = Band("terrain", 252, 599); }},
      {"the panorama down to the screen's foot", "6-filmwrenfold-09teerest-800x600",
       [](ScreenRecord& r) {
         *ShapeOf(r, "panorama") = Band("panorama", 100, 599);
         std::erase_if(r.shapes, [](const ShapeDraw& s) { return s.label == "terrain"; });
       }},
      {"water at the far edge", "6-filmwrenfold-09teerest-800x600",
       [](ScreenRecord& r) {
         *ShapeOf(r, "terrain") = Band("terrain", 300, 599);
         r.shapes.push_back(Band("water", 251, 310));
       }},
      {"no golfer at the top of the backswing", "6-filmwrenfold-03teetop-800x600",
       [](ScreenRecord& r) { std::erase_if(r.shapes, [](const ShapeDraw& s) { return s.label == "golfer"; }); }},
      {"a screen of the gallery looking down", "6-contrast-fairwaynoon-800x600",
       [](ScreenRecord& r) {
         r.pitch = -80.0f;
         *ShapeOf(r, "terrain") = Band("terrain", 400, 599);
       }},
  };
  for (const auto& c : cases) {
    ScreenRecord record = SoundFrame();
    c.change(record);
    EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame(c.picture, record)), std::vector<std::string>{}) << c.what;
  }
}

TEST(FilmCheck, AFramesMomentIsItsStateWithoutItsNumber) {
  EXPECT_EQ(LayoutCheck::FilmMomentOf("6-filmwrenfold-03teeimpact-800x600"), "teeimpact");
  EXPECT_EQ(LayoutCheck::FilmMomentOf("6-filmgorsebeck-12putt2address-1024x768"), "putt2address");
  EXPECT_EQ(LayoutCheck::FilmMomentOf("6-hud-first-800x600"), "");
  EXPECT_EQ(LayoutCheck::FilmMomentOf("film-03teeimpact"), "");
}

TEST(FilmCheck, TheCameraAndTheShapesPassThroughTheRecordFile) {
  ScreenRecord record = SoundFrame();
  record.view = "ViewBall Chase";
  ScreenRecord read;
  std::string problem;
  ASSERT_TRUE(LayoutCheck::ReadRecord(LayoutCheck::WriteRecord(record), read, problem)) << problem;
  EXPECT_TRUE(read.threeD);
  EXPECT_FLOAT_EQ(read.pitch, -12.0f);
  EXPECT_EQ(read.view, "ViewBall Chase");
  ASSERT_EQ(read.pictures.size(), record.pictures.size());
  EXPECT_EQ(read.pictures[0].label, "");
  EXPECT_EQ(read.pictures[1].label, "ball");
  EXPECT_EQ(read.pictures[2].label, "ball shadow");
  EXPECT_EQ(read.pictures[2].area, record.pictures[2].area);
  ASSERT_EQ(read.shapes.size(), record.shapes.size());
  for (std::size_t i = 0; i < read.shapes.size(); ++i) {
    EXPECT_EQ(read.shapes[i].label, record.shapes[i].label);
    EXPECT_EQ(read.shapes[i].area, record.shapes[i].area);
    EXPECT_EQ(read.shapes[i].columns, record.shapes[i].columns);
  }
  // A frame of no 3-D has no camera line; one of an unnamed view keeps its camera.
  ScreenRecord flat;
  flat.width = 800;
  flat.height = 600;
  ASSERT_TRUE(LayoutCheck::ReadRecord(LayoutCheck::WriteRecord(flat), read, problem)) << problem;
  EXPECT_FALSE(read.threeD);
  record.view.clear();
  ASSERT_TRUE(LayoutCheck::ReadRecord(LayoutCheck::WriteRecord(record), read, problem)) << problem;
  EXPECT_TRUE(read.threeD);
  EXPECT_EQ(read.view, "");

  for (const char* damaged :
       {"screen\t800\t600\ncamera\t-12\n", "screen\t800\t600\ncamera\tdown\tTee\n",
        "screen\t800\t600\nshape\tball\t1\t2\t3\n", "screen\t800\t600\nshape\tball\t1\t2\t3\t4\t44\t10\n",
        "screen\t800\t600\nshape\tball\t1\t2\t3\t4\t44\t10\t9\n"}) {
    EXPECT_FALSE(LayoutCheck::ReadRecord(damaged, read, problem)) << damaged;
    EXPECT_EQ(problem.rfind("line 2: expected ", 0), 0u) << problem;
  }
}
