/*
 * Computes golfers' statistics from a tour record, keeping nothing between calls. A golfer's
 * entries across the events are summed into a tally, and each statistic is then derived from that
 * tally as a value with a flag telling whether there was anything to derive it from. A single
 * statistic needs one golfer's tally, while a ranking sets that golfer's figure against tallies
 * built for the whole field in one pass. Both ways of tallying must count the same entries, or a
 * golfer would be ranked on different terms from the others.
 */
#include "Engine/TourStats.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "Host/HostPath.h"

namespace Engine {

namespace {

// An unknown figure still carries 0, so the flag must be checked before two values are compared.
struct Figure {
  bool known = false;
  float value = 0.0f;
};

constexpr bool HigherIsBetter(int stat) {
  return stat == kStatWins || stat == kStatMoney || stat == kStatCutsMade || stat == kStatRoundsPlayed;
}

float Mean(double total, int count) { return count > 0 ? static_cast<float>(total / count) : 0.0f; }

// What one golfer's entries add up to.
struct Tally {
  // Sums over ranked entries are kept apart from those over all entries, so each average divides
  // by the count its total was gathered over.
  int placed = 0, placeTotal = 0, scoreTotal = 0, placedRounds = 0, wins = 0, begun = 0, playedOut = 0;
  int rounds = 0, strokeRounds = 0, strokeTotal = 0, best = std::numeric_limits<int>::max();
  double money = 0;

  void Add(const TourEvent& event, const TourEntry& entry) {
    money += entry.money;
    const int played = entry.RoundsPlayed(event.currentRound);
    rounds += played;
    if (played > 0) ++begun;
    // Playing 2 of 4 rounds makes an event begun but not played out, which is also how an event
    // still in progress counts.
    if (played > 0 && played == event.rounds) ++playedOut;
    if (entry.position > 0) {
      ++placed;
      placeTotal += entry.position;
      scoreTotal += entry.score;
      placedRounds += played;
      if (entry.position == 1) ++wins;
    }
    for (int strokes : entry.strokes) {
      // A 0 marks a missed round and would otherwise become the best round.
      if (strokes <= 0) continue;
      ++strokeRounds;
      strokeTotal += strokes;
      best = std::min(best, strokes);
    }
  }

  Figure Of(int stat) const {
    switch (stat) {
      case kStatAverageFinish: return {placed > 0, Mean(placeTotal, placed)};
      case kStatBestRound: return {strokeRounds > 0, strokeRounds > 0 ? static_cast<float>(best) : 0.0f};
      case kStatAverageEventScore: return {placed > 0, Mean(scoreTotal, placed)};
      // Scores are relative to par: ranked finishes of -8 over 4 rounds and +2 over 2 average -3
      // an event and -1 a round.
      case kStatAverageRoundScore: return {placedRounds > 0, Mean(scoreTotal, placedRounds)};
      case kStatScoringAverage: return {strokeRounds > 0, Mean(strokeTotal, strokeRounds)};
      case kStatWins: return {true, static_cast<float>(wins)};
      case kStatMoney: return {true, static_cast<float>(money)};
      // A share from 0 to 1, not a count: 3 events played out of 4 begun give 0.75.
      case kStatCutsMade: return {begun > 0, Mean(playedOut, begun)};
      case kStatRoundsPlayed: return {true, static_cast<float>(rounds)};
      default: return {};
    }
  }
};

// Names compared as the record compares them: case ignored.
std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// One tally per golfer of TourPlayers, in its order. A name entered twice in
// an event counts once, as FindEntry finds it.
std::vector<Tally> TallyAll(const TourRecord& record, const std::vector<std::string>& players) {
  std::unordered_map<std::string, std::size_t> index;
  for (std::size_t p = 0; p < players.size(); ++p) index.emplace(Folded(players[p]), p);
  std::vector<Tally> tallies(players.size());
  // Starts at an index no event has, so a golfer's entry in event 0 is not taken for a repeat.
  std::vector<std::size_t> lastEvent(players.size(), record.events.size());
  for (std::size_t e = 0; e < record.events.size(); ++e) {
    const TourEvent& event = record.events[e];
    for (const TourEntry& entry : event.entries) {
      const auto found = index.find(Folded(entry.name));
      if (found == index.end() || lastEvent[found->second] == e) continue;
      lastEvent[found->second] = e;
      tallies[found->second].Add(event, entry);
    }
  }
  return tallies;
}

Tally TallyOf(const TourRecord& record, const std::string& golfer) {
  Tally tally;
  for (const TourEvent& event : record.events) {
    if (const TourEntry* entry = event.FindEntry(golfer.c_str())) tally.Add(event, *entry);
  }
  return tally;
}

}  // namespace

std::vector<std::string> TourPlayers(const TourRecord& record) {
  std::vector<std::string> players;
  std::unordered_set<std::string> known;
  for (const TourEvent& event : record.events) {
    for (const TourEntry& entry : event.entries) {
      // The first spelling met is the one listed; later ones differing only in case are dropped.
      if (known.insert(Folded(entry.name)).second) players.push_back(entry.name);
    }
  }
  return players;
}

float TourPlayerStat(const TourRecord& record, const std::string& golfer, int stat) {
  return TallyOf(record, golfer).Of(stat).value;
}

// One more than the number of golfers strictly ahead, so ties share a rank: scoring averages of
// 70, 70 and 72 rank 1, 1 and 3.
int TourPlayerStatRanking(const TourRecord& record, const std::string& golfer, int stat) {
  const Figure mine = TallyOf(record, golfer).Of(stat);
  const std::vector<std::string> players = TourPlayers(record);
  const std::vector<Tally> tallies = TallyAll(record, players);
  int better = 0;
  for (std::size_t p = 0; p < players.size(); ++p) {
    if (Platform::EqualsNoCase(players[p], golfer)) continue;
    const Figure theirs = tallies[p].Of(stat);
    if (!theirs.known) continue;
    const bool ahead = HigherIsBetter(stat) ? theirs.value > mine.value : theirs.value < mine.value;
    // A golfer without a figure ranks behind everyone who has one.
    if (!mine.known || ahead) ++better;
  }
  return better + 1;
}

int TourPlayerEvents(const TourRecord& record, const std::string& golfer, bool completedOnly) {
  return static_cast<int>(std::count_if(record.events.begin(), record.events.end(), [&](const TourEvent& event) {
    return (!completedOnly || event.completed) && event.FindEntry(golfer.c_str());
  }));
}

}  // namespace Engine
