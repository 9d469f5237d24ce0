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

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsAddress(std::string_view moment) { return EndsWith(moment, "address"); }
bool IsFlight(std::string_view moment) { return moment.find("flight") != std::string_view::npos; }

Finding Found(const std::string& picture, const char* kind, std::string detail) {
  return Finding{picture, SubsystemOf(picture), kind, std::move(detail)};
}

// The shape's box meets the screen.
bool OnScreen(const Box& area, const ScreenRecord& record) {
  return area.right > 0 && area.bottom > 0 && area.left < record.width && area.top < record.height &&
         area.right > area.left && area.bottom > area.top;
}

std::string Degrees(float degrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(degrees));
  return text;
}

std::string ViewText(const ScreenRecord& record) {
  return record.view.empty() ? std::string("an unnamed view") : "the view \"" + record.view + "\"";
}

// A thing's pixels where the screen's own pictures and texts did not draw, and how many of them stand
// out.
struct PixelCount {
  int shown = 0;
  int standing = 0;
};
PixelCount OutsideScreenInk(const SeenThing& thing) {
  PixelCount count;
  for (const PixelRun& run : thing.runs) {
    if (run.onScreenInk) continue;
    count.shown += run.to - run.from;
    if (run.standsOut) count.standing += run.to - run.from;
  }
  return count;
}

bool IsGolferShape(const ShapeDraw& shape) { return shape.label == "golfer" || shape.label.starts_with("golfer "); }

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
  return SubsystemOf(picture) != 0 && dash != std::string_view::npos && picture.substr(dash + 1).starts_with("film");
}

std::string FilmMomentOf(std::string_view picture) {
  if (!IsFilmPicture(picture)) return std::string();
  const std::size_t first = picture.find('-');
  const std::size_t second = picture.find('-', first + 1);
  if (second == std::string_view::npos) return std::string();
  const std::size_t third = picture.find('-', second + 1);
  std::string_view state = picture.substr(second + 1, third == std::string_view::npos ? third : third - second - 1);
  while (!state.empty() && std::isdigit(static_cast<unsigned char>(state.front()))) state.remove_prefix(1);
  return std::string(state);
}

std::vector<Finding> CheckBallInFlight(const std::string& picture, const ScreenRecord& record) {
  if (!IsFlight(FilmMomentOf(picture)) || !record.threeD) return {};
  const ShapeDraw* ball = record.Shape("ball");
  if (ball == nullptr) return {Found(picture, "small-ball", "the ball in flight is not drawn")};
  if (!OnScreen(ball->area, record))
    return {Found(picture, "small-ball",
                  "the ball in flight at " + BoxText(ball->area) + " is outside the view in " + ViewText(record))};
  const int across = std::max(ball->area.Width(), ball->area.Height());
  if (across < kSmallestBall)
    return {Found(picture, "small-ball",
                  "the ball in flight at " + BoxText(ball->area) + " is " + std::to_string(across) +
                      " px across, under " + std::to_string(kSmallestBall) + " px")};
  return {};
}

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

std::vector<Finding> CheckCameraPitch(const std::string& picture, const ScreenRecord& record) {
  if (!IsFilmPicture(picture) || !record.threeD || record.pitch >= -kSteepestDown ||
      record.view.find("Overhead") != std::string::npos)
    return {};
  return {Found(picture, "steep-camera",
                "the camera looks down " + Degrees(-record.pitch) + " degrees in " + ViewText(record) + ", more than " +
                    Degrees(kSteepestDown))};
}

std::vector<Finding> CheckHorizon(const std::string& picture, const ScreenRecord& record) {
  const ShapeDraw* panorama = record.Shape("panorama");
  if (!IsFilmPicture(picture) || !record.threeD || panorama == nullptr) return {};
  const ShapeDraw* terrain = record.Shape("terrain");
  const ShapeDraw* water = record.Shape("water");
  int widest = 0, at = -1, foot = 0;
  for (const ColumnSpan& band : panorama->columns) {
    // The panorama reaches the screen's foot there: nothing can show below it.
    if (band.bottom >= record.height - 1) continue;
    int course = record.height;
    for (const ShapeDraw* ground : {terrain, water})
      if (const ColumnSpan* span = ground ? ground->At(band.x) : nullptr) course = std::min(course, span->top);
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

std::vector<Finding> CheckGolferAtAddress(const std::string& picture, const ScreenRecord& record) {
  if (!IsAddress(FilmMomentOf(picture)) || !record.threeD) return {};
  const ShapeDraw* golfer = record.Shape("golfer");
  if (golfer != nullptr && OnScreen(golfer->area, record)) return {};
  return {Found(picture, "no-golfer", "the golfer is not drawn at the address, in " + ViewText(record))};
}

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
  for (const auto& [label, kind] : {std::pair{"ball", "faint-ball"}, std::pair{"ball tracer", "faint-tracer"}}) {
    const SeenThing* thing = record.Seen(label);
    if (thing == nullptr) continue;
    const PixelCount count = OutsideScreenInk(*thing);
    if (count.shown == 0 || count.standing >= kLeastStandingShare * count.shown) continue;
    findings.push_back(Found(picture, kind,
                             "only " + Share(count.standing, count.shown) + " of the " + label +
                                 "'s pixels stand out from what lies behind them in " + ViewText(record)));
  }
  return findings;
}

std::vector<Finding> CheckBallShown(const std::string& picture, const ScreenRecord& record) {
  const SeenThing* ball = record.Seen("ball");
  if (!IsAddress(FilmMomentOf(picture)) || ball == nullptr || ball->alone <= 0) return {};
  const int shown = ball->Visible();
  if (shown >= kLeastShownShare * ball->alone) return {};
  return {
      Found(picture, "hidden-ball",
            "only " + Share(shown, ball->alone) + " of the ball's pixels show at the address in " + ViewText(record))};
}

std::vector<Finding> CheckGolfersApart(const std::string& picture, const ScreenRecord& record) {
  if (!IsFilmPicture(picture)) return {};
  std::vector<Finding> findings;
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
  for (const PartnerPlace& partner : record.partners)
    if (std::fabs(partner.bearing) < kLineAngle)
      findings.push_back(Found(picture, "partner-in-line",
                               partner.label + " stands " + Degrees(partner.bearing) +
                                   " degrees off the shot's line, " + Degrees(partner.yards) + " yards from the ball"));
  return findings;
}

std::vector<Finding> CheckFilmFrame(const std::string& picture, const ScreenRecord& record) {
  std::vector<Finding> findings;
  for (auto check : {CheckBallInFlight, CheckBallUncovered, CheckCameraPitch, CheckHorizon, CheckGolferAtAddress})
    for (Finding& finding : check(picture, record)) findings.push_back(std::move(finding));
  for (auto check : {CheckTracers, CheckThingsStandOut, CheckBallShown, CheckGolfersApart})
    for (Finding& finding : check(picture, record)) findings.push_back(std::move(finding));
  return findings;
}

}  // namespace LayoutCheck
