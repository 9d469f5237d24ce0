// The shot side of a game: swings, the ball's flight and rest, and the rules
// that follow (drops, gimmes, mulligans, concessions).
#include <algorithm>
#include <cmath>

#include "Engine/RoundGame.h"
#include "Engine/ShotGround.h"
#include "Engine/SwingLimits.h"
#include "Host/Clock.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/players/AIGolfer.h"
#include "model/players/Player.h"
#include "model/players/SwingInfo.h"
#include "model/settings/GameSettings.h"
#include "scene/course/GolfBall.h"

namespace Engine {

namespace {

// What a swing-analysis input would read of the swing: the path runs forward
// through the ball, pushed out or pulled in as the swing was off its line, the
// contact moves toward the toe or heel with it, and the tempo follows the power.
VantiqInfo MeasureSwing(const SWINGINFO_MSG& swing) {
  VantiqInfo info;
  // An accuracy of 0.5 gives an end 0.5 to the side, a start at 0.125 and a deviation of 30, all
  // with the same sign.
  info.endLateral = swing.accuracy;
  info.endDepth = -1.5f;
  info.startLateral = swing.accuracy * 0.25f;
  info.ratio = swing.power;
  info.deviation = swing.accuracy * 60.0f;
  return info;
}

constexpr float kMetresPerSecondPerMph = 0.44704f;
// Where a swing may start from the golfer's ball (inches).
constexpr float kStartTolerance = 1.0f;
// A rest a replayed swing may miss by before it is refused (inches).
constexpr float kRestTolerance = 1.0f;
// The strongest wind a swing record may carry (metres per second).
constexpr float kMostWind = 45.0f;
// How far from the water a drop may be looked for.
constexpr float kReliefSearch = 40.0f * kInchesPerYard;

std::uint64_t Now() { return Platform::GetClock().NowMs(); }

// Measures over the ground only. Callers that care about height compare y separately, as Fly and
// PlayRecord do.
float Flat(const APosition& a, const APosition& b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool Finite(float v) { return std::isfinite(v); }

// The lie bits that change a launch.
DWORD LieOf(const Position& ball) {
  // A ball on any other lie gives 0, and so launches without a lie's effect.
  return (ball.InRough() ? DWORD{LIE_ROUGH} : 0) | (ball.InBunker() ? DWORD{LIE_BUNKER} : 0);
}

// Takes over only what shapes the launch. The start and the wind stay in the record and are passed
// to PlayBall separately.
SwingInput InputOf(const SWINGINFO_MSG& record) {
  SwingInput swing;
  swing.club = record.club;
  swing.power = record.power;
  swing.accuracy = record.accuracy;
  swing.aim = record.aim;
  swing.strength = record.strength;
  swing.shot = record.shot;
  return swing;
}

}  // namespace

// Checks a swing record's own values before PlayRecord flies it. The accuracy and strength limits
// match the clamps in PlaySwing; narrowing them here alone would refuse swings that this code
// itself records.
bool IsPlausibleSwing(const SWINGINFO_MSG& record) {
  return IsValidClub(record.club) && Finite(record.power) && record.power >= 0.0f && record.power <= kMaxPower &&
         Finite(record.accuracy) && std::fabs(record.accuracy) <= 1.0f && Finite(record.aim) &&
         std::fabs(record.aim) <= 16.0f && Finite(record.strength) && record.strength >= 0.3f &&
         record.strength <= 1.6f && Finite(record.windX) && Finite(record.windZ) &&
         std::fabs(record.windX) <= kMostWind && std::fabs(record.windZ) <= kMostWind && record.shot.IsPlayable();
}

// The common gate for actions on a golfer: past it, the hole is in play and mCurrentHole is set.
// It gives null for a golfer who is done, so each caller tests the result before using the seat.
RoundGame::Seat* RoundGame::Playing(int index) {
  if (IsDone(index) || mState != HoleState::kInPlay || !mCurrentHole) return nullptr;
  return &mSeats[static_cast<std::size_t>(index)];
}

const ClubDistances& RoundGame::DistancesOf(Seat& seat) {
  // Worked out once for each seat and then kept. The same step fills seat.skill, so code that
  // reads the skill must call this first.
  if (!seat.distances) {
    seat.skill = SkillOf(*seat.player);
    seat.distances = std::make_unique<ClubDistances>(ClubDistances::Of(seat.skill));
  }
  return *seat.distances;
}

ShotSituation RoundGame::SituationOf(const Seat& seat, const ShotGround& ground) const {
  ShotSituation situation;
  situation.ball = seat.player->GetBallPosition();
  situation.pin = mCurrentHole->PinPosition();
  situation.hole = mCurrentHole.get();
  // The situation keeps only a pointer to the ground, so the caller's CourseGround must outlive
  // it.
  situation.ground = &ground;
  // Reading the wind also moves it on to the present time, which is why a const function has to
  // cast here.
  situation.wind = const_cast<RoundGame*>(this)->WindNow();
  return situation;
}

WindVector RoundGame::WindNow() {
  mWind.Update(Platform::GetClock().NowMs());
  // The speed goes from miles per hour to metres per second, so 10 becomes 4.4704 before it scales
  // the two direction parts.
  const float speed = mWind.Speed() * kMetresPerSecondPerMph;
  return WindVector{mWind.X() * speed, mWind.Z() * speed};
}

// Only plans a swing for the caller. Unlike FindSwing it leaves the golfer's club, his aim and any
// stored swing alone.
bool RoundGame::SuggestSwing(int index, SwingInput& swing) {
  Seat* seat = Playing(index);
  if (!seat || seat->player->MustDrop()) return false;
  const CourseGround ground(*mCourse);
  return PlanSwing(SituationOf(*seat, ground), DistancesOf(*seat), swing);
}

// Finds a swing for the golfer and stores it in the seat until TakeFoundSwing hands it over. The
// club and the aim are set at once, so he already stands to the shot before it is played.
bool RoundGame::FindSwing(int index) {
  Seat* seat = Playing(index);
  if (!seat || seat->player->MustDrop()) return false;
  const CourseGround ground(*mCourse);
  SwingInput swing;
  const ClubDistances& distances = DistancesOf(*seat);
  // With no safe shot the golfer goes for the pin rather than stand there: the stroke limit
  // ends a hole that keeps finding trouble.
  const ShotSituation situation = SituationOf(*seat, ground);
  // The Engine:: prefix is needed to reach the free function; without it the name would mean this
  // member. The second try runs only if the first finds nothing.
  if (!Engine::FindSwing(situation, distances, seat->skill, mRandom, swing) &&
      !Engine::FindSwing(situation, distances, seat->skill, mRandom, swing, false))
    return false;
  seat->found = swing;
  seat->player->SetClub(swing.club);
  seat->player->AimAngle(swing.aim, 0);
  return true;
}

bool RoundGame::TakeFoundSwing(int index, SwingInput& swing) {
  Seat* seat = Playing(index);
  if (!seat || !seat->found) return false;
  swing = *seat->found;
  // A found swing is handed out once; asking again gives false until FindSwing stores a new one.
  seat->found.reset();
  return true;
}

// Works out the whole flight at once from the record's start, launch and wind, then writes the
// rest into the record. With `check` set, the result must agree with the rest already there, and a
// refusal leaves the record, the ball and the seat as they were.
bool RoundGame::Fly(Seat& seat, SWINGINFO_MSG& record, bool check) {
  const CourseGround ground(*mCourse);
  const APosition pin = mCurrentHole->PinPosition();
  CGolfBall* ball = seat.player->GetGolfBall();
  CBallFlight path;
  // The lie is read from where the golfer's ball is now, so this must run before ApplyRest moves
  // the ball to its rest.
  const Launch launch = LaunchOf(InputOf(record), LieOf(*seat.player->GetBallPosition()));
  const BallRest rest =
      PlayBall(record.start, launch, WindVector{record.windX, record.windZ}, ground, &pin, ball ? &path : nullptr);
  // Ground distance and height are each held to the tolerance, and both sides must agree on
  // whether the ball was holed.
  if (check && (Flat(rest.position, record.rest) > kRestTolerance ||
                std::fabs(rest.position.y - record.rest.y) > kRestTolerance || (record.holed != 0) != rest.holed))
    return false;
  record.rest = rest.position;
  record.restLie = rest.lie;
  record.holed = rest.holed ? 1 : 0;
  // The path goes to the ball only after the check has passed, which is why it is gathered in a
  // local first.
  if (ball) *ball->GetFlight() = path;
  // The end is counted from this moment, as if the ball left at once. Strike adds the time the
  // swing takes to reach it.
  seat.flightEndMs = Now() + rest.timeMs;
  return true;
}

void RoundGame::Strike(Seat& seat, const char* motion) {
  const std::uint64_t now = Now();
  const std::uint64_t launch = seat.body->SwingToImpact(motion, now);
  // Needs flightEndMs already set. With now at 1000, a flight end of 6000 and impact at 1800, the
  // end moves to 6800.
  seat.flightEndMs += launch - now;
  if (CGolfBall* ball = seat.player->GetGolfBall()) ball->Strike(launch);
}

const char* RoundGame::SwingMotionOf(const SWINGINFO_MSG& record) {
  // Below this share of a full swing the golfer plays a chip's short arc.
  constexpr float kChipPower = 0.5f;
  // The putter is tested first, so a putt of any power keeps its own motion. With other clubs a
  // power of 0.49 chips and 0.5 swings.
  if (record.club == CLUB_PUTTER) return "Putt";
  return record.power < kChipPower ? "Chip" : "Swing";
}

Position RoundGame::PlayableNear(const APosition& from) const {
  APosition best;
  // A spot must be nearer than the whole search distance to count, and each find tightens the
  // limit for the next.
  float bestDistance = kReliefSearch;
  bool found = false;
  // Both lies are searched and the nearer spot wins. At equal distance the rough is kept, being
  // looked at first.
  for (DWORD lie : {DWORD{LIE_ROUGH}, DWORD{LIE_FAIRWAY}}) {
    APosition spot;
    if (mCourse->FindNearestLie(from, lie, kReliefSearch, spot) && Flat(spot, from) < bestDistance) {
      best = spot;
      bestDistance = Flat(spot, from);
      found = true;
    }
  }
  // With neither lie in reach, the hole itself picks a place on the fairway.
  if (!found) return mCurrentHole->MovePositionToFairway(Position(&from));
  Position relief(&best);
  relief.UpdatePosition();
  return relief;
}

// Books a flown stroke: saves what TakeBackSwing needs, moves the ball, adds strokes and
// penalties, and marks any drop that is due. Fly must have filled the record's rest first.
void RoundGame::ApplyRest(Seat& seat, const SWINGINFO_MSG& record) {
  CPlayer& player = *seat.player;
  Position& ball = *player.GetBallPosition();
  seat.before.valid = true;
  // `ball` refers to the player's own position, so this copy must be made before the end of the
  // function overwrites it.
  seat.before.ball = ball;
  seat.before.lastSpot = *player.GetLastSpot();
  seat.before.strokes = player.GetStrokesThisHole();
  seat.before.putts = player.GetPuttsThisHole();
  // A stored swing was found for the old position and no longer fits.
  seat.found.reset();
  *player.GetLastSpot() = ball;
  // Any stroke from the green counts as a putt, whatever the club. The test must come before the
  // ball is moved.
  if (record.club == CLUB_PUTTER || ball.OnGreen()) player.SetPuttsThisHole(player.GetPuttsThisHole() + 1);
  player.SetLastClub(record.club);
  player.SetClub(record.club);
  player.SetLastShotType(static_cast<ShotTypeE>(record.shotType));
  player.AimAngle(record.aim, 0);
  // The straight distance over the ground from start to rest, not the length of the path.
  player.SetDistanceHit(Flat(record.start, record.rest));
  player.KeepSwing();
  Position rest(&record.rest);
  // A golfer on 2 strokes goes to 3 with this one, or to 4 if the ball ends in water or out of
  // bounds.
  int strokes = player.GetStrokesThisHole() + 1;
  if (record.holed) {
    rest = Position(&record.rest);
    rest.SetAttribute(LIE_IN_THE_HOLE);
    seat.holedOut = true;
  } else {
    rest.UpdatePosition(record.rest);
    if (rest.InWater()) {
      // One stroke, and a drop by the water.
      ++strokes;
      seat.dropSpot = PlayableNear(record.rest);
      seat.strokeAndDistance = false;
      player.SetMustDrop(true);
    } else if (rest.OutOfBounds()) {
      // Stroke and distance: the drop is where the stroke was played from.
      ++strokes;
      seat.dropSpot = seat.before.ball;
      seat.strokeAndDistance = true;
      player.SetMustDrop(true);
    }
  }
  // Even with a drop due, the ball goes to where it came to rest; the drop moves it later.
  ball = rest;
  seat.dropAsked = false;
  seat.lifted = false;
  seat.strokeSinceChoice = true;
  Count(seat, strokes);
  NoteStroke(seat, seat.before.ball, record.holed != 0);
  player.AfterStrokeStats();
  PassSideBall(seat);
}

// Plays a swing made on this machine. The input is brought into range, shaped by the golfer's
// skill and written to a record, which is then flown, booked and shown. It refuses while a drop is
// due.
bool RoundGame::PlaySwing(int index, const SwingInput& swing, DWORD control) {
  Seat* seat = Playing(index);
  if (!seat || seat->player->MustDrop()) return false;
  CPlayer& player = *seat->player;
  const WindVector wind = WindNow();
  // A golfer's own swing plays the shot his body was set up with for the club;
  // a computer golfer's plan was found for the club's own launch.
  // The club in hand may be held for a chip: the record keeps the bag's club and the stroke it made.
  SwingInput played = AsPlayed(swing);
  played.club = std::clamp(played.club, 0, CLUB_COUNT - 1);
  played.power = std::isfinite(played.power) ? std::clamp(played.power, 0.0f, kMaxPower) : 0.0f;
  // Accuracy and strength come from the swing as given, not from AsPlayed's copy. A value that is
  // not finite becomes 0 for accuracy and 1 for strength.
  played.accuracy = std::isfinite(swing.accuracy) ? std::clamp(swing.accuracy, -1.0f, 1.0f) : 0.0f;
  played.strength = std::isfinite(swing.strength) ? swing.strength : 1.0f;
  const GolfShotC* shot = player.IsAIGolfer() ? nullptr : seat->body->ShotFor(played.club);
  if (shot && shot->IsPlayable()) played.shot = *shot;
  // The golfer's skill and kit shape the swing before it is recorded: peers and replays fly it as played.
  DistancesOf(*seat);
  played = Shaped(played, seat->skill, LieOf(*player.GetBallPosition()), !player.IsAIGolfer());
  SWINGINFO_MSG record;
  record.club = played.club;
  record.control = control;
  record.power = played.power;
  // Shaping can change the accuracy, so it is clamped again to the range IsPlausibleSwing accepts.
  record.accuracy = std::clamp(played.accuracy, -1.0f, 1.0f);
  record.shotType = static_cast<DWORD>(player.GetShotType());
  // Wraps the aim to within half a turn either way: 4.0 becomes about -2.28. An aim that is not
  // finite falls back to the golfer's present one.
  record.aim = std::isfinite(swing.aim) ? std::remainder(swing.aim, 2.0f * 3.14159265f) : player.AimAngle();
  record.strength = std::clamp(played.strength, 0.3f, 1.6f);
  // The hole, strokes and start describe the moment before the stroke. PlayRecord compares them
  // with its own golfer, so they must be read before ApplyRest changes them.
  record.hole = player.RunningHoleNumber(-1);
  record.strokes = player.GetStrokesThisHole();
  record.start = *player.GetBallPosition();
  record.windX = wind.x;
  record.windZ = wind.z;
  record.seed = mRandom.Generate();
  record.shot = played.shot;
  Fly(*seat, record, false);
  // The record must be on the player before ApplyRest, which calls KeepSwing.
  player.SetSwing(&record);
  if (seat->corvix) SetCorvixReading(index, MeasureSwing(record), record.accuracy * 0.1f);
  ApplyRest(*seat, record);
  // Comes after Fly, since it shifts the flight end that Fly has set.
  Strike(*seat, SwingMotionOf(record));
  return true;
}

// Plays a swing already recorded on the player. The record must fit this golfer's hole, stroke
// count and ball position, and its flight must end where the record says; otherwise the stroke is
// refused and nothing is booked.
bool RoundGame::PlayRecord(int index) {
  Seat* seat = Playing(index);
  if (!seat || seat->player->MustDrop() || !seat->player->GetSwing()) return false;
  CPlayer& player = *seat->player;
  // Works on a copy, because the start and the rest are rewritten before the record is set again.
  SWINGINFO_MSG record = *player.GetSwing();
  if (!IsPlausibleSwing(record) || record.hole != player.RunningHoleNumber(-1) ||
      record.strokes != player.GetStrokesThisHole() ||
      Flat(record.start, *player.GetBallPosition()) > kStartTolerance ||
      std::fabs(record.start.y - player.GetBallPosition()->y) > kStartTolerance)
    return false;
  // The flight is flown from the golfer's own ball, so both machines agree to the bit.
  record.start = *player.GetBallPosition();
  const std::uint64_t flightBefore = seat->flightEndMs;
  if (!Fly(*seat, record, true)) {
    seat->flightEndMs = flightBefore;
    return false;
  }
  player.SetSwing(&record);
  ApplyRest(*seat, record);
  Strike(*seat, SwingMotionOf(record));
  return true;
}

// Plays a complete shot in one call: takes any drop due, finds and plays a swing, takes a drop
// that follows from it, and cuts the flight short.
bool RoundGame::PlayShot(int index) {
  Seat* seat = Playing(index);
  if (!seat) return false;
  CPlayer& player = *seat->player;
  if (player.MustDrop()) PlaceDrop(index);
  auto* golfer = dynamic_cast<AIGolfer*>(&player);
  if (golfer && golfer->ForceHoleOut()) {
    // Holed with the next stroke.
    golfer->ForceHoleOut(false);
    player.GetBallPosition()->UpdatePosition(mCurrentHole->PinPosition());
    player.GetBallPosition()->SetAttribute(LIE_IN_THE_HOLE);
    seat->holedOut = true;
    Count(*seat, player.GetStrokesThisHole() + 1);
    PassSideBall(*seat);
    return true;
  }
  SwingInput swing;
  // With no swing found even for a risky shot, the golfer picks up and is charged at least the
  // stroke limit: 3 strokes under a limit of 8 become 8.
  if (!FindSwing(index) || !TakeFoundSwing(index, swing)) {
    seat->pickedUp = true;
    Count(*seat, std::max(player.GetStrokesThisHole(), StrokeLimit(Par())));
    PassSideBall(*seat);
    return true;
  }
  PlaySwing(index, swing, 0);
  if (player.MustDrop() && !IsDone(index)) PlaceDrop(index);
  WaitForBall(index);
  return true;
}

// Goes by the seat's clock time alone, so it also works for a golfer without a ball object.
bool RoundGame::IsBallInFlight(int index) const {
  return ValidIndex(index) && Now() < mSeats[static_cast<std::size_t>(index)].flightEndMs;
}

void RoundGame::WaitForBall(int index) {
  if (!ValidIndex(index)) return;
  Seat& seat = mSeats[static_cast<std::size_t>(index)];
  // Does not wait at all: the end of the flight is brought forward to now. An end already past is
  // kept.
  seat.flightEndMs = std::min(seat.flightEndMs, Now());
  if (CGolfBall* ball = seat.player->GetGolfBall()) {
    if (ball->BallInFlight()) ball->ForceDone(true);
  }
}

bool RoundGame::IsBodyMoving(int index) const {
  return ValidIndex(index) && mSeats[static_cast<std::size_t>(index)].body->IsMotionInProgress();
}

void RoundGame::MoveBody(int index, std::uint64_t durationMs) {
  if (ValidIndex(index)) mSeats[static_cast<std::size_t>(index)].body->PlayMotion(Now() + durationMs);
}

float RoundGame::DistanceHit(int index) const {
  return ValidIndex(index) ? mSeats[static_cast<std::size_t>(index)].player->GetDistanceHit() : 0.0f;
}

// Shows the last swing again without booking a stroke or moving the golfer's ball position.
// ReplayFinish must follow to put the shown ball back.
bool RoundGame::ReplayShot(int index) {
  if (!ValidIndex(index) || !mCurrentHole) return false;
  Seat& seat = mSeats[static_cast<std::size_t>(index)];
  const SWINGINFO_MSG* last = seat.player->GetLastSwing();
  CGolfBall* ball = seat.player->GetGolfBall();
  if (!last || !ball) return false;
  // The flight is flown again over the ground it was played on; nothing of the round changes.
  const CourseGround ground(*mCourse);
  const APosition pin = mCurrentHole->PinPosition();
  Position start(&last->start);
  // The launch depends on the lie, and the golfer's ball now lies elsewhere, so the lie is read
  // again at the old start.
  start.UpdatePosition(last->start);
  const BallRest rest = PlayBall(last->start, LaunchOf(InputOf(*last), LieOf(start)),
                                 WindVector{last->windX, last->windZ}, ground, &pin, ball->GetFlight());
  seat.flightEndMs = Now() + rest.timeMs;
  seat.replaying = true;
  Strike(seat, SwingMotionOf(*last));
  return true;
}

bool RoundGame::IsSwingInProgress(int index) const {
  // True only for a replay; an ordinary stroke in the air is reported by IsBallInFlight.
  return ValidIndex(index) && mSeats[static_cast<std::size_t>(index)].replaying && IsBallInFlight(index);
}

void RoundGame::ReplayFinish(int index) {
  if (!ValidIndex(index)) return;
  Seat& seat = mSeats[static_cast<std::size_t>(index)];
  if (!seat.replaying) return;
  seat.replaying = false;
  WaitForBall(index);
  // The ball object followed the replay, so it is returned to the position the player really
  // holds.
  if (CGolfBall* ball = seat.player->GetGolfBall()) ball->BallMove(seat.player->GetBallPosition());
}

// ---------------------------------------------------------------------------
// Rules

bool RoundGame::IsDropRequired(int index) const {
  return ValidIndex(index) && mSeats[static_cast<std::size_t>(index)].player->MustDrop();
}

bool RoundGame::IsFreeRelief(int index) const {
  return IsDropRequired(index) && mSeats[static_cast<std::size_t>(index)].player->GetBallPosition()->FreeDrop();
}

// Starts a drop the golfer asks for. If the rules already require one, it answers true without
// charging another stroke.
bool RoundGame::BeginDrop(int index) {
  Seat* seat = Playing(index);
  if (!seat) return false;
  CPlayer& player = *seat->player;
  if (player.MustDrop()) return true;
  // Unplayable: one stroke, dropped by where it lies. Never on the green.
  if (player.GetBallPosition()->OnGreen()) return false;
  // With the saved state gone, the stroke before the drop can no longer be taken back by a
  // mulligan.
  seat->before.valid = false;
  seat->dropAsked = true;
  seat->dropSpot = *player.GetBallPosition();
  seat->strokeAndDistance = false;
  player.SetMustDrop(true);
  player.AddStroke();
  Count(*seat, player.GetStrokesThisHole());
  return true;
}

bool RoundGame::LiftBall(int index) {
  Seat* seat = Playing(index);
  if (!seat || !seat->player->MustDrop()) return false;
  // Only the first lift notes the place; a second must not replace it, as CancelDrop returns the
  // ball there.
  if (!seat->lifted) seat->liftedFrom = *seat->player->GetBallPosition();
  seat->lifted = true;
  if (CGolfBall* ball = seat->player->GetGolfBall()) ball->PickupBall();
  return true;
}

// Puts the ball down but leaves the drop open, so it can be lifted and dropped again until
// FinishDrop accepts it.
bool RoundGame::DropBall(int index, const Position& where) {
  Seat* seat = Playing(index);
  if (!seat || !seat->player->MustDrop()) return false;
  if (!seat->lifted) LiftBall(index);
  // A drop stays near the spot the rules give, whoever asks for it.
  const bool near = std::isfinite(where.x) && std::isfinite(where.z) && Flat(where, seat->dropSpot) <= kDropRadius;
  Position dropped(near ? static_cast<const APosition*>(&where) : static_cast<const APosition*>(&seat->dropSpot));
  dropped.UpdatePosition();
  *seat->player->GetBallPosition() = dropped;
  seat->lifted = false;
  if (CGolfBall* ball = seat->player->GetGolfBall()) {
    ball->PlaceBall();
    ball->BallMove(&dropped);
  }
  return true;
}

// Places a golfer and his ball at a spot and clears what the last stroke left behind, without
// counting a stroke. SetupChipOff uses it to stand the tied golfers at one place.
bool RoundGame::FollowShot(int index, const Position& where) {
  if (!ValidIndex(index) || !std::isfinite(where.x) || !std::isfinite(where.z)) return false;
  Seat& seat = mSeats[static_cast<std::size_t>(index)];
  CPlayer& player = *seat.player;
  Position ball(static_cast<const APosition*>(&where));
  ball.UpdatePosition();
  *player.GetBallPosition() = ball;
  *player.GetLastSpot() = ball;
  seat.holedOut = false;
  seat.pickedUp = false;
  seat.lifted = false;
  seat.dropAsked = false;
  seat.changed = true;
  player.SetMustDrop(false);
  if (CGolfBall* golfBall = player.GetGolfBall()) {
    golfBall->PlaceBall();
    golfBall->BallMove(&ball);
  }
  Position stance(&ball);
  // The stance starts as the ball's position and is worked out from there before the body is moved
  // to it.
  player.CalculateIdealPosition(&stance);
  player.UpdateBodyPosition(stance, true, false, false);
  return true;
}

bool RoundGame::IsBallUnplayable(int index) const {
  if (!ValidIndex(index)) return false;
  const Position& ball = *mSeats[static_cast<std::size_t>(index)].player->GetBallPosition();
  return ball.InWater() || ball.OutOfBounds() || ball.Unplayable();
}

bool RoundGame::PlaceDrop(int index) {
  Seat* seat = Playing(index);
  if (!seat || !seat->player->MustDrop()) return false;
  // Placed at the spot, or the nearest spot in play to it.
  Position spot(&seat->dropSpot);
  spot.UpdatePosition();
  if (spot.InWater() || spot.OutOfBounds() || spot.Unplayable()) spot = PlayableNear(seat->dropSpot);
  DropBall(index, spot);
  seat->dropSpot = spot;
  return FinishDrop(index);
}

bool RoundGame::FinishDrop(int index) {
  Seat* seat = Playing(index);
  // A ball still in hand, in water, out of bounds or unplayable keeps the drop open.
  if (!seat || !seat->player->MustDrop() || seat->lifted || IsBallUnplayable(index)) return false;
  seat->player->SetMustDrop(false);
  seat->dropAsked = false;
  *seat->player->GetLastSpot() = *seat->player->GetBallPosition();
  return true;
}

// Puts a lifted ball back. Only a drop the golfer asked for is called off; one the rules require
// stays due.
bool RoundGame::CancelDrop(int index) {
  Seat* seat = Playing(index);
  if (!seat || !seat->player->MustDrop()) return false;
  CPlayer& player = *seat->player;
  if (seat->lifted) {
    *player.GetBallPosition() = seat->liftedFrom;
    seat->lifted = false;
    if (CGolfBall* ball = player.GetGolfBall()) ball->PlaceBall();
  }
  if (seat->dropAsked) {
    seat->dropAsked = false;
    player.SetMustDrop(false);
    // Gives back the stroke that BeginDrop charged.
    player.SetStrokesThisHole(player.GetStrokesThisHole() - 1);
  }
  return true;
}

bool RoundGame::MoveToFairwayRelief(int index) {
  Seat* seat = Playing(index);
  if (!seat) return false;
  const Position relief = mCurrentHole->MovePositionToFairway(*seat->player->GetBallPosition());
  seat->dropSpot = relief;
  seat->strokeAndDistance = false;
  // With a drop due, the relief spot goes through the normal drop; otherwise the ball is simply
  // moved. No stroke is added here either way.
  if (seat->player->MustDrop()) return PlaceDrop(index);
  *seat->player->GetBallPosition() = relief;
  return true;
}

const Position* RoundGame::DropSpot(int index) const {
  return IsDropRequired(index) ? &mSeats[static_cast<std::size_t>(index)].dropSpot : nullptr;
}

bool RoundGame::AllowsBackDrop(int index) const {
  // A stroke-and-distance drop has to be made where the last stroke was played, so going back
  // along the line is ruled out.
  return IsDropRequired(index) && !mSeats[static_cast<std::size_t>(index)].strokeAndDistance && mCurrentHole;
}

float RoundGame::DropZoneDir(int index) const {
  if (!AllowsBackDrop(index)) return 0.0f;
  const Position& spot = mSeats[static_cast<std::size_t>(index)].dropSpot;
  const APosition pin = mCurrentHole->PinPosition();
  if (spot.x == pin.x && spot.z == pin.z) return 0.0f;
  // The angle runs from the pin to the spot, measured from +z toward +x: a spot straight along +x
  // gives a quarter turn. Since 0 is also the answer when no back drop is allowed, check
  // AllowsBackDrop first.
  return std::atan2(spot.x - pin.x, spot.z - pin.z);
}

bool RoundGame::IsGimmieAvailable(int index) const {
  if (IsDone(index) || mState != HoleState::kInPlay || !mCurrentHole || !mSettings) return false;
  const CPlayer& player = *mSeats[static_cast<std::size_t>(index)].player;
  const Position& ball = *player.GetBallPosition();
  if (!ball.OnGreen() || player.MustDrop()) return false;
  const float distance = Flat(ball, mCurrentHole->PinPosition());
  // A gimme distance of 0 turns gimmes off, even for a ball right beside the hole. The distance is
  // compared in inches.
  return mSettings->GimmieDistance() > 0 && distance <= static_cast<float>(mSettings->GimmieDistance());
}

bool RoundGame::TakeGimmie(int index) {
  if (!IsGimmieAvailable(index)) return false;
  Seat& seat = mSeats[static_cast<std::size_t>(index)];
  CPlayer& player = *seat.player;
  player.SetGimmiesUsed(player.GetGimmiesUsed() + 1);
  // The conceded putt still counts, both as a putt and as the stroke added below.
  player.SetPuttsThisHole(player.GetPuttsThisHole() + 1);
  player.GetBallPosition()->UpdatePosition(mCurrentHole->PinPosition());
  player.GetBallPosition()->SetAttribute(LIE_IN_THE_HOLE);
  seat.holedOut = true;
  Count(seat, player.GetStrokesThisHole() + 1);
  PassSideBall(seat);
  return true;
}

bool RoundGame::IsMulliganAvailable(int index) const {
  if (!ValidIndex(index) || mState != HoleState::kInPlay) return false;
  const Seat& seat = mSeats[static_cast<std::size_t>(index)];
  const CPlayer& player = *seat.player;
  // Practice and lessons take any shot again, without counting mulligans.
  const bool allowed = player.GetMulligansLeft() != 0 || (mSettings && mSettings->IsPracticeTypeGame());
  // There must be a saved stroke to return to. BeginDrop, RefreshSeat and an earlier take-back all
  // clear it.
  return seat.before.valid && allowed && !player.GoneFromGame() && !player.IsQuitter();
}

bool RoundGame::TakeMulligan(int index) {
  if (!IsMulliganAvailable(index)) return false;
  CPlayer& player = *mSeats[static_cast<std::size_t>(index)].player;
  if (!mSettings->IsPracticeTypeGame()) {
    // A count of 255 is left as it is, so it does not run out; the mulligans used are still
    // counted.
    if (player.GetMulligansLeft() != 255) player.SetMulligansLeft(player.GetMulligansLeft() - 1);
    player.SetMulligansUsed(player.GetMulligansUsed() + 1);
  }
  player.SetUsedMulliganThisHole(true);
  TakeBackSwing(index);
  return true;
}

// Takes the last stroke back like a mulligan, but without asking for one or counting it.
bool RoundGame::TakeAnotherShot(int index) {
  if (!ValidIndex(index) || mState != HoleState::kInPlay || !mSeats[static_cast<std::size_t>(index)].before.valid)
    return false;
  TakeBackSwing(index);
  return true;
}

// Restores what ApplyRest saved. The callers must have checked before.valid, and clearing it here
// means only one stroke can be taken back.
void RoundGame::TakeBackSwing(int index) {
  Seat& seat = mSeats[static_cast<std::size_t>(index)];
  CPlayer& player = *seat.player;
  *player.GetBallPosition() = seat.before.ball;
  *player.GetLastSpot() = seat.before.lastSpot;
  player.SetStrokesThisHole(seat.before.strokes);
  player.SetPuttsThisHole(seat.before.putts);
  player.TakeBackStrokeStats();
  player.SetMustDrop(false);
  seat.before.valid = false;
  seat.holedOut = false;
  seat.pickedUp = false;
  seat.lifted = false;
  seat.dropAsked = false;
  // The old flight must be ended before the ball is moved back to its place.
  WaitForBall(index);
  if (CGolfBall* ball = player.GetGolfBall()) ball->BallMove(player.GetBallPosition());
  seat.changed = true;
}

bool RoundGame::ConcedesHole(int index) {
  Seat* seat = Playing(index);
  if (!seat) return false;
  CPlayer& player = *seat->player;
  // The golfer's own ball is picked up and scored as a pick-up; a side playing one ball in turns
  // has none left.
  Count(*seat, std::max<int>(player.GetStrokesThisHole(), StrokeLimit(Par())));
  // Marked before GivesHoleAway asks which members of the side are still in play, so this golfer's
  // ball should not be among them.
  seat->pickedUp = true;
  player.ConcedesHole();
  if (player.GetTeam()) player.GetTeam()->MemberPickedUp(&player);
  PassSideBall(*seat);
  // Leaves no golfer active if the one who gave up was playing.
  if (mActivePlayer == index) mActivePlayer = -1;
  if (GivesHoleAway(player)) mConceded = true;
  return true;
}

bool RoundGame::GivesHoleAway(const CPlayer& player) const {
  // Only a match between two sides is given away, and only with the side's last ball: the other
  // side then takes the hole (TakeConcession). Among more sides, or in stroke play, the others play
  // on. Every machine of the round holds what this reads: the type of play, the sides, the strokes.
  if ((!IsMatchBased() && !IsSkins()) || GetNumSides() != 2) return false;
  const CTeam* side = player.GetTeam();
  // A golfer without a team has no partner to play on, so his pick-up alone gives the hole away.
  return !side || MembersInPlay(*side).empty();
}

// Holes the ball with one more stroke after the other side has given the hole away. Unlike a
// gimme, it adds no putt.
bool RoundGame::TakeConcession(int index) {
  Seat* seat = Playing(index);
  if (!seat || !mConceded) return false;
  CPlayer& player = *seat->player;
  player.GetBallPosition()->UpdatePosition(mCurrentHole->PinPosition());
  player.GetBallPosition()->SetAttribute(LIE_IN_THE_HOLE);
  seat->holedOut = true;
  Count(*seat, player.GetStrokesThisHole() + 1);
  return true;
}

// Forgets the swing found for the golfer without charging a stroke.
bool RoundGame::MissedBall(int index) {
  if (!ValidIndex(index)) return false;
  mSeats[static_cast<std::size_t>(index)].found.reset();
  return true;
}

bool RoundGame::IsPickupSuggested(int index) const {
  if (IsDone(index) || mState != HoleState::kInPlay) return false;
  // True when the next stroke would reach the limit: with a limit of 8, from 7 strokes on.
  return mSeats[static_cast<std::size_t>(index)].player->GetStrokesThisHole() + 1 >= StrokeLimit(Par());
}

// Rebuilds the seat's flags from the player's own data after that has been changed from outside
// the normal stroke.
void RoundGame::RefreshSeat(int index) {
  if (!ValidIndex(index) || mState != HoleState::kInPlay) return;
  Seat& seat = mSeats[static_cast<std::size_t>(index)];
  seat.holedOut = seat.player->GetBallPosition()->InTheHole();
  // No pick-up is stored on the player, so it is inferred from a ball not holed and strokes at or
  // over the limit.
  seat.pickedUp = !seat.holedOut && seat.player->GetStrokesThisHole() >= StrokeLimit(Par());
  // The saved stroke no longer matches the player's new state, so it must not be restored.
  seat.before.valid = false;
  seat.changed = true;
  // A record from another machine brings its golfer where that machine stood him: the waiting
  // stand where this machine puts them about the golfer playing here, never on his stance.
  if (const int playing = CurrentPlayer(); ValidIndex(playing) && !IsDone(playing)) StandAside(playing);
}

}  // namespace Engine
