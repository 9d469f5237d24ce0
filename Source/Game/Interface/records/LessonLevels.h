#pragma once
// The lesson rules: what a career golfer must have reached, and learned, to
// take a lesson or to be told of one.
#include "model/players/CareerPlayer.h"

// The attribute that lessons ask for: the golfer's shot mastery.
inline constexpr AttributeType kShotMasteryAttribute = static_cast<AttributeType>(2);

// The shot-mastery level a lesson needs; -1 for lessons without one (1, 2, 3,
// 10, 11 and any value the shop does not sell).
int GetLessonRequiredLevel(int lesson);
// The golfer's shot mastery reaches the lesson's level (signed: -1 is always met).
bool MeetsLessonLevel(int lesson, const CareerPlayer& golfer);
// The golfer has learned every shot type the lesson builds on; always true
// while the first-time guide runs.
bool HasLessonPrerequisites(int lesson, const CareerPlayer& golfer);
// The level first; the shot types learned are asked only when it is met.
bool IsLessonAvailable(int lesson, const CareerPlayer& golfer);
