#pragma once
// The ground along a line on the loaded course.
#include "model/course/APosition.h"

class Position;

// Whether the ground under the line from the position toward the target, over
// its first `reach` units (or up to the target when it is nearer), has any
// bit of the lie mask. The line is sampled every foot and at its end; the
// start itself is not counted. False for a reach that is not a positive
// finite number.
bool TerrainTypeAlongLine(const Position& from, const APosition& to, float reach, unsigned long lieMask);
