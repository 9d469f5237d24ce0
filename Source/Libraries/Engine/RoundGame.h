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
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/MatchScoring.h"
#include "Engine/Wind.h"
#include "model/Random.h"
#include "model/Team.h"

class CCourse;
class CGameSettings;
class CHole;
class CPlayer;
class LoadStatus;

namespace Engine {

class RoundGame {
 public:
  // The highest running hole number a game can reach (the strokes table's).
  static constexpr int kMaxRunningHole = 72;

  // The strokes at which a golfer picks up on a hole of that par.
  static int StrokeLimit(int par) { return 2 * par + 2; }
  // Golfers per side for a type of play: the team formats play in twos.
  static int TeamSizeFor(int typeOfPlay);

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
  bool StartHole(int failingHole);
  // Goes on with the hole in play as its golfers left it; a finished hole
  // goes on with the next one. False at the end of the round.
  bool ResumeHole(int failingHole);
  // Non-zero while someone still plays the hole.
  int PlayHole() const;
  // Records the hole in play (whoever has not finished it scores the stroke
  // limit) and stays on it; with no hole in play, the hole due next counts as
  // passed over, so every finish moves the round on.
  void FinishHole();
  // The end of the game: the round is over for every golfer.
  void End();
  int GetHoleNumber() const { return mHole; }
  // False, nothing changed, for a hole outside 0 to kMaxRunningHole.
  bool SetHoleNumber(int hole, bool played);
  bool IsLastHole() const;
  bool IsEndOfRound() const;
  bool IsCanceled() const;
  // The course hole a running hole is played on: itself, but for the holes of
  // an extended game past the last, which play the round's holes again.
  int CourseHoleOf(int hole) const;
  // The hole a start or a finish needs next: the hole in play, or the next one.
  int HoleToLoad() const;
  // The hole being played (null before the first start).
  CHole* GetHole() const { return mCurrentHole.get(); }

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
  bool StartTurn(int index);
  bool FinishTurn(int index);
  // The shot of the turn is over (the ball at rest).
  bool EndTurn(int index);
  // True once after each change to the golfer's hole (worth telling the peers).
  bool WaitTurn(int index);
  bool IsHoledOut(int index) const;
  bool IsPickedUp(int index) const;
  // The golfer is done with the hole (holed out, picked up, gone).
  bool IsDone(int index) const;
  // Least form: plays the golfer's next shot (LeastShot) and counts it; the
  // golfer picks up at the stroke limit. False when the golfer is done.
  bool PlayShot(int index);
  // Ends the golfer's hole: a computer golfer that is not shown plays it out
  // unseen, counting those strokes; anyone else scores the stroke limit. False
  // when the golfer was already done.
  bool PickupBall(int index);

  // Match play and skins over the finished holes.
  bool IsMatchBased() const;
  bool IsSkins() const;
  MatchStanding Match() const { return Standing(mSideStrokes, GetNumSides()); }
  // The aliases of the leading side's members, joined by " & "; empty when all
  // square. The text stays until the next call.
  const char* MatchWinnerName();
  // Decided: the leader is more holes up than there are holes left.
  bool IsMatchDecided() const;
  SkinsTally SkinsSoFar() const { return Skins(mSideStrokes, GetNumSides()); }
  int SkinsThisHole() const { return 1 + SkinsSoFar().carry; }
  int SkinValue() const;
  bool IsLastHoleSkinsCarry() const;
  bool IsExtended() const { return mExtended; }
  void SetExtended(bool extended) { mExtended = extended; }
  CTeam* GetTeamWithHonors() const;

  WindModel& Wind() { return mWind; }

 private:
  enum class HoleState { kPending, kInPlay, kFinished };

  struct Seat {
    CPlayer* player = nullptr;
    bool holedOut = false;
    bool pickedUp = false;
    bool changed = false;
  };

  bool ValidIndex(int index) const { return index >= 0 && index < GetNumPlayers(); }
  bool HasHole(int courseHole, int failingHole) const;
  // The tee order the next start uses: the last hole's scores give the honour.
  std::vector<int> TeeOrderOfNextHole() const;
  void EnterHole(int hole, bool fresh);
  void Count(Seat& seat, int strokes);
  void Record(Seat& seat, int strokes);
  int Par() const;
  int PlayedHoleCount() const { return static_cast<int>(mSideStrokes.size()); }

  const CCourse* mCourse = nullptr;
  const CGameSettings* mSettings = nullptr;
  int mFirst = 1;
  int mLast = 18;
  int mHole = 0;
  HoleState mState = HoleState::kFinished;
  bool mEnded = false;
  bool mExtended = false;
  int mTeamSize = 1;
  int mActivePlayer = -1;
  std::vector<Seat> mSeats;
  std::vector<std::unique_ptr<CTeam>> mTeams;
  std::vector<int> mTeeOrder;
  std::vector<SideStrokes> mSideStrokes;
  std::unique_ptr<CHole> mCurrentHole;
  std::string mWinnerName;
  Random mRandom;
  WindModel mWind;
};

}  // namespace Engine
