/*
 * Decides whether a tied tournament goes to a play-off and who wins it, working on sides rather
 * than single golfers. FollowsRound answers whether one starts after the round, and SettleHole is
 * the step after each play-off hole, returning true once it is over. Both read the leaders from
 * the session's selected golfers; when the player leaves, the event's own list of tied names is
 * used instead and matched to the session by name.
 */
#include "round/TourPlayoff.h"

#include <algorithm>
#include <string>

#include "Engine/TourRules.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/TourCommand.h"
#include "model/players/Player.h"
#include "model/players/Team.h"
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
    // The order of the tests matters: the command must have selected the golfer before it is asked
    // about the lead. Golfers without a team are left out, as LeadingSides works with their teams.
    if (golfer && golfer->GetTeam() && command.SelectGolfer(golfer) && command.IsOverallLeader())
      leaders.push_back(golfer);
  }
  return leaders;
}

// The selected golfer of that name, null when none is.
CPlayer* SelectedGolfer(const CGameSettings& settings, const std::string& name) {
  const PlayerRefArray& selected = *settings.GetSelectedPlayers();
  for (int i = 0; i < selected.GetSize(); ++i) {
    CPlayer* golfer = selected[i] ? selected[i]->GetPlayer() : nullptr;
    // The first match wins if two golfers share a name.
    if (golfer && name == golfer->GetName()) return golfer;
  }
  return nullptr;
}

// The sides of the event's tie for the lead but the player's, each its golfers' names; a golfer
// the session does not hold is a side of his own.
std::vector<std::vector<std::string>> OtherTiedSides(TourCommand& event, const CGameSettings& settings) {
  // The two vectors run in parallel: sides[i] holds the names of teams[i]. A golfer without a team
  // adds a null that is never searched for, so he stays alone. With A and B of one team and C
  // unknown to the session, the sides are {A, B} and {C}.
  std::vector<const CTeam*> teams;
  std::vector<std::vector<std::string>> sides;
  for (const std::string& name : event.SuddenDeathLeaders()) {
    const CPlayer* golfer = SelectedGolfer(settings, name);
    const CTeam* team = golfer ? golfer->GetTeam() : nullptr;
    if (golfer && golfer->IsLocalHuman()) continue;
    if (team) {
      // A partner of this machine's human leaves with him.
      bool playersSide = false;
      for (CPlayer* const* member = team->GetPlayers(); *member; ++member) playersSide |= (*member)->IsLocalHuman();
      if (playersSide) continue;
      const auto known = std::find(teams.begin(), teams.end(), team);
      if (known != teams.end()) {
        sides[static_cast<std::size_t>(known - teams.begin())].push_back(name);
        continue;
      }
    }
    teams.push_back(team);
    sides.push_back({name});
  }
  return sides;
}

}  // namespace

// Partners who lead together count once, in the order of their first leader.
std::vector<CTeam*> LeadingSides(const CGameSettings& settings) {
  std::vector<CTeam*> sides;
  for (CPlayer* leader : Leaders(settings))
    if (std::find(sides.begin(), sides.end(), leader->GetTeam()) == sides.end()) sides.push_back(leader->GetTeam());
  return sides;
}

bool FollowsRound(const CGameSettings& settings) {
  // Counts sides, not golfers: two leading partners are one side and need no play-off.
  if (!settings.SuddenDeath() || LeadingSides(settings).size() < 2) return false;
  const std::vector<CPlayer*> leaders = Leaders(settings);
  return std::any_of(leaders.begin(), leaders.end(),
                     [&](CPlayer* leader) { return leader->Pairing(-1) == settings.WatchGroup(); });
}

bool SettleHole(TourCommand& event, const CGameSettings& settings, bool left) {
  if (left) {
    const std::vector<std::vector<std::string>> others = OtherTiedSides(event, settings);
    // One remaining side wins outright; any other number goes to the simulation.
    if (others.size() == 1)
      event.DecideSuddenDeath(others.front());
    else
      event.SimulateSuddenDeath(others);
    return true;
  }
  const std::vector<CTeam*> sides = LeadingSides(settings);
  // The hole settled nothing yet, so the caller gets false and no winner is recorded.
  if (sides.size() > 1) return false;
  if (!sides.empty()) event.DecideSuddenDeath(Engine::NamesOf(*sides.front()));
  return true;
}

}  // namespace TourPlayoff
