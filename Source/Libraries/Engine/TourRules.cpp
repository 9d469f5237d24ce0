#include "Engine/TourRules.h"

#include <algorithm>

#include "Engine/KernelState.h"
#include "Utils/Utils.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Player.h"
#include "model/players/Team.h"

namespace Engine {

namespace {

// A simulated round lies within this many strokes of the golfer's usual one.
constexpr int kSimulatedSpread = 3;
// The rules-of-play bit of an event whose leaders play off.
constexpr int kSuddenDeathRule = 8;
// What the tour file holds of a round and of a score.
constexpr int kMostSimulatedStrokes = 999;
constexpr int kMostSimulatedScore = 1000;

// The division rounded to the nearest whole number, halves away from zero.
int RoundDiv(int value, int by) { return value >= 0 ? (value + by / 2) / by : -((-value + by / 2) / by); }

// The round counts as played: the cut falls after the cut round, the places after the last.
void FinishRecordedRound(TourEvent& event) {
  ++event.currentRound;
  if (event.currentRound == event.CutRound()) event.ApplyCut();
  if (event.AllRoundsPlayed()) event.RankEntries();
}

}  // namespace

int EntryEligibility(TourEvent& event, const char* golfer) {
  if (event.entries.empty()) return TourEntry::kEligible;
  const TourEntry* entry = event.FindEntry(golfer);
  return entry ? entry->eligibility : 0;
}

int CarryScores(KernelState& state, TourEvent& event) {
  if (event.currentRound == 0) return 0;
  int carried = 0;
  PlayerRefArray& selected = *state.gameSettings.GetSelectedPlayers();
  for (int i = 0; i < selected.GetSize(); ++i) {
    CPlayer* player = selected[i] ? selected[i]->GetPlayer() : nullptr;
    const TourEntry* entry = player ? event.FindEntry(player->GetName()) : nullptr;
    if (!entry) continue;
    player->SetTotalScore(entry->score);
    ++carried;
  }
  return carried;
}

bool SessionRoundsOver(KernelState& state) {
  if (state.games.empty()) return false;
  return std::all_of(state.games.begin(), state.games.end(),
                     [](const auto& game) { return game.second.round->IsEndOfRound(); });
}

void RecordRound(KernelState& state, TourEvent& event) {
  if (event.AllRoundsPlayed()) return;
  for (auto& [id, game] : state.games) {
    for (int index = 0; index < static_cast<int>(game.players.size()); ++index) {
      const CPlayer* player = state.FindPlayer(id, index);
      if (!player) continue;
      TourEntry* entry = event.FindEntry(player->GetName());
      if (!entry) {
        if (static_cast<int>(event.entries.size()) >= TourEvent::kMaxEntries) continue;
        event.entries.push_back(TourEntry{});
        entry = &event.entries.back();
        entry->name = player->GetName();
      }
      // The golfer's total already carries the earlier rounds.
      entry->score = player->TotalScore();
      // Rounds the golfer missed stay 0; a round without strokes (a simulated
      // field) keeps no list, so every recorded round counts as played.
      const int strokes = player->OutScore() + player->InScore();
      if (strokes > 0 || !entry->strokes.empty()) {
        entry->strokes.resize(static_cast<std::size_t>(event.currentRound), 0);
        entry->strokes.push_back(strokes);
      }
    }
  }
  FinishRecordedRound(event);
}

int PlayRemainingRounds(TourEvent& event) {
  int played = 0;
  while (!event.AllRoundsPlayed()) {
    for (TourEntry& entry : event.entries) {
      if (entry.eligibility != TourEntry::kEligible) continue;
      const int rounds = entry.RoundsPlayed(event.currentRound);
      // A golfer without a round yet plays to par.
      const int usual = rounds > 0 ? RoundDiv(entry.score, rounds) : 0;
      const int score = usual + random(2 * kSimulatedSpread + 1) - kSimulatedSpread;
      if (!entry.strokes.empty()) {
        int strokes = 0;
        for (int value : entry.strokes) strokes += value;
        const int par = rounds > 0 ? RoundDiv(strokes - entry.score, rounds) : 0;
        entry.strokes.resize(static_cast<std::size_t>(event.currentRound), 0);
        entry.strokes.push_back(std::clamp(par + score, 1, kMostSimulatedStrokes));
      }
      entry.score = std::clamp(entry.score + score, -kMostSimulatedScore, kMostSimulatedScore);
    }
    FinishRecordedRound(event);
    ++played;
  }
  // Leaders tied in an event played to a sudden death: its play-off is
  // simulated, as for pairings nobody watches, and one of them wins at random.
  if (played > 0 && event.suddenDeath && (event.rulesOfPlay & kSuddenDeathRule) != 0) {
    std::vector<std::vector<std::string>> leaders;
    for (const std::string& name : SuddenDeathLeaders(event)) leaders.push_back({name});
    SimulateSuddenDeath(event, leaders);
  }
  return played;
}

void PayPrizes(KernelState& state, TourEvent& event) {
  const auto pay = [&event](CPlayer* player) {
    auto* golfer = dynamic_cast<CareerPlayer*>(player);
    const TourEntry* entry = golfer ? event.FindEntry(golfer->GetName()) : nullptr;
    if (entry && entry->money > 0) golfer->AddToWinnings(entry->money);
  };
  for (auto& [id, game] : state.games)
    for (int index = 0; index < static_cast<int>(game.players.size()); ++index) pay(state.FindPlayer(id, index));
  if (!state.games.empty()) return;
  const PlayerRefArray& selected = *state.gameSettings.GetSelectedPlayers();
  for (int i = 0; i < selected.GetSize(); ++i) pay(selected[i] ? selected[i]->GetPlayer() : nullptr);
}

bool DecideSuddenDeath(TourEvent& event, const std::vector<std::string>& winners) {
  if (!event.suddenDeath) return false;
  // The leaders' tie splits in two: the winners take the first places, the others are tied on the
  // places after them, each side sharing the prizes of its places as tied golfers do.
  const auto leader = [](const TourEntry* entry) {
    return entry && entry->position == 1 && entry->eligibility == TourEntry::kEligible;
  };
  std::vector<TourEntry*> won;
  for (const std::string& name : winners) {
    TourEntry* entry = event.FindEntry(name.c_str());
    if (leader(entry) && std::find(won.begin(), won.end(), entry) == won.end()) won.push_back(entry);
  }
  std::vector<TourEntry*> lost;
  for (TourEntry& entry : event.entries)
    if (leader(&entry) && std::find(won.begin(), won.end(), &entry) == won.end()) lost.push_back(&entry);
  if (won.empty()) return false;
  event.ShareTiedPlace(won, 1);
  event.ShareTiedPlace(lost, static_cast<int>(won.size()) + 1);
  event.suddenDeath = false;
  return true;
}

bool DecideSuddenDeath(TourEvent& event, const CTeam& winners) { return DecideSuddenDeath(event, NamesOf(winners)); }

std::vector<std::string> SuddenDeathLeaders(const TourEvent& event) {
  std::vector<std::string> leaders;
  if (!event.suddenDeath) return leaders;
  for (const TourEntry& entry : event.entries)
    if (entry.position == 1 && entry.eligibility == TourEntry::kEligible) leaders.push_back(entry.name);
  return leaders;
}

std::vector<std::string> SimulateSuddenDeath(TourEvent& event, const std::vector<std::vector<std::string>>& sides) {
  if (sides.empty()) return {};
  const std::vector<std::string>& side = sides[static_cast<std::size_t>(random(static_cast<int>(sides.size())))];
  return DecideSuddenDeath(event, side) ? side : std::vector<std::string>{};
}

bool AwaitsUnfinishedPlayoff(const TourEvent& event) {
  return event.AllRoundsPlayed() && event.suddenDeath && !event.completed && !event.aborted;
}

std::vector<std::string> NamesOf(const CTeam& side) {
  std::vector<std::string> names;
  for (CPlayer* const* member = side.GetPlayers(); *member; ++member) names.emplace_back((*member)->GetName());
  return names;
}

}  // namespace Engine
