#pragma once
// What a career golfer must have reached to be told of a lesson.

// The attribute level a career golfer needs for a lesson: the bump (4) 5,
// spin (6) 18, flop (7) 8, power tee (9) 52; -1 for lessons without one.
inline int GetLessonRequiredLevel(int lesson) {
  switch (lesson) {
    case 4: return 5;
    case 6: return 18;
    case 7: return 8;
    case 9: return 52;
    default: return -1;
  }
}
