#pragma once
// The pairing step before a round: it groups the selected golfers into
// pairings (one game each), picks the pairing to watch, readies every golfer
// for the round and, on the host of a network game, sends the player list and
// the settings. It does all of this as it starts and closes at once with
// APPSHELL_START_ROUND; it shows nothing.
#include <vector>

#include "model/players/Player.h"
#include "shell/GameScreen.h"
#include "shell/ScreenIds.h"

class CAppShell;
class CGameSettings;

class CPairingShell : public CGameScreen {
 public:
  explicit CPairingShell(CAppShell* owner);

  void Start() override;
  // Sends the pairings to the clients on a host, readies the golfers unless
  // the round continues a 72-hole event, and closes forward.
  bool OnNext() override;
  // Asks whether to quit; on yes closes towards the main menu.
  bool OnCancel() override;

  // Each selected computer group loses the members that were also chosen on
  // their own (names compared ignoring case).
  void RemoveSelectedFromGroups();
  // The players per pairing for the selected golfers; fills the valid sizes.
  int ComputeGroupSize();
  // The rule behind it: the largest valid size up to 4, else the smallest
  // valid size above 4, else the upper bound. A size is valid when it holds
  // whole teams and either divides the golfers evenly or is at least the
  // smallest pairing; local humans always fit in one pairing.
  static int ComputeGroupSize(int players, int teamSize, int localHumans, int minGroup, int maxGroup,
                              std::vector<UINT>& validSizes);
  // Shuffles, then sorts by score (by team score once the event set the
  // scores), then assigns the pairings.
  void SortByScore();
  // Shuffles the selected golfers, keeping teams together when sorting by team.
  void Shuffle();
  // The i-th selected golfer plays in pairing i / group size.
  void AssignPairings();
  // Each selected golfer starts the round: its first hole, mulligans,
  // winnings and, for a computer golfer, its form for the round.
  void PrepareRound();

  int GetTeamSize() const { return mTeamSize; }
  int GetGroupSize() const { return mGroupSize; }
  int GetLocalHumans() const { return mLocalHumans; }
  bool IsTeamSort() const { return mTeamSort != 0; }
  const std::vector<UINT>& GetValidGroupSizes() const { return mValidGroupSizes; }

 private:
  // Removes (and deletes) the selected golfers the event does not keep.
  template <class Eligibility>
  void KeepEligible(Eligibility eligibility);
  // The individually chosen golfers form one pairing after the others'.
  void PairHeldPlayers(PlayerRefArray& held);

  CGameSettings* mSettings;
  std::vector<UINT> mValidGroupSizes;
  int mTeamSize;
  int mGroupSize = 0;
  int mLocalHumans = 0;
  BYTE mTeamSort = 0;
};
