/*
 * Writes each kind of score through a small fixed format, after picking out the values that print
 * as a word or letter instead of a number. The score's sign or its being 1 chooses the wording,
 * and the result replaces what out held.
 */
#include <cstdlib>
#include <string>

#include "Host/TextFormat.h"
#include "Language/Language.h"

void PrintPositiveNumber(CString& out, int number) { PrintNumber(out, number < 0 ? 0 : number); }

void PrintStrokeScore(CString& out, int score) {
  if (score == 0) {
    out = "E";
    return;
  }
  out = Platform::FillPlaceholders("%+d", {score}).c_str();
}

void PrintMatchScore(CString& out, int score) {
  if (score == 0) {
    out = "AS";
    return;
  }
  // The magnitude of INT_MIN does not fit an int.
  const long long holes = std::llabs(static_cast<long long>(score));
  out = Platform::FillPlaceholders(score > 0 ? "%d UP" : "%d DN", {holes}).c_str();
}

void PrintStablefordScore(CString& out, int score) { out = Platform::FillPlaceholders("%d pts", {score}).c_str(); }

void PrintSkinsScore(CString& out, int score) {
  out = Platform::FillPlaceholders(score == 1 ? "%d skin" : "%d skins", {score}).c_str();
}

void PrintHoleNumber(CString& out, int hole, int firstHole, int lastHole) {
  // In a round of holes 10 to 18, hole 9 gives "-", 12 gives "12" and 18 gives "F".
  if (hole < firstHole || hole < 1) {
    out = "-";
    return;
  }
  if (hole >= lastHole) {
    out = "F";
    return;
  }
  out = Platform::FillPlaceholders("%d", {hole}).c_str();
}
