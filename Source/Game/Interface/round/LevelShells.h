#pragma once
// The level classes by kind of round; the session shell chooses one.
#include "round/GameLevelShell.h"
#include "round/PracticeLevelShell.h"
#include "round/RecreationalLevelShell.h"
#include "round/ShotLessonLevelShell.h"

// Least form: the tournament level as the base level; lacks the commentary,
// the gallery script and the fly-over.
class TournamentLevelShell : public GameLevelShell {
 public:
  using GameLevelShell::GameLevelShell;
};

// Least form: the season round's level as a tournament level; lacks the
// season's rounds and tournaments and saving a round left midway.
class SeasonLevelShell : public TournamentLevelShell {
 public:
  using TournamentLevelShell::TournamentLevelShell;
};
