#pragma once
// One side of a game: a single golfer, or the members of a team in team play.
// The kernel's game builds one per side when it starts; the members refer to
// their team (CPlayer::GetTeam) and teams are compared by pointer.
#include <vector>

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
  int GetTeamNumber() const { return mNumber; }

  // Adds a member (up to kMaxMembers; false past that) and makes it refer to
  // this team.
  bool AddMember(CPlayer* player);
  int GetNumMembers() const { return static_cast<int>(mMembers.size()) - 1; }
  // The members in game order, ended by a null.
  CPlayer* const* GetPlayers() const { return mMembers.data(); }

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
  // The member line the team proposes for its shot: the member whose ball
  // lies nearest the pin of its hole (0 for a side of one).
  virtual int PeekShotSelection() const;
  // Marks the team's shot as chosen (true) or open again for a new shot.
  void SetShotSelected(bool selected) { mShotSelected = selected; }
  // The member whose shot was chosen last (its index in the game), -1 before any.
  int GetChosenMember() const { return mChosenMember; }
  void SetChosenMember(int index) { mChosenMember = index; }

 private:
  int mNumber;
  std::vector<CPlayer*> mMembers;  // ends with a null
  bool mChoosesShots = false;
  bool mShotSelected = false;
  int mChosenMember = -1;
};
