#pragma once
// A tour record's season figures of each golfer: the golfers of the file, the
// kernel's statistics (STATTYPE 1 to 9), each golfer's place under one of
// them, events played and money won.
#include <string>
#include <vector>

#include "Engine/TourRecord.h"

namespace Engine {

// The kernel's STATTYPE numbers.
enum TourStat : int {
  kStatAverageFinish = 1,      // mean place of the events placed in
  kStatBestRound = 2,          // fewest strokes of a round
  kStatAverageEventScore = 3,  // mean score against par of an event placed in
  kStatAverageRoundScore = 4,  // score against par per round of those events
  kStatScoringAverage = 5,     // strokes per round with strokes kept
  kStatWins = 6,               // events won, ties for first included
  kStatMoney = 7,              // prize money
  kStatCutsMade = 8,           // share (0 to 1) of the events begun that were played out
  kStatRoundsPlayed = 9,
};

// Every golfer entered in an event, in the order first met; a name differing
// only in case is the same golfer.
std::vector<std::string> TourPlayers(const TourRecord& record);
// The golfer's figure; 0 for an unknown statistic or a golfer without any.
float TourPlayerStat(const TourRecord& record, const std::string& golfer, int stat);
// The golfer's place among the record's golfers: one more than the golfers
// doing better (more money, wins, cuts and rounds; lower places, scores and
// strokes); golfers without the figure come after every golfer with it.
int TourPlayerStatRanking(const TourRecord& record, const std::string& golfer, int stat);
// Events the golfer is entered in; completedOnly: only those completed.
int TourPlayerEvents(const TourRecord& record, const std::string& golfer, bool completedOnly);

}  // namespace Engine
