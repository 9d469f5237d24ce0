/*
 * Decides whether a career golfer may take a lesson, from one table holding the level needed and
 * up to two shot types to be learned beforehand. A lesson missing from the table passes both
 * checks.
 */
#include "records/LessonLevels.h"

#include <array>

#include "menus/NewbieShell.h"

namespace {

struct LessonNeeds {
  int lesson;
  int level;
  std::array<int, 2> learned;  // 0: none
};

// In the order of rising level, as the shop lists them.
constexpr std::array<LessonNeeds, 18> kLessonNeeds = {{
    {4, 5, {}},
    {7, 8, {}},
    {5, 11, {}},
    {8, 14, {}},
    {6, 18, {}},
    {12, 22, {}},
    {13, 27, {4, 0}},
    {17, 33, {7, 0}},
    {14, 39, {5, 0}},
    {21, 45, {8, 0}},
    {9, 52, {}},
    {19, 59, {6, 0}},
    {15, 66, {}},
    {18, 73, {7, 17}},
    {20, 80, {9, 0}},
    {22, 87, {6, 19}},
    {16, 94, {14, 5}},
    {23, 100, {9, 20}},
}};

const LessonNeeds* NeedsOf(int lesson) {
  for (const LessonNeeds& needs : kLessonNeeds)
    if (needs.lesson == lesson) return &needs;
  return nullptr;
}

}  // namespace

int GetLessonRequiredLevel(int lesson) {
  const LessonNeeds* needs = NeedsOf(lesson);
  return needs ? needs->level : -1;
}

bool MeetsLessonLevel(int lesson, const CareerPlayer& golfer) {
  return golfer.GetAttributeVal(kShotMasteryAttribute) >= GetLessonRequiredLevel(lesson);
}

bool HasLessonPrerequisites(int lesson, const CareerPlayer& golfer) {
  // The guide lifts only this check; IsLessonAvailable still asks for the level.
  if (NewbieShell::IsGuideActive()) return true;
  const LessonNeeds* needs = NeedsOf(lesson);
  if (!needs) return true;
  // Both places must be satisfied when filled: lesson 18 needs 7 and 17, while lesson 13, with {4,
  // 0}, needs just 4.
  for (int learned : needs->learned)
    if (learned != 0 && !golfer.HasShotType(static_cast<LESSONTYPE>(learned))) return false;
  return true;
}

bool IsLessonAvailable(int lesson, const CareerPlayer& golfer) {
  return MeetsLessonLevel(lesson, golfer) && HasLessonPrerequisites(lesson, golfer);
}
