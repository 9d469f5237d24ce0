#pragma once
// A golfer of a game, as the kernel hands it out (CGameCommand::GetPlayer, PlayerCommand::GetPlayer,
// the game settings' player lists) and the front end reads and sets it in place: what the golfer
// is (PlayerTraits), where the golfer is and what the golfer scored (BasePlayer), and the state of
// the golfer's turn. The kinds of golfer (HumanPlayer and the others) derive from CPlayer.
#include <memory>
#include <optional>
#include <typeinfo>

#include "Mfc/CArray.h"
#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "model/course/Position.h"
#include "model/figures/tagGolferBody.h"
#include "model/players/GolferLook.h"
#include "model/players/Stats.h"
#include "model/players/SwingInfo.h"
#include "model/settings/FlagHandler.h"

enum TeeType : int;
// The kinds of motion the kernel plays on a golfer's body: 1 the idle motions
// of a golfer standing by.
enum MotionTypeE : int { MOTIONTYPE_IDLE = 1 };

class CCourse;
class CGolfBall;
class CHole;
class CTeam;
class ClubCaddie;
class FreeReliefZone;
class Golfer;
class PlayerInformation;
class ShotZone;
class SwingDataRecorderC;
class TBFile;
class TriClickMeter;

// The kernel's equipment and shot kinds; their values are the kernel's. A shot kind is the one
// the shot-setup box shows (its type maps to these values and back), and travels in packets and
// swing records.
enum BallType : DWORD {};
enum ClubHeadType : DWORD {};
enum ClubShaftType : DWORD {};
enum ShotTypeE : DWORD {
  SHOT_POWER = 0,
  SHOT_FULL = 1,
  SHOT_SPIN = 2,
  SHOT_PITCH = 3,
  SHOT_BUMP = 4,
  SHOT_FLOP = 5,
  SHOT_PUTT = 6,
  SHOT_CHIP = 7,
  // The punch, kept low (8) or played as the box sets it up (9).
  SHOT_PUNCH_LOW = 8,
  SHOT_PUNCH = 9,
  // Set up for a chip with any club: the club menu's tips give each club's chipping reach.
  SHOT_CHIP_FORM = 2048,
};
// A shot type as saved rounds and replays numbered them before (full 0, putt 1, chip 2, pitch 3,
// bump 4, flop 5, power 6) in today's numbering; a value that was none of them stays as it is.
ShotTypeE ShotTypeOfFirstNumbering(DWORD stored);

// The bits of a player's turn-flag word, stepped through by the player controllers. Bit 0x1 has
// no meaning here.
enum PlayerTurnFlags : DWORD {
  TURN_END_OF_ROUND = 0x2,
  TURN_QUITTER = 0x4,
  TURN_MUST_DROP = 0x8,
  TURN_FINISHED = 0x20,
  TURN_FORCE_MOTION = 0x40,
  TURN_MOVE_TO_BALL = 0x80,
  TURN_MOVE_TO_WAIT = 0x100,
  TURN_PRESHOT = 0x200,
  TURN_MOVE_PLAYER = 0x400,
  TURN_MOVE_MANUAL = 0x800,
  TURN_SHOT_SELECTION = 0x1000,
  TURN_TEAM_NEXT_TURN = 0x2000,
  TURN_GONE_FROM_GAME = 0x4000,
  TURN_CUT_PLAYER = 0x8000,
  TURN_NOT_ELIGIBLE = 0x10000,
  TURN_TAKES_MULLIGAN = 0x20000,
  TURN_DISABLE_BLING = 0x40000,
  TURN_FAST_FORWARD = 0x80000,
};

// What a golfer is: name, body and equipment.
struct PlayerTraits {
  static constexpr int kNameSize = 33;

  // An empty name, a default body, the standard model scale.
  PlayerTraits();

  char name[kNameSize];  // NUL-terminated
  tagGolferBody body;
  BallType ballType;
  ClubHeadType clubHeadType;
  ClubShaftType clubShaftType;
  WORD strokesToPrimedState;
  float modelScale;
  // The kernel's traits of the golfer's game: its difficulty level (0 easiest
  // to 3), the clubs in the bag (bit n for club n), the club it chips with,
  // its picture and model, its tee set (-1: the game's), the tee a peer plays
  // from and the colour of its ball mark.
  BYTE difficultyLevel;
  DWORD clubsInBag;
  BYTE chipClub;
  char ballTexture[16];  // NUL-terminated
  char mugShot[kNameSize];
  char modelName[kNameSize];
  BYTE modelType;
  WORD bodyTable;
  int tee;
  int remoteTee;
  DWORD ballMarkColor;
};

// An interface over a traits record. A player's interpreter refers to the traits inside the
// player itself.
class PlayerTraitsInterp {
 public:
  virtual ~PlayerTraitsInterp() = default;

  PlayerTraits* GetPlayerTraits() const { return mTraits; }
  // The golfer's name, cut to the 32 characters the traits hold.
  void SetName(const char* name);
  float GetModelScale() const { return mTraits->modelScale; }
  void SetModelScale(float scale) { mTraits->modelScale = scale; }
  // Held in 16 bits; a larger count is held as 65535, not wrapped.
  void SetNumStrokesToPrimedState(unsigned count);
  // The swing control method (bits such as 0x400 and 0x800, the click
  // meters); 0 means the game's default. With `gameDefault` a player without
  // its own method answers the live game settings' ControlMethod.
  DWORD GetControlMethod(bool gameDefault) const;
  void SetControlMethod(DWORD method) { mControlMethod = method; }
  // The difficulty level, 0 (easiest) to kHardest; with gameDefault, the
  // live game settings' level stands in for a golfer at level 0.
  static constexpr int kHardest = 3;
  virtual int GetDifficultyLevel(bool gameDefault) const;
  // Held to 0 to kHardest.
  void SetDifficultyLevel(int level);
  // The bag: the putter and up to kMostClubs of the kBagClubs optional clubs (0 driver, 1 the
  // 12-degree driver, 2-7 the 2 to 7 woods, 8-16 the 1 to 9 irons, 17 pitching, 18 sand and 19 lob
  // wedge). Clubs 0 and 1 never go in together. Indices outside 0-19 are no club.
  static constexpr int kBagClubs = 20;
  static constexpr int kMostClubs = 14;
  // The chip club when no club of 8 to 19 is in the bag.
  static constexpr int kNoChipClub = 20;
  static constexpr int kFirstChipClub = 8;
  bool ClubExists(int club) const;
  void MarkClubExists(int club, bool exists);
  // The optional clubs in the bag (the putter is not counted).
  int NumClubs() const;
  // The club the golfer chips with: 8 to 19 in the bag, or kNoChipClub; anything else is refused
  // (false, unchanged).
  int GetChipClub() const { return mTraits->chipClub; }
  bool SetChipClub(int club);
  // The round's view of the bag (Engine/Clubs.h numbers): a round club is carried when a bag
  // club that plays as it is in the bag. Marking one off takes every such club out; marking one
  // on puts in its own club.
  bool CarriesClub(int roundClub) const;
  void MarkClubCarried(int roundClub, bool carried);
  // The round club the chip club plays as; -1 for none.
  int GetChipRoundClub() const;
  // The ball's texture: empty, or the "%d.dds" name of a catalogue asset.
  static constexpr int kBallTextureSize = 16;
  const char* GetBallTexture() const { return mTraits->ballTexture; }
  // False, unchanged, for any other form of name.
  bool SetBallTexture(const char* name);
  static bool IsBallTextureName(const char* name);
  // The stored bag: bits 0-19 the optional clubs, bit 20 the putter.
  static constexpr DWORD kPutterBit = DWORD{1} << kBagClubs;
  static constexpr DWORD kAllClubBits = (kPutterBit << 1) - 1;
  // A stored bag may be used: at most kMostClubs optional clubs, not both drivers, and a chip club
  // in the bag or none.
  bool BagAgrees() const;
  // Files before the 20-club bag kept the round's numbers (bit n: round club n, the chip club a
  // round club); read so, they become the bag. False, unchanged, when they are out of range.
  bool AdoptRoundBag();
  const char* GetMugShot() const { return mTraits->mugShot; }
  // Cut to the 32 characters the traits hold, as the model name.
  void SetMugShot(const char* name);
  const char* GetModelName() const { return mTraits->modelName; }
  void SetModelName(const char* name);
  int GetModelType() const { return mTraits->modelType; }
  int GetBodyTable() const { return mTraits->bodyTable; }
  // The tee set the golfer plays from: a peer's tee once set, else its own,
  // else (or with gameDefault) the live game settings' tee.
  TeeType GetTee(bool gameDefault) const;
  void SetTee(int tee) { mTraits->tee = tee; }
  void SetRemoteTee(TeeType tee);
  DWORD GetBallMarkColor() const { return mTraits->ballMarkColor; }
  void SetBallMarkColor(DWORD color) { mTraits->ballMarkColor = color; }

 protected:
  explicit PlayerTraitsInterp(PlayerTraits* traits) : mTraits(traits) {}
  PlayerTraitsInterp(const PlayerTraitsInterp&) = default;
  PlayerTraitsInterp& operator=(const PlayerTraitsInterp&) = default;

  PlayerTraits* mTraits;
  DWORD mControlMethod = 0;
};

// The kernel's record of one hole of a golfer's round.
struct PlayerHoleRecord {
  static constexpr int kPositions = 7;
  Position positions[kPositions];
};

// The traits plus where the golfer is and what the golfer scored.
class BasePlayer {
 public:
  static constexpr int kHoles = 18;
  static constexpr int kStrokeEntries = 73;
  // The side bets a golfer can win (BET_TYPES).
  static constexpr int kBetKinds = 13;

  BasePlayer();

 protected:
  PlayerTraits mPlayerTraits;
  Position mPosition;  // the golfer's own position
  Position mBallPosition;
  Position mKernelPositions[2];
  WORD mStrokesThisHole;
  WORD mPuttsThisHole;
  SHORT mTotalScore;  // strokes relative to par
  BYTE mMulligansLeft;
  WORD mMulligansUsed;
  WORD mGimmesUsed;
  int mWinnings;
  int mBetWinnings[kBetKinds] = {};
  int mRemoteId;
  float mAimAngleDontRotateBody;
  WORD mStrokes[kStrokeEntries];
  // The most strokes each hole counts for the golfer's handicap (0: no limit).
  BYTE mStrokeCaps[kStrokeEntries] = {};
  PlayerHoleRecord mHoles[kHoles];
  WORD mViolations;
};

class CPlayer : public PlayerTraitsInterp, public BasePlayer {
 public:
  // Round and hole statistics: the round's, then one per hole.
  static constexpr int kStatsSlots = 1 + kHoles;

  // A copy interprets its own traits, never its source's. A ball belongs to one player: a copy
  // has none, and an assignment keeps the player's own.
  CPlayer(const CPlayer& other);
  CPlayer& operator=(const CPlayer& other);
  // Deletes the player's ball, caddie and statistics.
  ~CPlayer() override;

  BasePlayer* GetBase() { return this; }
  const BasePlayer* GetBase() const { return this; }

  // Traits.
  const char* GetName() const { return mPlayerTraits.name; }
  BallType GetBallType() const { return mPlayerTraits.ballType; }
  void SetBallType(BallType type) { mPlayerTraits.ballType = type; }
  ClubHeadType GetClubheadType() const { return mPlayerTraits.clubHeadType; }
  void SetClubheadType(ClubHeadType type) { mPlayerTraits.clubHeadType = type; }
  ClubShaftType GetClubShaftType() const { return mPlayerTraits.clubShaftType; }
  void SetClubShaftType(ClubShaftType type) { mPlayerTraits.clubShaftType = type; }

  // Positions: the golfer's and the ball's. The Update forms given an attribute mask add those
  // lie bits.
  Position* GetPosition() { return &mPosition; }
  Position* GetBallPosition() { return &mBallPosition; }
  const Position* GetBallPosition() const { return &mBallPosition; }
  void UpdatePosition(unsigned long attributes) { mPosition.SetAttribute(attributes); }
  void UpdateBallPosition(unsigned long attributes) { mBallPosition.SetAttribute(attributes); }
  // The body stands at the golfer's own position; it waits at the wait position
  // while others play; the last spot is where the last stroke was played from
  // (a stroke and distance goes back there).
  Position* GetBodyPosition() { return &mPosition; }
  Position* GetWaitPosition() { return &mKernelPositions[0]; }
  Position* GetLastSpot() { return &mKernelPositions[1]; }
  void UpdateBallPosition(const Position& position) { mBallPosition = position; }
  void UpdatePosition(const Position& position) { mPosition = position; }
  void UpdateWaitPosition(const Position& position) { mKernelPositions[0] = position; }
  // The body moves to a position; toGround puts it on the loaded course's
  // ground first, and face turns it to the pin of its hole.
  void UpdateBodyPosition(const Position& position, bool face, bool snap, bool toGround);
  // A ball's position becomes where the golfer stands to address it: beside
  // the ball, square to the aim, on the ground.
  void CalculateIdealPosition(Position* position) const;
  // The aim, radians: 0 toward +z, a quarter turn toward +x. flags is the kernel's (0).
  float AimAngle() const { return mState.aimAngle; }
  void AimAngle(float angle, int flags);
  // The flat distance from the ball to the pin of the golfer's hole, in world
  // units (inches) or, with yards, in yards; 0 without a hole.
  float GetDistanceFromHole(bool yards) const;
  // How far the last swing moved the ball (inches).
  float GetDistanceHit() const { return mState.distanceHit; }
  void SetDistanceHit(float inches) { mState.distanceHit = inches; }
  // The club in the golfer's hands and the club of the last swing.
  int GetClub() const { return mState.club; }
  void SetClub(int club) { mState.club = club; }
  int GetLastClub() const { return mState.lastClub; }
  void SetLastClub(int club) { mState.lastClub = club; }
  // The re-hit: instead of a drop the ball goes back to the last spot.
  void UseReHit();
  // The ball's lie is read again from the ground under it (not in the cup).
  void SetShotZone();
  // The per-turn snapshot peers exchange. SetCurrentInformation applies the
  // parts a mask names (kInfo... bits) and answers false, changing nothing,
  // for a record whose numbers no round can hold or whose ball is off the
  // loaded course or unlike its ground. The golfer's game goes on from the
  // record applied.
  static constexpr DWORD kInfoFlags = 0x1;
  static constexpr DWORD kInfoStrokes = 0x2;  // the running hole and its strokes
  static constexpr DWORD kInfoPutts = 0x4;
  static constexpr DWORD kInfoCounters = 0x8;  // mulligans and gimmes
  static constexpr DWORD kInfoBall = 0x10;
  static constexpr DWORD kInfoBody = 0x20;
  static constexpr DWORD kInfoLastSpot = 0x40;
  static constexpr DWORD kInfoWait = 0x80;
  void GetCurrentInformation(PlayerInformation& information) const;
  bool SetCurrentInformation(const PlayerInformation& information, DWORD mask);

  // Score counters. The setters of 16-bit counts hold a count outside 0-65535 as the nearest
  // end of that range, not wrapped.
  int GetStrokesThisHole() const { return mStrokesThisHole; }
  void SetStrokesThisHole(int strokes);
  WORD GetPuttsThisHole() const { return mPuttsThisHole; }
  void SetPuttsThisHole(int putts);
  // Strokes relative to par over the holes played; held in 16 bits, signed.
  int TotalScore() const { return mTotalScore; }
  void SetTotalScore(int score);
  // 255 stands for no limit; -1 (practice) is held as 255.
  BYTE GetMulligansLeft() const { return mMulligansLeft; }
  void SetMulligansLeft(int mulligans);
  WORD GetMulligansUsed() const { return mMulligansUsed; }
  void SetMulligansUsed(int mulligans);
  WORD GetGimmiesUsed() const { return mGimmesUsed; }
  void SetGimmiesUsed(int gimmes);
  int GetWinnings() const { return mWinnings; }
  void SetWinnings(int winnings) { mWinnings = winnings; }
  // What the golfer won on one side bet (a BET_TYPES index) this round; 0 for
  // any other index.
  int GetBetWinnings(int bet) const { return bet >= 0 && bet < kBetKinds ? mBetWinnings[bet] : 0; }
  // Adds to one bet's winnings (and to the total winnings); false for an index
  // that is not a bet.
  bool AddBetWinnings(int bet, int amount);
  // One bet's winnings as a saved round kept them (the total winnings are kept apart).
  bool SetBetWinnings(int bet, int amount) {
    if (bet < 0 || bet >= kBetKinds) return false;
    mBetWinnings[bet] = amount;
    return true;
  }
  // Adds to the total winnings (a side bet paid to another golfer is a negative amount).
  void AddWinnings(int amount);
  int GetRemoteID() const { return mRemoteId; }
  void SetRemoteID(int id) { mRemoteId = id; }
  void SetAimAngleDontRotateBody(float angle) { mAimAngleDontRotateBody = angle; }
  // The strokes table entry (0-72); 0 for an index outside the table.
  int GetStrokesEntry(int index) const;
  // The kernel records a hole's strokes at the hole's entry; an index outside
  // the table is passed over.
  void SetStrokesEntry(int index, int strokes);
  // One more stroke on the hole in play.
  void AddStroke();
  // The most strokes a hole counts for the golfer (net double bogey when the
  // game plays handicaps; 0: no limit); an index outside the table is passed over.
  void SetStrokeCap(int index, int cap);
  // A hole's strokes as they count: with adjusted, held to the hole's cap.
  int GetAdjustedStrokes(int index, bool adjusted) const;
  // The adjusted strokes of one 18-hole round (1 to 4; 0: every hole).
  int GetAdjustedRoundTotal(int round) const;
  // Strokes of the front nine (holes 1-9) and of the back nine (10-18).
  int OutScore() const;
  int InScore() const;
  // A new round: no strokes, no score, no hole.
  void ResetStrokes();

  // The name the round shows: the golfer's name, unless the golfer is known
  // by another one (a remote golfer under its player's login).
  virtual const char* GetAlias() const { return mPlayerTraits.name; }
  // The side the golfer plays for in the game (null outside a game).
  CTeam* GetTeam() const { return mState.team; }
  void SetTeam(CTeam* team) { mState.team = team; }
  // The hole the golfer's game plays: a number of 0 or more is stored first;
  // -1 only asks. CurrentHoleNumber is the course's hole being played, which
  // differs only on holes added after the last (a play-off).
  virtual int RunningHoleNumber(int hole);
  virtual int CurrentHoleNumber() const;
  // The hole being played; null outside a game's hole.
  virtual CHole* GetCurrentHole() const { return mState.currentHole; }
  void SetCurrentHole(CHole* hole) { mState.currentHole = hole; }
  // Whether the round shows the golfer (the value above 0).
  void ViewPlayer(int viewed) { mState.viewed = viewed; }
  // The golfer's own statistics, made on first use: the career's (GetStats),
  // the round's (GetRoundStats) and each course hole's (GetHoleStats). A copy
  // of the player has its own copies, counting for the copy.
  PlayerStats* CountedRoundStats();
  PlayerStats* CareerStats();
  // The handicap given to the golfer for the game (0 to 36).
  int GetLocalHandicap() const { return mState.localHandicap; }
  void SetLocalHandicap(int handicap);

  // The golfer's pairing (-1: none): a pairing of 0 or more is stored first; -1 only asks.
  int Pairing(int pairing);
  // The course the golfer plays: a course is stored first; null only asks.
  CCourse* CurrentCourse(CCourse* course);

  // The swing finder's results.
  SwingDataRecorderC* GetSwingDataRecorder() const { return mState.swingDataRecorder; }
  CGolfBall* GetMMBall() const { return mState.mmBall; }
  bool FoundMM() const { return mState.foundMM; }
  float GetMMPower() const { return mState.mmPower; }
  float GetMMAngle() const { return mState.mmAngle; }
  bool FoundRG() const { return mState.foundRG; }
  float GetRGPower() const { return mState.rgPower; }
  float GetRGAngle() const { return mState.rgAngle; }
  bool MMIsTriggered() const { return mState.mmTriggered; }
  // False until the finder found a swing; then true once no strokes are left before the primed
  // state, or once the primed latch is set.
  bool Primed() const;

  // Turn flags.
  void SetBaseFlags(DWORD word) { mState.turnFlags.Set(word); }
  void SetEndOfRound(bool on) { mState.turnFlags.SetFlag(TURN_END_OF_ROUND, on); }
  bool IsQuitter() const { return mState.turnFlags.GetFlag(TURN_QUITTER); }
  void MarkQuitter(bool on) { mState.turnFlags.SetFlag(TURN_QUITTER, on); }
  bool MustDrop() const { return mState.turnFlags.GetFlag(TURN_MUST_DROP); }
  void SetMustDrop(bool on) { mState.turnFlags.SetFlag(TURN_MUST_DROP, on); }
  bool FinishedTurn() const { return mState.turnFlags.GetFlag(TURN_FINISHED); }
  void SetFinishedTurn(bool on) { mState.turnFlags.SetFlag(TURN_FINISHED, on); }
  bool ForceMotion() const { return mState.turnFlags.GetFlag(TURN_FORCE_MOTION); }
  void SetForceMotionFlag(bool on) { mState.turnFlags.SetFlag(TURN_FORCE_MOTION, on); }
  bool MoveToBall() const { return mState.turnFlags.GetFlag(TURN_MOVE_TO_BALL); }
  void SetMoveToBall(bool on) { mState.turnFlags.SetFlag(TURN_MOVE_TO_BALL, on); }
  bool MoveToWait() const { return mState.turnFlags.GetFlag(TURN_MOVE_TO_WAIT); }
  void SetMoveToWait(bool on) { mState.turnFlags.SetFlag(TURN_MOVE_TO_WAIT, on); }
  bool Preshot() const { return mState.turnFlags.GetFlag(TURN_PRESHOT); }
  bool Postshot() const { return !Preshot(); }
  void SetPreshot() { mState.turnFlags.SetFlag(TURN_PRESHOT, true); }
  void SetPostshot() { mState.turnFlags.SetFlag(TURN_PRESHOT, false); }
  bool MovePlayer() const { return mState.turnFlags.GetFlag(TURN_MOVE_PLAYER); }
  void SetMovePlayer(bool on) { mState.turnFlags.SetFlag(TURN_MOVE_PLAYER, on); }
  bool MoveManual() const { return mState.turnFlags.GetFlag(TURN_MOVE_MANUAL); }
  void SetMoveManual(bool on) { mState.turnFlags.SetFlag(TURN_MOVE_MANUAL, on); }
  bool ShotSelection() const { return mState.turnFlags.GetFlag(TURN_SHOT_SELECTION); }
  void SetShotSelection(bool on) { mState.turnFlags.SetFlag(TURN_SHOT_SELECTION, on); }
  bool TeamNextTurn() const { return mState.turnFlags.GetFlag(TURN_TEAM_NEXT_TURN); }
  void SetTeamNextTurn(bool on) { mState.turnFlags.SetFlag(TURN_TEAM_NEXT_TURN, on); }
  bool GoneFromGame() const { return mState.turnFlags.GetFlag(TURN_GONE_FROM_GAME); }
  void SetGoneFromGame(bool on) { mState.turnFlags.SetFlag(TURN_GONE_FROM_GAME, on); }
  bool CutPlayer() const { return mState.turnFlags.GetFlag(TURN_CUT_PLAYER); }
  void SetCutPlayer(bool on) { mState.turnFlags.SetFlag(TURN_CUT_PLAYER, on); }
  bool NotEligible() const { return mState.turnFlags.GetFlag(TURN_NOT_ELIGIBLE); }
  void SetNotEligible(bool on) { mState.turnFlags.SetFlag(TURN_NOT_ELIGIBLE, on); }
  bool TakesMulligan() const { return mState.turnFlags.GetFlag(TURN_TAKES_MULLIGAN); }
  void SetTakesMulligan(bool on) { mState.turnFlags.SetFlag(TURN_TAKES_MULLIGAN, on); }
  bool DisableBling() const { return mState.turnFlags.GetFlag(TURN_DISABLE_BLING); }
  void SetDisableBling(bool on) { mState.turnFlags.SetFlag(TURN_DISABLE_BLING, on); }
  bool FastForward() const { return mState.turnFlags.GetFlag(TURN_FAST_FORWARD); }
  void SetFastForward(bool on) { mState.turnFlags.SetFlag(TURN_FAST_FORWARD, on); }

  // Caddie and statistics. The caddie is made with the golfer (CreateCaddie).
  ClubCaddie* GetCaddie() const { return mState.caddie; }
  PlayerStats* GetStats() const { return mState.stats; }
  PlayerStats* GetRoundStats() const { return mState.roundAndHoleStats[0]; }
  // The round's statistics for 0, those of hole n for 1-18; null for any other n.
  PlayerStats* GetHoleStats(int n) const;

  // Shot type: setting it also sets the next shot type.
  ShotTypeE GetShotType() const { return mState.shotType; }
  void SetShotType(ShotTypeE type) {
    mState.shotType = type;
    mState.nextShotType = type;
  }
  ShotTypeE GetLastShotType() const { return mState.lastShotType; }
  void SetLastShotType(ShotTypeE type) { mState.lastShotType = type; }
  ShotTypeE GetNextShotType() const { return mState.nextShotType; }
  // The round's shot types read from a file of the first numbering (ShotTypeOfFirstNumbering).
  void RenumberFirstShotTypes();
  // The commentary passes over the shot setup while this is set (a shot type
  // chosen that left the club as it was).
  bool IgnoreSetShotTypeForCommentary() const { return mState.ignoreShotTypeForCommentary; }
  void SetIgnoreSetShotTypeForCommentary(bool ignore) { mState.ignoreShotTypeForCommentary = ignore; }

  TriClickMeter* ClickMeter() const { return mState.clickMeter; }
  void ClickMeter(TriClickMeter* meter) { mState.clickMeter = meter; }
  // The golfer's body while a round holds one for it (null otherwise); the round owns it.
  Golfer* GetBody() const { return mState.body; }
  void SetBody(Golfer* body) { mState.body = body; }
  // A motion of the golfer's body (motion number, kind, the kernel's flags):
  // it plays for kMotionMs on the one clock. False, nothing played, without a
  // body. IsMotionPlaying: the body plays one now; GetLastMotion: the number
  // of the last motion played (-1: none yet).
  static constexpr int kMotionMs = 4000;
  bool PlayMotion(int motion, MotionTypeE type, int flags);
  bool IsMotionPlaying() const;
  int GetLastMotion() const { return mState.lastMotion; }
  // The swing record in play (null: none) and the one before it. SetSwing
  // takes a copy (a peer's swing to play, or the kernel's own); null clears it.
  SWINGINFO_MSG* GetSwing() { return mState.swing ? &*mState.swing : nullptr; }
  SWINGINFO_MSG* GetLastSwing() { return mState.lastSwing ? &*mState.lastSwing : nullptr; }
  void SetSwing(const SWINGINFO_MSG* swing);
  void SetLastSwing(const SWINGINFO_MSG* swing);
  // The swing in play becomes the last swing (a replay flies it again).
  void KeepSwing();
  CGolfBall* GetGolfBall() const { return mState.golfBall; }
  // The player takes the ball (null: none) and deletes the one it replaces.
  void SetGolfBall(CGolfBall* ball);
  bool IsViewed() const { return mState.viewed > 0; }
  void SetSwingMessageCallBack(SwingMessageCallBackC* callBack) { mState.swingMessageCallBack = callBack; }
  ShotZone* GetShotZone() const { return mState.shotZone; }
  FreeReliefZone* GetReliefZone() const { return mState.reliefZone; }
  float GetMotionThreshold() const { return mState.motionThreshold; }
  bool IsLastSwingOB() const { return mState.lastSwingOB; }
  bool IsLastSwingUnplayable() const { return mState.lastSwingUnplayable; }
  bool UsedMulliganThisHole() const { return mState.usedMulliganThisHole; }
  void SetUsedMulliganThisHole(bool used) { mState.usedMulliganThisHole = used; }
  int GetHolesWonWithConcession() const { return mState.holesWonWithConcession; }
  void SetHolesWonWithConcession(int holes) { mState.holesWonWithConcession = holes; }

  // Golfers that come with the game (loaded from the install folder).
  bool IsShippedPlayer() const { return mShipped; }
  // The look the creator committed to the golfer (its player file keeps it).
  const GolferLook& GetLook() const { return mLook; }
  void SetLook(const GolferLook& look) { mLook = look; }
  // A body of the golfer's own, kept with the golfer (the creator's golfer outside a round); the
  // body it already has when it has one. The argument is the kernel's and not used.
  Golfer* CreateGolferBody(void* unused);
  void SetShippedPlayer(bool shipped) { mShipped = shipped; }

  // A copy of the golfer of its own kind.
  virtual std::unique_ptr<CPlayer> Clone() const = 0;

  // What every kind of golfer answers unless it says otherwise.
  // The swing finder starts again: nothing found, nothing triggered.
  virtual void ResetMMState();
  // A new round for the golfer: no strokes, no turn flags, no swing, no
  // concession, the round's statistics cleared, a caddie at hand.
  virtual void Initialize();
  virtual bool FindSwing() { return true; }
  // The golfer's turn is over: finished, the shot type played becomes the
  // last one, the swing finder starts again.
  virtual void EndTurn();
  // Clears the round's and the holes' statistics; the career's stay.
  virtual void ClearStats();
  // The kind of golfer (HumanPlayer and the others).
  virtual BYTE GetPlayerType() const = 0;
  // How much of a computer golfer's ability the golfer plays with; 1 for a person.
  virtual float GetAbilityFactor() const { return 1.0f; }
  // The golfer's average drive in inches: its career's, or a good amateur's before any drive.
  virtual float GetAverageDistance() const;
  virtual bool IsLocalHuman() const { return false; }
  virtual bool IsRemote() const { return false; }
  virtual bool IsAIGolfer() const { return false; }
  virtual bool IsAIGroup() const { return false; }
  virtual bool IsCyborg() const { return false; }
  virtual bool IsRemoteAIGolfer() const { return false; }
  virtual bool IsRemoteAIGroup() const { return false; }
  // A person plays the golfer, on this machine or on a peer's.
  bool IsHumanGolfer() const { return IsLocalHuman() || (IsRemote() && !IsRemoteAIGolfer() && !IsRemoteAIGroup()); }
  virtual bool IsCareerPlayer() const { return false; }
  virtual bool IsMale() const { return mPlayerTraits.body.IsMale(); }
  virtual CSize GetPlayerGridSize() const { return CSize(50, 75); }
  virtual int GetPlayerGridSpacing() const { return 18; }
  // How strongly the swing pulls toward the ideal stroke (0: not at all).
  virtual float GetMagnetEffect() const { return 0.0f; }
  virtual float GetTerrainVImpactReducer() const { return 0.0f; }
  // The swing's tuning by difficulty level (GetDifficultyLevel(true)): the
  // harder the level, the less forgiving the swing.
  virtual float GetMouseRanges() const;
  virtual float GetMaxSliceAngle() const;
  virtual float GetMaxMissHitClubRotation() const;
  virtual float GetUpAndSideHillReduction() const;
  virtual int GetBackswingPixelLimit() const;
  virtual float GetDownswingSendOffPcnt() const;
  virtual float GetTriClickXFactor() const;
  virtual float GetTriClickRate() const;
  virtual float GetTriClickBounceSpeedupRatio() const;
  virtual float GetTriClickBounceSlowdownRatio() const;
  virtual float GetBallHitFactor() const;
  virtual bool DoDisplayGrid() const;
  virtual float GetPowerShotPenalty() const;
  virtual float GetHookSliceExponent() const;
  virtual float GetPuttPowerExponent() const;
  virtual bool AllowShotShaping() const { return true; }
  virtual bool AllowPowerShot() const { return true; }
  virtual bool AllowHighSpin() const { return true; }
  virtual bool AllowDribbleShot() const { return false; }
  virtual bool AllowMouseFiltering() const { return false; }
  // The shot target helps every level but the hardest.
  virtual bool AllowShotTarget() const { return GetDifficultyLevel(true) < kHardest; }
  // The golfer on an open file, as a u32 size and the golfer's image
  // (Engine/PlayerFile.h): what the golfer is (WritePlayer), and with the
  // round in play (WriteAllPlayer). False when the file fails.
  virtual bool WriteAllPlayer(TBFile& file) const;
  virtual bool WritePlayer(TBFile& file) const;
  // The golfer becomes the one of such an image (without a round in play when
  // the image has none): one of the golfer's own kind that passes every
  // check of the player file's version given (0: either form, as images on
  // their own are; ReadPlayerOld: the first version's), else false with the
  // golfer unchanged.
  virtual bool ReadAllPlayer(TBFile& file, int version);
  virtual bool ReadPlayer(TBFile& file, int version);
  virtual bool ReadPlayerOld(TBFile& file, int version);
  // The golfer's own file in the user data folder: Career\Players for a career
  // player, Players for the others. False, path unchanged, when the name
  // cannot be a file name (empty, or holding a path separator or another
  // character a file name may not hold).
  virtual bool MakeFileName(CString& path) const;
  // The handicap of the golfer's career scores once it has played a hole,
  // else the one given for the game.
  virtual int GetHandicap() const;
  // The golfer's statistics count the stroke just played (after each stroke)
  // and the hole just recorded (lastHole: the round's last).
  virtual void AfterStrokeStats();
  virtual void InHoleStats(bool lastHole);
  // A resumed round's hole finished before it was saved (its strokes on the card) is counted by
  // the round's and the hole's statistics; the career's counted it when it was played.
  void CountSavedHoleStats(int hole, int courseHole, int par);
  // The stroke taken back by a mulligan is forgotten by the statistics.
  void TakeBackStrokeStats();
  // A lie (LieFlags) as the golfer plays it; a person plays the lie as it is.
  virtual DWORD BetterTerrainType(DWORD lie) const { return lie; }
  // The golfer stands at a point (its lie unchanged).
  virtual void UpdatePosition(float x, float y, float z);
  // Plays the golfer's swing in its game: the swing record set on the golfer
  // (a peer's). False outside a game's hole or for a record that does not fit.
  virtual bool Swing();
  virtual float GetCalibrationFactor() const { return 1.0f; }
  // The golfer's attributes, each a share from 0 to 1: a good amateur's.
  virtual float GetPowerAttrPcnt() const { return kAmateurAttribute; }
  virtual float GetAccuracyAttrPcnt() const { return kAmateurAttribute; }
  virtual float GetRecoveryAttrPcnt() const { return kAmateurAttribute; }
  virtual float GetDistControlAttrPcnt() const { return kAmateurAttribute; }
  virtual float GetPuttingAttrPcnt() const { return kAmateurAttribute; }
  // Concessions, one bit per course hole (1 to 31) in the conceded values:
  // the golfer concedes the hole in play (false without one).
  virtual bool ConcedesHole();
  virtual bool WasHoleConceded(int hole) const;
  // The hole (by its number in the round) was given up without holing out.
  bool IsConcededHoleOut(int hole) const { return WasHoleConceded(hole); }
  virtual bool WasCurrentHoleConceded() const { return WasHoleConceded(CurrentHoleNumber()); }
  virtual bool ConcededHoleInRound() const { return mState.concededValues != 0; }
  virtual int GetConcededValues() const { return mState.concededValues; }
  virtual void SetConcededValues(int values) { mState.concededValues = values; }
  // A swing that replaces the golfer's own (power, accuracy, aim) until reset;
  // values that are not finite are refused.
  virtual void SetSwingOverrideData(float power, float accuracy, float aim);
  virtual void GetSwingOverrideData(bool& set, float& power, float& accuracy, float& aim) const;
  virtual void ResetSwingOverride() { mState.swingOverride.reset(); }

  // The stored fields, in file order, to a visitor of the kernel's images
  // (Engine/FieldImage.h): what the golfer is, then the round in play.
  template <class Visitor>
  void VisitStored(Visitor& visit) {
    visit("Name", mPlayerTraits.name);
    visit("Body", mPlayerTraits.body.attributes);
    visit("BallType", mPlayerTraits.ballType);
    visit("ClubHeadType", mPlayerTraits.clubHeadType);
    visit("ClubShaftType", mPlayerTraits.clubShaftType);
    visit("StrokesToPrimed", mPlayerTraits.strokesToPrimedState);
    visit("ModelScale", mPlayerTraits.modelScale);
  }
  // The traits of the golfer's game, in file order.
  template <class Visitor>
  void VisitTraits(Visitor& visit) {
    visit("Difficulty", mPlayerTraits.difficultyLevel, 0, kHardest);
    visit("ClubsInBag", mPlayerTraits.clubsInBag, 0u, kAllClubBits);
    visit("ChipClub", mPlayerTraits.chipClub, 0, kNoChipClub);
    visit("MugShot", mPlayerTraits.mugShot);
    visit("ModelName", mPlayerTraits.modelName);
    visit("ModelType", mPlayerTraits.modelType);
    visit("BodyTable", mPlayerTraits.bodyTable);
    visit("Tee", mPlayerTraits.tee, -1, 7);
    visit("BallMarkColor", mPlayerTraits.ballMarkColor);
    visit("LocalHandicap", mState.localHandicap, 0, 36);
  }
  // What the golfer carries beyond the traits, in file order.
  template <class Visitor>
  void VisitEquipment(Visitor& visit) {
    visit("BallTexture", mPlayerTraits.ballTexture);
  }
  template <class Visitor>
  void VisitRound(Visitor& visit) {
    visit("Position", mPosition);
    visit("BallPosition", mBallPosition);
    visit("StrokesThisHole", mStrokesThisHole);
    visit("PuttsThisHole", mPuttsThisHole);
    visit("TotalScore", mTotalScore);
    visit("MulligansLeft", mMulligansLeft);
    visit("MulligansUsed", mMulligansUsed);
    visit("GimmesUsed", mGimmesUsed);
    visit("Winnings", mWinnings);
    visit("RemoteID", mRemoteId);
    visit("AimAngle", mAimAngleDontRotateBody);
    visit("Strokes", mStrokes);
    visit("Violations", mViolations);
    visit("TurnFlags", mState.turnFlags);
    visit("ShotType", mState.shotType);
    visit("LastShotType", mState.lastShotType);
    visit("NextShotType", mState.nextShotType);
    visit("Pairing", mState.pairing, -1, 0x7FFF);
  }

 protected:
  static constexpr float kAmateurAttribute = 0.75f;

  // The kernel's golfer of that name, cut to the 32 characters the traits hold.
  explicit CPlayer(const char* name);

  // Becomes a copy of a golfer of its very own kind (false, unchanged, for any other).
  virtual bool AssignFrom(const CPlayer&) { return false; }
  template <class Kind>
  static bool AssignAs(Kind& self, const CPlayer& other) {
    const auto* same = dynamic_cast<const Kind*>(&other);
    if (!same || typeid(*same) != typeid(self)) return false;
    self = *same;
    return true;
  }
  bool ReadImage(TBFile& file, bool withRound, int version);

  // Builds the golfer's caddie (a ClubCaddie) in place of any it had.
  virtual void CreateCaddie();
  // The caddie the golfer owns from now on.
  void AdoptCaddie(std::unique_ptr<ClubCaddie> caddie);

  // The state of the golfer's turn and the records the kernel links to the golfer.
  struct TurnState {
    SwingDataRecorderC* swingDataRecorder = nullptr;
    CGolfBall* mmBall = nullptr;
    bool foundMM = false;
    float mmPower = 0.0f;
    float mmAngle = 0.0f;
    bool foundRG = false;
    float rgPower = 0.0f;
    float rgAngle = 0.0f;
    bool mmTriggered = false;
    bool primedLatch = false;
    FlagHandler turnFlags;
    ClubCaddie* caddie = nullptr;
    PlayerStats* stats = nullptr;
    PlayerStats* roundAndHoleStats[kStatsSlots] = {};
    ShotTypeE shotType{};
    ShotTypeE lastShotType{};
    ShotTypeE nextShotType{};
    bool ignoreShotTypeForCommentary = false;
    TriClickMeter* clickMeter = nullptr;
    Golfer* body = nullptr;
    int lastMotion = -1;
    std::optional<SWINGINFO_MSG> swing;
    std::optional<SWINGINFO_MSG> lastSwing;
    CGolfBall* golfBall = nullptr;
    int viewed = 0;
    SwingMessageCallBackC* swingMessageCallBack = nullptr;
    ShotZone* shotZone = nullptr;
    FreeReliefZone* reliefZone = nullptr;
    float motionThreshold = 0.0f;
    bool lastSwingOB = false;
    bool lastSwingUnplayable = false;
    bool usedMulliganThisHole = false;
    float aimAngle = 0.0f;
    float distanceHit = 0.0f;
    int club = 0;
    int lastClub = 0;
    int concededValues = 0;
    int holesWonWithConcession = 0;
    int pairing = -1;
    CCourse* currentCourse = nullptr;
    CTeam* team = nullptr;
    int runningHole = 0;
    CHole* currentHole = nullptr;
    int localHandicap = 0;
    struct SwingOverride {
      float power;
      float accuracy;
      float aim;
    };
    std::optional<SwingOverride> swingOverride;
  };

  // What the golfer owns of the records the turn state points at.
  struct Owned {
    std::unique_ptr<ClubCaddie> caddie;
    std::unique_ptr<PlayerStats> career;
    std::unique_ptr<PlayerStats> round;
    std::unique_ptr<HoleStats> holes[kHoles];
    std::shared_ptr<Golfer> body;
  };
  // Copies of what other owns, counting for this golfer, put where the turn state points.
  void CopyOwned(const CPlayer& other);
  void MakeHoleStats();

  TurnState mState;
  Owned mOwned;
  bool mShipped = false;
  GolferLook mLook;
};

class PlayerReference;
// A player list of the kernel (the game settings' available and selected players).
using PlayerRefArray = CTypedPtrArray<CPtrArray, PlayerReference*>;

// The kernel's reference to one of its players, as its player lists hold them.
// A reference does not free its player by itself: DeletePlayer does, and the
// calls that put a new player in (CreatePlayer, the Load and Change calls)
// delete the one held before. A copy refers to the same player.
class PlayerReference {
 public:
  // The player kinds (CPlayer::GetPlayerType).
  static constexpr BYTE kHuman = 10;
  static constexpr BYTE kAIGolfer = 11;
  static constexpr BYTE kAIGroup = 12;
  static constexpr BYTE kCareer = 13;
  static constexpr BYTE kRemoteAIGroup = 22;

  explicit PlayerReference(CPlayer* player = nullptr) : mPlayer(player) {}

  CPlayer* GetPlayer() const { return mPlayer; }
  CPlayer* operator->() const { return mPlayer; }

  // The same player, or players of the same kind and name (the name compared
  // without regard to case).
  bool operator==(const PlayerReference& other) const;

  // A new player of the kind (10 human, 11 computer golfer, 12 computer group,
  // 13 career player), held from now on; null for any other kind.
  CPlayer* CreatePlayer(BYTE kind);
  void DeletePlayer();
  // The held player becomes one of another kind with the same name, body and
  // equipment (the old one is deleted). False, nothing changed, without a
  // player or for a computer group.
  bool ChangeToHuman();
  bool ChangeToComputer();
  bool ChangeToCareer();

  // A player on an open file: a u32 size and the player's image (what the
  // golfer is, as its own file holds it). Load refuses (false, the held player
  // kept) an image that is too big, runs past the file or fails any check.
  bool Save(TBFile& file) const;
  bool Load(TBFile& file);
  // A player file (.plr). LoadFile refuses a file that fails any check (false,
  // the last error set, the held player kept).
  bool LoadFile(const char* path);
  // The held player into its own file (CPlayer::MakeFileName).
  bool SaveFile() const;
  static bool SavePlayer(CPlayer* player);
  // Makes sure the career player of that name has its career folder in the
  // user data folder (Career\Players\<name> with its Save and Replays
  // folders, and in wtfs its own copy of each scenario file of the user
  // data folder's Career\wtfs that it lacks); false for a name that cannot
  // be a file name or when a folder or a copy cannot be made.
  static bool CopyCareerFiles(const char* name);

  // Sorts of a player list, stable (ties keep their order; references
  // without a player go last): by name and by alias (ignoring case), by total
  // score (lowest first), by the total score of the player's side (players
  // without a side after those with one), by handicap (lowest first), by the
  // summed handicap of the player's side (a player without a side counts
  // alone), by pairing (lowest first, players without one last).
  static void SortByName(PlayerRefArray* players);
  static void SortByAlias(PlayerRefArray* players);
  static void SortByScores(PlayerRefArray* players);
  static void SortByTeamScores(PlayerRefArray* players);
  static void SortByHandicap(PlayerRefArray* players);
  static void SortByTeamHandicap(PlayerRefArray* players);
  static void SortByPairing(PlayerRefArray* players);

 private:
  bool Replace(std::unique_ptr<CPlayer> player);
  bool ChangeKind(BYTE kind);

  CPlayer* mPlayer;
};

// A player list that owns the references in it and their players: a copy gets
// copies of the players, and what is in the list when it is flushed or goes is
// deleted. A reference taken out of the list (RemoveAt) belongs to whoever
// took it; one put in belongs to the list.
class PlayerList : public PlayerRefArray {
 public:
  PlayerList() = default;
  PlayerList(const PlayerList& other);
  PlayerList(PlayerList&& other) noexcept;
  PlayerList& operator=(const PlayerList& other);
  PlayerList& operator=(PlayerList&& other) noexcept;
  ~PlayerList() { Flush(); }

  // Deletes every reference and its player.
  void Flush();
  // Takes the player into a new reference at the end.
  void Adopt(std::unique_ptr<CPlayer> player);
  // The first reference whose player has that name (ignoring case), or -1.
  int FindByName(const char* name) const;
};
