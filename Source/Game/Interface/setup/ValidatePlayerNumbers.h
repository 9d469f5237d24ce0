#pragma once
// The rule on how many golfers a game may be set up with, shared by the
// who's-playing screen and the pairing step.
#include "model/players/Player.h"

// Counts the entries (golfers chosen one by one, and the members of computer
// groups and computer golfers of a group as the field) and answers:
//  - in a practice or shot-lesson game 1 for exactly one human golfer chosen
//    one by one (first in the list) and no field, else 0;
//  - on a network client the golfers chosen one by one, at most 3;
//  - otherwise the type of play's rule (CTeam::PlayerNumbersValid): above 0
//    how many may play, 0 for a set that cannot play, below 0 golfers missing.
// Members and field golfers marked not allowed (CPlayer::NotEligible) do not
// count. With trimSurplus those marked are deleted, and from the last entry
// forwards groups lose members until no more than the answer are left: a
// group no larger than the surplus goes whole. What is taken out is deleted.
int ValidatePlayerNumbers(PlayerRefArray* players, bool trimSurplus, bool teams);
