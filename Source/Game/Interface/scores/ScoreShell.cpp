#include "scores/ScoreShell.h"

namespace {

constexpr std::uint16_t kOpenChannel = 0;

}  // namespace

CScoreShell* CScoreShell::sCurrent = nullptr;

CScoreShell::CScoreShell(CCourse* course, CPlayer* player)
    : LeastFormScreen(nullptr), mCourse(course), mPlayer(player) {
  sCurrent = this;
}

CScoreShell::~CScoreShell() {
  if (sCurrent == this) sCurrent = nullptr;
}

void CScoreShell::Start() {
  LeastFormScreen::Start();
  mClock.Stamp(kOpenChannel);
}

bool CScoreShell::Process() {
  if (mAutoClose >= 1 && mClock.LastStamp(kOpenChannel) > static_cast<DWORD>(mAutoClose) * 1000u &&
      FindCommand(SHELL_CLOSE, false) < 0)
    OnCancel();
  return LeastFormScreen::Process();
}

bool CScoreShell::OnShellMessage(const ShellMessage& message) {
  // The next hole has begun: the card between holes goes soon after.
  if (message.id == GM_HOLESTARTED) SetAutoClose(1);
  LeastFormScreen::OnShellMessage(message);
  return false;
}
