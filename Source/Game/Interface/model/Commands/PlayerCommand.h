#pragma once
// One player of one game: Select aims the command at the player of that index
// in the game; the other calls act on it. A Select that fails keeps the
// previous selection. A command never aimed at a player addresses the
// kernel's universal golfer (CSystemCommand::InitUnivGolfer), the current
// profile's golfer of the front end; without one, calls answer 0, false or
// null and change nothing.
#include "Win32/WinTypes.h"
#include "model/Commands/GolfCommand.h"

class CPlayer;
class PlayerInformation;
class PlayerReference;
class Position;
class SwingMessageCallBackC;
struct VantiqInfo;

namespace Engine {
class RoundGame;
}

class PlayerCommand : public CGolfCommand {
 public:
  PlayerCommand() : mGameId(-1), mPlayerId(-1) {}

  // True when the game has a player of that index.
  bool Select(int gameId, int playerId);
  // Aims at the game and index that hold this golfer; false, the selection
  // kept, when no game of the kernel plays him.
  bool SelectGolfer(const CPlayer* golfer);
  // Aims at the player whose network id (CPlayer::GetRemoteID) is given, in
  // whichever game holds it.
  bool SelectRemotePlayer(int networkId);
  // The kernel's player, read in place.
  CPlayer* GetPlayer();
  // A new golfer of that kind (HumanPlayer, CareerPlayer ...) and sex with a body of its own
  // becomes the golfer a default command addresses, in place of the universal golfer. Its name is
  // kNewGolferName, numbered from 2 when a golfer file or folder, a legend or a listed golfer
  // already has it. False, nothing changed, for a kind the kernel has not.
  static constexpr const char* kNewGolferName = "New Golfer";
  bool CreatePlayerInKernel(BYTE type, bool male);
  // The golfer's model: one of its sex when it names none. False without a golfer.
  bool LoadModelDefinition();
  // A reference to the golfer (the argument is the kernel's, 0); it holds no player without one.
  // The kernel keeps the golfer: the reference never deletes it.
  PlayerReference GetPlayerRefFromKernel(int which);
  // The golfer is a man; false without one.
  bool IsGenderMale();
  // The golfer's name and hand as the creator edits them; nothing without a golfer.
  void SetName(const char* name);
  void SetLeftHanded(bool lefty);
  // A career golfer (CareerPlayer); false without one.
  bool IsCareerPlayer();
  // The items the golfer wears that carry a career golfer's own sponsor; 0
  // for a golfer of no sponsor, without a body, or for any other golfer.
  int NumSponsorItemsUsed();
  const char* GetName();
  const char* GetAlias();
  // The golfer plays left-handed (its body says so).
  bool IsLeftHanded();
  // What the golfer plays with: the shaft flex (ClubShaftType), the club head (ClubHeadType) and
  // the ball (BallType), each 0 to kEquipmentTypes - 1. Without a golfer the getters answer 0;
  // the setters refuse (false, nothing changed) a value outside the range or no golfer.
  static constexpr int kEquipmentTypes = 3;
  int GetShaftFlex();
  bool SetShaftFlex(int flex);
  int GetClubType();
  bool SetClubType(int type);
  int GetBallType();
  bool SetBallType(int type);
  // The texture set of a model part of the golfer's body, drawn for the hand (0 right, 1 left).
  // The decal flag is for the parts that carry decals (tattoos, logos); the other two values are
  // the renderer's and unused here. False, nothing changed, without a golfer or body, for an
  // empty part name or a hand other than 0 and 1.
  bool SetModelTexture(const char* part, int set, int hand, int layer, bool decal);

  // Kinds: a human on this machine (a human or career golfer); a human here or
  // on another machine; a side (team) with a human in it.
  bool IsLocalHuman();
  bool IsHuman();
  bool IsHumanTeam();
  // Shown by the round (ViewPlayer with a value above 0).
  bool IsViewed();
  void ViewPlayer(int viewed);
  // Left the game (another machine's golfer whose machine went, or one who quit).
  bool IsGone();
  // The player leaves the game; a golfer of this machine in a network game in
  // progress tells the other machines, which let theirs go too.
  bool LeaveGame();
  // No golfer of the session has a better score to par.
  bool IsOverallLeader();
  // Aims at the first overall leader, by game and then by playing order;
  // false, the selection kept, when there is none.
  bool SelectOverallLeader();

  // The turn. StartTurn: the golfer's turn begins (refused when done with the
  // hole); EndTurn: the shot is over; FinishTurn: the turn is over.
  bool StartTurn();
  // The club goes back: the golfer is out of his preshot until the shot is over.
  bool BeginSwing();
  bool EndTurn();
  bool FinishTurn();
  bool IsTurnFinished();
  void SetPreshot();
  void SetPostshot();
  bool IsPostshot();
  // The golfer waits for its turn: true once after each change to its hole
  // (worth sending to the peers).
  bool WaitTurn();
  // The golfer plays after the one in turn (or now, when no turn is under way).
  bool IsNextToPlay();
  // The team's shot is chosen (always for a side of one).
  bool IsShotSelected();
  // The team's shot is the selected player's (member is its index in the game,
  // as the choice travels): its side plays on from its ball (see
  // Engine::RoundGame::SelectShot). False, nothing changed, for another
  // player or a side awaiting no choice.
  bool SelectShot(int member);
  // The side has chosen the ball this golfer plays on, and he has not played it yet.
  bool PlaysChosenBall();
  // The caddie looks at the ball: its lie and height are read from the ground.
  void CaddyConsultation();
  // Ends the golfer's hole without playing it (see Engine::RoundGame::PickupBall);
  // while a drop is under way it only lifts the ball.
  bool PickupBall();
  // Lets the kernel's player of that key go. False, nothing changed, when
  // there is no such player or a game still plays it (its round holds it).
  bool RemovePlayerFromKernel(int key);

  // Swings. Swing(cb): a local human's swing is taken from the queued swing
  // inputs (Engine::KernelState::swingInputs) or the click meter the golfer
  // holds when it holds a swing (a running one ends now, its clicks not made
  // missed); an idle meter or none takes no swing: the hands are read over the
  // main loop's ticks (SwingReader) and played with SwingWith. A computer
  // golfer plays the swing it found; cb hears of the filled record at once,
  // then the ball flies. Swing(nullptr) after CPlayer::SetSwing plays that
  // record (refused when it does not fit).
  bool Swing(SwingMessageCallBackC* callBack);
  // A local human's swing as the hands made it: power (0 to Engine::kMaxPower)
  // and accuracy (-1 to 1) with the club in hand, the golfer's aim and strength.
  bool SwingWith(float power, float accuracy, SwingMessageCallBackC* callBack);
  // The swing the caddie suggests, played as a local human's.
  bool SuggestSwing(SwingMessageCallBackC* callBack);
  bool IsBallInFlight();
  void WaitForBall();
  bool IsBodyMoving();
  // The golfer's motion ends at once (a fast computer golfer skips it).
  void FlushGolferAnimations();
  // The golfer's body is in the round and shown.
  bool IsBodyVisible();
  float GetDistanceHit();
  void SetShotType(int type);
  // Whether the commentary passes over the golfer's shot setup (see
  // CPlayer::IgnoreSetShotTypeForCommentary); false without a player.
  void SetIgnoreSetShotTypeForCommentary(bool ignore);
  bool IsIgnoringSetShotTypeForCommentary();
  // The club in hand (0 driver to 13 putter, or a club's other forms, which
  // stand for it); others are refused.
  bool ChangeClub(int club);
  // The kind of the club in hand: a wood (driver to 5-wood), an iron-type
  // club (the irons and wedges), the putter.
  bool IsUsingWood();
  bool IsUsingIronTypeClub();
  bool IsUsingPutter();
  // The golfer swings with the swing-analysis input (the argument is not used).
  bool IsCorvixPlayer(bool unused);
  // What that input measured of the golfer's last swing; null before one.
  const VantiqInfo* GetCorvixInfo();
  // The turn (radians) that swing sent the ball off the face.
  float GetCorvixTurn();
  // The club the caddie picks for where the ball lies.
  int GetCaddieClub();

  // Ball and body.
  bool IsBallInCup();
  bool IsHoledOut();
  bool IsBallOnTee();
  Position* GetBallPosition();
  Position* GetBodyPosition();
  // The body stands at its address of the ball.
  bool AtBallPosition();
  // The body walks to a position (animate: a walk that takes its time), or is put there.
  void MoveBody(const Position* position, bool animate);
  void MoveBodyDirect(const Position& position);
  // The ball is put at a position (a drop, a tee move); refused off the tee box while on the tee.
  bool MoveBall(const Position* position);
  bool MoveBallPosition(const Position& position);
  bool MoveToPosition(const Position& position);
  void AllowMoveToPosition(bool useBall);
  void AllowMoveToBall();
  // The golfer plays on from the position (Engine::RoundGame::FollowShot).
  bool FollowLastShot(const Position& position);
  // A golfer could stand to a ball at the position: the ground at the ball
  // and at reach inches before, behind and to both sides of it is on the
  // course (not out of bounds), and none of those four points rises or falls
  // from the ground at the ball by more than maxRise hundredths of an inch.
  // False without a loaded course with terrain.
  bool IsStanceOnTerrain(const Position& position, int maxRise, float reach);
  // Where the body stands to address a ball at the position.
  void CalculateIdealPosition(Position& position);
  // The pin goes back into the hole.
  void PlacePin();
  // The body steps along the aim (units are inches).
  void MoveLeft(float distance, float aim);
  void MoveRight(float distance, float aim);
  void MoveForward(float distance, float aim);
  void MoveBackward(float distance, float aim);
  void RotateToFlag();
  // Another golfer of the game, off the tee, stands or lies at the position.
  bool IsPlayerLocation(const Position& position);
  // A motion of the body: it moves until the motion's time has passed.
  void DoMotion(DWORD motion);

  // Replays of the last swing.
  bool ReplayShot();
  bool IsSwingInProgress();
  void ReplayFinish();
  void SetupReplayShot();

  // Rules (see Engine::RoundGame).
  bool IsDropRequired();
  bool IsFreeRelief();
  bool BeginDrop();
  bool DropBall();
  bool FinishDrop();
  bool IsBallUnplayable();
  bool Redrop(const Position& spot);
  bool PlaceDrop();
  bool CancelDrop();
  bool MoveToFairwayRelief();
  bool IsGimmieAvailable();
  bool TakeGimmie();
  bool TakeMulligan();
  // Practice: the last swing is played again from where it was struck; no
  // mulligan is used.
  bool TakeAnotherShot();
  bool ConcedesHole();
  bool TakeConcession();
  bool MissedBall();
  bool IsPickupSuggested();
  // A mulligan would take the last swing of the hole back now.
  bool IsMulliganAvailable();

  // The golfer's record for the peers, and a peer's applied (mask: the
  // CPlayer::kInfo... bits); a record that does not fit changes nothing.
  void GetCurrentInformation(PlayerInformation& information);
  bool SetInformation(const PlayerInformation& information, DWORD mask);
  void SetShotZone();

  // A remote golfer whose machine the session suspended (CSystemCommand::SuspendRemotePlayer).
  bool IsSuspended();
  // The due drop may go back from the pin on the line through its spot (not stroke and
  // distance), along the heading GetDropZoneDir answers (0 without such a drop).
  bool AllowsBackDrop();
  float GetDropZoneDir();
  // The golfer, any kind, aimed at the pin plays the swing the kernel finds for it, without
  // the golfer's own error; cb hears of it as for Swing. False without a round or a turn.
  bool PinmarkSwing(SwingMessageCallBackC* callBack);
  // The texture group and the sub-category (the model's variant) of a part of the golfer's
  // body, for the hand (0 right, 1 left). 1 when set; 0, nothing changed, without a golfer or
  // body, for an empty part name, a negative value or another hand.
  int SetModelGroupTexture(const char* part, int group, int hand);
  int SetModelSubCategory(const char* part, int subCategory, int hand);

 private:
  Engine::RoundGame* Round();
  bool OnRound(bool (Engine::RoundGame::*call)(int));
  bool AskRound(bool (Engine::RoundGame::*ask)(int) const);
  // Where a local human's swing comes from: the caddie's suggestion, the hands as read, or
  // else the queued inputs and the click meter.
  struct HandsSwing {
    bool suggested = false;
    bool read = false;
    float power = 0.0f;
    float accuracy = 0.0f;
  };
  bool TakeHumanSwing(Engine::RoundGame& round, SwingMessageCallBackC* callBack, const HandsSwing& hands);

  int mGameId;
  int mPlayerId;
};
