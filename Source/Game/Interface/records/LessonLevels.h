#pragma once
// What a career golfer must have reached to take a lesson, or to be told of one.
#include "model/CareerPlayer.h"

// The attribute that lessons ask for: the golfer's shot mastery.
inline constexpr AttributeType kShotMasteryAttribute = static_cast<AttributeType>(2);

// The shot-mastery level a lesson needs; -1 for lessons without one.
inline int GetLessonRequiredLevel(int lesson) {
  switch (lesson) {
    case 4: return 5;
    case 5: return 11;
    case 6: return 18;
    case 7: return 8;
    case 8: return 14;
    case 9: return 52;
    case 12: return 22;
    case 13: return 27;
    case 14: return 39;
    case 15: return 66;
    case 16: return 94;
    case 17: return 33;
    case 18: return 73;
    case 19: return 59;
    case 20: return 80;
    case 21: return 45;
    case 22: return 87;
    case 23: return 100;
    default: return -1;
  }
}

// Whether the golfer's shot mastery reaches the level the lesson needs.
// Least form: lacks the shot types each lesson needs first (and the first-time guide that waives
// them); every lesson counts as having them.
inline bool IsLessonAvailable(int lesson, const CareerPlayer& golfer) {
  return golfer.GetAttributeVal(kShotMasteryAttribute) >= GetLessonRequiredLevel(lesson);
}
