#pragma once
// The controller of one player of one game: it takes the player through each
// turn on the kernel (wait, start, set up, swing, ball in flight and at rest,
// finish) and plays the golfer's idle, waiting and preshot motions. Its work is
// a queue of PlayerControlState codes; each tick runs the handler of one code,
// and a handler that has to wait posts its own code again, at the front to
// hold its place or at the back to let other codes run first.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <list>
#include <memory>

#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/course/Position.h"
#include "model/kernel/StampClock.h"
#include "model/settings/FlagHandler.h"
#include "round/InRoundPackets.h"
#include "round/RoundStates.h"
#include "shell/GolfShell.h"

class APosition;
class PlayerInformation;
struct SWINGINFO_MSG;

enum ControllerFlags : DWORD {
  CONTROLLER_DRAGGING = 1,     // the golfer is dragged with the mouse
  CONTROLLER_TURN_WAITED = 2,  // the turn was waited for
  CONTROLLER_ADDRESSING = 8,   // the golfer addresses the ball
  CONTROLLER_TEE_MOVE = 16,    // the golfer slides along the tee box
};

// The caddie that walks with every controller. No caddie model is made in this
// program, so it keeps its player and clock and shows nothing; the controller
// posts it 102 at each turn start and 101 at each wait for the turn.
class CaddieShell : public CGolfShell {
 public:
  CaddieShell(int gameId, int playerIndex);

  bool Process() override;

 private:
  PlayerCommand mPlayer;
  StampClock mClock;
};

// Who steers a controller: a player at this machine, the computer, or a peer's packets (the kernel's
// numbers; 2 has no meaning).
enum ControlType : int {
  kControlHuman = 0,
  kControlComputer = 1,
  kControlRemote = 3,
};

class PlayerControlShell : public CGolfShell {
 public:
  // The clock channels of controllerClock.
  enum ClockChannel : std::uint16_t {
    kPreshotChannel = 1,   // UpdatePreshotMotion ran
    kAddressChannel = 2,   // AddressBall ran
    kActivityChannel = 3,  // the golfer was last busy
    kComputerPostShotChannel = 4,
    kHonourChannel = 6,  // the honour player's turn was restarted
    kTurnChannel = 7,    // the player became next to play, or the shot ended
    kPeerSwingChannel = 8,
    kBallRestChannel = 9,  // the ball came to rest
    kCameraWaitChannel = 10,
  };
  // The waits on those channels (ms).
  static constexpr DWORD kPreshotGapMs = 500;
  static constexpr DWORD kUnaddressAfterMs = 2000;
  static constexpr DWORD kIdleAfterMs = 2000;
  static constexpr DWORD kNextToPlayRestartMs = 10'000;
  static constexpr DWORD kPostShotFinishMs = 30'000;
  // A drop's camera step, and how near the first drop spot the fairway
  // relief is given (inches).
  static constexpr float kDropCameraStep = 384.0f;
  static constexpr float kFairwayReliefReach = 180.0f;
  // The parts of a peer's information record (CPlayer::SetCurrentInformation
  // masks): all of it, or flags, strokes, putts, counters, the ball and its
  // last spot without where the body stands.
  static constexpr DWORD kWholeInformation = 0xFFFF;
  static constexpr DWORD kTurnInformation = 95;

  // Only the controller kinds build one (GetControlType has no base body).
  PlayerControlShell(int gameId, int playerIndex);
  ~PlayerControlShell() override;

  void Start() override;
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnSetCursor(const ShellMouseEvent&) override { return false; }

  virtual ControlType GetControlType() = 0;
  // Moves the golfer (or the ball and then the golfer) to the ideal place by
  // p: the ball's position when useBall, else p.
  virtual void MoveToIdealPosition(const APosition* p, bool moveBall, bool useBall);
  // Empties the golfer motions and the command queue.
  virtual void ResetStates();

  // A golfer who dropped more than twice near his first drop spot gets the
  // kernel's relief on the fairway.
  virtual void MoveToFairwayRelief();

  // The records peers send for the player, kept as owned copies until the
  // handler that consumes them runs. Only a local controller sends its
  // synchronize records and only a remote one takes them. A legitimate peer
  // has a few of a kind waiting (a shot, a drop, a turn's records); each
  // queue keeps at most kPeerRecordsHeld, its oldest going beyond (told once),
  // and no more copies of the code that plays them are queued.
  static constexpr std::size_t kPeerRecordsHeld = 64;
  // The menu's Pick Up, which runs ConcedeHole on every machine.
  static constexpr int kMenuCommandConcede = 28216;
  virtual void SendSynchronize() {}
  virtual void ReceiveSynchronize(PlayerInformation*) {}
  virtual void QueueSwing(SWINGINFO_MSG* swing);
  virtual void QueueBodyPosition(Position* position);
  virtual void QueueCancelDrop();
  virtual void QueuePlayerInformation(PlayerInformation* information);
  // A peer's concession as it arrives (its menu's Pick Up, which posts 166 here): kept with the
  // turn it was made in and its place among the peer's records, so that a remote controller plays
  // it there, after the swings and drops sent before it, however far behind this machine is.
  void QueueConcession();
  // Applies at most one synchronize record and answers whether it did.
  virtual bool ProcessSynchronize() { return false; }
  // A peer's player-action or synchronize packet (the message's param) for
  // this controller's player; false when it is not for it, not a sub-type a
  // controller applies or its payload is not that sub-type's record. Only a
  // remote controller applies what a peer sends.
  virtual bool ApplyActionPacket(const ShellMessage& message);

  // The turn.
  virtual void WaitTurn();
  virtual void StartTurn();
  virtual void RestartTurn();
  virtual void SetUpShot();
  // The base hand-off every controller's swing ends with once the kernel took it.
  virtual void Swing();
  virtual void BallInFlight();
  virtual void QueueBallAtRest();
  virtual void BallAtRest();
  virtual void PostShot();
  virtual void FinishTurn();
  virtual void UpdateTurnStatus();
  virtual void WaitForTeam();
  virtual void WaitHoleOut();
  virtual void CheckPreshot();
  // The golfer's hole ends without playing on; then it waits for the others.
  virtual void PickUpBall();

  // Turns that do not end in an ordinary shot from where the ball lies.
  virtual void TakeGimme();
  virtual void TakeConcession();
  virtual void ConcedeHole();
  // The concession to every machine (28216).
  virtual void SendConcedeCommand();
  virtual void TakeMulligan();
  virtual void MissedBall();
  // A drop the player asked for, and one the kernel requires.
  virtual void BeginDrop();
  virtual void ShowDropZone();
  virtual void CancelDrop();
  virtual void LiftBall();
  virtual void FinishDrop();
  virtual void DropBall();
  virtual void CameraForward();
  virtual void CameraBackward();
  virtual void ReHit();
  virtual void SaveBodyPosition();

  // The player's last shot shown again, and the queued synchronize records
  // applied or forgotten.
  virtual void Replay();
  virtual void WaitSwingEnd();
  virtual void FinishReplay();
  virtual void ClearInformation();
  virtual void ApplyInformation();

  // The golfer's body.
  virtual void IdleMotion();
  virtual void AddressBall();
  virtual void UnaddressBall();
  virtual void Aim();
  virtual void MoveToPosition();
  virtual void MoveBallPosition();
  virtual void BeginTeeMove();
  // Answers whether a preshot motion started (GM_CAMERAREADY).
  virtual bool UpdatePreshotMotion();

  // Small kernel steps.
  virtual void AllowMoveToBall();
  virtual void SetShotType(int type);
  virtual void SuggestSwing() {}
  virtual void RemoveBackup();
  virtual void HandleState161() {}
  virtual void WaitRemoteSwing() {}
  virtual bool HandleMessage1134() { return false; }

  bool IsViewed();
  bool IsGolferShown();
  bool IsAddressing() const { return flags.GetFlag(CONTROLLER_ADDRESSING); }
  // This turn's golfer has picked up (his concession is on its way): he will not address the ball.
  bool IsPickingUp() const { return pickingUp; }
  // The level lets the golfer's idle motions play again.
  void EnableIdleMotion() { idleMotionEnabled = 1; }
  bool IsIdleMotionEnabled() const { return idleMotionEnabled != 0; }
  // Viewed, and an idle motion queued or the body moving.
  bool IsGolferBusy();
  // The tee-box move mode: only for the honour player with the ball on the tee
  // and not in flight.
  void SetTeeMoveMode(bool on);
  // A golfer motion played extra + 1 times at the next still IdleMotion.
  void QueueMotion(std::uint32_t motion, int extra);
  // An aim angle (radians) applied when its 142 comes up.
  void QueueAim(float angle);
  // The player takes that club and the golfer changes his stance for it.
  void ChangeClub(int club);
  // Takes every queued copy of the code out of the queue.
  void Drop(int code);

  int GetPlayerIndex() const { return playerIndex; }
  int GetGameId() const { return gameId; }
  PlayerCommand& GetPlayerCommand() { return playerCommand; }
  bool IsAddressed() const { return addressed != 0; }
  int GetPendingReplay() const { return pendingReplay; }
  int GetRedropCount() const { return redropCount; }
  const Position& GetDropSpot() const { return dropSpot; }
  const StampClock& GetClock() const { return controllerClock; }
  const FlagHandler& GetFlags() const { return flags; }
  CaddieShell* GetCaddie() const { return caddie; }

  // The process-wide first-view flag: a loaded game or replay puts camera 0 on
  // its first player once per run. Set at start; tests set it again.
  static bool IsFirstView();
  static void ResetFirstView();

 protected:
  void OnChildLeaving(CShell* child) override;
  // Runs the handler bound to the code; answers false for a code without one.
  bool RunHandler(int code);
  bool IsQueued(int code) { return FindCommand(code, false) != -1; }
  // The packet to the session, which applies it here and sends it on.
  void SendPacket(PacketPtr packet);
  // Builds a packet of the player's with no data and hands it to the session.
  void SendTurnPacket(DWORD type);
  // The player's menu command to the session, which runs it on every machine.
  void SendMenuCommand(int command);
  // A notice on the screen: the text with the player's alias.
  void ShowNotice(DWORD textId);
  // The round trace on the debugger's output: what the player did, on which
  // hole and after how many strokes.
  void TraceTurn(const char* what);
  // The common end of both drop starts: the spot kept, the ball lifted.
  void StartDrop();
  // Every script lets the drop's events through again.
  static void EnableDropEvents();
  // The peer sent a record only after playing the swings and drops that
  // arrived before it: while one of them is still to be played here, the
  // record waits. An unviewed golfer's swings are never played: his records
  // never wait, and each one applied forgets the swings and drops before it.
  bool WaitsForReplays(std::uint64_t arrival);
  void ForgetReplaysBefore(std::uint64_t arrival);
  // A swing or drop played here makes the records sent before it stale:
  // they say where the golfer was before it.
  void ForgetRecordsBefore(std::uint64_t arrival);
  // Queues a peer's drop (or the drop it cancelled) for the turn it was made
  // in; false without a kernel player.
  bool QueueDrop(const Position& spot, bool cancel);
  // The hole and strokes of the turn a peer's record arriving now was made in: the peer sends a
  // record as each turn restarts, so its newest one names it; before any, this turn here. False
  // without a kernel player.
  bool PeerTurn(int& hole, int& strokes);
  // Room in a queue of a peer's records for one more: beyond kPeerRecordsHeld its oldest goes.
  template <class Queue>
  void MakeRoomForPeerRecord(Queue& queue, const char* kind) {
    if (queue.size() < kPeerRecordsHeld) return;
    TellPeerRecordsDropped(kind);
    queue.pop_front();
  }
  void TellPeerRecordsDropped(const char* kind);
  // Posts the first code (at the front or the back) for a peer's record that one of the codes
  // plays, unless kPeerRecordsHeld of them are queued already.
  void PostForPeerRecord(std::initializer_list<int> codes, bool front);

  CGameCommand gameCommand;
  PlayerCommand playerCommand;
  ScriptCommand motionScript;
  ScriptCommand replayScript;
  FlagHandler flags;
  int playerIndex;
  int gameId;
  BYTE addressed = 0;
  BYTE idleMotionEnabled = 1;
  int redropCount = 0;
  bool pickingUp = false;
  std::list<std::uint32_t> motionQueue;
  // A peer's record with its place in the order the peer's swings, drops and
  // synchronize records for the player arrived in.
  template <class Record>
  struct Arrived {
    std::unique_ptr<Record> record;
    std::uint64_t arrival;
    Record& operator*() const { return *record; }
    Record* operator->() const { return record.get(); }
  };
  std::list<Arrived<SWINGINFO_MSG>> swingQueue;
  std::list<Arrived<PlayerInformation>> syncQueue;
  std::list<std::unique_ptr<PlayerInformation>> infoQueue;
  // A peer's drop position, or a drop it cancelled, with the hole and
  // strokes its golfer had there: the turn here that it waits for.
  struct QueuedDrop {
    Position spot;
    int hole;
    int strokes;
    bool cancel;
    std::uint64_t arrival;
  };
  std::list<QueuedDrop> bodyPositionQueue;
  // A peer's concession, with the hole and strokes its golfer had there.
  struct QueuedConcession {
    int hole;
    int strokes;
    std::uint64_t arrival;
  };
  std::list<QueuedConcession> concessionQueue;
  // How many of the peer's swings, drops and synchronize records arrived.
  std::uint64_t peerArrivals = 0;
  // The hole and strokes of the newest synchronize record a peer sent for the
  // player (-1: none yet); a remote controller keeps them.
  int peerHole = -1;
  int peerStrokes = 0;
  // The hole whose pick-up record a remote controller took (-1: none yet),
  // and the hole whose record its pick-up waits for (-1: none).
  int pickedUpHole = -1;
  int awaitedPickUpHole = -1;
  Position moveTarget;
  Position dropSpot;
  std::list<float> aimQueue;
  BYTE preshotCheckPending = 0;
  int pendingReplay = -1;
  CaddieShell* caddie;
  StampClock controllerClock;
  BYTE cameraReady = 0;
  bool toldRecordsDropped = false;
};
