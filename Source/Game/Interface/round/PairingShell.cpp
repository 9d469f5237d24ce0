/*
 * Splits the golfers chosen for a game into numbered groups before a round starts. Start does the
 * work once: it draws AI groups out into single golfers, drops ineligible ones in a season or
 * career event, picks a group size, orders the field and numbers the groups, then goes straight on
 * through OnNext without waiting for input. All steps work on the selected-player list owned by
 * the settings, and each golfer's Pairing value serves first as a shuffle key, then as the group
 * number. Clients and resumed games skip the pairing and keep the numbers they have.
 */
#include "round/PairingShell.h"

#include <algorithm>
#include <string>

#include "AppShell.h"
#include "Host/HostPath.h"
#include "Utils/Utils.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/SeasonCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"
#include "setup/ValidatePlayerNumbers.h"

namespace {

// The largest pairing that is preferred over bigger ones.
constexpr int kPreferredGroupSize = 4;
// Pairings beyond this many golfers only form when humans need them.
constexpr int kUsualMostGolfers = 8;
// The shuffle's keys are drawn below this.
constexpr int kShuffleKeys = 0x7FFF;
// The kernel's eligibility that keeps a golfer in an event's field.
constexpr int kEligible = 4;

// Null for an empty slot, so each caller tests the result. The index must already be in range.
CPlayer* PlayerAt(const PlayerRefArray& list, int index) { return list[index] ? list[index]->GetPlayer() : nullptr; }

// The player goes first because it is reached through the reference. A null reference is accepted.
void DeleteReference(PlayerReference* reference) {
  if (reference) reference->DeletePlayer();
  delete reference;
}

}  // namespace

// Starting the round is the exit code from the outset; only a confirmed cancel replaces it.
CPairingShell::CPairingShell(CAppShell* owner)
    : CGameScreen(owner, RECT{0, 0, 800, 600}), mSettings(CSystemCommand().GetGameSettings()), mTeamSize(1) {
  SetExitCode(APPSHELL_START_ROUND);
  if (mSettings) mTeamSize = mSettings->TypeOfPlayTeamSize();
}

void CPairingShell::Start() {
  if (!mSettings) {
    CGameScreen::Start();
    OnNext();
    return;
  }
  PlayerRefArray& selected = *mSettings->GetSelectedPlayers();
  for (int i = 0; i < selected.GetSize(); ++i) {
    CPlayer* player = PlayerAt(selected, i);
    if (!player) continue;
    if (player->IsLocalHuman()) {
      ++mLocalHumans;
    } else if (auto* group = dynamic_cast<AIGroup*>(player);
               group && group->IsAIGroup() && group->GetGroupList()->GetSize() == 0) {
      // Members must be loaded here, since the duplicate check and the expansion below both read
      // the group's list.
      group->LoadPlayers(group->GetFolder().c_str());
    }
  }
  NetworkCommand network;
  const bool host = mSettings->IsRemoteGame() && network.GetClientId(-1) == network.GetHostId();
  const bool pair = (mSettings->NewGame() && !mSettings->IsRemoteGame()) || host || mTeamSort;
  if (host) {
    // The old pairings fix the order before they are cleared; zeroing them first would lose it.
    PlayerReference::SortByPairing(&selected);
    for (int i = selected.GetSize() - 1; i >= 0; --i) {
      if (CPlayer* player = PlayerAt(selected, i)) player->Pairing(0);
    }
  }
  if (!pair) {
    // A client keeps the host's pairings, a resumed game its own.
    CGameScreen::Start();
    mGroupSize = ComputeGroupSize();
    OnNext();
    return;
  }
  // Must run while the individually chosen players are still in the list, because their names are
  // what group members are compared with.
  RemoveSelectedFromGroups();
  ValidatePlayerNumbers(&selected, true, false);
  // Everyone not in an AI group is set aside here, so the sizing, eligibility check and sorting
  // below touch only the golfers the groups expand into.
  PlayerRefArray held;
  for (int i = 0; i < selected.GetSize();) {
    CPlayer* player = PlayerAt(selected, i);
    if (player && player->IsAIGroup()) {
      ++i;
      continue;
    }
    held.Add(selected[i]);
    // The index stays put, as the next entry moves into this slot.
    selected.RemoveAt(i);
  }
  mSettings->ExpandGroupReferences();
  mGroupSize = ComputeGroupSize();
  SeasonCommand season(0);
  if (season.IsValidSeason()) {
    // A nonzero result switches to team order, which the shuffle and score sort below then follow.
    if (season.TournamentSetPlayerScores() != 0) mTeamSort = 1;
    KeepEligible([&](const char* name) { return season.TournamentEligibility(name, true); });
  }
  CareerCommand career(0);
  if (career.IsValidCareer()) {
    if (career.EventSetPlayerScores() != 0) mTeamSort = 1;
    KeepEligible([&](const char* name) { return career.GetPlayerEligibility(name, true); });
  }
  SortByScore();
  CGameScreen::Start();
  AssignPairings();
  mSettings->WatchGroup(0);
  for (int i = 0; i < selected.GetSize(); ++i) {
    CPlayer* player = PlayerAt(selected, i);
    if (player && player->IsLocalHuman()) mSettings->WatchGroup(player->Pairing(-1));
  }
  // Comes after AssignPairings, which numbers by list position and would overwrite the held
  // players' own group.
  PairHeldPlayers(held);
  OnNext();
}

// Removes and deletes every entry whose eligibility is not kEligible, empty slots included.
// Walking backwards keeps the indexes still to be visited valid.
template <class Eligibility>
void CPairingShell::KeepEligible(Eligibility eligibility) {
  PlayerRefArray& selected = *mSettings->GetSelectedPlayers();
  for (int i = selected.GetSize() - 1; i >= 0; --i) {
    CPlayer* player = PlayerAt(selected, i);
    if (player && eligibility(player->GetName()) == kEligible) continue;
    PlayerReference* reference = selected[i];
    selected.RemoveAt(i);
    DeleteReference(reference);
  }
}

// Puts all held players together in one group numbered one past the highest in use: with groups 0
// to 2 taken, they get 3. The references move back to the selected list, so held is emptied
// without deleting them.
void CPairingShell::PairHeldPlayers(PlayerRefArray& held) {
  if (held.GetSize() == 0) {
    mSettings->WatchGroup(-1);
    return;
  }
  PlayerRefArray& selected = *mSettings->GetSelectedPlayers();
  int group = 0;
  for (int i = 0; i < selected.GetSize(); ++i) {
    if (CPlayer* player = PlayerAt(selected, i)) group = std::max(group, player->Pairing(-1) + 1);
  }
  for (int i = 0; i < held.GetSize(); ++i) {
    if (CPlayer* player = PlayerAt(held, i)) player->Pairing(group);
    selected.Add(held[i]);
  }
  held.RemoveAll();
  mSettings->WatchGroup(group);
}

// Deletes group members who were also chosen individually, matched by name without regard to case,
// so that no such golfer enters twice.
void CPairingShell::RemoveSelectedFromGroups() {
  PlayerRefArray& selected = *mSettings->GetSelectedPlayers();
  for (int g = 0; g < selected.GetSize(); ++g) {
    auto* group = dynamic_cast<AIGroup*>(PlayerAt(selected, g));
    if (!group || !group->IsAIGroup()) continue;
    PlayerRefArray& members = *group->GetGroupList();
    for (int m = members.GetSize() - 1; m >= 0; --m) {
      const CPlayer* member = PlayerAt(members, m);
      if (!member) continue;
      for (int s = 0; s < selected.GetSize(); ++s) {
        const CPlayer* chosen = PlayerAt(selected, s);
        if (!chosen || !Platform::EqualsNoCase(chosen->GetName(), member->GetName())) continue;
        PlayerReference* reference = members[m];
        members.RemoveAt(m);
        DeleteReference(reference);
        // The member is deleted by now, so comparing it further would read freed memory.
        break;
      }
    }
  }
}

int CPairingShell::ComputeGroupSize() {
  return ComputeGroupSize(mSettings->GetSelectedPlayers()->GetSize(), mTeamSize, mLocalHumans,
                          mSettings->TypeOfPlayMinGroupSize(), mSettings->TypeOfPlayMaxGroupSize(), mValidGroupSizes);
}

// Collects the workable sizes in validSizes and returns the preferred one. With 10 players, no
// teams, one local human and limits 2 to 8, size 3 fails because it leaves a single golfer over;
// 2, 4, 5, 6, 7 and 8 pass, and 4 is returned.
int CPairingShell::ComputeGroupSize(int players, int teamSize, int localHumans, int minGroup, int maxGroup,
                                    std::vector<UINT>& validSizes) {
  const int team = std::max(teamSize, 1);
  // Rounded up to whole teams: 3 humans in teams of 2 need 4 places.
  const int humans = (localHumans + team - 1) / team * team;
  const int high = std::min(std::max(humans, std::min(players, kUsualMostGolfers)), maxGroup);
  const int low = std::max(minGroup, humans);
  validSizes.clear();
  int best = 0;
  for (int size = std::max(low, 1); size <= high; ++size) {
    if (size % team != 0 || (players % size != 0 && players % size < minGroup)) continue;
    validSizes.push_back(static_cast<UINT>(size));
    // Sizes rise, so the largest one up to the preferred size wins; a bigger one is taken only
    // when nothing smaller fitted.
    if (size <= kPreferredGroupSize || best == 0) best = size;
  }
  if (best == 0) best = high;
  // Never below 1, even when the limits leave no size.
  return std::max(best, 1);
}

// Under team sort a whole block shares one key, which keeps teammates together. Five golfers in
// teams of 2 give blocks 3-4, 1-2 and 0.
void CPairingShell::Shuffle() {
  PlayerRefArray& selected = *mSettings->GetSelectedPlayers();
  const int block = mTeamSort ? std::max(mTeamSize, 1) : 1;
  // From the end in whole blocks; a short block at the front stays inside the list.
  for (int last = selected.GetSize() - 1; last >= 0; last -= block) {
    const int key = random(kShuffleKeys);
    for (int i = std::max(last - block + 1, 0); i <= last; ++i) {
      if (CPlayer* player = PlayerAt(selected, i)) player->Pairing(key);
    }
  }
  PlayerReference::SortByPairing(&selected);
}

void CPairingShell::SortByScore() {
  Shuffle();
  PlayerRefArray& selected = *mSettings->GetSelectedPlayers();
  if (mTeamSort) {
    PlayerReference::SortByTeamScores(&selected);
  } else {
    PlayerReference::SortByScores(&selected);
  }
  // Replaces the shuffle keys still stored as pairings with real group numbers.
  AssignPairings();
}

void CPairingShell::AssignPairings() {
  PlayerRefArray& selected = *mSettings->GetSelectedPlayers();
  const int size = std::max(mGroupSize, 1);
  for (int i = 0; i < selected.GetSize(); ++i) {
    // By position: at size 4, places 0-3 form group 0 and 4-7 group 1, and the last group may be
    // short. An empty slot still uses up a place.
    if (CPlayer* player = PlayerAt(selected, i)) player->Pairing(i / size);
  }
}

bool CPairingShell::OnNext() {
  if (mSettings) {
    NetworkCommand network;
    if (mSettings->IsRemoteGame() && network.GetClientId(-1) == network.GetHostId()) {
      // The host sends the list once its pairings are set, as clients do not make their own.
      network.SendPlayerList(-1);
      network.SendGameSettings(-1);
    }
    // A later round of a 72-hole event goes on from where the golfers stand.
    if (mSettings->Holes72() <= 1) PrepareRound();
  }
  return CGameScreen::OnNext();
}

void CPairingShell::PrepareRound() {
  const CGameSettings& settings = *mSettings;
  const bool keepsWinnings = settings.TypeOfPlay() == TYPEOFPLAY_SKINS || settings.TypeOfPlay() == TYPEOFPLAY_SKILLS ||
                             settings.AllowSideBets();
  PlayerRefArray& selected = *mSettings->GetSelectedPlayers();
  for (int i = selected.GetSize() - 1; i >= 0; --i) {
    CPlayer* player = PlayerAt(selected, i);
    if (!player) continue;
    // One before the first hole, so a start at hole 10 stores 9. A resumed position is left alone.
    if (!settings.UseResumePosition()) player->RunningHoleNumber(settings.FirstHoleNumber() - 1);
    player->SetMulligansLeft(settings.IsPracticeTypeGame() ? -1 : settings.MulligansAllowed());
    // Winnings start at 0 where the game keeps them and at -1 where it does not.
    player->SetWinnings(keepsWinnings ? 0 : -1);
    if (auto* golfer = dynamic_cast<AIGolfer*>(player); golfer && golfer->IsAIGolfer())
      golfer->GetAIAbility()->InitNewRound();
  }
}

bool CPairingShell::OnCancel() {
  // Declining leaves the screen open and the exit code unchanged.
  if (!CErrorCommand().ReallyQuit(false, false, false)) return false;
  SetExitCode(APPSHELL_MAIN_MENU);
  return CGameScreen::OnCancel();
}
