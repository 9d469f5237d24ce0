#pragma once
// The level classes by kind of round; the session shell chooses one.
#include "round/GameLevelShell.h"
#include "round/PracticeLevelShell.h"
#include "round/RecreationalLevelShell.h"
#include "round/SeasonLevelShell.h"
#include "round/ShotLessonLevelShell.h"
#include "round/TournamentLevelShell.h"
