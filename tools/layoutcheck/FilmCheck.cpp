/*
 * Judges one frame of a golf film from the record of what was drawn in it and returns a finding
 * for each rule the frame breaks. CheckFilmFrame hands the same picture name and record to the
 * checks in turn and joins their lists. A check first decides whether it applies, from the moment
 * in the picture's name, the 3D flag or the camera script, and returns an empty list if not. Some
 * checks measure boxes, columns and pixel runs of the frame itself; others walk record.presented,
 * the cameras shown up to it, where ownSinceMs parts the frame's own cameras from earlier ones.
 * The checks keep no state between calls.
 */
#include "layoutcheck/FilmCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

namespace LayoutCheck {
namespace {

std::string BoxText(const Box& b) {
  return std::to_string(b.left) + "," + std::to_string(b.top) + "-" + std::to_string(b.right) + "," +
         std::to_string(b.bottom);
}

// The size test must come first: with a shorter text the subtraction would wrap round and substr
// would throw.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Moments may carry a prefix, so only the end is compared: "puttaddress" is an address as well as
// "address".
bool IsAddress(std::string_view moment) { return EndsWith(moment, "address"); }
// Unlike the other moment tests, this one accepts the word anywhere, so text may follow "flight"
// too.
bool IsFlight(std::string_view moment) { return moment.find("flight") != std::string_view::npos; }

Finding Found(const std::string& picture, const char* kind, std::string detail) {
  return Finding{picture, SubsystemOf(picture), kind, std::move(detail)};
}

// The shape's box meets the screen.
bool OnScreen(const Box& area, const ScreenRecord& record) {
  // Right and bottom are one past the last pixel, so a box with right at 0 lies wholly off the
  // left side. The last two tests turn away empty or inverted boxes, which could otherwise pass as
  // drawn.
  return area.right > 0 && area.bottom > 0 && area.left < record.width && area.top < record.height &&
         area.right > area.left && area.bottom > area.top;
}

// Writes one decimal of any number: the golfer checks use it for yards and inches as well.
std::string Degrees(float degrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(degrees));
  return text;
}

// An overhead view, or the fly-over passing high over the hole, looks down on purpose.
bool LooksDownOnTheHole(const std::string& view) {
  return view.find("Overhead") != std::string::npos || view.starts_with("FlyOver");
}

std::string ViewText(const ScreenRecord& record) {
  return record.view.empty() ? std::string("an unnamed view") : "the view \"" + record.view + "\"";
}

bool IsImpact(std::string_view moment) { return EndsWith(moment, "impact"); }

float Distance(const WorldPoint& a, const WorldPoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// Both vectors must have length 1, since only then is the dot product the cosine of the angle.
// Rounding can carry it slightly past 1, where acos gives NaN and every comparison with a limit
// would fail, hence the clamp. Perpendicular vectors give 0 and so 90 degrees.
float DegreesBetween(const WorldPoint& a, const WorldPoint& b) {
  const float dot = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0f, 1.0f);
  return std::acos(dot) * 180.0f / 3.14159265f;
}

// How far down the camera looks (degrees, down positive).
float DownOf(const PresentedCamera& camera) {
  // For a direction of length 1 the y part is the sine of the upward angle. An ahead.y of -0.5 is
  // 30 degrees down and comes out as 30; a camera looking up comes out negative.
  return -std::asin(std::clamp(camera.ahead.y, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
}

// World distances are in inches, 36 to the yard, and are rounded to whole yards for the message:
// 1800 becomes "50".
std::string Yards(float inches) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(inches / 36.0f));
  return text;
}

std::string At(const PresentedCamera& camera) { return std::to_string(camera.ms) + " ms"; }

std::string ViewOf(const PresentedCamera& camera) {
  return camera.view.empty() ? std::string("an unnamed view") : "the view \"" + camera.view + "\"";
}

// The scripts whose cameras go with the ball: the automatic camera (the default) and the ball camera.
bool FollowsTheBall(const std::string& script) { return script == "AutoCamera" || script == "BallCamera"; }

// The scripts whose cameras keep their places while the ball flies.
bool StandsStill(const std::string& script) { return script == "SnapCamera" || script == "FixedCamera"; }

// Pixels from a point to a box (0 inside it).
int PixelsFrom(const Box& box, int x, int y) {
  // The right and bottom edges are outside the box, which is why they add 1. For a box from 10 to
  // 20, x 19 is inside (0), x 20 is 1 away and x 7 is 3 away. Both parts then combine as a
  // straight line: 3 across and 4 down make 5.
  const int dx = x < box.left ? box.left - x : (x >= box.right ? x - box.right + 1 : 0);
  const int dy = y < box.top ? box.top - y : (y >= box.bottom ? y - box.bottom + 1 : 0);
  return static_cast<int>(std::lround(std::hypot(dx, dy)));
}
// A thing's pixels where the screen's own pictures and texts did not draw, and how many of them stand
// out.
struct PixelCount {
  int shown = 0;
  int standing = 0;
};
// Runs are half open, so to - from is their length. Runs on the screen's own ink count in neither
// number, which keeps standing at or below shown.
PixelCount OutsideScreenInk(const SeenThing& thing) {
  PixelCount count;
  for (const PixelRun& run : thing.runs) {
    if (run.onScreenInk) continue;
    count.shown += run.to - run.from;
    if (run.standsOut) count.standing += run.to - run.from;
  }
  return count;
}

// The space after "golfer" admits labels such as "golfer 2" without taking in longer words that
// merely begin the same way.
bool IsGolferShape(const ShapeDraw& shape) { return shape.label == "golfer" || shape.label.starts_with("golfer "); }

// Boxes that only share an edge do not overlap: one ending at 10 and one starting at 10 have no
// pixel in common.
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Before the strike: the shot's line is the player's.
bool BeforeStrike(std::string_view moment) {
  return IsAddress(moment) || EndsWith(moment, "top") || EndsWith(moment, "impact");
}

std::string Share(int part, int whole) { return std::to_string(part) + " of " + std::to_string(whole); }

}  // namespace

bool IsFilmPicture(std::string_view picture) {
  const std::size_t dash = picture.find('-');
  // The dash must be known to exist before the substr: npos + 1 wraps to 0, and the whole name
  // would be tested for "film".
  return SubsystemOf(picture) != 0 && dash != std::string_view::npos && picture.substr(dash + 1).starts_with("film");
}

// Takes the part between the second and third dash and drops its leading digits: a dash-free word
// followed by "-film-03address-wide" gives "address". Other pictures, and names without a second
// dash, give an empty string. That matches none of the moment tests, so a check that tests the
// moment needs no IsFilmPicture call of its own.
std::string FilmMomentOf(std::string_view picture) {
  if (!IsFilmPicture(picture)) return std::string();
  const std::size_t first = picture.find('-');
  const std::size_t second = picture.find('-', first + 1);
  if (second == std::string_view::npos) return std::string();
  const std::size_t third = picture.find('-', second + 1);
  // Without a third dash the count is npos and substr takes the rest of the name. The cast in the
  // loop below matters because isdigit is undefined for negative char values.
  std::string_view state = picture.substr(second + 1, third == std::string_view::npos ? third : third - second - 1);
  while (!state.empty() && std::isdigit(static_cast<unsigned char>(state.front()))) state.remove_prefix(1);
  return std::string(state);
}

// Tests go from worst to mildest and stop at the first that fails, so a frame gets at most one
// finding here: ball not drawn, ball outside the screen, ball too small.
std::vector<Finding> CheckBallInFlight(const std::string& picture, const ScreenRecord& record) {
  if (!IsFlight(FilmMomentOf(picture)) || !record.threeD) return {};
  const ShapeDraw* ball = record.Shape("ball");
  if (ball == nullptr) return {Found(picture, "small-ball", "the ball in flight is not drawn")};
  if (!OnScreen(ball->area, record))
    return {Found(picture, "small-ball",
                  "the ball in flight at " + BoxText(ball->area) + " is outside the view in " + ViewText(record))};
  // The larger side counts, so a box of 3 by 5 is 5 px across. A ball of exactly kSmallestBall
  // passes.
  const int across = std::max(ball->area.Width(), ball->area.Height());
  if (across < kSmallestBall)
    return {Found(picture, "small-ball",
                  "the ball in flight at " + BoxText(ball->area) + " is " + std::to_string(across) +
                      " px across, under " + std::to_string(kSmallestBall) + " px")};
  return {};
}

// Only the ball's centre pixel is tested, so a picture that touches just the rim is not reported.
// Each picture over the centre gives its own finding. A ball that is missing or off the screen
// gives none, as there is no place to test.
std::vector<Finding> CheckBallUncovered(const std::string& picture, const ScreenRecord& record) {
  const ShapeDraw* ball = record.Shape("ball");
  if (!IsAddress(FilmMomentOf(picture)) || ball == nullptr || !OnScreen(ball->area, record)) return {};
  const int x = (ball->area.left + ball->area.right) / 2, y = (ball->area.top + ball->area.bottom) / 2;
  std::vector<Finding> findings;
  for (const PictureDraw& drawn : record.pictures)
    // The ball and its shadow are pictures laid on the course too: they are what is covered.
    if (drawn.inWorld && !drawn.label.starts_with("ball") && x >= drawn.area.left && x < drawn.area.right &&
        y >= drawn.area.top && y < drawn.area.bottom)
      findings.push_back(Found(picture, "covered-ball",
                               "picture " + std::to_string(drawn.id) + " laid on the course at " + BoxText(drawn.area) +
                                   " covers the ball at " + std::to_string(x) + "," + std::to_string(y)));
  return findings;
}

// Pitch is in degrees up, so looking down is negative. With a limit of 30, a pitch of -31 is
// reported and -30 is not. Both this check and CheckPresentedPitch report "steep-camera"; the test
// for an empty presented list keeps one frame from getting it twice.
std::vector<Finding> CheckCameraPitch(const std::string& picture, const ScreenRecord& record) {
  // A frame with its presented cameras is checked by them (CheckPresentedPitch), itself among them.
  if (!IsFilmPicture(picture) || !record.threeD || !record.presented.empty() || record.pitch >= -kSteepestDown ||
      LooksDownOnTheHole(record.view))
    return {};
  return {Found(picture, "steep-camera",
                "the camera looks down " + Degrees(-record.pitch) + " degrees in " + ViewText(record) + ", more than " +
                    Degrees(kSteepestDown))};
}

// Goes through the panorama column by column, looks for the topmost ground below it and keeps the
// widest gap between the two. Only that widest column is reported, however many are open.
std::vector<Finding> CheckHorizon(const std::string& picture, const ScreenRecord& record) {
  const ShapeDraw* panorama = record.Shape("panorama");
  if (!IsFilmPicture(picture) || !record.threeD || panorama == nullptr) return {};
  const ShapeDraw* terrain = record.Shape("terrain");
  const ShapeDraw* water = record.Shape("water");
  int widest = 0, at = -1, foot = 0;
  for (const ColumnSpan& band : panorama->columns) {
    // The panorama reaches the screen's foot there: nothing can show below it.
    if (band.bottom >= record.height - 1) continue;
    // A column with neither terrain nor water keeps this value, so its gap runs down to the
    // screen's foot.
    int course = record.height;
    for (const ShapeDraw* ground : {terrain, water})
      if (const ColumnSpan* span = ground ? ground->At(band.x) : nullptr) course = std::min(course, span->top);
    // Band.bottom is the last row the panorama fills. With bottom 100, ground from row 101 leaves
    // 0 open rows and ground from row 105 leaves 4. Ground that rises over the panorama gives a
    // negative number, which can never beat widest.
    const int seam = course - band.bottom - 1;
    if (seam > widest) {
      widest = seam;
      at = band.x;
      foot = band.bottom;
    }
  }
  if (widest <= kWidestSeam) return {};
  return {Found(picture, "open-horizon",
                "sky shows in " + std::to_string(widest) + " rows below the panorama's foot (row " +
                    std::to_string(foot) + ") at x " + std::to_string(at) + ", more than " +
                    std::to_string(kWidestSeam))};
}

// Reports a missing golfer and one drawn wholly outside the screen alike, with the same finding.
std::vector<Finding> CheckGolferAtAddress(const std::string& picture, const ScreenRecord& record) {
  if (!IsAddress(FilmMomentOf(picture)) || !record.threeD) return {};
  const ShapeDraw* golfer = record.Shape("golfer");
  if (golfer != nullptr && OnScreen(golfer->area, record)) return {};
  return {Found(picture, "no-golfer", "the golfer is not drawn at the address, in " + ViewText(record))};
}

// The camera of the strike stands where the swing view put it: a view asked for at the swing (the
// ball view) may be named already while it waits for the ball to leave. Without the swing view's
// frames at hand, the view's name tells.
bool InSwingFraming(const ScreenRecord& record) {
  // Searches from the end, so the strike is compared with the latest swing view camera and not
  // with one from an earlier part of the series.
  const auto swing = std::find_if(record.presented.rbegin(), record.presented.rend(),
                                  [](const PresentedCamera& camera) { return camera.view.starts_with("ViewSwing"); });
  if (swing == record.presented.rend()) return record.view.starts_with("ViewSwing");
  // The eye may drift 6 inches and the view turn 1 degree and still count as the same framing.
  constexpr float kSameEye = 6.0f;
  constexpr float kSameWay = 1.0f;
  // The list cannot be empty here, because a swing view was found in it. If the last camera is
  // itself a swing view, it is compared with itself and passes.
  const PresentedCamera& strike = record.presented.back();
  return Distance(swing->eye, strike.eye) <= kSameEye && DegreesBetween(swing->ahead, strike.ahead) <= kSameWay;
}

// The framing is judged first, since the distance between club and ball tells little from the
// wrong place. At most one finding comes back.
std::vector<Finding> CheckStrike(const std::string& picture, const ScreenRecord& record) {
  if (!IsImpact(FilmMomentOf(picture)) || !record.threeD) return {};
  if (!InSwingFraming(record))
    return {Found(picture, "unseen-strike",
                  "the strike is shown in " + ViewText(record) + ", away from where the swing view stood")};
  const ShapeDraw* ball = record.Shape("ball");
  const ShapeDraw* club = record.Shape("club head");
  if (ball == nullptr || club == nullptr || !OnScreen(ball->area, record))
    return {Found(picture, "unseen-strike", "the ball or the club head is not drawn at the strike")};
  const int x = (club->area.left + club->area.right) / 2, y = (club->area.top + club->area.bottom) / 2;
  // Measured from the club head's centre to the nearest edge of the ball's box, so a ball drawn
  // large does not add to the distance.
  const int away = PixelsFrom(ball->area, x, y);
  if (away <= kClubAtBall) return {};
  return {Found(picture, "unseen-strike",
                "the club head at " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(away) +
                    " px from the ball at " + BoxText(ball->area) + ", more than " + std::to_string(kClubAtBall))};
}

// Either sign is enough: the cut counter has changed, or the view has turned by more than kCutTurn
// between two cameras in a row. The second catches a jump that the counter did not record.
bool IsCameraCut(const PresentedCamera& before, const PresentedCamera& after) {
  return after.cuts != before.cuts || DegreesBetween(before.ahead, after.ahead) > kCutTurn;
}

std::vector<Finding> CheckCameraCuts(const std::string& picture, const ScreenRecord& record) {
  if (!IsFilmPicture(picture)) return {};
  std::vector<Finding> findings;
  const PresentedCamera* lastCut = nullptr;
  // Starts at 1 because each camera is compared with the one before it; an empty or one-camera
  // list runs no round.
  for (std::size_t i = 1; i < record.presented.size(); ++i) {
    const PresentedCamera& now = record.presented[i];
    if (!IsCameraCut(record.presented[i - 1], now)) continue;
    // A pair is the finding of the frame that holds its second cut.
    if (lastCut != nullptr && now.ms - lastCut->ms < kCutGapMs && now.ms >= record.ownSinceMs)
      findings.push_back(Found(picture, "camera-jolt",
                               "the camera cuts at " + At(*lastCut) + " (" + ViewOf(*lastCut) + ") and again at " +
                                   At(now) + " (" + ViewOf(now) + "), " + std::to_string(now.ms - lastCut->ms) +
                                   " ms apart, under " + std::to_string(kCutGapMs)));
    // Moves on at every cut, reported or not and also before ownSinceMs, so each cut is measured
    // against its direct predecessor. Three quick cuts therefore make two findings.
    lastCut = &now;
  }
  return findings;
}

// Applies only to scripts that go with the ball; a camera that keeps its place may be far off
// during the flight and is judged at rest by CheckRestSeenNear. Only the farthest of the frame's
// own cameras is reported.
std::vector<Finding> CheckCameraDistance(const std::string& picture, const ScreenRecord& record) {
  if (!IsFilmPicture(picture) || !FollowsTheBall(record.cameraScript)) return {};
  const PresentedCamera* farthest = nullptr;
  for (const PresentedCamera& camera : record.presented)
    if (camera.flying && camera.ms >= record.ownSinceMs &&
        (farthest == nullptr || Distance(camera.eye, camera.ball) > Distance(farthest->eye, farthest->ball)))
      farthest = &camera;
  if (farthest == nullptr || Distance(farthest->eye, farthest->ball) <= kFarthestCamera) return {};
  return {Found(picture, "far-camera",
                "the flying ball is " + Yards(Distance(farthest->eye, farthest->ball)) + " yd from the camera at " +
                    At(*farthest) + " in " + ViewOf(*farthest) + " of " + record.cameraScript + ", more than " +
                    Yards(kFarthestCamera))};
}

// Gathers all bad cameras into one finding, which names the first and gives the number of them. A
// negative ballAcross means the ball is outside the view, so the single comparison with
// kSmallestBall catches both a lost ball and a tiny one.
std::vector<Finding> CheckBallFollowed(const std::string& picture, const ScreenRecord& record) {
  if (!IsFilmPicture(picture)) return {};
  const PresentedCamera* first = nullptr;
  int lost = 0;
  for (const PresentedCamera& camera : record.presented)
    if (camera.flying && camera.ms >= record.ownSinceMs && camera.ballAcross < kSmallestBall) {
      if (first == nullptr) first = &camera;
      ++lost;
    }
  if (first == nullptr) return {};
  const std::string shown =
      first->ballAcross < 0 ? std::string("outside the view") : std::to_string(first->ballAcross) + " px across";
  return {Found(picture, "lost-ball",
                "the ball on its way is " + shown + " at " + At(*first) + " in " + ViewOf(*first) + " (" +
                    std::to_string(lost) + " frames under " + std::to_string(kSmallestBall) + " px)")};
}

std::vector<Finding> CheckAddressFacesAim(const std::string& picture, const ScreenRecord& record) {
  const ShapeDraw* aim = record.Shape("aim point");
  if (!IsAddress(FilmMomentOf(picture)) || !record.threeD || aim == nullptr) return {};
  const int x = (aim->area.left + aim->area.right) / 2, y = (aim->area.top + aim->area.bottom) / 2;
  // On a screen 640 wide, x from 160 to 479 passes. Height is not narrowed: any row on the screen
  // will do.
  if (x >= record.width / 4 && x < record.width - record.width / 4 && y >= 0 && y < record.height) return {};
  return {Found(picture, "aim-off",
                "the shot's aim point at " + std::to_string(x) + "," + std::to_string(y) +
                    " is outside the middle half of " + ViewText(record))};
}

// Looks at the last presented camera alone, as that is the one showing the ball at rest. The empty
// test guards the call to back(). The distance limit is the one CheckCameraDistance uses for the
// flight.
std::vector<Finding> CheckRestSeenNear(const std::string& picture, const ScreenRecord& record) {
  const std::string moment = FilmMomentOf(picture);
  if (!StandsStill(record.cameraScript) || !(EndsWith(moment, "rest") || moment == "holed") || record.presented.empty())
    return {};
  const PresentedCamera& camera = record.presented.back();
  if (Distance(camera.eye, camera.ball) <= kFarthestCamera) return {};
  return {Found(picture, "far-rest",
                "the ball comes to rest " + Yards(Distance(camera.eye, camera.ball)) + " yd from the camera in " +
                    ViewOf(camera) + " of " + record.cameraScript + ", more than " + Yards(kFarthestCamera))};
}

// The exemption for views that look down on purpose goes by each camera's own view name, not the
// frame's, so a series that passes through an overhead view is still judged on its other cameras.
// Only the steepest is reported.
std::vector<Finding> CheckPresentedPitch(const std::string& picture, const ScreenRecord& record) {
  if (!IsFilmPicture(picture)) return {};
  const PresentedCamera* steepest = nullptr;
  for (const PresentedCamera& camera : record.presented)
    if (camera.ms >= record.ownSinceMs && !LooksDownOnTheHole(camera.view) &&
        (steepest == nullptr || DownOf(camera) > DownOf(*steepest)))
      steepest = &camera;
  if (steepest == nullptr || DownOf(*steepest) <= kSteepestDown) return {};
  return {Found(picture, "steep-camera",
                "the camera looks down " + Degrees(DownOf(*steepest)) + " degrees at " + At(*steepest) + " in " +
                    ViewOf(*steepest) + ", more than " + Degrees(kSteepestDown))};
}

// The two rules are independent: a tracer left at the address that also runs over the screen's
// texts gives two findings.
std::vector<Finding> CheckTracers(const std::string& picture, const ScreenRecord& record) {
  const SeenThing* tracer = record.Seen("ball tracer");
  if (!IsFilmPicture(picture) || tracer == nullptr || tracer->runs.empty()) return {};
  std::vector<Finding> findings;
  if (IsAddress(FilmMomentOf(picture)))
    findings.push_back(
        Found(picture, "old-tracer",
              "a tracer shows in " + std::to_string(tracer->Visible()) + " pixels at the address, before the stroke"));
  int inside = 0;
  const PixelRun* first = nullptr;
  for (const PixelRun& run : tracer->runs)
    if (run.onScreenInk) {
      inside += run.to - run.from;
      if (first == nullptr) first = &run;
    }
  // A count above 0 means at least one run on screen ink was met, so first is set when it is read.
  if (inside > 0)
    findings.push_back(Found(picture, "tracer-over-box",
                             "the tracer shows in " + std::to_string(inside) +
                                 " pixels where the screen's pictures and texts are, the first at " +
                                 std::to_string(first->from) + "," + std::to_string(first->y)));
  return findings;
}

std::vector<Finding> CheckThingsStandOut(const std::string& picture, const ScreenRecord& record) {
  if (!IsFlight(FilmMomentOf(picture))) return {};
  std::vector<Finding> findings;
  // Pairs each thing's label in the record with the kind of finding it gives; the label also goes
  // into the message.
  for (const auto& [label, kind] : {std::pair{"ball", "faint-ball"}, std::pair{"ball tracer", "faint-tracer"}}) {
    const SeenThing* thing = record.Seen(label);
    if (thing == nullptr) continue;
    const PixelCount count = OutsideScreenInk(*thing);
    // A thing that shows only on the screen's own ink is not judged. With a least share of 0.5, 20
    // pixels shown need 10 that stand out.
    if (count.shown == 0 || count.standing >= kLeastStandingShare * count.shown) continue;
    findings.push_back(Found(picture, kind,
                             "only " + Share(count.standing, count.shown) + " of the " + label +
                                 "'s pixels stand out from what lies behind them in " + ViewText(record)));
  }
  return findings;
}

std::vector<Finding> CheckBallShown(const std::string& picture, const ScreenRecord& record) {
  const SeenThing* ball = record.Seen("ball");
  // The alone count is the whole from which the share is taken; at 0 or less there is nothing to
  // compare with.
  if (!IsAddress(FilmMomentOf(picture)) || ball == nullptr || ball->alone <= 0) return {};
  const int shown = ball->Visible();
  if (shown >= kLeastShownShare * ball->alone) return {};
  return {
      Found(picture, "hidden-ball",
            "only " + Share(shown, ball->alone) + " of the ball's pixels show at the address in " + ViewText(record))};
}

// Overlap is judged by boxes at any moment of the film. Partners near the shot's line are judged
// only up to the strike.
std::vector<Finding> CheckGolfersApart(const std::string& picture, const ScreenRecord& record) {
  if (!IsFilmPicture(picture)) return {};
  std::vector<Finding> findings;
  // The inner loop starts at i + 1, so each pair is met once and no golfer is compared with
  // himself.
  for (std::size_t i = 0; i < record.shapes.size(); ++i)
    for (std::size_t j = i + 1; j < record.shapes.size(); ++j) {
      const ShapeDraw& a = record.shapes[i];
      const ShapeDraw& b = record.shapes[j];
      if (IsGolferShape(a) && IsGolferShape(b) && Overlap(a.area, b.area) && OnScreen(a.area, record) &&
          OnScreen(b.area, record))
        findings.push_back(Found(picture, "golfers-overlap",
                                 a.label + " at " + BoxText(a.area) + " and " + b.label + " at " + BoxText(b.area) +
                                     " overlap in " + ViewText(record)));
    }
  if (!BeforeStrike(FilmMomentOf(picture))) return findings;
  // Bearing is signed, so fabs treats a partner left or right of the line alike.
  for (const PartnerPlace& partner : record.partners)
    if (std::fabs(partner.bearing) < kLineAngle)
      findings.push_back(Found(picture, "partner-in-line",
                               partner.label + " stands " + Degrees(partner.bearing) +
                                   " degrees off the shot's line, " + Degrees(partner.yards) + " yards from the ball"));
  return findings;
}

std::vector<Finding> CheckFilmFrame(const std::string& picture, const ScreenRecord& record) {
  std::vector<Finding> findings;
  // The list order is the order of the findings. A new check must have this same signature to fit
  // in the list, and a check defined further down must be declared in the header.
  for (auto check :
       {CheckBallInFlight, CheckBallUncovered,        CheckCameraPitch,    CheckHorizon,        CheckGolferAtAddress,
        CheckStrike,       CheckCameraCuts,           CheckCameraDistance, CheckBallFollowed,   CheckAddressFacesAim,
        CheckRestSeenNear, CheckPresentedPitch,       CheckTracers,        CheckThingsStandOut, CheckBallShown,
        CheckGolfersApart, CheckCameraOutsideGolfers, CheckCupInView,      CheckCourseEdge,     CheckWindIndicatorSize})
    for (Finding& finding : check(picture, record)) findings.push_back(std::move(finding));
  return findings;
}

// ---------------------------------------------------------------------------
// Where the moving cameras stand: outside the golfers, the cup in sight at a putt, the course's
// end out of the view.

namespace {

// A putt counts as such only until the strike: "puttaddress" passes, while a putt moment with
// another ending does not.
bool IsPuttView(std::string_view moment) {
  return moment.starts_with("putt") && (IsAddress(moment) || EndsWith(moment, "top") || IsImpact(moment));
}

bool CoversScreen(const Box& area, const ScreenRecord& record) {
  return area.left <= 0 && area.top <= 0 && area.right >= record.width && area.bottom >= record.height;
}

// The row the horizon shows on at this pitch (degrees up); above the screen it is negative.
double HorizonRow(const ScreenRecord& record) {
  // With half the screen's height and half the vertical field of view (in radians), this finds the
  // eye's distance from the screen in pixels. At pitch 0 the horizon lies on the middle row, 240
  // of 480. Looking down makes the tangent negative and moves it up: with a 90 degree field the
  // distance is 240, and a pitch of -45 puts the horizon on row 0.
  const double half = record.height / 2.0;
  const double focal = half / std::tan(kFieldOfViewHigh / 2.0);
  return half + std::tan(static_cast<double>(record.pitch) * 3.14159265358979 / 180.0) * focal;
}

}  // namespace

// Tests the same fault in two ways: by where the presented cameras stood, and by a golfer's box
// that fills the screen. The second also works when no presented cameras are recorded.
std::vector<Finding> CheckCameraOutsideGolfers(const std::string& picture, const ScreenRecord& record) {
  if (!IsFilmPicture(picture)) return {};
  std::vector<Finding> findings;
  for (const PresentedCamera& camera : record.presented) {
    if (camera.ms < record.ownSinceMs) continue;
    // The golfer is taken as an upright cylinder standing on his feet: aside is the level distance
    // from its axis and up the height above its foot. A camera on the edge, at exactly
    // kGolferReach or kGolferHeight, is outside.
    const float aside = std::hypot(camera.eye.x - camera.golfer.x, camera.eye.z - camera.golfer.z);
    const float up = camera.eye.y - camera.golfer.y;
    if (aside >= kGolferReach || up < 0.0f || up >= kGolferHeight) continue;
    findings.push_back(Found(picture, "camera-in-golfer",
                             "the camera at " + At(camera) + " in " + ViewOf(camera) + " stands " + Degrees(aside) +
                                 " in from where the golfer stands, " + Degrees(up) + " in over his feet: inside him"));
    // One finding is enough for the frame; a camera that stays inside him would otherwise repeat
    // it for each presented camera.
    break;
  }
  if (!record.threeD) return findings;
  for (const ShapeDraw& shape : record.shapes)
    if (IsGolferShape(shape) && CoversScreen(shape.area, record))
      findings.push_back(
          Found(picture, "camera-in-golfer",
                shape.label + " at " + BoxText(shape.area) + " covers the whole screen in " + ViewText(record)));
  return findings;
}

// A cup that is missing or off the screen ends the check. Otherwise each golfer whose box holds
// the cup's centre, at distance 0 by PixelsFrom, gives a finding.
std::vector<Finding> CheckCupInView(const std::string& picture, const ScreenRecord& record) {
  if (!IsPuttView(FilmMomentOf(picture)) || !record.threeD) return {};
  const ShapeDraw* cup = record.Shape("cup");
  if (cup == nullptr || !OnScreen(cup->area, record))
    return {Found(picture, "hidden-cup", "the cup is not on the screen at the putt, in " + ViewText(record))};
  const int x = (cup->area.left + cup->area.right) / 2, y = (cup->area.top + cup->area.bottom) / 2;
  std::vector<Finding> findings;
  for (const ShapeDraw& shape : record.shapes)
    if (IsGolferShape(shape) && PixelsFrom(shape.area, x, y) == 0)
      findings.push_back(Found(picture, "hidden-cup",
                               shape.label + " at " + BoxText(shape.area) + " stands over the cup at " +
                                   std::to_string(x) + "," + std::to_string(y) + " in " + ViewText(record)));
  return findings;
}

// Finds the column where the topmost drawn ground lies deepest below the horizon. A small drop is
// allowed, up to kEdgeShare of the screen's height.
std::vector<Finding> CheckCourseEdge(const std::string& picture, const ScreenRecord& record) {
  const ShapeDraw* terrain = record.Shape("terrain");
  if (!IsFilmPicture(picture) || !record.threeD || terrain == nullptr) return {};
  const ShapeDraw* water = record.Shape("water");
  const ShapeDraw* outer = record.Shape("outer world");
  // When the camera looks down far enough the horizon is above the screen; depth is then counted
  // from row 0, because rows above it cannot be seen.
  const double horizon = std::max(0.0, HorizonRow(record));
  double deepest = 0.0;
  int at = -1, first = 0;
  for (const ColumnSpan& span : terrain->columns) {
    // Water and the outer world carry the course on past the terrain, so the highest of the three
    // is taken as its end in this column.
    int course = span.top;
    for (const ShapeDraw* ground : {water, outer})
      if (const ColumnSpan* more = ground ? ground->At(span.x) : nullptr) course = std::min(course, more->top);
    // The course reaches the screen's top there: nothing shows beyond it.
    if (course <= 0) continue;
    // Ground above the horizon, such as a hill, gives a negative depth and is passed over. With
    // the horizon at row 200 and the course ending at 260 the depth is 60; on a screen 480 high
    // with a share of 0.1 the limit is 48, so it is reported.
    if (course - horizon > deepest) {
      deepest = course - horizon;
      at = span.x;
      first = course;
    }
  }
  const double most = kEdgeShare * record.height;
  if (deepest <= most) return {};
  return {Found(picture, "course-edge",
                "the course ends at row " + std::to_string(first) + " at x " + std::to_string(at) + ", " +
                    std::to_string(static_cast<int>(deepest)) + " rows below the horizon, more than " +
                    std::to_string(static_cast<int>(most)) + ", in " + ViewText(record))};
}

std::vector<Finding> CheckWindIndicatorSize(const std::string& picture, const ScreenRecord& record) {
  const ShapeDraw* wind = record.Shape("wind indicator");
  if (!IsFilmPicture(picture) || !record.threeD || wind == nullptr || !OnScreen(wind->area, record)) return {};
  // Only the part on the screen counts: a box from -20 to 100 is 100 px wide. OnScreen has already
  // made sure that both sides are above 0, so two negative sides cannot multiply to a false area.
  const int wide = std::min(wind->area.right, record.width) - std::max(wind->area.left, 0);
  const int high = std::min(wind->area.bottom, record.height) - std::max(wind->area.top, 0);
  if (static_cast<double>(wide) * high <= kLargestMarker * record.width * record.height) return {};
  return {Found(picture, "wind-slab",
                "the wind indicator at " + BoxText(wind->area) + " spans " + std::to_string(wide) + " by " +
                    std::to_string(high) + " px of the screen in " + ViewText(record))};
}

}  // namespace LayoutCheck
