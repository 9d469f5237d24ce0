#pragma once
// One game (pairing) of the round. Create makes a game and answers its id;
// Select aims the command at a game; the other calls act on the selected game.
// A Select that fails keeps the previous selection; with none, calls answer
// 0, false or null and change nothing. Player indexes and hole numbers come
// from packets too: one out of range answers the same way.
#include <array>
#include <vector>

#include "model/Commands/GolfCommand.h"

class Animate;
class CGameSettings;
enum SKILLTYPE : int;
class CHole;
class CPlayer;
class Position;
class CTeam;
class LoadStatus;

namespace Engine {
class RoundGame;
}

class CGameCommand : public CGolfCommand {
 public:
  CGameCommand() : mGameId(-1) {}
  // Selects the game at once.
  explicit CGameCommand(int gameId);

  // True when the id names a game; then later calls act on it.
  bool Select(int gameId);
  int GetGameID() const { return mGameId; }

  // A new game of the session, with a copy of the live game settings, playing
  // the selected players whose pairing is owner, in selection order. Answers the
  // game's id (it is not selected), or -1 without a kernel.
  int Create(unsigned long owner);
  // The games of the session.
  int GetNumTotalGames();

  // The game's players in playing order: the player at the index, or null.
  CPlayer* GetPlayer(int index);
  int GetNumPlayers();
  // What player `index` of the game won on one side bet (a BET_TYPES index);
  // 0 for a player or bet that is not there.
  int PlayerWinBetAmount(int index, int bet);
  // The game's own settings, read-only.
  const CGameSettings* GetSettings();
  // The skill event being played (or just played, between events): the
  // selected game's round's, else its settings', else the live settings' (0
  // without a kernel).
  SKILLTYPE GetSkillType();
  // The skills events (see Engine/RoundGame.h): the team's nearest ball in the
  // event in play, the event played at a position (1 first, -1 none), finished
  // events' results by golfer index.
  bool PlayOneSkillOnly();
  float GetBestSkillsShotDistance(const CTeam* team);
  SKILLTYPE GetSkillPlayedOrder(int position);
  bool IsSkillFinished(SKILLTYPE skill);
  const char* GetSkillStatPlayerName(SKILLTYPE skill, int index);
  float GetSkillStatPlayerDist(SKILLTYPE skill, int index);
  int GetskillStatPlayerMoney(SKILLTYPE skill, int index);

  // The round: started on the loaded course (false without players or course,
  // or when already started), then hole by hole (see Engine/RoundGame.h).
  bool StartGame(LoadStatus* status);
  // Plays the next hole; false, nothing changed, when the course lacks it or
  // its data fails to load.
  bool StartHole();
  // Non-zero while a golfer still plays the hole (0 once every golfer has
  // holed out or picked up).
  int PlayHole();
  void FinishHole();
  // Goes on with the hole the game stands on, as its golfers left it.
  bool ResumeHole();
  void EndGame();
  bool IsLastHole();
  bool IsEndOfRound();
  bool IsCanceled();
  int GetHoleNumber();
  // How many of the game's golfers are played on this machine by a person.
  int GetNumLocalHumans();
  // How many of the game's golfers still play the hole in play (not holed
  // out, picked up or gone); 0 without a game.
  int GetNumActivePlayers();
  // played true: the hole counts as played (the next start plays hole + 1);
  // false: the next start plays this hole. False for a hole out of range.
  bool SetHoleNumber(int hole, bool played);
  // A lesson's starts, entry i for course hole i + 1 (Engine::RoundGame):
  // the holes the game passes over, and the ball's start in place of the tee
  // (0, 0 keeps the tee; a spot off the terrain is ignored). False without a game.
  bool SetSkippedHoles(const std::array<bool, 18>& skipped);
  bool SetLCStartLocations(const std::array<float, 18>& x, const std::array<float, 18>& z);
  // The hole being played for 0; null otherwise or before the first start.
  CHole* GetHole(int which);
  // Whether the round shows the game: its pairing is the watched group or one
  // of its golfers is viewed.
  bool IsViewed();

  // Turns: the golfer whose turn it is (the honour), -1 when none; the index
  // of a golfer in the game (-1 when it does not play here); forgetting the turn
  // in progress so the order decides again.
  bool PlayerHasHonors(int index);
  int GetPlayerId();
  // A golfer conceded the hole in play (one concession ends it for the game);
  // index -1 asks for anyone, another index must be a golfer of the game.
  bool IsHoleConceded(int index);
  int GetPlayerId(const CPlayer* player);
  void ClearNextToPlay();
  // Hides (or shows again) the bodies of the game's golfers; with exceptTurn
  // the golfer whose turn it is keeps his as it is.
  void HidePlayers(bool hide, bool exceptTurn);

  // Sides and match play.
  int GetTeamSize();
  CTeam* GetTeamWithHonors();
  // While the side with the honour awaits the choice of its shot: this
  // machine chooses it (its chooser plays here: IsShotSelection), or waits
  // while it is chosen elsewhere or by the side itself (IsWaitShotSelection).
  // The player is the one viewed here; false for one not in the game.
  bool IsShotSelection(int player);
  bool IsWaitShotSelection(int player);

  // A hole is set up: every golfer still playing it stands at its ball.
  void PlayerMovement();
  // The spectators stand back from the golfer's ball for the hole; false for
  // an index that is not a golfer of the game.
  bool ClearOutGallery(int index);
  // Holes up of the side ahead (0 all square) and its members' aliases (empty
  // when all square; the text stays until the next call).
  int GetMatchWinnerScore();
  const char* GetMatchWinnerName();
  // A finished hole (running number) for the golfer's side: the skins it won
  // there; +1 won, -1 lost, 0 halved in match play; whether it had (or shared)
  // the lowest strokes. 0 or false for a golfer or hole not in the game.
  int GetSkinsScore(const CPlayer* player, int hole);
  int GetMatchScore(const CPlayer* player, int hole);
  bool HadLowestStrokes(const CPlayer* player, int hole);
  // The match was decided before the hole was played.
  bool IsMatchOutcomeDetermined(int hole);
  // The shootout's hole is over with golfers tied for the worst score: a chip-off decides.
  bool IsChipOffInProgress();
  // The leading side has a golfer playing on this machine.
  bool IsMatchWinnerTeamHuman();
  // Skills: the competition (overall) and the single event are won by the one
  // golfer with the lowest score over the events played (a single event's
  // round is that event); a shared lowest score has no winner. The name's text
  // stays until the next call.
  bool OverallSkillsWinnerExists();
  bool IsOverallSkillsWinnerHuman();
  bool IsSingleSkillWinnerHuman();
  const char* GetSingleSkillWinnerName();
  bool IsGameExtended();
  void SetGameExtended(bool extended);
  // Skins: at stake on the hole being played, and their worth; whether the
  // last hole was tied with skins carried.
  int GetSkinsThisHole();
  int GetSkinsValueThisHole();
  bool IsLastHoleSkinsCarry();
  // The shootout: the hole ends in a chip-off between the golfers sharing its
  // worst score; they are set up to chip; the alias of the golfer the hole
  // eliminates (empty for none).
  bool IsChipOffRequired();
  bool SetupChipOff();
  const char* GetEliminatedPlayerName();
  // How many of the game's golfers are men.
  int GetNumMalePlayers();

  // Wind: lets it drift on the clock; the direction it blows to (x, z) and its
  // speed; a peer's wind (refused when not finite or the speed is negative).
  void UpdateWind();
  void GetWind(float& x, float& z);
  float GetWindSpeed();
  bool SetWind(float x, float z, float speed);
  // What the hole in play shows on the course (flag, cup, tee markers, wind indicator, green
  // grid): its pieces to put on an animator (none before a hole starts), and keeping them with
  // the game's wind and the player's ball.
  std::vector<Animate*> GetHoleScenery();
  void UpdateHoleScenery(int player);

  // How far the point lies from where the skills events measure (the pin); -1
  // outside a skills game, without a hole or for a point that is not finite.
  float DistFromSkillsMeasurePos(const Position& position);
  // Every golfer still playing the hole has yet to strike it: the group is on the tee.
  bool IsGroupOnTee();

 private:
  Engine::RoundGame* Round();

  int mGameId;
};
