/*
 * Keeps one title and one flag in a function-local static, built on first use, which the setters,
 * getters and reset below all share.
 */
#include "records/SkillsBoard.h"

namespace {

// The title the board has before any event names its own.
constexpr const char* kDefaultTitle = "Skills Competition";

struct SkillsBoardState {
  bool singleEvent = false;
  std::string title = kDefaultTitle;
};

SkillsBoardState& Board() {
  static SkillsBoardState board;
  return board;
}

}  // namespace

void SetSkillsBoardSingleEvent(bool singleEvent) { Board().singleEvent = singleEvent; }

void SetSkillsBoardTitle(const char* title) {
  // Null is ignored like an empty title.
  if (title && *title) Board().title = title;
}

bool GetSkillsBoardSingleEvent() { return Board().singleEvent; }

const std::string& GetSkillsBoardTitle() { return Board().title; }

void ResetSkillsBoard() { Board() = SkillsBoardState(); }
