#include "scores/ScoreShell.h"

CScoreShell* CScoreShell::sCurrent = nullptr;

CScoreShell::CScoreShell(CCourse* course, CPlayer* player)
    : LeastFormScreen(nullptr), mCourse(course), mPlayer(player) {
  sCurrent = this;
}

CScoreShell::~CScoreShell() {
  if (sCurrent == this) sCurrent = nullptr;
}
