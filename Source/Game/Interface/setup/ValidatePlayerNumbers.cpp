/*
 * Counts the golfers chosen one by one and those of the field, then lets the kind of game decide
 * how many may play. With trimming on, marked golfers are deleted during the count and surplus
 * group members after the answer is known. The lists are walked from the end, because DropEntry
 * shifts the entries behind the one it removes.
 */
#include "setup/ValidatePlayerNumbers.h"

#include "model/Commands/NetworkCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"

namespace {

// The most golfers a network client brings to the host's game.
constexpr int kMostClientGolfers = 3;

// Takes the entry out of the list and deletes it with its golfer: the lists own what they hold.
void DropEntry(PlayerRefArray& players, int index) {
  PlayerReference* entry = players[index];
  players.RemoveAt(index);
  // A null slot still leaves the list; there is just nothing to delete.
  if (!entry) return;
  entry->DeletePlayer();
  delete entry;
}

AIGroup* GroupOf(PlayerReference* entry) {
  CPlayer* player = entry ? entry->GetPlayer() : nullptr;
  return player && player->IsAIGroup() ? dynamic_cast<AIGroup*>(player) : nullptr;
}

}  // namespace

int ValidatePlayerNumbers(PlayerRefArray* players, bool trimSurplus, bool teams) {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!players || !settings) return 0;
  int individuals = 0;
  int fieldGolfers = 0;
  for (int i = players->GetSize() - 1; i >= 0; --i) {
    PlayerReference* entry = (*players)[i];
    CPlayer* player = entry ? entry->GetPlayer() : nullptr;
    if (!player) continue;
    if (AIGroup* group = GroupOf(entry)) {
      PlayerRefArray& members = *group->GetGroupList();
      for (int m = members.GetSize() - 1; m >= 0; --m) {
        CPlayer* member = members[m] ? members[m]->GetPlayer() : nullptr;
        if (member && !member->NotEligible())
          ++fieldGolfers;
        else if (trimSurplus)
          DropEntry(members, m);
      }
      continue;
    }
    const auto* golfer = dynamic_cast<const AIGolfer*>(player);
    // A computer golfer with no group name counts as chosen one by one, and NotEligible is not
    // asked for him.
    if (!player->IsAIGolfer() || !golfer || *golfer->GetGroup() == '\0') {
      ++individuals;
    } else if (!player->NotEligible()) {
      ++fieldGolfers;
    } else if (trimSurplus) {
      DropEntry(*players, i);
    }
  }
  if (settings->IsPracticeTypeGame()) {
    const CPlayer* first = players->GetSize() > 0 && (*players)[0] ? (*players)[0]->GetPlayer() : nullptr;
    return fieldGolfers == 0 && individuals == 1 && first && first->IsLocalHuman() ? 1 : 0;
  }
  if (settings->IsRemoteGame() && !NetworkCommand().IsGameHost())
    return individuals < kMostClientGolfers ? individuals : kMostClientGolfers;
  const int result = CTeam::PlayerNumbersValid(individuals, fieldGolfers, teams, *settings);
  if (!trimSurplus || result <= 0) return result;
  // With 4 individuals, 30 in the field and an answer of 24 the surplus is 10: a last group of 6
  // goes whole, then a group of 8 before it loses its last 4 members.
  int surplus = individuals + fieldGolfers - result;
  for (int i = players->GetSize() - 1; i >= 0 && surplus > 0; --i) {
    AIGroup* group = GroupOf((*players)[i]);
    if (!group) continue;
    PlayerRefArray& members = *group->GetGroupList();
    // The count has already dropped marked and null members, so the size equals what this group
    // added to fieldGolfers.
    if (members.GetSize() <= surplus) {
      surplus -= members.GetSize();
      DropEntry(*players, i);
      continue;
    }
    while (surplus > 0) {
      DropEntry(members, members.GetSize() - 1);
      --surplus;
    }
  }
  return result;
}
