#pragma once
// A golfer of a game, as the kernel hands it out (CGameCommand::GetPlayer, PlayerCommand::GetPlayer,
// the game settings' player lists) and the front end reads and sets it in place: what the golfer
// is (PlayerTraits), where the golfer is and what the golfer scored (BasePlayer), and the state of
// the golfer's turn. The kinds of golfer (HumanPlayer and the others) derive from CPlayer.
#include <memory>

#include "Mfc/CArray.h"
#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "model/FlagHandler.h"
#include "model/Position.h"
#include "model/tagGolferBody.h"

class CCourse;
class CGolfBall;
class CHole;
class CTeam;
class ClubCaddie;
class FreeReliefZone;
class Golfer;
class PlayerStats;
class ShotZone;
class SwingDataRecorderC;
class SwingMessageCallBackC;
class TBFile;
class TriClickMeter;
struct SWINGINFO_MSG;

// The kernel's equipment and shot kinds; their values are the kernel's.
enum BallType : DWORD {};
enum ClubHeadType : DWORD {};
enum ClubShaftType : DWORD {};
enum ShotTypeE : DWORD {};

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

  BasePlayer();

 protected:
  PlayerTraits mPlayerTraits;
  Position mPosition;           // the golfer's own position
  Position mBallPosition;
  Position mKernelPositions[2];
  WORD mStrokesThisHole;
  WORD mPuttsThisHole;
  SHORT mTotalScore;  // strokes relative to par
  BYTE mMulligansLeft;
  WORD mMulligansUsed;
  WORD mGimmesUsed;
  int mWinnings;
  int mRemoteId;
  float mAimAngleDontRotateBody;
  WORD mStrokes[kStrokeEntries];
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
  // Deletes the player's ball.
  ~CPlayer() override;

  BasePlayer* GetBase() { return this; }
  const BasePlayer* GetBase() const { return this; }

  // Traits.
  const char* GetName() const { return mPlayerTraits.name; }
  BallType GetBallType() const { return mPlayerTraits.ballType; }
  ClubHeadType GetClubheadType() const { return mPlayerTraits.clubHeadType; }
  void SetClubheadType(ClubHeadType type) { mPlayerTraits.clubHeadType = type; }
  ClubShaftType GetClubShaftType() const { return mPlayerTraits.clubShaftType; }
  void SetClubShaftType(ClubShaftType type) { mPlayerTraits.clubShaftType = type; }

  // Positions: the golfer's and the ball's. The Update forms given an attribute mask add those
  // lie bits.
  Position* GetPosition() { return &mPosition; }
  Position* GetBallPosition() { return &mBallPosition; }
  void UpdatePosition(unsigned long attributes) { mPosition.SetAttribute(attributes); }
  void UpdateBallPosition(unsigned long attributes) { mBallPosition.SetAttribute(attributes); }

  // Score counters. The setters of 16-bit counts hold a count outside 0-65535 as the nearest
  // end of that range, not wrapped.
  int GetStrokesThisHole() const { return mStrokesThisHole; }
  void SetStrokesThisHole(int strokes);
  WORD GetPuttsThisHole() const { return mPuttsThisHole; }
  void SetPuttsThisHole(int putts);
  // Strokes relative to par over the holes played; held in 16 bits, signed.
  int TotalScore() const { return mTotalScore; }
  void SetTotalScore(int score);
  BYTE GetMulligansLeft() const { return mMulligansLeft; }
  WORD GetMulligansUsed() const { return mMulligansUsed; }
  WORD GetGimmiesUsed() const { return mGimmesUsed; }
  int GetWinnings() const { return mWinnings; }
  void SetWinnings(int winnings) { mWinnings = winnings; }
  int GetRemoteID() const { return mRemoteId; }
  void SetRemoteID(int id) { mRemoteId = id; }
  void SetAimAngleDontRotateBody(float angle) { mAimAngleDontRotateBody = angle; }
  // The strokes table entry (0-72); 0 for an index outside the table.
  int GetStrokesEntry(int index) const;
  // The kernel records a hole's strokes at the hole's entry; an index outside
  // the table is passed over.
  void SetStrokesEntry(int index, int strokes);
  // Strokes of the front nine (holes 1-9) and of the back nine (10-18).
  int OutScore() const;
  int InScore() const;
  // A new round: no strokes, no score, no hole.
  void ResetStrokes();

  // The name the round shows; the same pointer for the player's life.
  const char* GetAlias() const { return mPlayerTraits.name; }
  // The side the golfer plays for in the game (null outside a game).
  CTeam* GetTeam() const { return mState.team; }
  void SetTeam(CTeam* team) { mState.team = team; }
  // The hole the golfer's game plays: a number of 0 or more is stored first;
  // -1 only asks. CurrentHoleNumber is the course's hole being played, which
  // differs only on holes added after the last (a play-off).
  int RunningHoleNumber(int hole);
  int CurrentHoleNumber() const;
  // The hole being played; null outside a game's hole.
  CHole* GetCurrentHole() const { return mState.currentHole; }
  void SetCurrentHole(CHole* hole) { mState.currentHole = hole; }
  // Whether the round shows the golfer (the value above 0).
  void ViewPlayer(int viewed) { mState.viewed = viewed; }
  // The round's statistics as the kernel counts them: made on first use, then
  // what GetRoundStats answers. A copy of the player shares them.
  PlayerStats* CountedRoundStats();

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

  // Caddie and statistics.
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
  ShotTypeE GetNextShotType() const { return mState.nextShotType; }

  TriClickMeter* ClickMeter() const { return mState.clickMeter; }
  void ClickMeter(TriClickMeter* meter) { mState.clickMeter = meter; }
  Golfer* GetBody() const { return mState.body; }
  SWINGINFO_MSG* GetSwing() const { return mState.swing; }
  SWINGINFO_MSG* GetLastSwing() const { return mState.lastSwing; }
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
  int GetHolesWonWithConcession() const { return mState.holesWonWithConcession; }
  void SetHolesWonWithConcession(int holes) { mState.holesWonWithConcession = holes; }

  // Golfers that come with the game (loaded from the install folder).
  bool IsShippedPlayer() const { return mShipped; }
  void SetShippedPlayer(bool shipped) { mShipped = shipped; }

  // A copy of the golfer of its own kind.
  virtual std::unique_ptr<CPlayer> Clone() const = 0;

  // What every kind of golfer answers unless it says otherwise.
  virtual bool FindSwing() { return true; }
  // The kind of golfer (HumanPlayer and the others).
  virtual BYTE GetPlayerType() const = 0;
  virtual bool IsLocalHuman() const { return false; }
  virtual bool IsRemote() const { return false; }
  virtual bool IsAIGolfer() const { return false; }
  virtual bool IsAIGroup() const { return false; }
  virtual bool IsCyborg() const { return false; }
  virtual bool IsRemoteAIGolfer() const { return false; }
  virtual bool IsRemoteAIGroup() const { return false; }
  virtual bool IsCareerPlayer() const { return false; }
  virtual bool IsMale() const { return mPlayerTraits.body.IsMale(); }
  virtual CSize GetPlayerGridSize() const { return CSize(50, 75); }
  virtual int GetPlayerGridSpacing() const { return 18; }
  virtual float GetTerrainVImpactReducer() const { return 0.0f; }
  virtual bool AllowShotShaping() const { return true; }
  virtual bool AllowDribbleShot() const { return false; }
  virtual bool AllowMouseFiltering() const { return false; }
  // The golfer's own file in the user data folder: Career\Players for a career
  // player, Players for the others. False, path unchanged, when the name
  // cannot be a file name (empty, or holding a path separator or another
  // character a file name may not hold).
  virtual bool MakeFileName(CString& path) const;
  virtual float GetCalibrationFactor() const { return 1.0f; }
  virtual int GetConcededValues() const { return mState.concededValues; }
  virtual void SetConcededValues(int values) { mState.concededValues = values; }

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
  // The kernel's golfer of that name, cut to the 32 characters the traits hold.
  explicit CPlayer(const char* name);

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
    TriClickMeter* clickMeter = nullptr;
    Golfer* body = nullptr;
    SWINGINFO_MSG* swing = nullptr;
    SWINGINFO_MSG* lastSwing = nullptr;
    CGolfBall* golfBall = nullptr;
    int viewed = 0;
    SwingMessageCallBackC* swingMessageCallBack = nullptr;
    ShotZone* shotZone = nullptr;
    FreeReliefZone* reliefZone = nullptr;
    float motionThreshold = 0.0f;
    bool lastSwingOB = false;
    bool lastSwingUnplayable = false;
    bool usedMulliganThisHole = false;
    int concededValues = 0;
    int holesWonWithConcession = 0;
    int pairing = -1;
    CCourse* currentCourse = nullptr;
    CTeam* team = nullptr;
    int runningHole = 0;
    CHole* currentHole = nullptr;
    std::shared_ptr<PlayerStats> countedRoundStats;
  };

  TurnState mState;
  bool mShipped = false;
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
  // folders); false for a name that cannot be a file name or when a folder
  // cannot be made.
  static bool CopyCareerFiles(const char* name);

  // Sorts of a player list, stable: by name (ignoring case), by total score
  // (lowest first), by pairing (lowest first, players without one last).
  static void SortByName(PlayerRefArray* players);
  static void SortByScores(PlayerRefArray* players);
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
