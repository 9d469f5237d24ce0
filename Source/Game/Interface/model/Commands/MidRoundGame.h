#pragma once
// A tour's round kept to be resumed, as the career calendar, the season and
// the scenario sets keep theirs: the record's kept flag, and the live game
// saved beside the record's file.
#include <string>

class CGameSettings;

namespace MidRoundGame {

// The round is kept: the flag is set and the live game saved; answers whether the game was saved.
bool Keep(CGameSettings& live, bool& kept, const std::string& gamePath);
// The kept round becomes the live game again and is no longer kept; false,
// nothing changed, when none is kept or its game does not load.
bool Resume(CGameSettings& live, bool& kept, const std::string& gamePath);
// Whether the round stays kept; an abandoned one (keep false) with dropGame loses its game.
void Request(bool& kept, bool keep, bool dropGame, const std::string& gamePath);

}  // namespace MidRoundGame
