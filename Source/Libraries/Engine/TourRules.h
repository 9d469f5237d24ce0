#pragma once
// What the kernel does with a loaded tour record (TourRecord.h) as a round of
// one of its events is played: the scores carried into the round, the round's
// results taken from the games of every pairing (the watched one and the
// field's, played unwatched; handicaps are the round's own), the cut after the
// middle round, the places and prizes once the event ends, and a sudden death
// decided for the leaders.
#include <string>
#include <vector>

#include "Engine/TourRecord.h"

class CTeam;
class CPlayer;

namespace Engine {

class KernelState;

// The golfer's standing in the event: its entry's eligibility; an event
// without entries takes every golfer, one with entries only those listed.
int EntryEligibility(TourEvent& event, const char* golfer);
// After the first round each golfer of the live settings' selection that has
// an entry carries its score into the round; answers how many did.
int CarryScores(KernelState& state, TourEvent& event);
// Every game of the session has played its round to the end (false with none).
bool SessionRoundsOver(KernelState& state);
// The golfers of the session's games record their scores (entries added for
// golfers the event did not list); the round counts as played, the field is
// cut after the cut round, and after the last one the entries are ranked.
void RecordRound(KernelState& state, TourEvent& event);
// The rounds left are played for the field without a session, as when the
// golfer the player follows is out of the event: each golfer still in the
// field scores near its own rounds so far (within three strokes either way,
// drawn with the kernel's random), the cut falls as usual and the entries are
// ranked; leaders tied in an event played to a sudden death have it decided
// at random. Answers how many rounds were played.
int PlayRemainingRounds(TourEvent& event);
// The career golfers the kernel holds are paid their prizes: those of the session's games, or
// between sessions those of the live settings' selection.
void PayPrizes(KernelState& state, TourEvent& event);
// The named golfers (or a team) win the sudden death: those of them tied for
// first keep first place, the others tied with them are tied on the places
// after the winners'; each side shares the prizes of its places as tied
// golfers do, so the tie pays no more than it did. False when the event is
// not in a sudden death or none of the winners leads it.
bool DecideSuddenDeath(TourEvent& event, const std::vector<std::string>& winners);
bool DecideSuddenDeath(TourEvent& event, const CTeam& winners);
// The names of a side's golfers, as its entries carry them.
std::vector<std::string> NamesOf(const CTeam& side);
// The golfers tied for first while the event is in a sudden death (empty when it is not), in the
// order of its entries.
std::vector<std::string> SuddenDeathLeaders(const TourEvent& event);
// The play-off nobody watches: one of the sides given wins at random (the kernel's random),
// deciding the sudden death (DecideSuddenDeath). Answers the side that won, empty when none did.
std::vector<std::string> SimulateSuddenDeath(TourEvent& event, const std::vector<std::vector<std::string>>& sides);
// Every round of the event was played and its leaders' play-off never finished: the program
// ended between the last round and the play-off's last hole. Such an event is neither completed
// nor given up, and no round of it is left to play.
bool AwaitsUnfinishedPlayoff(const TourEvent& event);

}  // namespace Engine
