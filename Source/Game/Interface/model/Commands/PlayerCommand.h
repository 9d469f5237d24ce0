#pragma once
// One player of one game: Select aims the command at the player of that index
// in the game; the other calls act on it. A Select that fails keeps the
// previous selection; with none, calls answer 0, false or null and change
// nothing.
#include "model/Commands/GolfCommand.h"

class CPlayer;

namespace Engine {
class RoundGame;
}

class PlayerCommand : public CGolfCommand {
 public:
  PlayerCommand() : mGameId(-1), mPlayerId(-1) {}

  // True when the game has a player of that index.
  bool Select(int gameId, int playerId);
  // Aims at the player whose network id (CPlayer::GetRemoteID) is given, in
  // whichever game holds it.
  bool SelectRemotePlayer(int networkId);
  // The kernel's player, read in place.
  CPlayer* GetPlayer();
  const char* GetName();
  const char* GetAlias();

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

  // The turn. StartTurn: the golfer's turn begins (refused when done with the
  // hole); EndTurn: the shot is over; FinishTurn: the turn is over.
  bool StartTurn();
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
  // The caddie looks at the ball: its lie and height are read from the ground.
  void CaddyConsultation();
  // Ends the golfer's hole without playing it (see Engine::RoundGame::PickupBall).
  bool PickupBall();
  // Lets the kernel's player of that key go. False, nothing changed, when
  // there is no such player or a game still plays it (its round holds it).
  bool RemovePlayerFromKernel(int key);

 private:
  Engine::RoundGame* Round();

  int mGameId;
  int mPlayerId;
};
