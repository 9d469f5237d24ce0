#include "round/TourPlayoff.h"

#include <algorithm>
#include <string>

#include "Engine/TourRules.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/TourCommand.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

namespace TourPlayoff {

namespace {

// The selected golfers that lead the session's games, in the selection's order.
std::vector<CPlayer*> Leaders(const CGameSettings& settings) {
  std::vector<CPlayer*> leaders;
  const PlayerRefArray& selected = *settings.GetSelectedPlayers();
  for (int i = 0; i < selected.GetSize(); ++i) {
    CPlayer* golfer = selected[i] ? selected[i]->GetPlayer() : nullptr;
    PlayerCommand command;
    if (golfer && golfer->GetTeam() && command.SelectGolfer(golfer) && command.IsOverallLeader())
      leaders.push_back(golfer);
  }
  return leaders;
}

}  // namespace

std::vector<CTeam*> LeadingSides(const CGameSettings& settings) {
  std::vector<CTeam*> sides;
  for (CPlayer* leader : Leaders(settings))
    if (std::find(sides.begin(), sides.end(), leader->GetTeam()) == sides.end()) sides.push_back(leader->GetTeam());
  return sides;
}

bool FollowsRound(const CGameSettings& settings) {
  if (!settings.SuddenDeath() || LeadingSides(settings).size() < 2) return false;
  const std::vector<CPlayer*> leaders = Leaders(settings);
  return std::any_of(leaders.begin(), leaders.end(),
                     [&](CPlayer* leader) { return leader->Pairing(-1) == settings.WatchGroup(); });
}

bool SettleHole(TourCommand& event, const CGameSettings& settings, bool left) {
  const std::vector<CTeam*> sides = LeadingSides(settings);
  if (sides.size() > 1 && !left) return false;
  std::vector<std::string> winners;
  for (const CTeam* side : sides) {
    const std::vector<std::string> members = Engine::NamesOf(*side);
    winners.insert(winners.end(), members.begin(), members.end());
  }
  if (!winners.empty()) event.DecideSuddenDeath(winners);
  return true;
}

}  // namespace TourPlayoff
