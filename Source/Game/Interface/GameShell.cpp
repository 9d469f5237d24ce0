#include "GameShell.h"

#include "AppShell.h"
#include "model/Commands/GameCommand.h"

GameShell::GameShell(int pairing) : mPairing(pairing) {}

int GameShell::StartGame(LoadStatus* box, bool resume) {
  mResumed = resume;
  CGameCommand game;
  mGameId = game.Create(static_cast<unsigned long>(mPairing));
  if (mGameId < 0 || !game.Select(mGameId) || !game.StartGame(box)) return APPSHELL_ROUND_OVER;
  return 0;
}
