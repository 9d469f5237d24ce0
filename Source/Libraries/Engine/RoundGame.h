#pragma once
// The play of one game (pairing): its holes, its sides, whose turn it is, the
// strokes and scores, match play and skins, and its wind. Seeded, and measured
// on the one clock: the same seed plays the same round, and machines applying
// the same calls agree.
//
// Hole numbers: before the first start the game stands below the first hole
// and the round is not over. StartHole plays the next hole (or the hole set
// with SetHoleNumber(h, false)); FinishHole records the hole and stays on it.
// The holes of an extended game after the last (a play-off) are running
// numbers past it, played on the round's holes again from its first.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Clubs.h"
#include "Engine/HoleScenery.h"
#include "Engine/MatchScoring.h"
#include "Engine/PlayScoring.h"
#include "Engine/SwingFinder.h"
#include "Engine/Wind.h"
#include "model/course/Position.h"
#include "model/math/Random.h"
#include "model/players/Golfer.h"
#include "model/players/Team.h"
#include "model/players/VantiqInfo.h"

class CCourse;
class CGameSettings;
class CHole;
class CPlayer;
class LoadStatus;
struct SWINGINFO_MSG;

namespace Engine {

class RoundGame {
 public:
  // The highest running hole number a game can reach (the strokes table's).
  static constexpr int kMaxRunningHole = 72;

  // The strokes at which a golfer picks up on a hole of that par.
  static int StrokeLimit(int par) { return 2 * par + 2; }

  RoundGame();
  RoundGame(const RoundGame&) = delete;
  RoundGame& operator=(const RoundGame&) = delete;
  ~RoundGame();

  // Starts the round of the players (in playing order) on the course with the
  // game's own settings; the round's last hole is held to the course's last.
  // False, nothing started, without players or a course with the first hole.
  // A loaded game or replay keeps its golfers' rounds and stands on their
  // hole, to be resumed. The course and the players must outlive the game.
  bool Start(const std::vector<CPlayer*>& players, const CCourse* course, const CGameSettings* settings,
             std::uint32_t seed, LoadStatus* status);
  bool IsStarted() const { return mCourse != nullptr; }

  // Holes. failingHole is a course hole whose data fails to load (0: none).
  // A start passes over the holes set skipped.
  bool StartHole(int failingHole);
  // Goes on with the hole in play as its golfers left it; a finished hole
  // goes on with the next one. False at the end of the round.
  bool ResumeHole(int failingHole);
  // Non-zero while someone still plays the hole.
  int PlayHole() const;
  // Records the hole in play (whoever has not finished it scores the stroke
  // limit) and stays on it; with no hole in play, the hole due next counts as
  // passed over, so every finish moves the round on. True when a hole in play
  // was recorded.
  bool FinishHole();
  // The end of the game: the round is over for every golfer.
  void End();
  int GetHoleNumber() const { return mHole; }
  // False, nothing changed, for a hole outside 0 to kMaxRunningHole.
  bool SetHoleNumber(int hole, bool played);
  bool IsLastHole() const;
  bool IsEndOfRound() const;
  bool IsCanceled() const;
  // The course hole a running hole is played on: itself, but for the holes of
  // an extended game past the last, which play the round's holes again, and
  // for a practice game's practice places.
  int CourseHoleOf(int hole) const;
  // A practice game's places 19 to 21 (the range, the chipping area, the
  // putting green) are laid out on the course's first hole: the range from
  // its tee, the chipping area kChipOffReach and the putting green
  // kPuttReach short of its pin, on the line from the tee.
  static constexpr int kRangePlace = 19;
  static constexpr int kChippingPlace = 20;
  static constexpr int kPuttingPlace = 21;
  static constexpr float kPuttReach = 20.0f * 12.0f;
  bool IsPracticePlace(int hole) const;
  // The hole a start or a finish needs next: the hole in play, or the next one.
  int HoleToLoad() const;
  // The hole being played (null before the first start).
  CHole* GetHole() const { return mCurrentHole.get(); }

  // A lesson's starts, entry i for course hole i + 1: the holes the game
  // passes over, and where a hole's ball lies when it starts in place of the
  // tee (0, 0 keeps the tee). A spot off the course's terrain keeps the tee,
  // and entries for holes the course lacks change nothing.
  static constexpr int kStartHoles = 18;
  void SetSkippedHoles(const std::array<bool, kStartHoles>& skipped) { mSkipped = skipped; }
  void SetStartLocations(const std::array<float, kStartHoles>& x, const std::array<float, kStartHoles>& z);
  bool IsSkipped(int courseHole) const;
  // The ball's start of a course hole other than its tee (nullopt: the tee).
  std::optional<APosition> StartSpot(int courseHole) const;

  // Players and sides.
  int GetNumPlayers() const { return static_cast<int>(mSeats.size()); }
  CPlayer* GetPlayer(int index) const;
  int IndexOf(const CPlayer* player) const;
  int GetTeamSize() const { return mTeamSize; }
  int GetNumSides() const { return static_cast<int>(mTeams.size()); }

  // Turns. CurrentPlayer: the golfer whose turn it is (the honour): the one in a
  // turn, else NextToPlay; when no one plays (between holes), the honour of the
  // coming tee. -1 only for a game without golfers. NextToPlay is -1 when no
  // one is left to play the hole in play.
  int CurrentPlayer() const;
  int NextToPlay() const;
  void ClearNextToPlay() { mActivePlayer = -1; }
  // The golfer's turn begins; the caddie picks the club and the aim (SuggestSwing).
  bool StartTurn(int index);
  bool FinishTurn(int index);
  // The golfer takes the club back: the preshot is over (turn flag Preshot cleared) for the whole
  // swing, so nothing of it (aiming, addressing the ball) comes back while the swing is read and
  // the ball flies. The shot's end hands the flag back for the post-shot to clear (EndTurn); a
  // swing given up ends at the next set-up. False when the golfer cannot swing now.
  bool BeginSwing(int index);
  // The shot of the turn is over (the ball at rest).
  bool EndTurn(int index);
  // True once after each change to the golfer's hole (worth telling the peers).
  bool WaitTurn(int index);
  bool IsHoledOut(int index) const;
  bool IsPickedUp(int index) const;
  // The golfer swings with the swing-analysis input: each swing fills the
  // ball's record of it (CGolfBall::SetCorvixInfo). No such device is
  // supported, so only a test or a script marks a golfer.
  bool IsCorvixPlayer(int index) const;
  bool SetCorvixPlayer(int index, bool on);
  // The golfer's last swing as that input read it (null before one), with the
  // turn (radians) the ball took off the face.
  const VantiqInfo* GetCorvixInfo(int index) const;
  float GetCorvixTurn(int index) const;
  bool SetCorvixReading(int index, const VantiqInfo& info, float turn);
  // The golfer is done with the hole (holed out, picked up, gone).
  bool IsDone(int index) const;
  // Plays the golfer's next shot as the kernel chooses it (FindSwing, then the
  // swing; a drop it requires is placed at once) and counts it; the golfer
  // picks up at the stroke limit or when no swing can be found.
  // False when the golfer is done.
  bool PlayShot(int index);

  // The shot. SuggestSwing: the swing the golfer's skill suggests, without a
  // miss. FindSwing: the golfer's swing with its seeded miss, kept for the
  // next PlaySwing of a computer golfer (TakeFoundSwing): the safe plan, or
  // when no club reaches a spot in play the plan that goes for the pin; false
  // when the golfer cannot swing (done, or a drop is due).
  bool SuggestSwing(int index, SwingInput& swing);
  bool FindSwing(int index);
  bool TakeFoundSwing(int index, SwingInput& swing);
  // Plays a swing from the ball: the golfer's swing record is filled, the ball
  // flies (on the golfer's ball, when it has one) and the rules apply. False
  // when the golfer cannot swing now (done, or a drop is due).
  bool PlaySwing(int index, const SwingInput& swing, DWORD control);
  // Plays the golfer's swing record (a peer's, set with CPlayer::SetSwing).
  // False, nothing changed, without a record or for one that does not fit:
  // numbers out of range, a start that is not the golfer's ball, another hole
  // or stroke, or a rest the flight over this course does not reach.
  bool PlayRecord(int index);
  // The ball flies, and the body moves, until their time on the one clock has passed.
  bool IsBallInFlight(int index) const;
  void WaitForBall(int index);
  bool IsBodyMoving(int index) const;
  // A motion of the body that lasts the time given.
  void MoveBody(int index, std::uint64_t durationMs);
  // How long a body motion lasts when the motion tables say nothing of it.
  static constexpr std::uint64_t kMotionMs = 1500;
  // The body's motion for a swing record: the putt, the chip's short arc or the full swing. Its
  // impact frame falls when the ball is launched: a swing played swings down to the ball first
  // (Golfer::SwingToImpact), and the ball waits on its place until the club reaches it (it counts
  // in flight from the swing on).
  static const char* SwingMotionOf(const SWINGINFO_MSG& record);
  // How far the ball of the last swing went (inches).
  float DistanceHit(int index) const;

  // Replays: the last swing flies again on the golfer's ball, changing nothing
  // of the round; the ball goes back to rest when it ends.
  bool ReplayShot(int index);
  bool IsSwingInProgress(int index) const;
  void ReplayFinish(int index);

  // Rules. A drop is due after water (one stroke) or out of bounds (stroke and
  // distance), or when the golfer declares the ball unplayable (BeginDrop, one
  // stroke). The ball is dropped where the body stands (DropBall), within
  // kDropRadius of the spot the rules give, else at that spot; a ball that
  // comes to rest where it cannot be played is dropped again (Redrop) or
  // placed (PlaceDrop).
  static constexpr float kDropRadius = 2.0f * 36.0f;
  bool IsDropRequired(int index) const;
  bool IsFreeRelief(int index) const;
  bool BeginDrop(int index);
  bool LiftBall(int index);
  bool DropBall(int index, const Position& where);
  bool IsBallUnplayable(int index) const;
  // The golfer plays on from a point given from outside the rules (the practice
  // range's ball moves): ball, last spot and stance go there on the ground, no
  // drop is pending, and a holed-out or picked-up golfer is in play again. The
  // strokes stand. False for no such golfer or a point that is not finite.
  bool FollowShot(int index, const Position& where);
  bool PlaceDrop(int index);
  bool FinishDrop(int index);
  // A drop the golfer asked for is taken back (stroke and ball); a drop the
  // rules require stays due.
  bool CancelDrop(int index);
  bool MoveToFairwayRelief(int index);
  const Position* DropSpot(int index) const;
  // A drop is due that may go back from the pin on the line through its spot:
  // any but stroke and distance, which goes back to where the stroke was played.
  bool AllowsBackDrop(int index) const;
  // The heading (as CPlayer::AimAngle measures it) from the pin through the
  // drop spot, along which a drop goes back; 0 without such a drop.
  float DropZoneDir(int index) const;
  // Gimmes within the settings' distance (inches) on the green.
  bool IsGimmieAvailable(int index) const;
  bool TakeGimmie(int index);
  // Mulligans: the last swing of the hole is taken back (ball and strokes),
  // one of the golfer's mulligans used (255: no limit; none in practice).
  bool TakeMulligan(int index);
  bool IsMulliganAvailable(int index) const;
  // Practice: the golfer plays the last swing again, as with a mulligan but
  // none is used (false when there is no swing to take back).
  bool TakeAnotherShot(int index);
  // Picking up (the menu's "Pick Up"): the golfer's own ball is picked up, scored at the stroke
  // limit or his strokes when more. In a match of two sides (two-golfer skins too) the side's last
  // ball picked up concedes the hole: each golfer of the other side then holes out with his next
  // stroke counted (TakeConcession). In any other game, or while a partner still plays, the
  // others play the hole on.
  bool ConcedesHole(int index);
  bool IsHoleConceded() const { return mConceded; }
  bool TakeConcession(int index);
  // A refused swing: the found swing is forgotten and nothing is counted.
  bool MissedBall(int index);
  // A golfer one stroke from the limit is asked to pick up.
  bool IsPickupSuggested(int index) const;
  // A golfer's hole is brought in line with its player record (after a peer's information).
  void RefreshSeat(int index);
  // Ends the golfer's hole: a computer golfer that is not shown plays it out
  // unseen, counting those strokes; anyone else scores the stroke limit. False
  // when the golfer was already done.
  bool PickupBall(int index);

  // Match play and skins over the finished holes. A side's value on a hole
  // is what its match compares (SideHoleValue): lower wins.
  bool IsMatchBased() const;
  bool IsSkins() const;
  MatchStanding Match() const { return Standing(mSideStrokes, GetNumSides(), RoundHoles()); }
  int RoundHoles() const { return mLast - mFirst + 1; }
  // The round's totals by the type of play: the place of each golfer (1 best,
  // ties sharing it), in playing order.
  std::vector<int> Places() const;
  // Bingo Bango Bongo: the golfers (indexes) who earned the hole's points so far (-1 none yet).
  int FirstOnGreen() const { return mFirstOnGreen; }
  int NearestOnceAllOn() const { return mNearestOnceAllOn; }
  int FirstIn() const { return mFirstIn; }
  // Alternate strokes: the golfer waits while the partner plays the side's ball
  // (alternate shot: from the side's chosen drive on).
  bool WaitsForPartner(int index) const {
    return ValidIndex(index) && mSeats[static_cast<std::size_t>(index)].waitsForPartner;
  }
  // The aliases of the leading side's members, joined by " & "; empty when all
  // square. The text stays until the next call.
  const char* MatchWinnerName();
  // The leading side has a golfer playing on this machine (false when all square).
  bool IsMatchWinnerHuman() const;
  // The one golfer with the lowest score (strokes relative to par); null
  // when golfers share it or none plays. The skills events are decided by it.
  CPlayer* LowestScorer() const;
  // Decided: the leader is more holes up than there are holes left.
  bool IsMatchDecided() const;
  SkinsTally SkinsSoFar() const { return Skins(mSideStrokes, GetNumSides()); }
  // One finished hole of the round (its running number), for the side of a
  // golfer of the game (SideOf, -1 for none): the skins the side won there (0
  // halved, lost or not finished); +1 when it won the hole outright, -1 when
  // another side did, 0 when halved or not finished; whether it shares the
  // hole's lowest strokes.
  int SideOf(const CPlayer* player) const;
  int SkinsWonOnHole(int side, int hole) const;
  int MatchResultOnHole(int side, int hole) const;
  bool SharesLowestOnHole(int side, int hole) const;
  // The match was decided before the hole was played: the leader was more
  // holes up after the holes before it than there were holes left.
  bool IsMatchDecidedBefore(int hole) const;
  int SkinsThisHole() const { return 1 + SkinsSoFar().carry; }
  int SkinValue() const;
  bool IsLastHoleSkinsCarry() const;
  bool IsExtended() const { return mExtended; }
  void SetExtended(bool extended) { mExtended = extended; }
  // The side that has the honour: the one whose shot is to be chosen, else
  // the current golfer's.
  CTeam* GetTeamWithHonors() const;
  // The golfer has the honour and may play: its side's shot is not awaited.
  bool HasHonour(int index) const;

  // Team shots: a side that chooses its shots (CTeam::ChoosesShots) plays one
  // stroke with each member, then awaits the choice of the member whose ball
  // it plays on; meanwhile none of its members plays. SelectShot puts every
  // member of the chosen member's side where the chosen ball lies, with its
  // strokes; false, nothing changed, when that side awaits no choice.
  bool AwaitsShotChoice(const CTeam* team) const;
  CTeam* TeamAwaitingChoice() const;
  bool SelectShot(int index);
  // Whether this machine chooses the shot of the side awaiting it (its
  // chooser plays here), or waits while it is chosen elsewhere or by the
  // side itself. False for a golfer not in the game.
  bool IsShotSelection(int index) const;
  bool IsWaitShotSelection(int index) const;
  // The golfer's side has chosen the ball he plays on, and he has not played it yet.
  bool PlaysChosenBall(int index) const;

  // The shootout (type of play 13): after each hole the golfer with the worst
  // score on it is eliminated. When the hole is over and golfers share that
  // score, a chip-off decides: they chip again from short of the green, its
  // strokes counted on their own (the hole's score stands), as often as it is
  // tied, up to kMaxChipOffs times; then the last of them in playing order
  // goes. The round ends when one golfer is left.
  static constexpr int kMaxChipOffs = 5;
  // How far short of the pin a chip-off starts (inches).
  static constexpr float kChipOffReach = 20.0f * 36.0f;
  bool IsShootout() const;
  bool IsChipOffRequired() const;
  bool SetupChipOff();
  // The golfer the hole in play eliminates (-1 none, or outside a shootout).
  int EliminatedOnHole() const;
  bool IsEliminated(int index) const { return ValidIndex(index) && mSeats[static_cast<std::size_t>(index)].eliminated; }

  // The skills competition (type of play 14): each hole played is one event.
  // The settings name the one event played (0 to 8), or any other value for
  // all of them, in order, one a hole. When an event ends, each golfer's
  // result is its ball's distance from the pin (0 holed; -1 no stroke, picked
  // up or gone from the game); the one golfer with the fewest strokes, the nearer ball
  // breaking a tie, wins the event's share of the skills purse, added to its
  // winnings (a full tie pays nothing).
  static constexpr int kNumSkills = 9;
  bool IsSkillsGame() const;
  bool PlayOneSkillOnly() const;
  // The event in play or due next; the one just played while between events.
  int SkillType() const;
  // The nearest ball of the team's golfers in the event in play (-1 none struck).
  float BestSkillsShotDistance(const CTeam* team) const;
  // How far a point lies from where the events measure (the pin), on the
  // ground; -1 outside a skills game, without a hole or for a point that is
  // not finite.
  float DistFromSkillsMeasurePos(const Position& position) const;
  // The event played at the position (1 first), -1 for none.
  int SkillPlayedOrder(int position) const;
  bool IsSkillFinished(int skill) const;
  // A finished event's golfer at the index (playing order): alias, distance,
  // money won; "", -1 and 0 for an event not finished or a bad index.
  const char* SkillStatPlayerName(int skill, int index) const;
  float SkillStatPlayerDist(int skill, int index) const;
  int SkillStatPlayerMoney(int skill, int index) const;

  // The hole's set-up: the golfer to play stands at its ball's address, the others still playing
  // at their wait positions about it (StandAside).
  void PlayerMovement();
  // While a golfer plays, each other golfer of the game still playing stands at its wait position:
  // beside the player's ball on the side he faces, a little ahead of it, out of his shot's line
  // and off a putt's, each a little further off than the one before,
  // facing him. The same on every machine: it follows from the balls, the aim and the order.
  void StandAside(int playing);
  // The wait position of the golfer `rank` places after the player (0 the first), the player's ball
  // and aim given: on the course's ground, clear of water and out of bounds where the course allows.
  static Position WaitPlace(const Position& ball, float aim, int rank);
  // How far aside of the ball's line, and behind it (a yard ahead: a negative way behind), the first
  // golfer waits (inches), and how much further aside each next one stands. Near enough that the
  // views behind the ball show the first of them beside the player (a round with friends is seen as
  // one), far enough that the two never meet on the screen.
  static constexpr float kWaitAside = 2.5f * 36.0f;
  static constexpr float kWaitBehind = -1.0f * 36.0f;
  static constexpr float kWaitSpacing = 1.5f * 36.0f;
  // The gallery stands back from the golfer's ball until the next hole; false
  // for an index out of range.
  bool ClearOutGallery(int index);
  bool IsGalleryCleared(int index) const {
    return ValidIndex(index) && mSeats[static_cast<std::size_t>(index)].galleryCleared;
  }

  WindModel& Wind() { return mWind; }
  // The flag, cup, tee markers, wind indicator and green grid of the hole in play.
  HoleScenery& Scenery() { return mScenery; }

 private:
  // Adds the player's finished round to the statistics file of the course it was played on.
  void SaveRoundOnCourse(const CCourse& course, CPlayer& player) const;
  enum class HoleState { kPending, kInPlay, kFinished };

  // What the golfer's last swing changed, for a mulligan.
  struct BeforeSwing {
    bool valid = false;
    Position ball;
    Position lastSpot;
    int strokes = 0;
    int putts = 0;
  };

  struct Seat {
    CPlayer* player = nullptr;
    bool holedOut = false;
    bool pickedUp = false;
    bool changed = false;
    std::unique_ptr<ClubDistances> distances;
    GolferSkill skill;
    std::optional<SwingInput> found;
    Position dropSpot;
    bool dropAsked = false;          // the golfer declared the ball unplayable
    bool strokeAndDistance = false;  // the due drop is where the stroke was played from
    bool lifted = false;
    bool corvix = false;
    std::optional<VantiqInfo> corvixInfo;
    float corvixTurn = 0.0f;
    Position liftedFrom;
    BeforeSwing before;
    std::uint64_t flightEndMs = 0;
    // The golfer's body, lent to the player while the game lasts.
    std::unique_ptr<Golfer> body = std::make_unique<Golfer>();
    bool replaying = false;
    // BeginSwing took the preshot away: EndTurn hands it back.
    bool swinging = false;
    bool galleryCleared = false;
    // Shootout: out of the game; the hole's score while it chips off (-1 not chipping).
    bool eliminated = false;
    int chipOffScore = -1;
    // A stroke played since the side's last choice of its ball (or the hole's start).
    bool strokeSinceChoice = false;
    // What the hole held for the golfer (the side bets and points read it);
    // the strokes when the ball first reached the green (0: not yet).
    GolferHole hole;
    int greenAt = 0;
    bool waitsForPartner = false;
  };

  // One finished skills event, its golfers in playing order.
  struct SkillResult {
    int skill = -1;
    std::vector<std::string> names;
    std::vector<float> distances;
    std::vector<int> money;
  };
  void RecordSkillEvent();
  float SkillDistance(int index) const;
  int SkillPurse() const;
  const SkillResult* FindSkillResult(int skill, int index) const;

  bool ValidIndex(int index) const { return index >= 0 && index < GetNumPlayers(); }
  bool HasHole(int courseHole, int failingHole) const;
  // The tee order the next start uses: the last hole's scores give the honour.
  std::vector<int> TeeOrderOfNextHole() const;
  void EnterHole(int hole, bool fresh);
  void Count(Seat& seat, int strokes);
  // The golfer's pick-up concedes the hole to the other side (ConcedesHole).
  bool GivesHoleAway(const CPlayer& player) const;
  void Record(Seat& seat, int strokes);
  // The points and the order of play that follow where the ball lies.
  void NoteBall(Seat& seat);
  // What a stroke showed of the hole: the tee shot, the bunker, the water, a chip-in.
  void NoteStroke(Seat& seat, const Position& from, bool holed);
  // The hole a saved game or replay stood on.
  static int ResumedHole(const std::vector<CPlayer*>& players, const CGameSettings& settings, int first);
  // A side playing one ball in turns: the partner takes over the ball as it lies.
  void PassSideBall(Seat& seat);
  // The golfer plays on from the other's ball: its place, its count and how it came to lie there.
  void PlayOnFrom(Seat& to, const Seat& from);
  void EnterAlternateTurns();
  // The member (by place in the side) who tees off for a side alternating on the hole in play.
  int TeeingMember() const;
  // A resumed hole: the partner marked to play the side's next stroke has the ball (files written
  // before the mark: the strokes on the hole tell).
  void ResumeAlternateTurns();
  void SetWaitsForPartner(Seat& seat, bool waits);
  // The golfers of the side still playing the hole, by index.
  std::vector<int> MembersInPlay(const CTeam& team) const;
  // The finished hole of every golfer, from the round's records of it.
  std::vector<GolferHole> HoleOfEach(int hole) const;
  SideStrokes SideValues(const std::vector<GolferHole>& golfers, int par) const;
  // The totals after a finished hole, by the type of play.
  void ScoreHole(const std::vector<GolferHole>& golfers, int par);
  void SettleBets(const std::vector<GolferHole>& golfers, int par);
  int TypeOfPlay() const;
  int ParOf(int hole) const;
  int StrokeIndexOf(int hole) const;
  // Net double bogey: the most a hole counts for the golfer when handicaps are played (0: no limit).
  int StrokeCapOf(const CPlayer& player, int hole) const;
  int Par() const;
  int PlayedHoleCount() const { return static_cast<int>(mSideStrokes.size()); }
  Seat* Playing(int index);
  const ClubDistances& DistancesOf(Seat& seat);
  ShotSituation SituationOf(const Seat& seat, const ShotGround& ground) const;
  WindVector WindNow();
  // Flies a record from its start; false when check is set and it does not come to rest where it says.
  bool Fly(Seat& seat, SWINGINFO_MSG& record, bool check);
  void ApplyRest(Seat& seat, const SWINGINFO_MSG& record);
  Position PlayableNear(const APosition& from) const;
  // The golfer's body swings on to the ball with the motion; the ball leaves the club when the
  // club reaches it, and its flight ends that much later.
  void Strike(Seat& seat, const char* motion);
  // The last swing is taken back: ball, spot, strokes and putts as before it.
  void TakeBackSwing(int index);
  // Shootout: the golfers left who share the worst score of the hole in play
  // (of the chip-off's strokes, while one runs).
  std::vector<int> WorstOnHole() const;
  int GolfersLeft() const;
  // The hole's score of the golfer: its strokes, the limit for one not holed out.
  int HoleScore(const Seat& seat) const;
  // The point reach inches short of the hole's pin on the line from the tee
  // (the tee itself when that is nearer).
  Position SpotShortOfPin(float reach) const;

  const CCourse* mCourse = nullptr;
  const CGameSettings* mSettings = nullptr;
  int mFirst = 1;
  int mLast = 18;
  int mHole = 0;
  HoleState mState = HoleState::kFinished;
  bool mEnded = false;
  bool mExtended = false;
  bool mConceded = false;
  int mChipOffs = 0;
  int mTeamSize = 1;
  int mActivePlayer = -1;
  std::vector<Seat> mSeats;
  std::vector<std::unique_ptr<CTeam>> mTeams;
  std::vector<int> mTeeOrder;
  std::vector<SideStrokes> mSideStrokes;
  int mFirstOnGreen = -1;
  int mNearestOnceAllOn = -1;
  bool mAllOnSettled = false;
  int mFirstIn = -1;
  std::unique_ptr<CHole> mCurrentHole;
  std::string mWinnerName;
  std::vector<SkillResult> mSkillResults;
  std::array<bool, kStartHoles> mSkipped{};
  std::array<float, kStartHoles> mStartX{};
  std::array<float, kStartHoles> mStartZ{};
  Random mRandom;
  WindModel mWind;
  HoleScenery mScenery;
};

}  // namespace Engine
