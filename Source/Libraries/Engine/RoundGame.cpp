#include "Engine/RoundGame.h"

#include <algorithm>
#include <cmath>

#include "Engine/Ground.h"
#include "Engine/TurnOrder.h"
#include "Host/Clock.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/kernel/LoadStatus.h"
#include "model/players/Caddy.h"
#include "model/players/Golfer.h"
#include "model/players/GolferLook.h"
#include "model/players/Player.h"
#include "model/players/Stats.h"
#include "model/settings/GameSettings.h"
#include "scene/course/GolfBall.h"

namespace Engine {

namespace {

// The team formats whose side chooses a member's ball: scramble after every stroke, alternate shot
// (type 12) after its members' drives, alternating strokes on the chosen ball from there.
bool IsTeamShotType(int type) { return type == TYPEOFPLAY_SCRAMBLE || type == TYPEOFPLAY_ALTERNATE_SHOT; }

}  // namespace

RoundGame::RoundGame() = default;

RoundGame::~RoundGame() {
  // The players outlive the game: they must not keep its teams and hole.
  for (Seat& seat : mSeats) {
    seat.player->SetTeam(nullptr);
    seat.player->SetCurrentHole(nullptr);
    seat.player->SetBody(nullptr);
  }
}

int RoundGame::ResumedHole(const std::vector<CPlayer*>& players, const CGameSettings& settings, int first) {
  // Golfers still in memory know the hole they stand on.
  const int running = players.front()->RunningHoleNumber(-1);
  if (running >= first) return running;
  // A saved file names it, as the save screen showed it.
  if (settings.GetHoleNumber() >= first) return settings.GetHoleNumber();
  // Without it, the golfers' strokes tell: the last hole every golfer finished, or the one after it
  // once anybody has strokes recorded there.
  int finished = first - 1;
  const auto recorded = [&players](int hole, bool every) {
    const auto has = [hole](const CPlayer* p) { return p->GetStrokesEntry(hole) != 0; };
    return every ? std::all_of(players.begin(), players.end(), has) : std::any_of(players.begin(), players.end(), has);
  };
  while (finished < kMaxRunningHole && recorded(finished + 1, true)) ++finished;
  return finished < kMaxRunningHole && recorded(finished + 1, false) ? finished + 1 : finished;
}

bool RoundGame::Start(const std::vector<CPlayer*>& players, const CCourse* course, const CGameSettings* settings,
                      std::uint32_t seed, LoadStatus* status) {
  if (IsStarted() || players.empty() || !course || course->GetNumHoles() == 0 || !settings) return false;
  for (CPlayer* player : players)
    if (!player) return false;
  // The round plays only holes the course has.
  mFirst = std::max(1, settings->FirstHoleNumber());
  mLast = std::min(std::max(mFirst, settings->LastHoleNumber()), course->GetNumHoles());
  if (mFirst > mLast) return false;
  mCourse = course;
  mSettings = settings;
  mHole = mFirst - 1;
  mState = HoleState::kFinished;
  mTeamSize = settings->TypeOfPlayTeamSize();
  mRandom = Random(seed);
  mWind.Seed(seed ^ 0x5bd1e995u, settings->WindSpeed(), Platform::GetClock().NowMs());
  // A saved game or replay goes on from where its golfers were.
  const bool resumed = settings->IsLoadedGame() || settings->IsLoadedReplay();
  // Golfers read from a file have counted none of their finished holes; those still in memory have.
  const bool countSavedHoles = resumed && players.front()->RunningHoleNumber(-1) < mFirst;
  if (resumed) mHole = std::clamp(ResumedHole(players, *settings, mFirst), mFirst - 1, kMaxRunningHole);
  for (CPlayer* player : players) {
    Seat seat;
    seat.player = player;
    // The round's figure wears the look its golfer was made with, on every machine that plays him.
    player->GetLook().PutOn(*seat.body);
    player->SetBody(seat.body.get());
    mSeats.push_back(std::move(seat));
    if (!resumed) player->ResetStrokes();
    player->RunningHoleNumber(mHole);
    player->CountedRoundStats();
    mTeeOrder.push_back(static_cast<int>(mTeeOrder.size()));
    if (mTeams.empty() || mTeams.back()->GetNumMembers() >= mTeamSize) {
      mTeams.push_back(std::make_unique<CTeam>());
      mTeams.back()->SetChoosesShots(IsTeamShotType(settings->TypeOfPlay()));
    }
    mTeams.back()->AddMember(player);
  }
  // Every golfer's ball is shown, each of a side choosing among them too.
  for (CPlayer* player : players)
    if (!player->GetGolfBall()) player->SetGolfBall(new CGolfBall(player, false, false));
  if (resumed) {
    // The hole it stood on is finished when every golfer's strokes are recorded there.
    bool recorded = true;
    for (const Seat& seat : mSeats) recorded = recorded && seat.player->GetStrokesEntry(mHole) != 0;
    mState = mHole >= mFirst && !recorded ? HoleState::kPending : HoleState::kFinished;
    const int lastPlayed = mState == HoleState::kFinished ? mHole : mHole - 1;
    for (int hole = mFirst; hole <= lastPlayed; ++hole) {
      for (Seat& seat : mSeats) {
        seat.player->SetStrokeCap(hole, StrokeCapOf(*seat.player, hole));
        // Results and statistics read the round's counts: without these a resumed round's
        // finished holes would count as never played.
        if (countSavedHoles) seat.player->CountSavedHoleStats(hole, CourseHoleOf(hole), ParOf(hole));
      }
      mSideStrokes.push_back(SideValues(HoleOfEach(hole), ParOf(hole)));
    }
  }
  if (status) status->Update(-0.05f, __FILE__, __LINE__);
  return true;
}

CPlayer* RoundGame::GetPlayer(int index) const {
  return ValidIndex(index) ? mSeats[static_cast<std::size_t>(index)].player : nullptr;
}

int RoundGame::IndexOf(const CPlayer* player) const {
  for (std::size_t i = 0; i < mSeats.size(); ++i)
    if (player && mSeats[i].player == player) return static_cast<int>(i);
  return -1;
}

bool RoundGame::IsPracticePlace(int hole) const {
  return mSettings && mSettings->IsPracticeGame() && hole >= kRangePlace && hole <= kPuttingPlace;
}

int RoundGame::CourseHoleOf(int hole) const {
  if (IsPracticePlace(hole)) return 1;
  if (hole <= mLast || !mExtended) return hole;
  return mFirst + (hole - mLast - 1) % (mLast - mFirst + 1);
}

int RoundGame::HoleToLoad() const { return mState == HoleState::kFinished ? mHole + 1 : mHole; }

bool RoundGame::HasHole(int courseHole, int failingHole) const {
  return mCourse && courseHole >= 1 && courseHole <= mCourse->GetNumHoles() && courseHole != failingHole;
}

int RoundGame::Par() const { return mCurrentHole ? mCurrentHole->Par() : 4; }

void RoundGame::EnterHole(int hole, bool fresh) {
  const int courseHole = CourseHoleOf(hole);
  mCurrentHole = std::make_unique<CHole>(static_cast<UINT>(courseHole), *mCourse->GetHoleInfo(courseHole - 1), mCourse);
  mHole = hole;
  mState = HoleState::kInPlay;
  mActivePlayer = -1;
  mConceded = false;
  mChipOffs = 0;
  if (CCourse* course = LoadedCourse(); course != nullptr && course == mCourse)
    mScenery.Place(*course, *mCurrentHole, mSettings->Tee());
  const int limit = StrokeLimit(mCurrentHole->Par());
  // Where a golfer's ball starts the hole: its start spot, the tee, or the practice place's spot.
  const auto placeAtStart = [&](Position& ball) {
    if (const std::optional<APosition> start = StartSpot(courseHole)) {
      ball.UpdatePosition(*start);
      return;
    }
    ball.UpdatePosition(mCurrentHole->TeePosition(mSettings->Tee()));
    ball.SetAttribute(LIE_TEE_BOX | LIE_ON_THE_TEE);
    if (IsPracticePlace(hole) && hole != kRangePlace)
      ball = SpotShortOfPin(hole == kChippingPlace ? kChipOffReach : kPuttReach);
  };
  if (fresh) {
    for (const auto& team : mTeams) team->SetShotSelected(false);
    mFirstOnGreen = -1;
    mNearestOnceAllOn = -1;
    mAllOnSettled = false;
    mFirstIn = -1;
  }
  for (Seat& seat : mSeats) {
    CPlayer& player = *seat.player;
    seat.galleryCleared = false;
    player.RunningHoleNumber(hole);
    player.SetCurrentHole(mCurrentHole.get());
    seat.changed = true;
    if (fresh) {
      player.SetStrokesThisHole(0);
      player.SetPuttsThisHole(0);
      player.SetFinishedTurn(false);
      player.SetPreshot();
      Position* ball = player.GetBallPosition();
      placeAtStart(*ball);
      *player.GetPosition() = *ball;
      *player.GetLastSpot() = *ball;
      player.SetMustDrop(false);
      player.SetUsedMulliganThisHole(false);
      seat.holedOut = false;
      seat.pickedUp = false;
      seat.before = BeforeSwing();
      seat.found.reset();
      seat.dropAsked = false;
      seat.lifted = false;
      seat.strokeSinceChoice = false;
      seat.hole = GolferHole();
      seat.greenAt = 0;
      seat.waitsForPartner = false;
      player.SetTeamNextTurn(false);
    } else {
      // A resumed hole goes on from what the golfers had done. A golfer yet to tee off whose ball
      // the file never placed on the course (a file written without lies) starts where a fresh
      // hole would put it, not at the world's origin off the course.
      if (Position* ball = player.GetBallPosition(); !ball->IsValid() && player.GetStrokesThisHole() == 0) {
        placeAtStart(*ball);
        *player.GetPosition() = *ball;
        *player.GetLastSpot() = *ball;
      }
      seat.holedOut = player.GetBallPosition()->InTheHole();
      seat.pickedUp = !seat.holedOut && player.GetStrokesThisHole() >= limit;
    }
    // The ball on the course stands where the golfer's ball lies: on a new hole at its start, in
    // play again even if it was picked up on the last one.
    if (CGolfBall* drawn = player.GetGolfBall()) {
      if (fresh) drawn->PlaceBall();
      drawn->BallMove(player.GetBallPosition());
    }
  }
  if (fresh)
    EnterAlternateTurns();
  else
    ResumeAlternateTurns();
  // Every golfer was put on his ball, on the tee all on one spot: the others stand aside of the one
  // to play at once, not in him until the hole's set-up comes.
  if (const int playing = CurrentPlayer(); ValidIndex(playing)) StandAside(playing);
}

bool RoundGame::StartHole(int failingHole) {
  if (!IsStarted()) return false;
  int next = mState == HoleState::kPending ? mHole : mHole + 1;
  while (next <= kMaxRunningHole && IsSkipped(CourseHoleOf(next))) ++next;
  if (next > kMaxRunningHole || !HasHole(CourseHoleOf(next), failingHole)) return false;
  mTeeOrder = TeeOrderOfNextHole();
  EnterHole(next, true);
  return true;
}

bool RoundGame::ResumeHole(int failingHole) {
  if (!IsStarted() || IsEndOfRound()) return false;
  // A game saved between holes goes on with the next one.
  if (mState == HoleState::kFinished) return StartHole(failingHole);
  if (mHole < 1 || !HasHole(CourseHoleOf(mHole), failingHole)) return false;
  EnterHole(mHole, false);
  return true;
}

void RoundGame::SetStartLocations(const std::array<float, kStartHoles>& x, const std::array<float, kStartHoles>& z) {
  mStartX = x;
  mStartZ = z;
}

bool RoundGame::IsSkipped(int courseHole) const {
  return courseHole >= 1 && courseHole <= kStartHoles && mSkipped[static_cast<std::size_t>(courseHole - 1)];
}

std::optional<APosition> RoundGame::StartSpot(int courseHole) const {
  if (courseHole < 1 || courseHole > kStartHoles || !mCourse || !mCourse->HasTerrain()) return std::nullopt;
  const float x = mStartX[static_cast<std::size_t>(courseHole - 1)];
  const float z = mStartZ[static_cast<std::size_t>(courseHole - 1)];
  // Outside input may name any point: a ball is never placed off the terrain.
  if ((x == 0.0f && z == 0.0f) || !std::isfinite(x) || !std::isfinite(z) || !mCourse->IsOverTerrain(x, z))
    return std::nullopt;
  return APosition(x, 0.0f, z);
}

int RoundGame::PlayHole() const {
  if (mState != HoleState::kInPlay) return 0;
  // A practice or lesson hole stays in play: the golfer chooses where to go
  // next, or tees up for another try.
  if (mSettings && mSettings->IsPracticeTypeGame()) return 1;
  int playing = 0;
  for (int i = 0; i < GetNumPlayers(); ++i)
    if (!IsDone(i)) ++playing;
  return playing;
}

void RoundGame::Record(Seat& seat, int strokes) {
  CPlayer& player = *seat.player;
  player.SetStrokesThisHole(strokes);
  player.SetStrokesEntry(mHole, strokes);
  player.SetStrokeCap(mHole, StrokeCapOf(player, mHole));
  // The round's last hole (not a play-off's) closes the golfer's round.
  const bool lastHole = mHole == mLast;
  player.InHoleStats(lastHole);
  // The course keeps the statistics of the rounds played on it.
  if (CCourse* course = LoadedCourse(); course == mCourse && course) {
    CourseStatsData& stats = *course->GetStatsData();
    stats.AddHole(CourseHoleOf(mHole), strokes);
    if (lastHole && player.GetRoundStats()) {
      stats.AddRound(player.GetRoundStats()->Counts());
      // The record book's course page reads the player's own rounds from the course's file.
      if (player.IsLocalHuman()) SaveRoundOnCourse(*course, player);
    }
  }
}

void RoundGame::SaveRoundOnCourse(const CCourse& course, CPlayer& player) const {
  const CourseInfoC* info = course.GetCourseInfo();
  if (!info) return;
  int holeStrokes[CourseData::kMaxHoles] = {};
  for (int hole = mFirst; hole <= mLast; ++hole) {
    const int courseHole = CourseHoleOf(hole);
    if (courseHole >= 1 && courseHole <= CourseData::kMaxHoles)
      holeStrokes[courseHole - 1] += player.GetStrokesEntry(hole);
  }
  char path[MAX_PATH];
  AddRoundToStatsFile(CourseInfoC::GetStatsFile(path, &info->GetGuid(), sizeof path), player.GetRoundStats()->Counts(),
                      holeStrokes);
}

bool RoundGame::FinishHole() {
  if (!IsStarted()) return false;
  if (mState != HoleState::kInPlay) {
    // A hole that could not start is passed over, so a round always moves on.
    mHole = std::min(HoleToLoad(), kMaxRunningHole);
    mState = HoleState::kFinished;
    return false;
  }
  // The event's distances are taken before the pick-ups are counted.
  if (IsSkillsGame()) RecordSkillEvent();
  const int eliminated = EliminatedOnHole();
  for (Seat& seat : mSeats) {
    if (seat.eliminated) continue;
    // Whoever has not finished the hole picks up at the limit.
    Record(seat, seat.chipOffScore >= 0 ? seat.chipOffScore : HoleScore(seat));
    seat.chipOffScore = -1;
    seat.changed = true;
  }
  const std::vector<GolferHole> golfers = HoleOfEach(mHole);
  const int par = Par();
  if (eliminated >= 0) mSeats[static_cast<std::size_t>(eliminated)].eliminated = true;
  const SideStrokes sides = SideValues(golfers, par);
  mSideStrokes.push_back(sides);
  ScoreHole(golfers, par);
  SettleBets(golfers, par);
  if (IsSkins()) {
    const SkinsTally before =
        Skins(std::vector<SideStrokes>(mSideStrokes.begin(), mSideStrokes.end() - 1), GetNumSides());
    const int winner = HoleWinner(sides);
    if (winner >= 0) {
      const int won = (1 + before.carry) * SkinValue();
      for (CPlayer* const* member = mTeams[static_cast<std::size_t>(winner)]->GetPlayers(); *member; ++member)
        (*member)->SetWinnings((*member)->GetWinnings() + won);
    }
  }
  mState = HoleState::kFinished;
  mActivePlayer = -1;
  return true;
}

void RoundGame::End() {
  mEnded = true;
  for (Seat& seat : mSeats) seat.player->SetEndOfRound(true);
}

bool RoundGame::SetHoleNumber(int hole, bool played) {
  if (!IsStarted() || hole < 0 || hole > kMaxRunningHole) return false;
  mHole = hole;
  mState = played ? HoleState::kFinished : HoleState::kPending;
  mActivePlayer = -1;
  return true;
}

bool RoundGame::IsLastHole() const {
  if (!IsStarted() || mHole < mFirst) return false;
  return mHole >= mLast || (IsMatchBased() && !mExtended && IsMatchDecided());
}

bool RoundGame::IsEndOfRound() const {
  if (!IsStarted()) return false;
  if (mEnded || IsCanceled()) return true;
  if (mHole < mFirst) return false;
  if (IsShootout() && mState == HoleState::kFinished && GolfersLeft() <= 1) return true;
  if (IsMatchBased() && !mExtended && IsMatchDecided()) return true;
  if (mHole < mLast || mState != HoleState::kFinished) return false;
  if (!mExtended) return true;
  // A play-off goes on while it is still level.
  if (IsMatchBased()) return Match().holesUp != 0;
  if (IsSkins()) return !IsLastHoleSkinsCarry();
  return true;
}

bool RoundGame::IsCanceled() const {
  if (mSeats.empty()) return false;
  for (const Seat& seat : mSeats)
    if (!seat.player->GoneFromGame()) return false;
  return true;
}

CTeam* RoundGame::GetTeamWithHonors() const {
  if (CTeam* awaiting = TeamAwaitingChoice()) return awaiting;
  const CPlayer* player = GetPlayer(CurrentPlayer());
  return player ? player->GetTeam() : nullptr;
}

bool RoundGame::HasHonour(int index) const {
  return index >= 0 && CurrentPlayer() == index && !AwaitsShotChoice(GetPlayer(index)->GetTeam());
}

bool RoundGame::AwaitsShotChoice(const CTeam* team) const {
  if (!team || !team->ChoosesShots() || team->IsShotSelected() || mState != HoleState::kInPlay) return false;
  // Every member has played its stroke (or cannot play), and one plays on.
  bool playsOn = false;
  for (CPlayer* const* member = team->GetPlayers(); *member; ++member) {
    const int index = IndexOf(*member);
    if (IsDone(index)) continue;
    // A turn finished late, without a stroke of this round, does not count.
    if (!(*member)->FinishedTurn() || !mSeats[static_cast<std::size_t>(index)].strokeSinceChoice) return false;
    playsOn = true;
  }
  return playsOn;
}

CTeam* RoundGame::TeamAwaitingChoice() const {
  for (const auto& team : mTeams)
    if (AwaitsShotChoice(team.get())) return team.get();
  return nullptr;
}

bool RoundGame::SelectShot(int index) {
  CPlayer* chosen = GetPlayer(index);
  CTeam* team = chosen ? chosen->GetTeam() : nullptr;
  if (!AwaitsShotChoice(team) || !CTeam::IsOnShotLine(*chosen)) return false;
  const Seat& from = mSeats[static_cast<std::size_t>(index)];
  for (CPlayer* const* member = team->GetPlayers(); *member; ++member) {
    Seat& seat = mSeats[static_cast<std::size_t>(IndexOf(*member))];
    CPlayer& player = *seat.player;
    player.SetFinishedTurn(false);
    seat.strokeSinceChoice = false;
    if (&seat == &from || player.IsQuitter() || player.GoneFromGame()) continue;
    PlayOnFrom(seat, from);
    Position stance(player.GetBallPosition());
    player.CalculateIdealPosition(&stance);
    player.UpdateBodyPosition(stance, true, false, false);
  }
  team->SetChosenMember(chosen);
  team->SetShotSelected(true);
  // Alternate shot: the partner of the golfer whose drive was chosen plays the next stroke.
  if (AlternatesStrokes(TypeOfPlay()))
    for (CPlayer* const* member = team->GetPlayers(); *member; ++member)
      SetWaitsForPartner(mSeats[static_cast<std::size_t>(IndexOf(*member))], *member == chosen && !IsDone(index));
  mActivePlayer = -1;
  return true;
}

bool RoundGame::IsShotSelection(int index) const {
  const CTeam* team = ValidIndex(index) ? TeamAwaitingChoice() : nullptr;
  const CPlayer* chooser = team ? team->GetChooser() : nullptr;
  return chooser && chooser->IsLocalHuman();
}

bool RoundGame::PlaysChosenBall(int index) const {
  if (!ValidIndex(index)) return false;
  const Seat& seat = mSeats[static_cast<std::size_t>(index)];
  const CTeam* team = seat.player->GetTeam();
  return team && team->ChoosesShots() && !seat.strokeSinceChoice && !seat.player->FinishedTurn() &&
         seat.player->GetStrokesThisHole() > 0;
}

bool RoundGame::IsWaitShotSelection(int index) const {
  return ValidIndex(index) && TeamAwaitingChoice() && !IsShotSelection(index);
}

int RoundGame::NextToPlay() const {
  if (mState != HoleState::kInPlay || !mCurrentHole) return -1;
  std::vector<TurnEntry> entries;
  const APosition pin = mCurrentHole->PinPosition();
  for (int i = 0; i < GetNumPlayers(); ++i) {
    const CPlayer& player = *mSeats[static_cast<std::size_t>(i)].player;
    TurnEntry entry;
    // A side awaiting the choice of its shot plays on only once it is made.
    // So does a partner while the other plays the side's ball.
    entry.done = IsDone(i) || AwaitsShotChoice(player.GetTeam()) || mSeats[static_cast<std::size_t>(i)].waitsForPartner;
    entry.strokes = player.GetStrokesThisHole();
    const Position& ball = *const_cast<CPlayer&>(player).GetBallPosition();
    entry.distance = std::hypot(ball.x - pin.x, ball.z - pin.z);
    entries.push_back(entry);
  }
  return Engine::NextToPlay(entries, mTeeOrder);
}

int RoundGame::CurrentPlayer() const {
  if (mActivePlayer >= 0 && !IsDone(mActivePlayer)) return mActivePlayer;
  const int next = NextToPlay();
  if (next >= 0 || mSeats.empty()) return next;
  // The view stays with a side choosing its shot.
  if (const CTeam* awaiting = TeamAwaitingChoice())
    for (int i = 0; i < GetNumPlayers(); ++i)
      if (mSeats[static_cast<std::size_t>(i)].player->GetTeam() == awaiting && !IsDone(i)) return i;
  // Between holes the honour of the coming tee is shown.
  return TeeOrderOfNextHole().front();
}

std::vector<int> RoundGame::TeeOrderOfNextHole() const {
  if (mState == HoleState::kPending || mSideStrokes.empty()) return mTeeOrder;
  std::vector<int> strokes;
  for (const Seat& seat : mSeats) strokes.push_back(seat.player->GetStrokesThisHole());
  return HonourOrder(mTeeOrder, strokes);
}

bool RoundGame::StartTurn(int index) {
  if (!ValidIndex(index) || IsDone(index) || mState != HoleState::kInPlay) return false;
  CPlayer& player = *mSeats[static_cast<std::size_t>(index)].player;
  if (AwaitsShotChoice(player.GetTeam())) return false;
  // A scramble's next stroke is to be chosen again; alternate shot chooses once a hole.
  if (player.GetTeam() && player.GetTeam()->ChoosesShots() && !AlternatesStrokes(TypeOfPlay()))
    player.GetTeam()->SetShotSelected(false);
  mActivePlayer = index;
  player.SetFinishedTurn(false);
  player.SetPreshot();
  mSeats[static_cast<std::size_t>(index)].swinging = false;
  // The strokes before leave no tracer over this one's address.
  for (Seat& seat : mSeats)
    if (CGolfBall* ball = seat.player->GetGolfBall()) ball->ClearTracer();
  // The last stroke's finish is not held over to the new address: he stands idle until his
  // swing view brings the address motion.
  if (Golfer* body = player.GetBody()) body->ResetPose();
  // Waiting, he faced the golfer before him: from his own ball he looks to the hole again before
  // he takes his stance, or the stance and the views about it would be turned to the other's shot.
  if (const CHole* hole = player.GetCurrentHole()) {
    const Position& ball = *player.GetBallPosition();
    const APosition pin = hole->PinPosition();
    if (pin.x != ball.x || pin.z != ball.z) player.AimAngle(std::atan2(pin.x - ball.x, pin.z - ball.z), 0);
  }
  // He stands at his ball from the turn's first frame; only the camera's swing view, a second
  // later, set the hole up again and brought him there. A ball to be dropped is not there yet.
  if (!player.MustDrop()) {
    Position stance(player.GetBallPosition());
    player.CalculateIdealPosition(&stance);
    player.UpdateBodyPosition(stance, true, false, false);
  }
  // The caddie hands over the club for the shot and points the way.
  SwingInput caddie;
  if (SuggestSwing(index, caddie)) {
    player.SetClub(caddie.club);
    player.AimAngle(caddie.aim, 0);
  }
  // The others step aside of the shot the caddie points out.
  StandAside(index);
  // The shot the club in hand plays from here: a putt, a chip, a pitch or a full swing (a golfer
  // without a caddie of his own reads it as one would).
  ClubCaddie reader(&player);
  ClubCaddie* bag = player.GetCaddie() ? player.GetCaddie() : &reader;
  player.SetShotType(bag->ChooseShotType(player.GetClub()));
  return true;
}

bool RoundGame::FinishTurn(int index) {
  if (!ValidIndex(index)) return false;
  mSeats[static_cast<std::size_t>(index)].player->SetFinishedTurn(true);
  if (mActivePlayer == index) mActivePlayer = -1;
  // The next to play walks to his ball and the others aside now, before any view of his turn shows
  // him still waiting where he stood for the last stroke.
  if (mState == HoleState::kInPlay) PlayerMovement();
  return true;
}

bool RoundGame::WaitTurn(int index) {
  if (!ValidIndex(index)) return false;
  Seat& seat = mSeats[static_cast<std::size_t>(index)];
  const bool changed = seat.changed;
  seat.changed = false;
  return changed;
}

bool RoundGame::BeginSwing(int index) {
  Seat* seat = Playing(index);
  if (!seat || seat->player->MustDrop()) return false;
  seat->swinging = true;
  seat->player->SetPostshot();
  return true;
}

bool RoundGame::EndTurn(int index) {
  if (!ValidIndex(index)) return false;
  Seat& seat = mSeats[static_cast<std::size_t>(index)];
  seat.changed = true;
  if (seat.swinging) {
    seat.swinging = false;
    seat.player->SetPreshot();
  }
  return true;
}

bool RoundGame::IsHoledOut(int index) const {
  return ValidIndex(index) && mSeats[static_cast<std::size_t>(index)].holedOut;
}

bool RoundGame::IsPickedUp(int index) const {
  return ValidIndex(index) && mSeats[static_cast<std::size_t>(index)].pickedUp;
}

bool RoundGame::IsCorvixPlayer(int index) const {
  return ValidIndex(index) && mSeats[static_cast<std::size_t>(index)].corvix;
}

bool RoundGame::SetCorvixPlayer(int index, bool on) {
  if (!ValidIndex(index)) return false;
  mSeats[static_cast<std::size_t>(index)].corvix = on;
  return true;
}

const VantiqInfo* RoundGame::GetCorvixInfo(int index) const {
  if (!ValidIndex(index)) return nullptr;
  const std::optional<VantiqInfo>& info = mSeats[static_cast<std::size_t>(index)].corvixInfo;
  return info ? &*info : nullptr;
}

float RoundGame::GetCorvixTurn(int index) const {
  return ValidIndex(index) ? mSeats[static_cast<std::size_t>(index)].corvixTurn : 0.0f;
}

bool RoundGame::SetCorvixReading(int index, const VantiqInfo& info, float turn) {
  if (!ValidIndex(index)) return false;
  Seat& seat = mSeats[static_cast<std::size_t>(index)];
  seat.corvixInfo = info;
  seat.corvixTurn = turn;
  return true;
}

bool RoundGame::IsDone(int index) const {
  if (!ValidIndex(index)) return true;
  const Seat& seat = mSeats[static_cast<std::size_t>(index)];
  return seat.holedOut || seat.pickedUp || seat.eliminated || seat.player->GoneFromGame() || seat.player->IsQuitter();
}

void RoundGame::Count(Seat& seat, int strokes) {
  seat.player->SetStrokesThisHole(strokes);
  seat.changed = true;
  if (!seat.holedOut && strokes >= StrokeLimit(Par())) seat.pickedUp = true;
  NoteBall(seat);
}

bool RoundGame::PickupBall(int index) {
  if (IsDone(index) || mState != HoleState::kInPlay) return false;
  Seat& seat = mSeats[static_cast<std::size_t>(index)];
  // During a drop the ball is only lifted.
  if (seat.player->MustDrop()) return LiftBall(index);
  CPlayer& player = *seat.player;
  if (player.IsAIGolfer() && !player.IsViewed()) {
    while (!IsDone(index)) PlayShot(index);
  } else {
    Count(seat, std::max<int>(player.GetStrokesThisHole(), StrokeLimit(Par())));
  }
  if (player.GetTeam()) player.GetTeam()->MemberPickedUp(&player);
  PassSideBall(seat);
  if (mActivePlayer == index) mActivePlayer = -1;
  return true;
}

void RoundGame::PlayerMovement() {
  // The golfer to play next, else the first still playing.
  int playing = CurrentPlayer();
  if (playing < 0 || IsDone(playing)) {
    playing = -1;
    for (int i = 0; i < GetNumPlayers() && playing < 0; ++i)
      if (!IsDone(i)) playing = i;
  }
  if (playing < 0) return;
  CPlayer& player = *mSeats[static_cast<std::size_t>(playing)].player;
  Position stance(player.GetBallPosition());
  player.CalculateIdealPosition(&stance);
  player.UpdateBodyPosition(stance, true, false, false);
  StandAside(playing);
}

void RoundGame::StandAside(int playing) {
  if (!ValidIndex(playing)) return;
  const CPlayer& player = *mSeats[static_cast<std::size_t>(playing)].player;
  const Position& ball = *player.GetBallPosition();
  int rank = 0;
  for (int i = 0; i < GetNumPlayers(); ++i) {
    if (i == playing || IsDone(i)) continue;
    CPlayer& waiting = *mSeats[static_cast<std::size_t>(i)].player;
    const Position place = WaitPlace(ball, player.AimAngle(), rank++);
    waiting.UpdateWaitPosition(place);
    waiting.UpdateBodyPosition(place, false, false, false);
    waiting.AimAngle(std::atan2(ball.x - place.x, ball.z - place.z), 0);
  }
}

Position RoundGame::WaitPlace(const Position& ball, float aim, int rank) {
  // Along the shot and to its right: the side a golfer addressing the ball faces.
  const float ahead[2] = {std::sin(aim), std::cos(aim)};
  const float right[2] = {std::cos(aim), -std::sin(aim)};
  const float aside = kWaitAside + kWaitSpacing * static_cast<float>(std::max(rank, 0));
  const CCourse* course = LoadedCourse();
  const auto dry = [course](const APosition& at) {
    if (course == nullptr || !course->HasTerrain()) return true;
    if (!course->IsOverTerrain(at.x, at.z)) return false;
    return (course->GetTerrainLie(at.x, at.z) & (LIE_WATER | LIE_OUT_OF_BOUNDS)) == 0;
  };
  const auto at = [&](float across, float back) {
    return APosition(ball.x + right[0] * across - ahead[0] * back, ball.y,
                     ball.z + right[1] * across - ahead[1] * back);
  };
  // His face's side first, then behind his back, then straight behind the ball; the first of them
  // where none is dry.
  const APosition places[] = {at(aside, kWaitBehind), at(-aside, kWaitBehind), at(0.0f, kWaitBehind + aside)};
  const APosition* found = std::find_if(std::begin(places), std::end(places), dry);
  APosition place = found != std::end(places) ? *found : places[0];
  Position spot(&place);
  spot.UpdatePosition();
  return spot;
}

bool RoundGame::ClearOutGallery(int index) {
  if (!ValidIndex(index)) return false;
  mSeats[static_cast<std::size_t>(index)].galleryCleared = true;
  return true;
}

void RoundGame::NoteBall(Seat& seat) {
  const int index = static_cast<int>(&seat - mSeats.data());
  const CPlayer& player = *seat.player;
  const bool on = seat.holedOut || player.GetBallPosition()->OnGreen();
  if (on && seat.greenAt == 0) seat.greenAt = std::max(1, player.GetStrokesThisHole());
  if (on && mFirstOnGreen < 0) mFirstOnGreen = index;
  if (seat.holedOut && mFirstIn < 0) mFirstIn = index;
  if (mAllOnSettled || !mCurrentHole) return;
  // Once every ball still in play is on the green, the nearest to the pin earns its point.
  const APosition pin = mCurrentHole->PinPosition();
  int nearest = -1;
  float nearestDistance = 0.0f;
  bool shared = false;
  for (std::size_t i = 0; i < mSeats.size(); ++i) {
    const Seat& other = mSeats[i];
    const CPlayer& golfer = *other.player;
    if (other.eliminated || other.pickedUp || golfer.GoneFromGame() || golfer.IsQuitter()) continue;
    const Position& ball = *const_cast<CPlayer&>(golfer).GetBallPosition();
    if (!other.holedOut && !ball.OnGreen()) return;
    const float distance = other.holedOut ? 0.0f : std::hypot(ball.x - pin.x, ball.z - pin.z);
    if (nearest < 0 || distance < nearestDistance) {
      nearest = static_cast<int>(i);
      nearestDistance = distance;
      shared = false;
    } else if (distance == nearestDistance) {
      shared = true;
    }
  }
  mAllOnSettled = true;
  mNearestOnceAllOn = shared ? -1 : nearest;
}

void RoundGame::NoteStroke(Seat& seat, const Position& from, bool holed) {
  CPlayer& player = *seat.player;
  const Position& rest = *player.GetBallPosition();
  GolferHole& hole = seat.hole;
  if (seat.before.strokes == 0) {
    if (holed || rest.OnGreen()) {
      const APosition pin = mCurrentHole->PinPosition();
      hole.teeShotOnGreen = true;
      hole.teeShotToPin = holed ? 0.0f : std::hypot(rest.x - pin.x, rest.z - pin.z);
    }
    if (rest.InFairway()) hole.driveLength = player.GetDistanceHit();
  }
  if (from.InBunker()) hole.fromBunker = true;
  if (rest.InWater()) hole.inWater = true;
  if (holed && seat.before.strokes > 0 && !from.OnGreen()) hole.chippedIn = true;
}

void RoundGame::PlayOnFrom(Seat& to, const Seat& from) {
  CPlayer& player = *to.player;
  CPlayer& ball = *from.player;
  *player.GetBallPosition() = *ball.GetBallPosition();
  *player.GetLastSpot() = *ball.GetLastSpot();
  player.SetStrokesThisHole(ball.GetStrokesThisHole());
  player.SetPuttsThisHole(ball.GetPuttsThisHole());
  player.SetMustDrop(ball.MustDrop());
  to.holedOut = from.holedOut;
  to.pickedUp = from.pickedUp;
  to.dropSpot = from.dropSpot;
  to.strokeAndDistance = from.strokeAndDistance;
  to.dropAsked = from.dropAsked;
  to.lifted = from.lifted;
  // The ball's history goes with it: a ball chosen on the green reached it when that ball did.
  to.greenAt = from.greenAt;
  to.before = BeforeSwing();
  to.found.reset();
  to.changed = true;
  if (CGolfBall* placed = player.GetGolfBall()) {
    placed->PlaceBall();
    placed->BallMove(player.GetBallPosition());
  }
}

void RoundGame::SetWaitsForPartner(Seat& seat, bool waits) {
  seat.waitsForPartner = waits;
  // Kept with the golfer (and so in a saved round): the partner who plays the side's next stroke.
  if (AlternatesStrokes(TypeOfPlay())) seat.player->SetTeamNextTurn(!waits);
}

void RoundGame::PassSideBall(Seat& seat) {
  CTeam* team = seat.player->GetTeam();
  if (!team || !AlternatesStrokes(TypeOfPlay())) return;
  // Until a side that chooses its drive has chosen, each member plays his own ball.
  if (!team->IsShotSelected()) return;
  bool passed = false;
  for (CPlayer* const* member = team->GetPlayers(); *member; ++member) {
    const int index = IndexOf(*member);
    if (index < 0 || *member == seat.player || (*member)->IsQuitter() || (*member)->GoneFromGame()) continue;
    Seat& partner = mSeats[static_cast<std::size_t>(index)];
    PlayOnFrom(partner, seat);
    SetWaitsForPartner(partner, false);
    passed = true;
  }
  if (!passed) return;
  // The partner plays next, and takes any drop the stroke made due.
  SetWaitsForPartner(seat, !seat.holedOut && !seat.pickedUp);
  seat.player->SetMustDrop(false);
}

std::vector<int> RoundGame::MembersInPlay(const CTeam& team) const {
  std::vector<int> members;
  for (CPlayer* const* member = team.GetPlayers(); *member; ++member)
    if (const int index = IndexOf(*member); index >= 0 && !IsDone(index)) members.push_back(index);
  return members;
}

int RoundGame::TeeingMember() const { return ((mHole - mFirst) % 2 + 2) % 2; }

void RoundGame::EnterAlternateTurns() {
  if (!AlternatesStrokes(TypeOfPlay())) return;
  // Partners take the tee hole by hole; a side that chooses its drive tees off with every member.
  const int teeing = TeeingMember();
  for (const auto& team : mTeams) {
    const std::vector<int> members = MembersInPlay(*team);
    if (members.size() < 2) continue;
    for (std::size_t i = 0; i < members.size(); ++i)
      SetWaitsForPartner(mSeats[static_cast<std::size_t>(members[i])],
                         !team->ChoosesShots() && i != static_cast<std::size_t>(teeing) % members.size());
  }
}

void RoundGame::ResumeAlternateTurns() {
  if (!AlternatesStrokes(TypeOfPlay())) return;
  const int teeing = TeeingMember();
  for (const auto& team : mTeams) {
    const std::vector<int> members = MembersInPlay(*team);
    if (members.size() < 2) continue;
    std::size_t next = 0;
    for (int index : members) next += mSeats[static_cast<std::size_t>(index)].player->TeamNextTurn() ? 1 : 0;
    const int strokes = mSeats[static_cast<std::size_t>(members.front())].player->GetStrokesThisHole();
    // A side choosing its drive has chosen once only one member plays next; a round saved before
    // the golfers kept who plays next had chosen once the side had strokes.
    const bool chosen = !team->ChoosesShots() || (next > 0 ? next == 1 : strokes > 0);
    team->SetShotSelected(chosen);
    for (std::size_t i = 0; i < members.size(); ++i) {
      Seat& seat = mSeats[static_cast<std::size_t>(members[i])];
      bool waits = false;
      if (!chosen) {
        // Still on the drives: a member who has driven awaits the choice.
        seat.strokeSinceChoice = seat.player->FinishedTurn() && seat.player->GetStrokesThisHole() > 0;
      } else if (next > 0) {
        waits = !seat.player->TeamNextTurn();
      } else {
        // Without the mark, the strokes tell whose turn it is (penalty strokes aside).
        waits = i != (static_cast<std::size_t>(teeing) + static_cast<std::size_t>(strokes)) % members.size();
      }
      SetWaitsForPartner(seat, waits);
    }
  }
}

}  // namespace Engine
