#pragma once
// The career tour calendar.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the seasons, events and tour levels.
class TourneyCalendarShell : public LeastFormScreen {
 public:
  explicit TourneyCalendarShell(CShell* parent) : LeastFormScreen(parent) {}
};
