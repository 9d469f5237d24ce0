#pragma once
// The rule on how many golfers a game may be set up with.
#include "model/Player.h"

// The most entries (golfers or computer groups) a game is set up with.
constexpr int kMostSelectedEntries = 8;

// Answers a positive count when the players are allowed, 0 when they are
// invalid (none, or too many left), a negative shortfall otherwise; with
// trimSurplus the entries past the most allowed are removed from the end (and
// deleted).
// Least form: allows up to kMostSelectedEntries entries of any kind; lacks the
// type of play's own limits and the check of whole teams (teams is not read).
int ValidatePlayerNumbers(PlayerRefArray* players, bool trimSurplus, bool teams);
