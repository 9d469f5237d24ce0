#pragma once
// A tie for the lead of a season's tournament or a career event, as the session's golfers stand:
// whether the end-of-round screen plays it off here, and who leads its holes. The event is paid
// once its play-off is decided, never before.
#include <vector>

class CGameSettings;
class CTeam;
class TourCommand;

namespace TourPlayoff {

// The sides of the session's golfers that lead it, each once; a quitter leads nothing.
std::vector<CTeam*> LeadingSides(const CGameSettings& settings);
// The round just ended in a tie for the lead that is played off on this machine: play-offs are
// allowed, two sides or more share the lead, and one of them has a golfer of the watched pairing.
bool FollowsRound(const CGameSettings& settings);
// A hole of the event's play-off is over: the side alone in the lead wins it; sides still level
// play another hole (false). True once the play-off is over.
// Left by the player, the play-off is lost by the player's side (the golfers of this machine's
// humans): the other golfers tied for the event's lead decide it among themselves, one side of
// them winning outright and two or more as a play-off nobody watches does. They are taken from
// the event's tie, whoever of them was playing the hole: those of the player's group were made
// to leave with him.
bool SettleHole(TourCommand& event, const CGameSettings& settings, bool left);

}  // namespace TourPlayoff
