#pragma once
// The text library's message-box state, shared by its source files.
#include <deque>
#include <mutex>
#include <string>

#include "Language/Language.h"

namespace Language::Detail {

struct MessageBoxState {
  std::mutex mutex;
  MessageBoxSink sink;
  std::deque<int> answers;
  std::deque<MessageBoxRequest> raised;
  HWND owner = nullptr;
};

MessageBoxState& Boxes();

// Back to imperial units.
void ResetUnits();

}  // namespace Language::Detail
