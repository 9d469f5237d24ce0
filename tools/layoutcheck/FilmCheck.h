#pragma once
// The round film's checks: what is wrong with a frame of a played hole, read from its draw record
// (the ball's and the golfer's shapes, the pictures laid on the course, the camera's pitch and
// view, the terrain's and the panorama's columns). A film frame is named
// "<subsystem>-film<course>-<number><moment>-<size>"; the moment says what the frame shows
// ("teeaddress", "teeflight2", "puttaddress" ...). The kinds of finding:
//   small-ball     in a moment of the flight the ball is drawn under kSmallestBall pixels across,
//                  outside the view, or not at all
//   covered-ball   at an address (the putt's too) a picture laid on the course covers the ball
//   steep-camera   the camera looks down more than kSteepestDown degrees in a view that is no
//                  overhead (its script's cue does not name it "Overhead")
//   open-horizon   sky shows below the panorama's foot: at some column more than kWidestSeam
//                  rows lie between the panorama's lowest row and the course's first one
//   no-golfer      an address without the golfer drawn on the screen
//   unseen-strike  the impact frame's camera does not stand where the swing view put it (its
//                  presented frames tell; without them the view's name), or its club head is not
//                  at the ball (more than kClubAtBall pixels beside the ball's box)
//   camera-jolt    two cuts within kCutGapMs of presented frames: a cut is a frame the camera cut to
//                  (placed at once, or a move that cut: the kernel's count of them went up), or
//                  one whose view turned more than kCutTurn degrees from the frame before
//   far-camera     while the ball flies, the camera of a script that follows the ball (the
//                  automatic and the ball camera; the snap and fixed cameras keep their places)
//                  stands more than kFarthestCamera inches from it
//   lost-ball      from the strike to the ball's rest a presented frame shows the ball under
//                  kSmallestBall pixels across, or not in its view at all
//   aim-off        an address view whose shot's aim point (the "aim point" shape) is not in the
//                  middle half of the view's width, or lies behind the camera
//   far-rest       a still camera (snap, fixed) watches the ball come to rest from more than
//                  kFarthestCamera away: the camera of its rest frame
//   steep-camera   (also) a presented frame whose camera looks down more than kSteepestDown degrees
//                  in a view that is no overhead (the fly-over looks down on the hole as one)
// and, from what the film measured in a frame's pixels and of the golfers' places:
//   old-tracer       a tracer shows at an address: an earlier stroke's, as the new one has none yet
//   tracer-over-box  a tracer's pixels show inside a box of the screen (a picture, text or control)
//   faint-ball       in a moment of the flight less than kLeastStandingShare of the ball's pixels
//                    outside the screen's boxes stand out from what lies behind them (kThingContrast):
//                    a thing drawn with a dark rim round a bright core shows against a bright sky by
//                    its rim and against the grass by its core, each about a third of it or more
//   faint-tracer     the same of the tracer
//   hidden-ball      at an address less than kLeastShownShare of the ball's pixels show
//   golfers-overlap  two golfers' shapes overlap on the screen
//   partner-in-line  before the strike a partner stands within kLineAngle degrees of the shot's line
// and of where the moving cameras stand:
//   camera-in-golfer  a presented frame's eye stands inside the viewed golfer's box (within
//                     kGolferReach of where he stands, below kGolferHeight over his feet), or a
//                     kept frame's golfer covers the whole screen
//   hidden-cup        at a putt's address, top or impact the cup is not on the screen, or a golfer
//                     stands over it (the cup's middle inside his shape's box)
//   course-edge       the course ends in the view: at some column the ground's first row (the
//                     course's, its water's or the outer world's beyond it) lies more
//                     than a kEdgeShare of the screen's height below the horizon (where the
//                     camera's pitch puts it), the panorama's haze showing between
//   wind-slab         the wind indicator's box, cut to the screen, covers more than kLargestMarker of
//                     the screen: a close camera sees it as a slab over the view
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layoutcheck/DrawRecordFile.h"
#include "layoutcheck/LayoutCheck.h"

namespace LayoutCheck {

constexpr int kSmallestBall = 3;
constexpr float kSteepestDown = 60.0f;
constexpr int kWidestSeam = 1;
constexpr int kClubAtBall = 6;
constexpr std::uint64_t kCutGapMs = 200;
constexpr float kCutTurn = 45.0f;
constexpr float kFarthestCamera = 40.0f * 36.0f;
constexpr double kLeastStandingShare = 1.0 / 3.0;
constexpr double kLeastShownShare = 0.5;
constexpr float kLineAngle = 30.0f;
constexpr float kGolferReach = 30.0f;
constexpr float kGolferHeight = 80.0f;
constexpr double kEdgeShare = 1.0 / 15.0;
constexpr double kLargestMarker = 1.0 / 16.0;
// The course camera's field of view from top to bottom (radians).
constexpr double kFieldOfViewHigh = 3.14159265358979 / 4.0;

// "<subsystem>-film...": a frame of the round film.
bool IsFilmPicture(std::string_view picture);
// The frame's moment: its state without the number before it ("teeflight2"); empty when the
// picture is no film frame.
std::string FilmMomentOf(std::string_view picture);

// Each check alone, then all of them in the order of the kinds above.
std::vector<Finding> CheckBallInFlight(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckBallUncovered(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckCameraPitch(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckHorizon(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckGolferAtAddress(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckStrike(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckCameraCuts(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckCameraDistance(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckBallFollowed(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckAddressFacesAim(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckRestSeenNear(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckPresentedPitch(const std::string& picture, const ScreenRecord& record);
// The camera cuts between these two presented frames (the later one is the cut's).
bool IsCameraCut(const PresentedCamera& before, const PresentedCamera& after);
std::vector<Finding> CheckTracers(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckThingsStandOut(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckBallShown(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckGolfersApart(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckCameraOutsideGolfers(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckCupInView(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckCourseEdge(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckWindIndicatorSize(const std::string& picture, const ScreenRecord& record);
std::vector<Finding> CheckFilmFrame(const std::string& picture, const ScreenRecord& record);

}  // namespace LayoutCheck
