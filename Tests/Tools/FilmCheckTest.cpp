// The round film's checks on made-up frames: a sound frame of each moment gives no finding, and
// each fault gives its own finding and no other; the frame's camera and shapes pass through the
// record file unchanged. The checks across frames read the cameras of the presented frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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
  // The middle of column c lies at (2c + 1) * 800 / 18, and the multiplication comes first, so
  // integer division drops a fraction just once. Column 0 gives 44, column 4 gives 400 and column
  // 8 gives 755. Dividing first would make each step 44 and put the last middle at 748.
  std::vector<int> xs;
  for (int column = 0; column < 9; ++column) xs.push_back((2 * column + 1) * 800 / 18);
  return xs;
}

// A shape covering rows top to bottom at every column.
ShapeDraw Band(const char* label, int top, int bottom) {
  // The box runs past both sides of the 800-pixel screen, so a band has no left or right edge in
  // view. The box ends one past its last row, hence bottom + 1, while the column spans name the
  // last covered row itself: a band down to 599 has a box bottom of 600.
  ShapeDraw shape{label, Box{-200, top, 1000, bottom + 1}, {}};
  for (int x : Columns()) shape.columns.push_back(ColumnSpan{x, top, bottom});
  return shape;
}

// A sound frame of the course at 800x600: the camera a little down the fairway, the panorama's
// foot (row 250) on the course's far edge, a little below the horizon (row 237), the golfer and a
// ball of 6 pixels in the view, the cup clear of the golfer, the aiming arrow laid on the course
// beside the ball.
ScreenRecord SoundFrame() {
  // The cases below spoil this record one part at a time, so each number here has to stay clear of
  // every check's limit. A change to a box or a row can turn a case that expects one finding into
  // one that gives two.
  ScreenRecord record;
  record.width = 800;
  record.height = 600;
  record.threeD = true;
  record.pitch = -5.0f;
  record.view = "ViewBall Chase";
  // The panorama's last row is 250 and the terrain's first is 248, so they overlap by three rows
  // in every column and no sky shows between them. The golfer, ball and cup have a box but no
  // column spans; the tests move them by their boxes.
  record.shapes = {Band("sky", 0, 320),
                   Band("panorama", 180, 250),
                   Band("terrain", 248, 599),
                   ShapeDraw{"golfer", Box{300, 260, 360, 420}, {}},
                   ShapeDraw{"ball", Box{397, 397, 403, 403}, {}},
                   ShapeDraw{"cup", Box{500, 300, 512, 303}, {}}};
  // The arrow must stay the first picture, because the cases reach it as pictures[0]. Its left
  // edge at 420 leaves 17 pixels to the ball's right edge at 403.
  record.pictures.push_back(LayoutCheck::PictureDraw{12019, 32, 64, 1.0f, {420, 300, 470, 400}, -1, true});
  // The ball and its shadow are pictures laid on the course as well.
  record.pictures.push_back(LayoutCheck::PictureDraw{-1, 8, 8, 1.0f, {397, 397, 403, 403}, -1, true, 0.0f, "ball"});
  // The shadow's box covers most of the ball's, yet the sound frame must give no covered-ball
  // finding. The label is what tells these two pictures from the arrow, which has none.
  record.pictures.push_back(
      LayoutCheck::PictureDraw{-1, 8, 8, 1.0f, {396, 399, 406, 405}, -1, true, 0.0f, "ball shadow"});
  return record;
}

// Reduces findings to their kinds in the order found. Comparing whole lists lets one expectation
// catch a missing finding, a second one and a wrong one, and a failure prints the kinds.
std::vector<std::string> KindsOf(const std::vector<LayoutCheck::Finding>& findings) {
  std::vector<std::string> kinds;
  for (const LayoutCheck::Finding& f : findings) kinds.push_back(f.kind);
  return kinds;
}

// Returns the first shape with this label, or null when there is none. The pointer goes into
// record.shapes, so it must not be kept across a push_back or an erase. The cases use the result
// without testing it, so the label has to be in the frame they start from.
ShapeDraw* ShapeOf(ScreenRecord& record, const char* label) {
  for (ShapeDraw& shape : record.shapes)
    if (shape.label == label) return &shape;
  return nullptr;
}

}  // namespace

// The same frame has to pass at every one of these moments, so it must meet the rules of the
// address, the flight, the rest, the putt and the flyover all at once.
TEST(FilmCheck, ASoundFrameOfEveryMomentHasNoFindings) {
  for (const char* moment : {"teeaddress", "teetop", "teeflight1", "teeflight3", "teelanding", "teerest", "puttaddress",
                             "flyover", "holed"}) {
    // The moment stands between the hole's two digits and the screen size, as in
    // "6-filmwrenfold-03teetop-800x600". CheckFilmFrame gets the moment from this name alone, as
    // the record has no field set for it.
    const std::string picture = std::string("6-filmwrenfold-03") + moment + "-800x600";
    EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame(picture, SoundFrame())), std::vector<std::string>{}) << moment;
  }
}

// Each case starts from a new sound frame, changes it in place and expects a list of exactly one
// kind. A fault that would also break a second rule therefore has to mend that part of the frame
// itself, as the straight-down camera does with its terrain.
TEST(FilmCheck, EachFaultGivesItsOwnFindingAtItsMoment) {
  const struct {
    const char* what;
    const char* moment;
    std::function<void(ScreenRecord&)> spoil;
    const char* kind;
  } cases[] = {
      {"a ball 2 px across in flight", "teeflight2",
       [](ScreenRecord& r) {
         // The box is 402 - 400 = 2 pixels wide and high, against 6 in the sound frame.
         ShapeOf(r, "ball")->area = Box{400, 300, 402, 302};
       },
       "small-ball"},
      {"a ball in flight beside the view", "approachflight1",
       [](ScreenRecord& r) {
         // The ball keeps its 6 pixels but starts at 820, past the screen's right edge at 800.
         // Size alone is not enough: the ball has to be on the screen.
         ShapeOf(r, "ball")->area = Box{820, 300, 826, 306};
       },
       "small-ball"},
      {"a ball in flight not drawn", "teeflight3",
       [](ScreenRecord& r) { std::erase_if(r.shapes, [](const ShapeDraw& s) { return s.label == "ball"; }); },
       "small-ball"},
      {"the arrow over the ball at the putt", "puttaddress",
       [](ScreenRecord& r) {
         // The arrow's box now spans 380 to 430 across and 380 to 480 down, and so holds the whole
         // ball at 397 to 403.
         r.pictures[0].area = Box{380, 380, 430, 480};
       },
       "covered-ball"},
      {"the arrow over the ball at the tee", "teeaddress",
       [](ScreenRecord& r) {
         // A much smaller arrow box than at the putt, with 7 pixels to spare on each side of the
         // ball, is still a covering.
         r.pictures[0].area = Box{390, 390, 410, 410};
       },
       "covered-ball"},
      {"the camera straight down as the ball lands", "teelanding",
       [](ScreenRecord& r) {
         // The view's name matters as much as the pitch: a still steeper -85 under a view named
         // Overhead gives no finding in the next test.
         r.pitch = -75.0f;
         r.view = "ViewLanding Landing";
         // Looking down, the course fills the view.
         *ShapeOf(r, "terrain") = Band("terrain", 0, 599);
       },
       "steep-camera"},
      {"a seam of sky under the panorama", "teerest",
       [](ScreenRecord& r) { *ShapeOf(r, "terrain") = Band("terrain", 256, 599); }, "open-horizon"},
      {"sky under the panorama high over the hole", "flyover",
       [](ScreenRecord& r) {
         // This leaves two gaps of different sorts. The column at 44 loses its terrain altogether,
         // and the next one, at 133, which is front() once the erase is done, starts at row 275
         // and leaves rows 251 to 274 open. Both together must give a single finding.
         ShapeOf(r, "terrain")->columns.erase(ShapeOf(r, "terrain")->columns.begin());
         ShapeOf(r, "terrain")->columns.front().top = 275;
       },
       "open-horizon"},
      {"the golfer missing at the address", "approachaddress",
       [](ScreenRecord& r) { std::erase_if(r.shapes, [](const ShapeDraw& s) { return s.label == "golfer"; }); },
       "no-golfer"},
      {"the golfer beside the view at the address", "chipaddress",
       [](ScreenRecord& r) {
         // The golfer's right edge at -10 is left of the screen, so a shape that is drawn but out
         // of view counts the same as one not drawn.
         ShapeOf(r, "golfer")->area = Box{-90, 260, -10, 420};
       },
       "no-golfer"},
  };
  // The record is built inside the loop so that one case's damage can't reach the next.
  for (const auto& c : cases) {
    ScreenRecord record = SoundFrame();
    c.spoil(record);
    // The name says 1024x768 while the record stays 800 by 600, so these cases work in the
    // record's own pixels and take just the moment from the name.
    const std::string picture = std::string("6-filmgorsebeck-07") + c.moment + "-1024x768";
    // Every case expects the one kind by itself; the text in `what` is printed on failure to tell
    // which case it was.
    EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame(picture, record)), std::vector<std::string>{c.kind}) << c.what;
  }
}

// What a check leaves alone: the moments it is not about, an overhead looking down, a seam of one
// row, the panorama reaching the screen's foot, a screen of the gallery that is no film frame.
TEST(FilmCheck, EachCheckKeepsToItsMomentsAndThreshold) {
  // These are the near misses of the test above: each one changes the same parts of the frame but
  // lies just inside a limit or at a moment the rule doesn't cover, so the expected list is always
  // empty. Tightening a limit in the checks shows up here first.
  const struct {
    const char* what;
    const char* picture;
    std::function<void(ScreenRecord&)> change;
  } cases[] = {
      {"a tiny ball at rest", "6-filmwrenfold-09teerest-800x600",
       [](ScreenRecord& r) {
         // One pixel across would be too small in flight, but the ball's size is not judged at
         // rest.
         ShapeOf(r, "ball")->area = Box{400, 300, 401, 301};
       }},
      {"the arrow over the ball in flight", "6-filmwrenfold-05teeflight1-800x600",
       [](ScreenRecord& r) {
         // The same arrow box that is a covered-ball finding at the putt's address.
         r.pictures[0].area = Box{380, 380, 430, 480};
       }},
      {"an overhead looking straight down", "6-filmwrenfold-20holed-800x600",
       [](ScreenRecord& r) {
         // Steeper than the -75 that is a finding at the landing; here the view's name, with
         // Overhead in it, allows it.
         r.pitch = -85.0f;
         r.view = "ViewEndOfHole Overhead";
         // Looking down, the course fills the view.
         *ShapeOf(r, "terrain") = Band("terrain", 0, 599);
       }},
      {"the camera at the steepest allowed", "6-filmwrenfold-08teelanding-800x600",
       [](ScreenRecord& r) {
         // The pitch lies exactly on the limit, which proves the limit itself is allowed. Taking
         // the constant from the header keeps the case on the edge if the limit is changed.
         r.pitch = -LayoutCheck::kSteepestDown;
         *ShapeOf(r, "terrain") = Band("terrain", 0, 599);
       }},
      {"a seam of one row", "6-filmwrenfold-09teerest-800x600",
       [](ScreenRecord& r) { *ShapeOf(r, "terrain") = Band("terrain", 252, 599); }},
      {"the panorama down to the screen's foot", "6-filmwrenfold-09teerest-800x600",
       [](ScreenRecord& r) {
         *ShapeOf(r, "panorama") = Band("panorama", 100, 599);
         // With the terrain gone nothing covers the rows under the panorama, but the panorama now
         // ends at row 599, the last one, so there is no row left in which sky could show.
         std::erase_if(r.shapes, [](const ShapeDraw& s) { return s.label == "terrain"; });
       }},
      {"water at the far edge", "6-filmwrenfold-09teerest-800x600",
       [](ScreenRecord& r) {
         *ShapeOf(r, "terrain") = Band("terrain", 300, 599);
         // The terrain begins at 300, far below the panorama's foot at 250. The water takes over
         // at 251 and runs on to 310, past the terrain's start, so the two together close every
         // row. The seam is judged against all ground shapes, not the terrain alone.
         r.shapes.push_back(Band("water", 251, 310));
       }},
      {"no golfer at the top of the backswing", "6-filmwrenfold-03teetop-800x600",
       [](ScreenRecord& r) { std::erase_if(r.shapes, [](const ShapeDraw& s) { return s.label == "golfer"; }); }},
      {"a screen of the gallery looking down", "6-contrast-fairwaynoon-800x600",
       [](ScreenRecord& r) {
         // Both faults would count in a film frame: the pitch is steeper than the -75 found above,
         // and rows 251 to 399 lie open. The picture's name has no film part, so neither is looked
         // for.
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

// Only the digits in front of the state are dropped: "12putt2address" gives "putt2address",
// keeping the 2 inside. A name that isn't built like a film picture's gives an empty string, even
// "film-03teeimpact", which has the word film but neither the leading number nor the screen size.
TEST(FilmCheck, AFramesMomentIsItsStateWithoutItsNumber) {
  EXPECT_EQ(LayoutCheck::FilmMomentOf("6-filmwrenfold-03teeimpact-800x600"), "teeimpact");
  EXPECT_EQ(LayoutCheck::FilmMomentOf("6-filmgorsebeck-12putt2address-1024x768"), "putt2address");
  EXPECT_EQ(LayoutCheck::FilmMomentOf("6-hud-first-800x600"), "");
  EXPECT_EQ(LayoutCheck::FilmMomentOf("film-03teeimpact"), "");
}

// WriteRecord's text is fed straight back to ReadRecord, so the two are held to each other and not
// to a fixed layout. The layout itself is pinned only by the damaged lines at the end.
TEST(FilmCheck, TheCameraAndTheShapesPassThroughTheRecordFile) {
  ScreenRecord record = SoundFrame();
  record.view = "ViewBall Chase";
  ScreenRecord read;
  std::string problem;
  // An ASSERT, because the comparisons below mean nothing if the reading failed; the reader's own
  // message is printed with the failure.
  ASSERT_TRUE(LayoutCheck::ReadRecord(LayoutCheck::WriteRecord(record), read, problem)) << problem;
  EXPECT_TRUE(read.threeD);
  EXPECT_FLOAT_EQ(read.pitch, record.pitch);
  EXPECT_EQ(read.view, "ViewBall Chase");
  ASSERT_EQ(read.pictures.size(), record.pictures.size());
  // The arrow was given no label and must come back with an empty one, not with a neighbour's.
  EXPECT_EQ(read.pictures[0].label, "");
  EXPECT_EQ(read.pictures[1].label, "ball");
  EXPECT_EQ(read.pictures[2].label, "ball shadow");
  EXPECT_EQ(read.pictures[2].area, record.pictures[2].area);
  // The sizes must match before the loop, which indexes both lists by the same i.
  ASSERT_EQ(read.shapes.size(), record.shapes.size());
  for (std::size_t i = 0; i < read.shapes.size(); ++i) {
    EXPECT_EQ(read.shapes[i].label, record.shapes[i].label);
    EXPECT_EQ(read.shapes[i].area, record.shapes[i].area);
    // The bands have nine spans each, while the golfer, ball and cup have none, so this covers
    // both full and empty lists.
    EXPECT_EQ(read.shapes[i].columns, record.shapes[i].columns);
  }
  // A frame of no 3-D has no camera line; one of an unnamed view keeps its camera.
  ScreenRecord flat;
  flat.width = 800;
  flat.height = 600;
  ASSERT_TRUE(LayoutCheck::ReadRecord(LayoutCheck::WriteRecord(flat), read, problem)) << problem;
  // `read` still holds the first record, whose threeD was true. Getting false here shows that
  // reading replaces the old contents and does not add to them.
  EXPECT_FALSE(read.threeD);
  // Clearing just the view leaves threeD and the pitch set, so a missing name must not be taken
  // for a missing camera.
  record.view.clear();
  ASSERT_TRUE(LayoutCheck::ReadRecord(LayoutCheck::WriteRecord(record), read, problem)) << problem;
  EXPECT_TRUE(read.threeD);
  EXPECT_EQ(read.view, "");

  // In turn: a camera with no view field, a pitch that is not a number, a box with three edges, a
  // column span lacking its last row, and a span whose last row 9 lies above its first row 10.
  // Each fault is on the second line, after a sound screen line.
  for (const char* damaged :
       {"screen\t800\t600\ncamera\t-12\n", "screen\t800\t600\ncamera\tdown\tTee\n",
        "screen\t800\t600\nshape\tball\t1\t2\t3\n", "screen\t800\t600\nshape\tball\t1\t2\t3\t4\t44\t10\n",
        "screen\t800\t600\nshape\tball\t1\t2\t3\t4\t44\t10\t9\n"}) {
    EXPECT_FALSE(LayoutCheck::ReadRecord(damaged, read, problem)) << damaged;
    // Searching backwards from position 0 can match only at the very start, so the message has to
    // begin with the number of the damaged line.
    EXPECT_EQ(problem.rfind("line 2: expected ", 0), 0u) << problem;
  }
}

namespace {

using LayoutCheck::PresentedCamera;
using LayoutCheck::WorldPoint;

// The strike as the swing view shows it: the club head a pixel from the ball.
ScreenRecord StrikeFrame() {
  // The club head's right edge is at 396 and the ball's left edge at 397, with the club's row 401
  // inside the ball's 397 to 403. The view is changed too, since the sound frame's ball view would
  // itself be a fault at the strike.
  ScreenRecord record = SoundFrame();
  record.view = "ViewSwing Swing";
  record.shapes.push_back(ShapeDraw{"club head", Box{395, 401, 396, 402}, {}});
  return record;
}

// A camera 20 ft behind the golfer looking down the fairway (z), the ball beside him at rest.
PresentedCamera Camera(std::uint64_t ms, float eyeZ, float headingDegrees = 0.0f) {
  // sin and cos need radians. Heading 0 gives the direction (0, 0, 1), straight down the fairway,
  // and heading 90 gives (1, 0, 0). The direction has length 1 for every heading.
  const float heading = headingDegrees * 3.14159265f / 180.0f;
  // Distances are in twelfths of a foot: from eyeZ 0 to the points at z 240 is 20 ft, and the eye
  // is 72, or 6 ft, up. The closing values mean a ball not yet flying, no cuts counted, and a ball
  // 6 pixels across, as wide as in the sound frame.
  return PresentedCamera{ms,
                         WorldPoint{0.0f, 72.0f, eyeZ},
                         WorldPoint{std::sin(heading), 0.0f, std::cos(heading)},
                         WorldPoint{30.0f, 0.0f, 240.0f},
                         WorldPoint{0.0f, 0.0f, 240.0f},
                         false,
                         0,
                         "ViewSwing Swing",
                         6};
}

// Frames 50 ms apart from 1000 ms on, each from the one before by the change given.
std::vector<PresentedCamera> Frames(const std::vector<std::function<PresentedCamera(PresentedCamera)>>& steps) {
  // The list starts with a frame of its own at 1000 ms, so n steps give n + 1 frames, and step k
  // (from 1) makes the frame at 1000 + 50k ms. The cases count on this when they choose ownSince.
  std::vector<PresentedCamera> frames{Camera(1000, 0.0f)};
  for (const auto& step : steps) {
    PresentedCamera next = step(frames.back());
    // A step returns a copy that still has the old time, so the time is set after the step and
    // whatever the step left in ms is lost.
    next.ms = frames.back().ms + 50;
    frames.push_back(next);
  }
  return frames;
}

// The steps take the camera by value and return the changed copy, so the frame already in the list
// stays as it was.
PresentedCamera Still(PresentedCamera camera) { return camera; }
PresentedCamera Glide(PresentedCamera camera) {
  camera.eye.z += 12.0f;
  return camera;
}
// Cut away down the fairway, and back: the camera counts each cut.
PresentedCamera CutAway(PresentedCamera camera) {
  // The jump in place and the count change together. The count is what marks the cut: Swoop below
  // jumps nearly as far without raising it and is no cut.
  camera.eye.z += 3000.0f;
  ++camera.cuts;
  return camera;
}
// The eye returns to where it was before CutAway, but the count goes up again and not back down.
// After the pair it stands 2 higher, so the second cut is seen as well.
PresentedCamera CutBack(PresentedCamera camera) {
  camera.eye.z -= 3000.0f;
  ++camera.cuts;
  return camera;
}
// A fast glide: far in one frame, but no cut.
PresentedCamera Swoop(PresentedCamera camera) {
  // Together with the cases that use it, this keeps distance alone from being taken for a cut,
  // however far the eye moves between two frames.
  camera.eye.z += 2000.0f;
  return camera;
}
PresentedCamera TurnAround(PresentedCamera camera) {
  // Turns the view by 180 degrees but leaves the count alone, so the cut has to be told from the
  // direction. Setting x to 0 and negating z is a true half turn only for a camera of heading 0,
  // which is what Frames starts with.
  camera.ahead = WorldPoint{0.0f, 0.0f, -camera.ahead.z};
  return camera;
}

// Puts presented frames into a sound frame, so a finding can come only from the cameras or the
// moment. ownSince is the time from which presented frames belong to this kept frame; the default
// 0 makes all of them its own. The script is AutoCamera until the caller sets another.
ScreenRecord WithCameras(std::vector<PresentedCamera> frames, std::uint64_t ownSince = 0) {
  ScreenRecord record = SoundFrame();
  record.cameraScript = "AutoCamera";
  record.presented = std::move(frames);
  record.ownSinceMs = ownSince;
  return record;
}

using LayoutCheck::PixelRun;
using LayoutCheck::SeenThing;

// A thing's runs: `rows` rows of `width` pixels from (x, y), each marked alike.
SeenThing Thing(const char* label, int x, int y, int width, int rows, bool standsOut, bool onScreenInk = false) {
  // The -1 is `alone`, the number of pixels the thing would show with nothing over it, left
  // unmeasured here. A caller that tests hiding must set it afterwards, and again each time it
  // replaces the whole thing.
  SeenThing thing{label, -1, {}};
  // One run per row, from x up to but not including x + width, so the pixels come to width times
  // rows. With rows 0 there are no runs at all, which is how a thing that is listed but not seen
  // is made.
  for (int row = 0; row < rows; ++row) thing.runs.push_back(PixelRun{y + row, x, x + width, standsOut, onScreenInk});
  return thing;
}

// The sound frame as the film measures it: the ball seen whole and standing out, no tracer yet, a
// partner well aside of the shot and his shape clear of the golfer's.
ScreenRecord MeasuredFrame() {
  ScreenRecord record = SoundFrame();
  SeenThing ball = Thing("ball", 397, 397, 6, 6, true);
  // 6 rows of 6 pixels, the same as the runs hold, so nothing hides the ball.
  ball.alone = 36;
  // The tracer is listed first and the ball second; the record-file test reads them by these
  // places. The empty tracer entry is also what lets the cases find it by label and fill it.
  record.seen = {Thing("ball tracer", 0, 0, 0, 0, false), ball};
  record.shapes.push_back(ShapeDraw{"golfer 0-1", Box{600, 250, 650, 400}, {}});
  // The bearing of 100 degrees is well aside of the shot's line, and 6 is the distance in yards.
  // The partner's label matches the shape just added.
  record.partners.push_back(LayoutCheck::PartnerPlace{"golfer 0-1", 100.0f, 6.0f});
  return record;
}

// Works as ShapeOf does, on the seen things: null when the label is missing, and a pointer that is
// good only until record.seen is changed in length.
SeenThing* SeenOf(ScreenRecord& record, const char* label) {
  for (SeenThing& thing : record.seen)
    if (thing.label == label) return &thing;
  return nullptr;
}

}  // namespace

// The impact frame shows the club head at the ball from the swing view's place; another view at
// the strike, or the club anywhere but at the ball, is a finding.
TEST(FilmCheckStrike, TheStrikeIsSeenFromTheSwingViewWithTheClubAtTheBall) {
  // StrikeFrame has no presented frames, so here the view's name alone tells that the camera is at
  // the swing view.
  EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame("6-filmwrenfold-04teeimpact-800x600", StrikeFrame())),
            std::vector<std::string>{});
  // The ball view asked for at the swing is named already, but the camera waits in the swing
  // view's place for the ball to leave.
  ScreenRecord waiting = StrikeFrame();
  waiting.view = "ViewBall Chase";
  // Both frames have the same eye and differ only in the view's name. With presented frames at
  // hand the place decides, so the new name is no fault as long as the camera hasn't moved.
  waiting.presented = {Camera(1000, 0.0f), Camera(1050, 0.0f)};
  waiting.presented[1].view = "ViewBall Chase";
  EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame("6-filmwrenfold-04teeimpact-800x600", waiting)),
            std::vector<std::string>{});
  // All four faults give the same kind, unseen-strike, so each case also names a piece of the
  // message that tells its reason.
  const struct {
    const char* what;
    std::function<void(ScreenRecord&)> spoil;
    const char* detail;
  } cases[] = {
      {"the ball view at the strike", [](ScreenRecord& r) { r.view = "ViewBall Chase"; }, "away from where"},
      {"the camera gone from the swing view's place",
       [](ScreenRecord& r) {
         // The second frame has the new view's name and also stands 600 further down the fairway,
         // which is what sets it apart from the waiting camera above.
         r.presented = {Camera(1000, 0.0f), Camera(1050, 600.0f)};
         r.presented[1].view = "ViewBall Chase";
       },
       "away from where"},
      {"the club still at the top",
       [](ScreenRecord& r) {
         // The club head is 36 pixels left of the ball and 146 above it, instead of one pixel
         // beside it.
         ShapeOf(r, "club head")->area = Box{360, 250, 361, 251};
       },
       "px from the ball"},
      {"no club drawn",
       [](ScreenRecord& r) { std::erase_if(r.shapes, [](const ShapeDraw& s) { return s.label == "club head"; }); },
       "not drawn"},
  };
  for (const auto& c : cases) {
    ScreenRecord record = StrikeFrame();
    c.spoil(record);
    const std::vector<LayoutCheck::Finding> findings =
        LayoutCheck::CheckFilmFrame("6-filmwrenfold-12approachimpact-800x600", record);
    // This must stop the test when it fails, because the next line reads findings[0].
    ASSERT_EQ(KindsOf(findings), std::vector<std::string>{"unseen-strike"}) << c.what;
    EXPECT_NE(findings[0].detail.find(c.detail), std::string::npos) << findings[0].detail;
    // Only the strike is held to it.
    EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame("6-filmwrenfold-11approachtop-800x600", record)),
              std::vector<std::string>{})
        << c.what;
  }
}

// A cut is a jump of the view; one now and then is the snap camera's way, two within 200 ms of
// presented frames a jolt. Each pair is the finding of the frame holding its second cut.
TEST(FilmCheckCuts, TwoCutsWithin200MsAreAJolt) {
  // Step times follow from Frames: a cut in step 1 is at 1050 ms. With the turn in step 4, at
  // 1200, the gap is 150 and counts; with the cut back in step 5, at 1250, the gap is 200 and
  // doesn't. So exactly 200 ms is already far enough apart.
  const struct {
    const char* what;
    std::vector<std::function<PresentedCamera(PresentedCamera)>> steps;
    // In the last two cases the cuts are at 1050 and 1100. From 1200 the second cut belongs to an
    // earlier frame and is left to it; from 1100 it is this frame's own, the limit included. So
    // one pair isn't reported by two kept frames.
    std::uint64_t ownSince;
    int findings;
  } cases[] = {
      {"a glide", {Glide, Glide, Glide, Glide, Glide}, 0, 0},
      {"a fast glide", {Swoop, Swoop, Swoop, Swoop}, 0, 0},
      {"a still view", {Still, Still, Still}, 0, 0},
      {"one cut", {Still, CutAway, Still, Still}, 0, 0},
      {"a cut and a cut back 50 ms later", {Still, CutAway, CutBack, Still}, 0, 1},
      {"a cut and a turn 150 ms later", {CutAway, Still, Still, TurnAround}, 0, 1},
      {"two cuts 200 ms apart", {CutAway, Still, Still, Still, CutBack}, 0, 0},
      {"a pair the frame before holds", {CutAway, CutBack, Still, Still}, 1200, 0},
      {"a pair whose second cut is the frame's own", {CutAway, CutBack, Still, Still}, 1100, 1},
  };
  for (const auto& c : cases) {
    const std::vector<LayoutCheck::Finding> findings =
        LayoutCheck::CheckFilmFrame("6-filmwrenfold-09teerest-800x600", WithCameras(Frames(c.steps), c.ownSince));
    // Builds a list of that many equal kinds, empty for 0. The cast is there because the case
    // holds an int and the vector's count is unsigned.
    EXPECT_EQ(KindsOf(findings), std::vector<std::string>(static_cast<std::size_t>(c.findings), "camera-jolt"))
        << c.what;
  }
  // A turn faster than any glide's is a cut however the camera counts it.
  const PresentedCamera ahead = Camera(0, 0.0f);
  // Both cameras have the same eye and a count of 0, so the heading alone decides. One degree on
  // either side of the limit keeps rounding in sin and cos from mattering.
  EXPECT_TRUE(LayoutCheck::IsCameraCut(ahead, Camera(50, 0.0f, LayoutCheck::kCutTurn + 1.0f)));
  EXPECT_FALSE(LayoutCheck::IsCameraCut(ahead, Camera(50, 0.0f, LayoutCheck::kCutTurn - 1.0f)));
}

// While the ball flies, the automatic camera and the ball camera stay within kFarthestCamera of
// it; the snap and fixed cameras keep their places.
TEST(FilmCheckDistance, ACameraThatFollowsTheBallStaysNearIt) {
  // The eye is at height 72 and z 0, the ball at height 300. With ballZ 600 they are about 642
  // apart and with 4000 about 4006, and the bound must lie between the two.
  const auto flight = [](float ballZ, bool flying) {
    PresentedCamera camera = Camera(2000, 0.0f);
    camera.ball = WorldPoint{0.0f, 300.0f, ballZ};
    camera.flying = flying;
    return camera;
  };
  const struct {
    const char* what;
    const char* script;
    float ballZ;
    bool flying;
    // The frame is at 2000 ms, so an ownSince of 3000 puts it before this kept frame's own time,
    // and it is not reported here.
    std::uint64_t ownSince;
    bool found;
  } cases[] = {
      {"the ball near", "AutoCamera", 600.0f, true, 0, false},
      {"the ball far off", "AutoCamera", 4000.0f, true, 0, true},
      {"far off with the ball camera", "BallCamera", 4000.0f, true, 0, true},
      {"far off with the fixed camera", "FixedCamera", 4000.0f, true, 0, false},
      {"far off with the snap camera", "SnapCamera", 4000.0f, true, 0, false},
      {"far off at rest", "AutoCamera", 4000.0f, false, 0, false},
      {"far off before the frame's own", "AutoCamera", 4000.0f, true, 3000, false},
  };
  for (const auto& c : cases) {
    ScreenRecord record = WithCameras({flight(c.ballZ, c.flying)}, c.ownSince);
    // Set after WithCameras, which has put AutoCamera there. The script's name decides whether the
    // bound applies at all.
    record.cameraScript = c.script;
    const std::vector<LayoutCheck::Finding> findings =
        LayoutCheck::CheckFilmFrame("6-filmwrenfold-06teeflight2-800x600", record);
    EXPECT_EQ(KindsOf(findings), c.found ? std::vector<std::string>{"far-camera"} : std::vector<std::string>{})
        << c.what;
  }
}

// From the strike to its rest the ball is in every presented frame's view, at least
// kSmallestBall pixels across: a view that loses it, or shows a speck, is found once per frame kept.
TEST(FilmCheckBallFollowed, TheBallIsInViewFromTheStrikeToItsRest) {
  const struct {
    const char* what;
    // The ball's width in pixels, with -1 for a view that doesn't have the ball in it.
    int across;
    bool flying;
    std::uint64_t ownSince;
    bool found;
  } cases[] = {
      {"the ball shown on its way", 6, true, 0, false},
      {"the ball at the least size", LayoutCheck::kSmallestBall, true, 0, false},
      {"a speck on its way", LayoutCheck::kSmallestBall - 1, true, 0, true},
      {"a view without the ball on its way", -1, true, 0, true},
      {"a view without the ball before the strike", -1, false, 0, false},
      {"a view without the ball before the frame's own", -1, true, 3000, false},
  };
  for (const auto& c : cases) {
    // Four frames, with the cut between the second and the third. One cut by itself is no jolt, so
    // a lost ball is the only fault there can be.
    std::vector<PresentedCamera> frames = Frames({Still, CutAway, Still});
    for (PresentedCamera& camera : frames) camera.flying = c.flying;
    // The two frames after the cut lose the ball, and the two before it keep their 6 pixels.
    frames[2].ballAcross = c.across;
    frames[3].ballAcross = c.across;
    ScreenRecord record = WithCameras(frames, c.ownSince);
    // The cut puts the eye 3000 down the fairway with the ball left behind. The snap camera isn't
    // held to the distance bound, so this adds no far-camera finding.
    record.cameraScript = "SnapCamera";
    const std::vector<LayoutCheck::Finding> findings =
        LayoutCheck::CheckFilmFrame("6-filmwrenfold-06teeflight2-800x600", record);
    ASSERT_EQ(KindsOf(findings), c.found ? std::vector<std::string>{"lost-ball"} : std::vector<std::string>{})
        << c.what;
    // Both bad frames are gathered into one finding, and its message gives their number.
    if (c.found) EXPECT_NE(findings[0].detail.find("2 frames"), std::string::npos) << findings[0].detail;
  }
}

// The address view looks where the shot is aimed: the aim point in the middle half of the view's
// width, in front of the camera.
TEST(FilmCheckAim, TheAddressViewFacesTheShotsAimPoint) {
  // On an 800-pixel screen the middle half is columns 200 to 599, and both ends are allowed. The
  // height counts as well: row 900 is below the 600 rows of the screen and is a fault although
  // column 400 is dead centre.
  const struct {
    const char* what;
    int x;
    int y;
    bool found;
  } cases[] = {
      {"straight ahead", 400, 300, false},
      {"at the middle half's left edge", 200, 300, false},
      {"at the middle half's right edge", 599, 280, false},
      {"in the left quarter", 150, 300, true},
      {"in the right quarter", 650, 300, true},
      {"behind the camera", -100000, -100000, true},
      {"below the screen", 400, 900, true},
  };
  for (const auto& c : cases) {
    ScreenRecord record = SoundFrame();
    // The aim point is a shape of a single pixel, added only here. The sound frame has none, and
    // its passing at the address shows that a record without an aim point is not a finding.
    record.shapes.push_back(ShapeDraw{"aim point", Box{c.x, c.y, c.x + 1, c.y + 1}, {}});
    const std::vector<LayoutCheck::Finding> findings =
        LayoutCheck::CheckFilmFrame("6-filmwrenfold-02teeaddress-800x600", record);
    EXPECT_EQ(KindsOf(findings), c.found ? std::vector<std::string>{"aim-off"} : std::vector<std::string>{}) << c.what;
    // Only the address is held to it.
    EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame("6-filmwrenfold-03teetop-800x600", record)),
              std::vector<std::string>{})
        << c.what;
  }
}

// A still camera watches the ball come to rest from within kFarthestCamera of it; a moving one is
// held to its bound while the ball flies instead.
TEST(FilmCheckRest, AStillCameraWatchesTheBallSettleFromNearby) {
  // The points the camera looks at lie at z 240, so an eye at -3000 is 3240 short of them. An eye
  // at 300 - kFarthestCamera leaves a gap of kFarthestCamera - 60 along z; the 60 to spare makes
  // room for the eye's height of 72.
  const struct {
    const char* what;
    const char* script;
    const char* moment;
    float eyeZ;
    bool found;
  } cases[] = {
      {"the snap camera near", "SnapCamera", "teerest", 0.0f, false},
      {"the snap camera just within the bound", "SnapCamera", "teerest", 300.0f - LayoutCheck::kFarthestCamera, false},
      {"the snap camera far off", "SnapCamera", "teerest", -3000.0f, true},
      {"the fixed camera far off", "FixedCamera", "approachrest", -3000.0f, true},
      {"the snap camera far off at the holing", "SnapCamera", "holed", -3000.0f, true},
      {"the automatic camera far off", "AutoCamera", "teerest", -3000.0f, false},
      {"the snap camera far off in the flight", "SnapCamera", "teeflight1", -3000.0f, false},
  };
  for (const auto& c : cases) {
    // Two equal frames make a camera that stands still, so no cut comes into it.
    ScreenRecord record = WithCameras({Camera(1000, c.eyeZ), Camera(1050, c.eyeZ)});
    record.cameraScript = c.script;
    const std::vector<LayoutCheck::Finding> findings =
        LayoutCheck::CheckFilmFrame(std::string("6-filmwrenfold-09") + c.moment + "-800x600", record);
    EXPECT_EQ(KindsOf(findings), c.found ? std::vector<std::string>{"far-rest"} : std::vector<std::string>{}) << c.what;
  }
}

// Any presented frame, not only a kept moment, is held to the steepest look down; an overhead is
// not.
TEST(FilmCheckSteep, APresentedFrameLookingSteeplyDownIsFound) {
  PresentedCamera down = Camera(1050, 0.0f);
  // The sine of the look down is 0.94, about 70 degrees. The direction's length stays very nearly
  // 1.
  down.ahead = WorldPoint{0.0f, -0.94f, 0.34f};
  down.view = "ViewLanding Landing";
  // The record's own pitch is still the sound frame's -5, so the finding can come only from the
  // presented frames.
  std::vector<LayoutCheck::Finding> findings =
      LayoutCheck::CheckFilmFrame("6-filmwrenfold-08teelanding-800x600", WithCameras({Camera(1000, 0.0f), down}));
  ASSERT_EQ(KindsOf(findings), std::vector<std::string>{"steep-camera"});
  EXPECT_NE(findings[0].detail.find("ViewLanding Landing"), std::string::npos) << findings[0].detail;
  // The earlier check has its own copy of `down`, so changing the name now affects just the next
  // one. The direction is unchanged, and the name alone makes the difference.
  down.view = "ViewEndOfHole Overhead";
  EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame("6-filmwrenfold-08teelanding-800x600",
                                                WithCameras({Camera(1000, 0.0f), down}))),
            std::vector<std::string>{});
}

TEST(FilmCheck, TheFilmsCamerasAndABlanksReasonPassThroughTheRecordFile) {
  ScreenRecord record = WithCameras(Frames({Glide, CutAway}), 1050);
  // These settings make the frames differ in flight, count, view and ball width, so a value read
  // into the wrong frame or field would show. An empty view and a width of -1 are the special
  // values that must survive.
  record.presented[1].flying = true;
  record.presented[2].cuts = 7;
  record.presented[2].view.clear();
  record.presented[2].ballAcross = -1;
  record.uniform = true;
  record.uniformColor = 0xFF000000u;
  // The tab is there on purpose: the file parts its fields by tabs, so the writer and reader must
  // carry one inside a text without splitting it.
  record.meantBlank = "a page\tof its own";
  ScreenRecord read;
  std::string problem;
  ASSERT_TRUE(LayoutCheck::ReadRecord(LayoutCheck::WriteRecord(record), read, problem)) << problem;
  EXPECT_EQ(read.cameraScript, "AutoCamera");
  EXPECT_EQ(read.ownSinceMs, 1050u);
  ASSERT_EQ(read.presented.size(), 3u);
  for (std::size_t i = 0; i < read.presented.size(); ++i) {
    EXPECT_EQ(read.presented[i].ms, record.presented[i].ms);
    // Places need to come back only to within 0.05, while directions, whose parts lie between -1
    // and 1, are held to 0.00001 because the same error would turn the view.
    EXPECT_NEAR(read.presented[i].eye.z, record.presented[i].eye.z, 0.05f);
    EXPECT_NEAR(read.presented[i].ahead.z, record.presented[i].ahead.z, 1e-5f);
    EXPECT_EQ(read.presented[i].flying, record.presented[i].flying);
    EXPECT_EQ(read.presented[i].cuts, record.presented[i].cuts);
    EXPECT_EQ(read.presented[i].view, record.presented[i].view);
    EXPECT_EQ(read.presented[i].ballAcross, record.presented[i].ballAcross);
  }
  EXPECT_TRUE(read.uniform);
  EXPECT_EQ(read.uniformColor, 0xFF000000u);
  EXPECT_EQ(read.meantBlank, "a page\tof its own");
  // Among these are a flying mark of 2, a line with one of its two numbers before the view
  // missing, a ball width of -2, and a line with no ball width. As -1 came back unchanged above,
  // it is the lowest width allowed.
  for (const char* damaged : {"screen\t800\t600\npresented\t10\t1\t2\t3\n", "screen\t800\t600\nown\tsoon\n",
                              "screen\t800\t600\nscript\n", "screen\t800\t600\nuniform\tblack\n",
                              "screen\t800\t600\npresented\t10\t1\t2\t3\t0\t0\t1\t0\t0\t0\t0\t0\t0\t2\t0\tView\t6\n",
                              "screen\t800\t600\npresented\t10\t1\t2\t3\t0\t0\t1\t0\t0\t0\t0\t0\t0\t1\tView\t6\n",
                              "screen\t800\t600\npresented\t10\t1\t2\t3\t0\t0\t1\t0\t0\t0\t0\t0\t0\t1\t0\tView\t-2\n",
                              "screen\t800\t600\npresented\t10\t1\t2\t3\t0\t0\t1\t0\t0\t0\t0\t0\t0\t1\t0\tView\n"}) {
    EXPECT_FALSE(LayoutCheck::ReadRecord(damaged, read, problem)) << damaged;
    EXPECT_EQ(problem.rfind("line 2: expected ", 0), 0u) << problem;
  }
}

// Unlike the tests above, each case checks its frame twice, before and after the damage, so the
// finding is proved to come from the damage and not from the frame or the moment.
TEST(FilmCheck, WhatTheFilmMeasuresGivesItsOwnFindings) {
  const struct {
    const char* what;
    const char* moment;
    std::function<void(ScreenRecord&)> spoil;
    const char* kind;
  } cases[] = {
      {"the tee shot's tracer at the approach's address", "approachaddress",
       [](ScreenRecord& r) { *SeenOf(r, "ball tracer") = Thing("ball tracer", 400, 300, 2, 80, true); }, "old-tracer"},
      {"the tracer over the heads-up display after the hole", "holed",
       [](ScreenRecord& r) {
         *SeenOf(r, "ball tracer") = Thing("ball tracer", 400, 300, 2, 80, true);
         // Only the last of the 80 runs is marked as lying on the display's ink, so a single run
         // is enough. The tracer itself is no fault at this moment, or old-tracer would be found
         // too.
         SeenOf(r, "ball tracer")->runs.back().onScreenInk = true;
       },
       "tracer-over-box"},
      {"a ball grey against a grey sky", "teeflight2",
       [](ScreenRecord& r) { *SeenOf(r, "ball") = Thing("ball", 397, 100, 4, 4, false); }, "faint-ball"},
      {"a tracer like a rain streak", "approachflight1",
       [](ScreenRecord& r) {
         // 90 rows of one pixel, of which the loop marks the first 29 as standing out: 29 of 90 is
         // just under a third, and too few for a tracer in flight.
         SeenThing tracer = Thing("ball tracer", 400, 100, 1, 90, false);
         for (int i = 0; i < 29; ++i) tracer.runs[static_cast<std::size_t>(i)].standsOut = true;
         *SeenOf(r, "ball tracer") = tracer;
       },
       "faint-tracer"},
      {"the ball under the club head at the address", "puttaddress",
       [](ScreenRecord& r) {
         *SeenOf(r, "ball") = Thing("ball", 397, 397, 2, 2, true);
         // Replacing the ball set `alone` back to -1, so it is given again. The ball shows 2 * 2 =
         // 4 of its 36 pixels.
         SeenOf(r, "ball")->alone = 36;
       },
       "hidden-ball"},
      {"the partner standing in the golfer at the tee", "teetop",
       [](ScreenRecord& r) {
         // The partner's box shares columns 340 to 359 and rows 280 to 419 with the golfer's,
         // which is half the partner's own width.
         ShapeOf(r, "golfer 0-1")->area = Box{340, 280, 380, 430};
       },
       "golfers-overlap"},
      {"the partner ahead in the shot's line", "chipaddress", [](ScreenRecord& r) { r.partners[0].bearing = -12.0f; },
       "partner-in-line"},
  };
  for (const auto& c : cases) {
    ScreenRecord record = MeasuredFrame();
    const std::string picture = std::string("6-filmwrenfoldpair-07") + c.moment + "-800x600";
    // Run before the damage, at the same moment and under the same name.
    EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame(picture, record)), std::vector<std::string>{}) << c.what;
    c.spoil(record);
    EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame(picture, record)), std::vector<std::string>{c.kind}) << c.what;
  }
}

// What those checks leave alone: a tracer while its ball flies, a ball seen through the display,
// half the ball at the address, a faint ball where no flight is checked, a partner aside or passed
// once the ball is struck, a record the film did not measure.
TEST(FilmCheck, WhatTheFilmMeasuresKeepsToItsMomentsAndThresholds) {
  const struct {
    const char* what;
    const char* moment;
    std::function<void(ScreenRecord&)> change;
  } cases[] = {
      {"a tracer standing out while the ball flies", "teeflight2",
       [](ScreenRecord& r) { *SeenOf(r, "ball tracer") = Thing("ball tracer", 400, 100, 2, 80, true); }},
      {"a faint ball under the display's boxes", "teeflight3",
       [](ScreenRecord& r) {
         // The 16 faint pixels lie on the display's ink, where they say nothing about the ball
         // against the sky. The one row added below them is clear of the ink and stands out, so
         // the ball passes on that row.
         SeenThing ball = Thing("ball", 397, 560, 4, 4, false, true);
         ball.runs.push_back(PixelRun{564, 397, 401, true, false});
         *SeenOf(r, "ball") = ball;
       }},
      {"half of the ball showing at the address", "teeaddress",
       [](ScreenRecord& r) {
         *SeenOf(r, "ball") = Thing("ball", 397, 397, 6, 3, true);
         // 6 * 3 = 18 of 36 pixels, exactly half, is still enough; the case above with 4 of 36 is
         // not.
         SeenOf(r, "ball")->alone = 36;
       }},
      {"a faint ball at rest", "teerest",
       [](ScreenRecord& r) { *SeenOf(r, "ball") = Thing("ball", 397, 397, 6, 6, false); }},
      {"a partner at the edge of the line", "teeaddress", [](ScreenRecord& r) { r.partners[0].bearing = 30.0f; }},
      {"a partner in the line once the ball flies", "teeflight1",
       [](ScreenRecord& r) { r.partners[0].bearing = 2.0f; }},
      {"golfers' shapes side by side", "teeaddress",
       [](ScreenRecord& r) {
         // The partner's left edge equals the golfer's right edge, 360. As boxes end one past
         // their last column, the two touch without sharing a pixel.
         ShapeOf(r, "golfer 0-1")->area = Box{360, 260, 400, 420};
       }},
      {"a record without measures", "teeaddress",
       [](ScreenRecord& r) {
         // A record with no measures must pass, so an empty list means not measured and not a ball
         // that can't be seen.
         r.seen.clear();
         r.partners.clear();
       }},
  };
  for (const auto& c : cases) {
    ScreenRecord record = MeasuredFrame();
    c.change(record);
    const std::string picture = std::string("6-filmgorsebeckpair-05") + c.moment + "-1024x768";
    EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame(picture, record)), std::vector<std::string>{}) << c.what;
  }
}

TEST(FilmCheck, TheMeasuresPassThroughTheRecordFile) {
  ScreenRecord record = MeasuredFrame();
  // Both marks of one row are turned round, so they must be stored for each run and not for the
  // whole ball. The row keeps its 6 pixels, which is why Visible() still gives 36 below.
  SeenOf(record, "ball")->runs[1] = PixelRun{398, 397, 403, false, true};
  // A negative bearing, for a partner that has no shape in the frame: the list is stored by itself
  // and isn't matched to the shapes.
  record.partners.push_back(LayoutCheck::PartnerPlace{"golfer 1-0", -35.5f, 12.5f});
  ScreenRecord read;
  std::string problem;
  ASSERT_TRUE(LayoutCheck::ReadRecord(LayoutCheck::WriteRecord(record), read, problem)) << problem;
  ASSERT_EQ(read.seen.size(), 2u);
  EXPECT_EQ(read.seen[1].label, "ball");
  EXPECT_EQ(read.seen[1].alone, 36);
  EXPECT_EQ(read.seen[1].runs, record.seen[1].runs);
  EXPECT_EQ(read.seen[1].Visible(), 36);
  // The tracer had no runs, yet its entry is kept. Dropping it would move the ball to place 0.
  EXPECT_TRUE(read.seen[0].runs.empty());
  ASSERT_EQ(read.partners.size(), 2u);
  EXPECT_EQ(read.partners[1].label, "golfer 1-0");
  EXPECT_NEAR(read.partners[1].bearing, -35.5f, 0.05f);
  EXPECT_NEAR(read.partners[1].yards, 12.5f, 0.05f);
  // In turn: a thing with nothing after its label, a run without its mark, a run whose end 3 comes
  // before its start 5, a mark of 4, a partner without a distance, and a bearing that is not a
  // number.
  for (const char* damaged :
       {"screen\t800\t600\nseen\tball\n", "screen\t800\t600\nseen\tball\t9\t1\t2\t3\n",
        "screen\t800\t600\nseen\tball\t9\t1\t5\t3\t0\n", "screen\t800\t600\nseen\tball\t9\t1\t2\t3\t4\n",
        "screen\t800\t600\npartner\tgolfer 0-1\t12\n", "screen\t800\t600\npartner\tgolfer 0-1\tahead\t3\n"}) {
    EXPECT_FALSE(LayoutCheck::ReadRecord(damaged, read, problem)) << damaged;
    EXPECT_EQ(problem.rfind("line 2: expected ", 0), 0u) << problem;
  }
}

// Where the moving cameras stand: never inside a golfer, the cup in sight at a putt with no golfer
// over it, the course's end out of the view.
TEST(FilmCheckPlaces, EachFaultOfWhereTheCameraStandsGivesItsFinding) {
  // Changes just the eye, so the golfer, the ball and the view stay where Camera puts them and the
  // cases differ only in where the camera stands.
  const auto eyeAt = [](float x, float y, float z, std::uint64_t ms = 1000) {
    PresentedCamera camera = Camera(ms, 0.0f);
    camera.eye = WorldPoint{x, y, z};
    return camera;
  };
  const struct {
    const char* what;
    const char* moment;
    std::function<void(ScreenRecord&)> change;
    // A list and not a single kind, because faults and near misses share this table; an empty list
    // expects no finding.
    std::vector<std::string> kinds;
  } cases[] = {
      {"the chase through the golfer's chest",
       "puttflight1",
       [&](ScreenRecord& r) {
         // The second frame alone is inside the golfer, and one such frame is enough. The next
         // case has the same x and z at height 90 instead of 50 and passes, so height counts as
         // well as distance to the side.
         r.presented = {Camera(950, 0.0f), eyeAt(40.0f, 50.0f, 250.0f)};
       },
       {"camera-in-golfer"}},
      {"the chase just over the golfer's head",
       "puttflight1",
       [&](ScreenRecord& r) { r.presented = {eyeAt(40.0f, 90.0f, 250.0f)}; },
       {}},
      {"the chase beside the golfer",
       "puttflight1",
       [&](ScreenRecord& r) { r.presented = {eyeAt(70.0f, 50.0f, 240.0f)}; },
       {}},
      {"inside the golfer before the frame's own",
       "puttflight1",
       [&](ScreenRecord& r) {
         // The frame inside the golfer is at 900 ms, before the 950 from which frames are this
         // one's own; the later one stands clear.
         r.presented = {eyeAt(35.0f, 40.0f, 240.0f, 900), Camera(1000, 0.0f)};
         r.ownSinceMs = 950;
       },
       {}},
      {"the golfer's body filling the screen",
       "teeflight1",
       [](ScreenRecord& r) {
         // The golfer's box reaches past all four sides of the screen, while the presented camera
         // stands well away from him. The drawn shape is thus a second way to the same finding.
         ShapeOf(r, "golfer")->area = Box{-300, -200, 1100, 900};
       },
       {"camera-in-golfer"}},
      {"the golfer over the cup at the putt's top",
       "putttop",
       [](ScreenRecord& r) {
         // The cup's box lies wholly within the golfer's, 300 to 360 across and 260 to 420 down.
         ShapeOf(r, "cup")->area = Box{320, 300, 332, 303};
       },
       {"hidden-cup"}},
      {"the cup behind a partner at the putt",
       "putttop",
       [](ScreenRecord& r) {
         // The partner's box holds the whole cup, 500 to 512 across, so every golfer's shape
         // counts and not just the one playing.
         r.shapes.push_back(ShapeDraw{"golfer 0-1", Box{480, 250, 530, 400}, {}});
       },
       {"hidden-cup"}},
      {"the cup out of the putt's view",
       "putt2address",
       [](ScreenRecord& r) {
         ShapeOf(r, "cup")->area = Box{820, 300, 832, 303};
       },
       {"hidden-cup"}},
      {"no cup drawn at the putt",
       "puttaddress",
       [](ScreenRecord& r) { std::erase_if(r.shapes, [](const ShapeDraw& s) { return s.label == "cup"; }); },
       {"hidden-cup"}},
      {"no cup in view at the tee",
       "teeaddress",
       [](ScreenRecord& r) { std::erase_if(r.shapes, [](const ShapeDraw& s) { return s.label == "cup"; }); },
       {}},
      {"the golfer over the cup as the putt rolls",
       "puttflight2",
       [](ScreenRecord& r) {
         // The same cup box that is hidden at the putt's top is left alone once the ball rolls.
         ShapeOf(r, "cup")->area = Box{320, 300, 332, 303};
       },
       {}},
      {"the course ending high in the view",
       "teeflight2",
       [](ScreenRecord& r) {
         // Looking further down lifts the horizon. Taking row 237 at -5 degrees and the screen's
         // middle at 300, a pitch of -13 puts it near row 134, so terrain starting at 248 ends
         // over 100 rows below it. The panorama runs to the foot so that no open seam is found as
         // well.
         r.pitch = -13.0f;
         *ShapeOf(r, "panorama") = Band("panorama", 60, 599);
       },
       {"course-edge"}},
      {"the course ending at one side",
       "approachflight3",
       [](ScreenRecord& r) {
         // One column of nine starts at 300, some 63 rows under the horizon at 237, and that is
         // enough for the finding.
         ShapeOf(r, "terrain")->columns.front().top = 300;
         *ShapeOf(r, "panorama") = Band("panorama", 180, 599);
       },
       {"course-edge"}},
      {"the course ending a little below the horizon",
       "teerest",
       [](ScreenRecord& r) {
         // At 270 the course ends 33 rows under the horizon, which is still allowed.
         ShapeOf(r, "terrain")->columns.front().top = 270;
         *ShapeOf(r, "panorama") = Band("panorama", 180, 599);
       },
       {}},
      {"water reaching the horizon",
       "teerest",
       [](ScreenRecord& r) {
         // The terrain is far down in this column, but the water starts at 249, so the highest
         // ground shape is the one that counts.
         ShapeOf(r, "terrain")->columns.front().top = 400;
         r.shapes.push_back(Band("water", 249, 420));
       },
       {}},
      {"the wind indicator seen from close by",
       "chiplanding",
       [](ScreenRecord& r) {
         // On the screen this shows 551 columns by 132 rows, a broad slab over the view.
         r.shapes.push_back(ShapeDraw{"wind indicator", Box{-525, 329, 551, 461}, {}});
       },
       {"wind-slab"}},
      {"the wind indicator over a corner of the view",
       "chiprest",
       [](ScreenRecord& r) {
         // Cut off at the screen's edges, 300 columns by 220 rows remain.
         r.shapes.push_back(ShapeDraw{"wind indicator", Box{500, 380, 900, 700}, {}});
       },
       {"wind-slab"}},
      {"the wind indicator seen end on, long and thin",
       "approachtop",
       [](ScreenRecord& r) {
         // 205 pixels long but only 9 high, so length alone doesn't make a slab.
         r.shapes.push_back(ShapeDraw{"wind indicator", Box{517, 390, 722, 399}, {}});
       },
       {}},
      {"the wind indicator beside the ball",
       "teeaddress",
       [](ScreenRecord& r) {
         r.shapes.push_back(ShapeDraw{"wind indicator", Box{523, 390, 717, 399}, {}});
       },
       {}},
      {"the outer world going on past the course's end",
       "teeflight2",
       [](ScreenRecord& r) {
         r.pitch = -13.0f;
         *ShapeOf(r, "panorama") = Band("panorama", 60, 599);
         // The same pitch and panorama as the course ending high in the view, but this shape
         // starts at 140, close to the horizon worked out there, and so closes the view.
         r.shapes.push_back(Band("outer world", 140, 599));
       },
       {}},
      {"looking down on the course filling the view",
       "flyover",
       [](ScreenRecord& r) {
         // Neither the pitch of -50 nor the horizon being out of view is a fault here, since the
         // terrain fills every row from the top.
         r.pitch = -50.0f;
         r.view = "FlyOverHole";
         *ShapeOf(r, "terrain") = Band("terrain", 0, 599);
       },
       {}},
  };
  for (const auto& c : cases) {
    // Every case has one ordinary presented frame, which the camera cases replace and the others
    // keep.
    ScreenRecord record = WithCameras({Camera(1000, 0.0f)});
    c.change(record);
    const std::string picture = std::string("6-filmwrenfold-09") + c.moment + "-800x600";
    EXPECT_EQ(KindsOf(LayoutCheck::CheckFilmFrame(picture, record)), c.kinds) << c.what;
  }
}
