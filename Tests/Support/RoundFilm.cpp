#include "Support/RoundFilm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "AppShell.h"
#include "Engine/Clubs.h"
#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "Engine/ScreenProjection.h"
#include "Host/Clock.h"
#include "Host/InputScript.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "SessionShell.h"
#include "Support/CourseFixtures.h"
#include "Support/LayoutTable.h"
#include "Support/RoundFilmMeasures.h"
#include "Utils/GuidText.h"
#include "hud/InterfaceControlShell.h"
#include "layoutcheck/LayoutCheck.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Hole.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/AIGolfer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RenderSettings.h"
#include "presentation/CameraShell.h"
#include "presentation/DynamicCameraShell.h"
#include "presentation/RenderSettingsShell.h"
#include "round/GameLevelShell.h"
#include "scene/course/BodyC.h"
#include "scene/course/Camera.h"
#include "scene/course/GolfBall.h"
#include "scene/course/GolfBallShadow.h"
#include "scene/frames/BallAnimate.h"

namespace Support {
namespace {

constexpr int kFilmTickMs = 50;
// The most a stroke may wait for its address, and the most strokes a hole is given.
constexpr int kFilmWaitTicks = 60 * 1000 / kFilmTickMs;
constexpr int kFilmMostStrokes = 8;
// The address view is given this long to settle before the hands take the swing.
constexpr int kFilmAddressTicks = 2000 / kFilmTickMs;
// How long a golfer who may swing waits for the camera's address view before it is taken as come.
constexpr int kFilmAddressViewTicks = 10000 / kFilmTickMs;
// After the hole: how long until the score after it is kept.
constexpr int kFilmScoreTicks = 4000 / kFilmTickMs;
// Pixels of pull-back for full power (the mouse stroke's).
constexpr float kFilmFullPull = 200.0f;
// A flight's first moment, and how high (inches) a ball must rise to have a flight to show.
constexpr int kFilmFirstFlightTicks = 500 / kFilmTickMs;
constexpr float kFilmAloft = 24.0f;
// A camera looking down further than this (degrees) while the ball flies is kept as a moment of its
// own: the film's checks say whether it is too steep.
constexpr double kFilmSteepDown = 45.0;
// How long the strike is waited for once the stroke is made.
constexpr int kFilmStrikeTicks = 5000 / kFilmTickMs;
// The approach is played this much short of the caddie's power, leaving a chip.
constexpr float kFilmApproachShare = 0.8f;
// A player's pace: the pull-back in steps over most of a second, the top held, the push-through
// in steps.
constexpr int kFilmPullSteps = 6;
constexpr int kFilmPullStepMs = 150;
constexpr int kFilmTopHoldMs = 600;
constexpr int kFilmThroughSteps = 4;
constexpr int kFilmThroughStepMs = 50;
// A frame's record carries the presented cameras this long before its own, for the checks across
// frames (LayoutCheck::kCutGapMs and the frame before).
constexpr std::uint64_t kFilmCameraContextMs = 300;
// Inches the ball goes from its place before it has left the club.
constexpr float kFilmLeftItsPlace = 1.0f;
// The shot's aim point stands along its aim as far as the pin, and no further than a long drive.
constexpr float kFilmFarthestAim = 250.0f * 36.0f;

LayoutCheck::WorldPoint PointOf(float x, float y, float z) { return LayoutCheck::WorldPoint{x, y, z}; }

class Film {
 public:
  explicit Film(std::vector<FilmFrame>& frames) : mFrames(frames) {}
  ~Film() { StopWatching(); }
  Film(const Film&) = delete;
  Film& operator=(const Film&) = delete;

  // Every frame a player sees from now on, its camera kept: from the program's start, so the round's
  // first frames are followed too.
  void Watch() {
    if (gpRenderer != nullptr) gpRenderer->SetPresentWatcher([this] { OnPresent(); });
  }
  void StopWatching() {
    if (gpRenderer != nullptr) gpRenderer->SetPresentWatcher(nullptr);
  }
  bool Play(BootedProgram& program, std::string& problem);

 private:
  bool Tick() {
    ++mTick;
    const bool ticked = LayoutTable::Pass(*mProgram);
    // The views the round went through, for whoever reads the log beside the frames.
    if (Engine::KernelState* kernel = Engine::StateOf(CGolfKernel::GetKernel());
        kernel && kernel->cameraManager.GetViewName() != mView) {
      mView = kernel->cameraManager.GetViewName();
      mNewAddressView |= mView.starts_with("ViewSwing") && PlayerOnTurn() == mPlayer;
      mPartnerAddressView |= mView.starts_with("ViewSwing") && PlayerOnTurn() != mPlayer;
      std::fprintf(stderr, "film: the view \"%s\" at %d ms, golfer %d on turn\n", mView.c_str(), mTick * kFilmTickMs,
                   PlayerOnTurn());
    }
    return ticked;
  }
  // The frame the next tick draws, kept as the moment; a frame that may yet be given up keeps the
  // presented cameras for the next one (Consume once it stays).
  bool Keep(const std::string& moment, bool consume = true);
  // The frame last drawn, kept as the moment with its plain record (no texts, no shapes) and its camera.
  bool KeepDrawn(const std::string& moment);
  // Ticks until `done` (checked after each); false when the program ended or `most` ticks passed.
  template <class Done>
  bool TickUntil(Done done, int most) {
    for (int tick = 0; tick < most; ++tick) {
      if (done()) return true;
      if (!Tick()) return false;
    }
    return done();
  }
  bool Stroke(int number, std::string& problem);
  // The golfer shown (the heads-up display's); -1 before the round is up.
  int ViewedPlayer();
  // The golfer whose turn it is; the player's own before the round is up.
  int PlayerOnTurn() const { return mRound != nullptr ? mRound->CurrentPlayer() : mPlayer; }
  // While the partners play: each one's address kept, until the player's turn or the hole's end.
  bool WatchPartners(std::string& problem);
  // What the checks read beyond the frame's record (the tracers and the ball as they show, where the
  // partners stand), measured as the next tick draws the moment's frame.
  void ArmMeasures(const std::string& moment);
  bool Swing(const std::string& kind, const Engine::SwingInput& swing, PlayerCommand& golfer, int number,
             std::string& problem);
  bool KeepImpact(const std::string& kind, int number, std::string& problem);
  // The film's frames are far apart beside a player's: once the swing is played, the clock is moved
  // on by less than a frame so that one frame is drawn as the club meets the ball. False while no
  // ball waits for its launch.
  bool AlignFrameWithLaunch();
  bool FollowFlight(const std::string& kind, CPlayer* player);
  CameraShell* Camera();
  static GameLevelShell* Level() {
    return gApp.appShell != nullptr && gApp.appShell->sessionShell ? gApp.appShell->sessionShell->level : nullptr;
  }
  // The round's game and the viewed golfer, found once its heads-up display is up.
  bool FindRound();
  // A point of the screen on the golfer's body (the middle of those found); none when he is not shown.
  std::optional<POINT> GolferPoint();
  // The camera of the frame last drawn looks down more than kFilmSteepDown degrees.
  static bool LooksSteeplyDown() {
    const CMatrix4& view = gpRenderer->GetViewMatrix();
    const double pitch = std::atan2(static_cast<double>(view._23), std::hypot(view._13, view._33));
    return pitch * 180.0 / 3.14159265358979323846 < -kFilmSteepDown;
  }
  bool InFlight() const { return mRound != nullptr && mRound->IsBallInFlight(mPlayer); }
  bool Done() const { return mRound != nullptr && mRound->IsDone(mPlayer); }
  // The viewed golfer's ball: where it is now, and whether it has left its place at the address.
  std::optional<APosition> BallNow() const;
  bool BallHasLeft() const;
  // Whether the frame last presented was drawn after the ball left the club.
  bool DrawnAfterLaunch() const;
  // A presented frame's camera, kept.
  void OnPresent();
  // Pixels across the ball is drawn at that place in the frame last drawn; -1 outside the view.
  static int BallAcross(const APosition& ball);
  // What a kept frame's record has beside its draws: the camera script, the presented cameras since
  // the frame kept before, and the club head.
  void AddFilmFacts(LayoutCheck::ScreenRecord& record, bool consume);
  // The presented cameras up to the record's last are its own: the next frame kept starts after it.
  void Consume(const LayoutCheck::ScreenRecord& record);

  BootedProgram* mProgram = nullptr;
  std::vector<FilmFrame>& mFrames;
  int mTick = 0;
  int mGame = -1;
  int mPlayer = -1;
  Engine::RoundGame* mRound = nullptr;
  int mPutts = 0;
  std::string mView;
  // The camera was sent to the address view since the last stroke came to rest.
  bool mNewAddressView = false;
  std::vector<LayoutCheck::PresentedCamera> mPresented;
  std::uint64_t mOwnSince = 0;
  // Where the ball lay at the stroke's address.
  std::optional<APosition> mStrokeStart;
  // The shot's aim point, shown at its address frame.
  std::optional<APosition> mAimPoint;
  // A partner's address view came since his last address was kept.
  bool mPartnerAddressView = false;
  FrameMeasures mMeasures;
};

std::optional<APosition> Film::BallNow() const {
  PlayerCommand golfer;
  CGolfBall* ball = golfer.Select(mGame, mPlayer) && golfer.GetPlayer() ? golfer.GetPlayer()->GetGolfBall() : nullptr;
  if (ball == nullptr) return std::nullopt;
  const Position at = ball->GetPosition();
  return APosition(at.x, at.y, at.z);
}

bool Film::BallHasLeft() const {
  const std::optional<APosition> now = BallNow();
  return now && mStrokeStart && now->DistanceFrom(*mStrokeStart) > kFilmLeftItsPlace;
}

bool Film::DrawnAfterLaunch() const {
  PlayerCommand golfer;
  CGolfBall* ball = golfer.Select(mGame, mPlayer) && golfer.GetPlayer() ? golfer.GetPlayer()->GetGolfBall() : nullptr;
  // The ball's place is read a pass after its frame was drawn, by when a ball launched at the
  // frame's own time has moved on: the frame's time is held against the launch instead.
  if (ball == nullptr || !ball->BallInFlight() || mPresented.empty()) return BallHasLeft();
  return mPresented.back().ms > ball->GetLaunchMs();
}

int Film::BallAcross(const APosition& ball) {
  POINT at{};
  if (!Engine::ProjectToScreen(ball, &at) || at.x < 0 || at.y < 0 || at.x >= gpRenderer->Width() ||
      at.y >= gpRenderer->Height())
    return -1;
  // As the ball is drawn: grown to the least pixels the machine asks for.
  const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
  const int least = machine != nullptr ? GolfBallFrame::LeastPixelsFor(machine->BallSize()) : 0;
  const float across = GolfBallShadowFrame::kBallSize * Engine::PixelsPerUnitAt(ball);
  return std::max(least, static_cast<int>(std::lround(across)));
}

bool Film::FindRound() {
  if (mRound != nullptr) return true;
  GameLevelShell* level = Level();
  InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr;
  Engine::KernelState* kernel = Engine::StateOf(CGolfKernel::GetKernel());
  if (hud == nullptr || kernel == nullptr) return false;
  mGame = hud->GetGameIndex();
  mPlayer = hud->GetPlayerIndex();
  mRound = kernel->FindRound(mGame);
  return mRound != nullptr;
}

void Film::OnPresent() {
  // The frames of the course: the round's camera shows its live view.
  GameLevelShell* level = Level();
  FindRound();
  if (level == nullptr || level->GetCameras().empty() || mRound == nullptr ||
      !level->GetCameras().front()->GetFlags().GetFlag(LiveView))
    return;
  // The view matrix's rows hold the camera's axes; its last row the eye turned into them.
  const CMatrix4& v = gpRenderer->GetViewMatrix();
  LayoutCheck::PresentedCamera camera;
  camera.ms = Platform::GetClock().NowMs();
  camera.eye =
      PointOf(-(v._41 * v._11 + v._42 * v._12 + v._43 * v._13), -(v._41 * v._21 + v._42 * v._22 + v._43 * v._23),
              -(v._41 * v._31 + v._42 * v._32 + v._43 * v._33));
  camera.ahead = PointOf(v._13, v._23, v._33);
  if (CPlayer* player = mRound->GetPlayer(mPlayer)) {
    const Position* stands = player->GetBodyPosition();
    camera.golfer = PointOf(stands->x, stands->y, stands->z);
  }
  if (const std::optional<APosition> ball = BallNow()) {
    camera.ball = PointOf(ball->x, ball->y, ball->z);
    camera.ballAcross = BallAcross(*ball);
  }
  camera.flying = InFlight() && BallHasLeft();
  camera.view = mView;
  if (Engine::KernelState* kernel = Engine::StateOf(CGolfKernel::GetKernel())) {
    camera.view = kernel->cameraManager.GetViewName();
    if (const ::Camera* shown = kernel->FindCamera(0)) camera.cuts = shown->GetCutCount();
  }
  mPresented.push_back(std::move(camera));
}

void Film::Consume(const LayoutCheck::ScreenRecord& record) {
  if (record.presented.empty()) return;
  mOwnSince = std::max(mOwnSince, record.presented.back().ms + 1);
  std::erase_if(mPresented, [this](const LayoutCheck::PresentedCamera& camera) {
    return camera.ms + kFilmCameraContextMs < mOwnSince;
  });
}

void Film::AddFilmFacts(LayoutCheck::ScreenRecord& record, bool consume) {
  const CRenderSettings* render = CSystemCommand().GetRenderSettings();
  record.cameraScript = DynamicCameraShell::ScriptNameFor(render ? render->CameraScriptType() : CAMERASCRIPT_AUTO);
  for (const LayoutCheck::PresentedCamera& camera : mPresented)
    if (camera.ms + kFilmCameraContextMs >= mOwnSince) record.presented.push_back(camera);
  record.ownSinceMs = mOwnSince;
  if (consume) Consume(record);
  // Where the shot's aim point shows: the address view faces it (behind the eye, far off the screen).
  if (mAimPoint) {
    POINT aim{-100000, -100000};
    Engine::ProjectToScreen(*mAimPoint, &aim);
    record.shapes.push_back(
        LayoutCheck::ShapeDraw{"aim point",
                               LayoutCheck::Box{static_cast<int>(aim.x), static_cast<int>(aim.y),
                                                static_cast<int>(aim.x) + 1, static_cast<int>(aim.y) + 1},
                               {}});
    mAimPoint.reset();
  }
  // Where the club head is drawn: the strike shows it at the ball.
  CPlayer* player = mRound != nullptr ? mRound->GetPlayer(mPlayer) : nullptr;
  BodyC* body = player != nullptr && record.Shape("golfer") != nullptr ? KeptBodyOf(*player) : nullptr;
  POINT head{};
  if (body == nullptr) return;
  const CVector3 club = body->GetClubHead();
  if (Engine::ProjectToScreen(APosition(club.x, club.y, club.z), &head))
    record.shapes.push_back(
        LayoutCheck::ShapeDraw{"club head",
                               LayoutCheck::Box{static_cast<int>(head.x), static_cast<int>(head.y),
                                                static_cast<int>(head.x) + 1, static_cast<int>(head.y) + 1},
                               {}});
}

bool Film::Keep(const std::string& moment, bool consume) {
  FilmFrame frame;
  frame.moment = moment;
  ArmMeasures(moment);
  gpRenderer->SetDetailedRecord(true);
  const bool drawn = Tick();
  gpRenderer->SetDetailedRecord(false);
  if (!drawn || FAILED(gpRenderer->ReadFrame(frame.captured.picture))) return false;
  LayoutCheck::ScreenRecord& record = frame.captured.record;
  record = LayoutCheck::FromFrame(gpRenderer->LastFrame(), frame.captured.picture.width, frame.captured.picture.height,
                                  Language::TakeMissingTextIds(), Image::TakeMissingBitmapIds());
  LayoutCheck::ReadUnknownBackgrounds(record, frame.captured.picture);
  if (Engine::KernelState* kernel = Engine::StateOf(CGolfKernel::GetKernel()))
    record.view = kernel->cameraManager.GetViewName();
  AddFilmFacts(record, consume);
  mMeasures.Take(record);
  std::fprintf(stderr, "film: %s at %d ms, %s\n", moment.c_str(), mTick * kFilmTickMs, record.view.c_str());
  mFrames.push_back(std::move(frame));
  return true;
}

void Film::ArmMeasures(const std::string& moment) {
  // The ball is read where it is checked: at its address and in its flight.
  const bool ball = moment.ends_with("address") || moment.find("flight") != std::string::npos;
  mMeasures.Arm(mGame, ViewedPlayer(), ball);
}

int Film::ViewedPlayer() {
  GameLevelShell* level = Level();
  InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr;
  return hud != nullptr ? hud->GetPlayerIndex() : -1;
}

bool Film::WatchPartners(std::string& problem) {
  // Until the player's own address view comes (or, for a camera that names none, her turn has
  // stood a while), or the hole is over.
  int waited = 0;
  for (int tick = 0;; ++tick) {
    if (mPartnerAddressView) {
      mPartnerAddressView = false;
      // An address passed while the player's own stroke was watched (his ball still rolling) is gone.
      const bool addressing = mView.starts_with("ViewPreshot") || mView.starts_with("ViewSwing");
      if (addressing && !Keep("partneraddress")) return false;
      continue;
    }
    if (mRound->PlayHole() == 0) return true;
    if (!Done() &&
        (mNewAddressView || (PlayerOnTurn() == mPlayer && Camera() != nullptr && ++waited > kFilmAddressViewTicks)))
      return true;
    if (tick == kFilmWaitTicks) {
      problem = "the player's turn did not come, nor the hole's end";
      return false;
    }
    if (!Tick()) return false;
  }
}

bool Film::KeepDrawn(const std::string& moment) {
  FilmFrame frame;
  frame.moment = moment;
  if (FAILED(gpRenderer->ReadFrame(frame.captured.picture))) return false;
  LayoutCheck::ScreenRecord& record = frame.captured.record;
  record = LayoutCheck::FromFrame(gpRenderer->LastFrame(), frame.captured.picture.width, frame.captured.picture.height,
                                  Language::TakeMissingTextIds(), Image::TakeMissingBitmapIds());
  // A plain record's texts have their runs' boxes, not their glyphs': they are left out.
  record.texts.clear();
  const CMatrix4& view = gpRenderer->GetViewMatrix();
  record.threeD = true;
  record.pitch = static_cast<float>(std::atan2(static_cast<double>(view._23), std::hypot(view._13, view._33)) * 180.0 /
                                    3.14159265358979323846);
  record.view = mView;
  AddFilmFacts(record, true);
  std::fprintf(stderr, "film: %s at %d ms, %s\n", moment.c_str(), mTick * kFilmTickMs, record.view.c_str());
  mFrames.push_back(std::move(frame));
  return true;
}

CameraShell* Film::Camera() {
  GameLevelShell* level = Level();
  if (level == nullptr) return nullptr;
  for (CameraShell* camera : level->GetCameras())
    if (camera != nullptr && camera->IsHumanInPreshot()) return camera;
  return nullptr;
}

std::optional<POINT> Film::GolferPoint() {
  CameraShell* camera = Camera();
  if (camera == nullptr) return std::nullopt;
  // His chest: a third of the way down what is on him, where no aiming arrow at his feet lies.
  constexpr int kStep = 6;
  std::vector<POINT> on;
  for (int y = 0; y < gpRenderer->Height(); y += kStep)
    for (int x = 0; x < gpRenderer->Width(); x += kStep) {
      CPoint point(x, y);
      if (camera->IsPointOnGolfer(&point)) on.push_back(POINT{x, y});
    }
  if (on.empty()) return std::nullopt;
  const LONG chest = on.front().y + (on.back().y - on.front().y) / 3;
  long sumX = 0, count = 0;
  for (const POINT& point : on)
    if (std::abs(point.y - chest) <= kStep) {
      sumX += point.x;
      ++count;
    }
  return POINT{static_cast<LONG>(sumX / std::max(1L, count)), chest};
}

// The hands: the club and aim the caddie suggests, the view given its time to follow the aim,
// then the golfer clicked and the stroke pulled, kept at the top of the backswing.
bool Film::Swing(const std::string& kind, const Engine::SwingInput& swing, PlayerCommand& golfer, int number,
                 std::string& problem) {
  CPlayer* player = golfer.GetPlayer();
  golfer.ChangeClub(swing.club);
  player->AimAngle(swing.aim, 0);
  for (int tick = 0; tick < kFilmAddressTicks; ++tick)
    if (!Tick()) return false;
  // What the round did meanwhile (the golfer squared to the hole) does not move the aim taken.
  player->AimAngle(swing.aim, 0);
  const std::optional<POINT> on = GolferPoint();
  if (!on) {
    problem = "the golfer is not on the screen to be clicked at stroke " + std::to_string(number);
    return false;
  }
  const float power = swing.power * (kind == "approach" ? kFilmApproachShare : 1.0f);
  const int pull = std::max(1, static_cast<int>(std::lround(power * kFilmFullPull)));
  const std::string at = std::to_string(on->x) + " " + std::to_string(on->y);
  constexpr int kStartY = 200;
  const auto move = [](int ms, int y) {
    return "after " + std::to_string(ms) + " mouse move 400 " + std::to_string(y) + "\n";
  };
  std::string script = "mouse move " + at + "\nafter 300 mouse click left " + at + "\nafter 300 mouse down left 400 " +
                       std::to_string(kStartY) + "\n";
  for (int step = 1; step <= kFilmPullSteps; ++step)
    script += move(kFilmPullStepMs, kStartY + pull * step / kFilmPullSteps);
  // Pushed through past where it began; the last step crosses the start.
  for (int step = 1; step <= kFilmThroughSteps; ++step)
    script += move(
        step == 1 ? kFilmTopHoldMs : kFilmThroughStepMs,
        step == kFilmThroughSteps ? kStartY - 10 : kStartY + pull * (kFilmThroughSteps - step) / kFilmThroughSteps);
  script += "after 50 mouse up left 400 " + std::to_string(kStartY - 10) + "\n";
  if (Platform::QueueInputScript(script)) {
    problem = "the hands' script is refused";
    return false;
  }
  // The top of the backswing: the mouse held at its deepest (the push-through and the release wait).
  if (!TickUntil([] { return Platform::PendingInputLines() <= kFilmThroughSteps + 1; }, kFilmWaitTicks)) {
    problem = "the hands never pulled back at stroke " + std::to_string(number);
    return false;
  }
  for (int tick = 0; tick < 4; ++tick)
    if (!Tick()) return false;
  return Keep(kind + "top");
}

bool Film::AlignFrameWithLaunch() {
  PlayerCommand golfer;
  CGolfBall* ball = golfer.Select(mGame, mPlayer) && golfer.GetPlayer() ? golfer.GetPlayer()->GetGolfBall() : nullptr;
  auto& clock = dynamic_cast<Platform::FakeClock&>(Platform::GetClock());
  if (ball == nullptr || !ball->AwaitsLaunch(clock.NowMs()) || mPresented.size() < 2) return false;
  // Frames come a step apart, the next one drawn a step after the last: moved on by less than a
  // step, one of them falls on the launch.
  const std::uint64_t step = mPresented.back().ms - mPresented[mPresented.size() - 2].ms;
  const std::uint64_t next = mPresented.back().ms + step;
  if (step > 0 && ball->GetLaunchMs() > next) clock.Advance((ball->GetLaunchMs() - next) % step);
  return true;
}

// Impact: each frame kept until the ball has left its place; the last one drawn with the ball
// still on it is the strike's.
bool Film::KeepImpact(const std::string& kind, int number, std::string& problem) {
  std::optional<FilmFrame> impact;
  bool aligned = false;
  for (int tick = 0;; ++tick) {
    if (!aligned) aligned = AlignFrameWithLaunch();
    // A holed putt is done from its strike on, while its ball still rolls.
    if (tick == kFilmStrikeTicks || (Done() && !InFlight())) {
      problem = "the ball was not struck at stroke " + std::to_string(number);
      return false;
    }
    if (!Keep(kind + "impact", false)) return false;
    FilmFrame kept = std::move(mFrames.back());
    mFrames.pop_back();
    // The ball it shows has gone already.
    if (DrawnAfterLaunch()) break;
    impact = std::move(kept);
  }
  if (!impact) {
    problem = "the ball left at once at stroke " + std::to_string(number);
    return false;
  }
  Consume(impact->captured.record);
  mFrames.push_back(std::move(*impact));
  return true;
}

// The flight followed as it goes: half a second in, its top, half-way down, the first bounce
// (each kept the frame after it is seen). A ball that never leaves the ground has none.
bool Film::FollowFlight(const std::string& kind, CPlayer* player) {
  CGolfBall* ball = player->GetGolfBall();
  const float launch = ball != nullptr ? ball->GetPosition().y : 0.0f;
  float highest = launch, last = launch;
  int since = 0;
  bool falling = false, halfway = false, steepKept = false;
  for (const char* next = "flight1"; ball != nullptr && next != nullptr && InFlight() && !Done();) {
    // A camera that looks steeply down meanwhile (a move between two views) is kept once: the frame
    // just drawn, its record the plain one with its camera (a move lasts a few frames only).
    if (!steepKept && LooksSteeplyDown()) {
      if (!KeepDrawn(kind + "steep")) return false;
      steepKept = true;
    }
    const float now = ball->GetPosition().y;
    const bool aloft = highest > launch + kFilmAloft;
    const char* due = nullptr;
    if (std::string_view(next) == "flight1" && ++since >= kFilmFirstFlightTicks) {
      due = aloft ? next : nullptr;
      next = "flight2";
    } else if (std::string_view(next) == "flight2" && aloft && now < last) {
      due = next;
      next = "flight3";
      falling = true;
    } else if (std::string_view(next) == "flight3" && falling && now <= launch + (highest - launch) / 2) {
      due = next;
      next = "landing";
      halfway = true;
    } else if (std::string_view(next) == "landing" && halfway && now > last) {
      due = next;
      next = nullptr;
    } else if (!aloft && since >= kFilmFirstFlightTicks) {
      next = nullptr;
    }
    highest = std::max(highest, now);
    last = now;
    if (due != nullptr ? !Keep(kind + due) : !Tick()) return false;
  }
  return true;
}

bool Film::Stroke(int number, std::string& problem) {
  if (!WatchPartners(problem)) return false;
  // The address: the first frame of the address view, once the golfer may swing (a round whose
  // camera names no such view is taken as the golfer may swing).
  int waited = 0;
  if (!TickUntil(
          [&] { return Done() || (Camera() != nullptr && (mNewAddressView || ++waited > kFilmAddressViewTicks)); },
          kFilmWaitTicks)) {
    problem = "stroke " + std::to_string(number) + " never came to its address";
    return false;
  }
  if (Done()) return true;
  PlayerCommand golfer;
  if (!golfer.Select(mGame, mPlayer) || golfer.GetPlayer() == nullptr) {
    problem = "the golfer left the game";
    return false;
  }
  CPlayer* player = golfer.GetPlayer();
  Engine::SwingInput swing;
  if (!mRound->SuggestSwing(mPlayer, swing)) {
    problem = "no swing can be played at stroke " + std::to_string(number);
    return false;
  }
  const bool putt = swing.club == Engine::CLUB_PUTTER;
  const std::string kind = putt          ? (mPutts++ == 0 ? "putt" : "putt" + std::to_string(mPutts))
                           : number == 1 ? "tee"
                           : number == 2 ? "approach"
                                         : "chip";
  mStrokeStart = BallNow();
  if (const CHole* hole = mRound->GetHole(); hole != nullptr && mStrokeStart) {
    const APosition pin = hole->PinPosition();
    const float reach = std::min(kFilmFarthestAim, std::hypot(pin.x - mStrokeStart->x, pin.z - mStrokeStart->z));
    mAimPoint = APosition(mStrokeStart->x + std::sin(swing.aim) * reach, mStrokeStart->y,
                          mStrokeStart->z + std::cos(swing.aim) * reach);
  }
  if (!Keep(kind + "address")) return false;
  mNewAddressView = false;
  if (!Swing(kind, swing, golfer, number, problem) || !KeepImpact(kind, number, problem) || !FollowFlight(kind, player))
    return false;
  if (!TickUntil([&] { return !InFlight(); }, kFilmWaitTicks)) {
    problem = "the ball never came to rest at stroke " + std::to_string(number);
    return false;
  }
  const bool rest = Keep(Done() ? std::string("holed") : kind + "rest");
  mNewAddressView = false;
  return rest;
}

bool Film::Play(BootedProgram& program, std::string& problem) {
  mProgram = &program;
  GameLevelShell* level = Level();
  if (level == nullptr || level->GetInterfaceControl() == nullptr) {
    problem = "the round is not up";
    return false;
  }
  if (!FindRound()) {
    problem = "the round has no game";
    return false;
  }
  // The camera high over the hole, half-way through its flight over it, as the level's menu flies it
  // before the first stroke; it comes back to the address view.
  std::fprintf(stderr, "film: %zu frames of the round seen before the fly-over\n", mPresented.size());
  for (std::size_t i = 0; i < mPresented.size(); ++i)
    if (i == 0 || mPresented[i].view != mPresented[i - 1].view || mPresented[i].cuts != mPresented[i - 1].cuts)
      std::fprintf(stderr, "film: from %llu ms the view \"%s\", %d cuts\n",
                   static_cast<unsigned long long>(mPresented[i].ms), mPresented[i].view.c_str(), mPresented[i].cuts);
  level->FlyOverHole();
  if (!TickUntil([&] { return mView == "FlyOverHole"; }, kFilmWaitTicks)) {
    problem = "the camera did not fly over the hole";
    return false;
  }
  for (int tick = 0; tick < static_cast<int>(CCameraCommand::kFlyOverMs / 2 / kFilmTickMs); ++tick)
    if (!Tick()) return false;
  if (!Keep("flyover")) return false;
  mNewAddressView = false;
  for (int number = 1; !Done(); ++number) {
    if (number > kFilmMostStrokes) {
      problem = "the hole was not done in " + std::to_string(kFilmMostStrokes) + " strokes";
      return false;
    }
    if (!Stroke(number, problem)) return false;
  }
  if (!WatchPartners(problem)) return false;
  if (std::none_of(mFrames.begin(), mFrames.end(), [](const FilmFrame& frame) { return frame.moment == "holed"; }))
    if (!Keep("holed")) return false;
  for (int tick = 0; tick < kFilmScoreTicks; ++tick)
    if (!Tick()) return false;
  return Keep("score");
}

// The first club pro of the install plays beside Maren Holt, in her pairing.
void AddClubProPartner(CGameSettings& game) {
  CGameSettings install;
  install.LoadDefaultGameSettings();
  if (install.LoadAvailablePlayers() <= 0) return;
  const PlayerRefArray& available = *install.GetAvailablePlayers();
  for (int i = 0; i < available.GetSize(); ++i)
    if (auto* club = dynamic_cast<AIGroup*>(available[i]->GetPlayer()); club && club->GetGroupList()->GetSize() > 0) {
      auto* pro = new AIGolfer(*dynamic_cast<AIGolfer*>((*club->GetGroupList())[0]->GetPlayer()));
      pro->Pairing(0);
      game.GetSelectedPlayers()->Add(new PlayerReference(pro));
      return;
    }
}

}  // namespace

const std::vector<FilmPlace>& FilmPlaces() {
  static const std::vector<FilmPlace> places = {
      {.name = "wrenfold", .course = kWrenfold, .hole = 1, .weather = 1, .timeOfDay = 2, .newPlayer = true},
      {"gorsebeck", kGorsebeck, 1, 5, 4},
      {"wrenfoldfixed", kWrenfold, 1, 1, 2, CAMERASCRIPT_FIXED},
      {"gorsebecksnap", kGorsebeck, 1, 5, 4, CAMERASCRIPT_SNAP}};
  return places;
}

const std::vector<FilmPlace>& FilmPairings() {
  static const std::vector<FilmPlace> places = {
      {.name = "wrenfoldpair", .course = kWrenfold, .hole = 3, .weather = 1, .timeOfDay = 2, .partner = true},
      {.name = "gorsebeckpair", .course = kGorsebeck, .hole = 2, .weather = 5, .timeOfDay = 4, .partner = true}};
  return places;
}

const std::vector<FilmPlace>& FilmPlacesWithoutTracer() {
  static const std::vector<FilmPlace> places = {
      {.name = "wrenfoldplain", .course = kWrenfold, .hole = 3, .weather = 1, .timeOfDay = 2, .tracer = false},
      {.name = "gorsebeckplain", .course = kGorsebeck, .hole = 2, .weather = 5, .timeOfDay = 4, .tracer = false}};
  return places;
}

const FilmPlace* FilmPlaceNamed(std::string_view name) {
  for (const std::vector<FilmPlace>* places : {&FilmPlaces(), &FilmPairings(), &FilmPlacesWithoutTracer()})
    for (const FilmPlace& place : *places)
      if (name == place.name) return &place;
  return nullptr;
}

std::vector<FilmPlace> EveryFilmPlace() {
  std::vector<FilmPlace> every = FilmPlaces();
  for (const std::vector<FilmPlace>* more : {&FilmPairings(), &FilmPlacesWithoutTracer()})
    every.insert(every.end(), more->begin(), more->end());
  return every;
}

const std::vector<ScreenSize>& FilmSizes() {
  static const std::vector<ScreenSize> sizes = {{800, 600}, {1024, 768}};
  return sizes;
}

std::string FilmPictureName(const FilmPlace& place, int number, const std::string& moment, ScreenSize size) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", number);
  return std::string("6-film") + place.name + "-" + digits + moment + "-" + std::to_string(size.width) + "x" +
         std::to_string(size.height);
}

namespace {

// The frames a second the release build's hardware speed test measured on the machine the film is
// made on (docs/BENCHMARKS.md), with moving and with still cameras at 800 x 600. The test programs
// pin a slow machine for every booted program; the new player's run takes the choice a first start
// makes here instead, through the same rule, in the film's own mode.
constexpr double kFilmMachineMovingRate = 60.0;
constexpr double kFilmMachineStillRate = 120.0;

void TakeFirstStartChoice(CRenderSettings& render) {
  const ScreenModeE mode = render.VideoMode();
  const auto rate = [](const SpeedProbe& probe) {
    return RenderSettingsShell::PinnedRate(probe.moving ? kFilmMachineMovingRate : kFilmMachineStillRate, probe.mode);
  };
  RenderSettingsShell::TakeHardwareChoice(
      RenderSettingsShell::ChooseForHardware(rate, RenderSettingsShell::NeededRate(render.TargetFrameRate()),
                                             render.SettingsLevel(), {mode}, {mode}),
      render);
}

}  // namespace

bool PlayRoundFilm(const FilmPlace& place, ScreenSize size, std::vector<FilmFrame>& frames, std::string& problem) {
  ScreenState state{6, "film", place.name, nullptr, {size}};
  state.inRound = true;
  state.roundControl = 512;
  state.settleTicks = 0;
  state.round = [place](CGameSettings& game) {
    GUID course;
    if (Utils::ParseGuid(place.course, course)) game.CourseGuid(course);
    game.FirstHoleNumber(place.hole);
    game.LastHoleNumber(place.hole);
    game.WeatherSelection(static_cast<WEATHERTYPE>(place.weather));
    game.TimeOfDay(static_cast<TIMEOFDAY>(place.timeOfDay));
    // The ball is holed, not given.
    game.GimmieDistance(0);
    if (place.partner) AddClubProPartner(game);
  };
  // The camera the player chose, as the options offer it: the snap camera without dynamic cameras,
  // the others with them; a new player's as his first start chose them. The tracer as the place asks.
  state.booted = [place] {
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    if (render != nullptr && !place.newPlayer) {
      render->DynamicCameras(place.cameraScript != CAMERASCRIPT_SNAP);
      render->CameraScriptType(static_cast<CAMERASCRIPTTYPE>(place.cameraScript));
    }
    if (render != nullptr && place.newPlayer) TakeFirstStartChoice(*render);
    if (!place.tracer) CSystemCommand().GetMachineSettings()->BallTracer(false);
  };
  std::string played;
  // The film watches from the program's start: the round's first frames are a player's too.
  auto film = std::make_shared<Film>(frames);
  state.booted = [booted = state.booted, film] {
    booted();
    film->Watch();
  };
  state.open = [film, &played](BootedProgram& program) {
    // The film's own trouble is told; the state itself stands as long as the program runs.
    film->Play(program, played);
    film->StopWatching();
    return true;
  };
  CapturedScreen last;
  if (!CaptureGalleryState(state, size, last, problem)) return false;
  problem = played;
  return played.empty();
}

}  // namespace Support
