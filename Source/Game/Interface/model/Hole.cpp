/*
 * Selects a hole's pin by number and looks up where it stands in the hole's map of placements.
 */
#include "model/Hole.h"

void CHole::SetPin(UINT pin) {
  if (mPinPlacements.count(static_cast<int>(pin)) != 0) mPinNumber = pin;
}

APosition CHole::PinPlacement() const {
  const auto found = mPinPlacements.find(static_cast<int>(mPinNumber));
  return found == mPinPlacements.end() ? APosition(0.0f, 0.0f, 0.0f) : found->second;
}
