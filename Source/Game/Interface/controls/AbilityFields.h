#pragma once
// The eight values of a computer golfer's ability as the ability editors show and take them: the
// drive in whole yards or metres (stored in inches), four shares as percentages with two decimals
// (stored as fractions) and three figures with two decimals. An empty or non-numeric entry reads
// as 0; the editor's bounds check corrects it afterwards.
#include "Mfc/CString.h"
#include "model/players/AIAbility.h"

namespace AbilityFields {

struct Field {
  int command;  // the text id of its caption
  int index;    // in the editor's values
  int maxLength;
  int help;
};

constexpr int kCount = 8;
// In screen order: the left column, then the right column.
constexpr Field kFields[kCount] = {
    {26463, AI_AVERAGE_DISTANCE, 3, 20530},
    {26402, AI_DRIVING_ACCURACY, 4, 20531},
    {26416, 2, 3, 20532},
    {26464, 6, 4, 20533},
    {26465, 7, 4, 20534},
    {26404, AI_SHORT_GAME, 4, 20535},
    {26407, AI_BIRDIES, 4, 20536},
    {26405, AI_SCORING, 5, 20537},
};

// The field of the command; -1 for none.
int FieldOfCommand(int command);
// The field's text for the editor's value.
CString Text(int field, const AIAbilityCreator& editor);
// Takes the field's text into the editor. Birdies and scoring are kept in step: answers true
// when the other figure may have changed too, so every value is worth showing again.
bool Read(int field, const char* text, AIAbilityCreator& editor);

}  // namespace AbilityFields
