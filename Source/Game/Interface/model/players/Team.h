#pragma once
// One side of a game: a single golfer, or the members of a team in team play.
// The kernel's game builds one per side when it starts; the members refer to
// their team (CPlayer::GetTeam) and teams are compared by pointer.
#include <cstdint>
#include <vector>

class CGameSettings;
class CPlayer;
class Position;

class CTeam {
 public:
  // The most members a side has.
  static constexpr int kMaxMembers = 4;

  CTeam();
  CTeam(const CTeam&) = delete;
  CTeam& operator=(const CTeam&) = delete;
  virtual ~CTeam() = default;

  // Team numbers count from 1 again (a new round's teams).
  static void ResetTeamNumbers();

  // The most golfers chosen one by one, and the most in a round's field.
  static constexpr int kMostIndividuals = 8;
  static constexpr int kMostGolfers = 64;
  // How many of the golfers (chosen one by one, and from computer fields) the
  // type of play of the settings lets play: above 0 that many, at most
  // kMostGolfers (the surplus of the fields is left out); 0 when they cannot
  // play at all (more chosen one by one than kMostIndividuals); -n when n more
  // are needed for one game of the type of play; -(10 + n) with `teams` when n
  // more are needed to make the last team whole. Without settings, those of
  // the live game.
  static int PlayerNumbersValid(int individuals, int fieldGolfers, bool teams);
  static int PlayerNumbersValid(int individuals, int fieldGolfers, bool teams, const CGameSettings& settings);
  int GetTeamNumber() const { return mNumber; }

  // Adds a member (up to kMaxMembers; false past that) and makes it refer to
  // this team.
  bool AddMember(CPlayer* player);
  int GetNumMembers() const { return static_cast<int>(mMembers.size()) - 1; }
  // The members in game order, ended by a null.
  CPlayer* const* GetPlayers() const { return mMembers.data(); }
  CPlayer* const* GetPlayerArray() const { return GetPlayers(); }
  // The side's turn is over (a word of the kernel's that only ever becomes 1).
  void SetTurnOver() { mTurnOver = 1; }
  bool IsTurnOver() const { return mTurnOver != 0; }

  // The side's score to par: its lowest member's (the side's best ball).
  virtual int TotalScore() const;
  // The side's strokes on a hole (1-72): its lowest member's. With played,
  // only members with strokes recorded there count; 0 when none counts.
  virtual int GetLowestStrokes(int hole, bool played) const;
  // Whether a member quit the round.
  virtual bool HasQuitters() const;

  // Whether the side plays one ball, choosing a member's shot each time (the
  // team-shot formats); a side of one never does.
  bool ChoosesShots() const { return mChoosesShots && GetNumMembers() > 1; }
  void SetChoosesShots(bool chooses) { mChoosesShots = chooses; }
  // The side's shot is chosen: always, unless it chooses shots and no member's
  // ball was chosen yet.
  virtual bool IsShotSelected() const;
  // Members still to play before the team's shot can be chosen.
  virtual bool MembersStillToPlay() const;
  // Whether every member has finished its turn.
  virtual bool AllMembersFinished() const;
  // The chosen member's ball position becomes every member's ball position.
  virtual void ShareBallPosition(const Position& ball);
  // A member's hole was ended without being played (picked up).
  virtual void MemberPickedUp(CPlayer* player);
  // The lines of a choice of the side's shot: the members with a ball in
  // play who have not quit, in game order.
  static bool IsOnShotLine(const CPlayer& member);
  int GetNumShotLines() const;
  CPlayer* GetMemberOnLine(int line) const;
  // The line of the member, -1 when it has none.
  int GetShotLine(const CPlayer* member) const;
  // The line the team proposes for its shot: the ball nearest the pin of its
  // hole, the first line on a tie (0 without lines).
  virtual int ProposeShotSelection() const;
  // The line of the chosen member once the shot is chosen, else the proposal.
  virtual int PeekShotSelection() const;
  // Whether the side chooses its shot by itself: no person plays a member.
  virtual bool ChoosesByItself() const;
  // The member who chooses the shot for the side: its first one played by a
  // person (null when the side chooses by itself).
  CPlayer* GetChooser() const;
  // Marks the team's shot as chosen (true) or open again for a new shot.
  void SetShotSelected(bool selected) { mShotSelected = selected; }
  // The member whose shot was chosen last, null before any.
  CPlayer* GetChosenMember() const { return mChosenMember; }
  void SetChosenMember(CPlayer* member) { mChosenMember = member; }

 private:
  int mNumber;
  std::vector<CPlayer*> mMembers;  // ends with a null
  std::int32_t mTurnOver = 0;
  bool mChoosesShots = false;
  bool mShotSelected = false;
  CPlayer* mChosenMember = nullptr;
};
