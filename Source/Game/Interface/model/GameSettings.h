#pragma once
// The settings of the game being set up or played. The kernel owns the one live
// instance (CSystemCommand::GetGameSettings); each game keeps a copy of its own.
#include "Win32/WinTypes.h"

// The kind of session (the GameType byte).
enum PLAYGOLFTYPE : int {};

// Least form: only the GameType byte; lacks the settings image, the flag sets,
// side games and stakes, course and conditions, replay and saved-game state,
// player lists, files and backups, and every game-kind predicate.
class CGameSettings {
 public:
  CGameSettings() : mGameType(0) {}

  PLAYGOLFTYPE GameType() const { return static_cast<PLAYGOLFTYPE>(mGameType); }
  void GameType(PLAYGOLFTYPE type) { mGameType = static_cast<BYTE>(type); }

 private:
  BYTE mGameType;
};
