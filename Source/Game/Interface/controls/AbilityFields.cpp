/*
 * Converts a golfer's ability figures between the editor's stored values and their text. A command
 * leads through FieldOfCommand to a row of kFields, and Text and Read use that row's index to pick
 * the value and its unit. Neither tests the row number, so the -1 of an unknown command must not
 * reach them.
 */
#include "controls/AbilityFields.h"

#include <cstdlib>

#include "Language/Language.h"

namespace AbilityFields {
namespace {

constexpr float kInchesPerYard = 36.0f;
constexpr float kInchesPerMetre = 100.0f / 2.54f;
constexpr float kPercent = 100.0f;

bool IsShare(int index) { return index == AI_DRIVING_ACCURACY || index == AI_SHORT_GAME || index == 6 || index == 7; }

}  // namespace

int FieldOfCommand(int command) {
  for (int field = 0; field < kCount; ++field)
    if (kFields[field].command == command) return field;
  return -1;
}

CString Text(int field, const AIAbilityCreator& editor) {
  const int index = kFields[field].index;
  const float value = editor.values[index];
  CString text;
  if (index == AI_AVERAGE_DISTANCE)
    text.Format("%d", static_cast<int>(StandardizeDistance(value, InMetric())));
  else
    PrintFloat(text, "%.2f", IsShare(index) ? value * kPercent : value);
  return text;
}

bool Read(int field, const char* text, AIAbilityCreator& editor) {
  const int index = kFields[field].index;
  float& value = editor.values[index];
  // An entry of 300 yards is stored as 300 * 36 = 10800 inches; a share typed as 65.5 is stored as
  // 0.655.
  if (index == AI_AVERAGE_DISTANCE)
    value = static_cast<float>(std::atoi(text)) * (InMetric() ? kInchesPerMetre : kInchesPerYard);
  else
    value = static_cast<float>(std::atof(text)) / (IsShare(index) ? kPercent : 1.0f);
  // value refers into the editor, so the check already sees the new figure beside its counterpart.
  if (index == AI_BIRDIES) {
    AIAbilityCreator::CheckBirdies(editor.values[AI_BIRDIES], editor.values[AI_SCORING]);
    return true;
  }
  if (index == AI_SCORING) {
    AIAbilityCreator::CheckScoring(editor.values[AI_SCORING], editor.values[AI_BIRDIES]);
    return true;
  }
  return false;
}

}  // namespace AbilityFields
