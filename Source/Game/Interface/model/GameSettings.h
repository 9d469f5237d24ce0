#pragma once
// The settings of the game being set up or played. The kernel owns the one live
// instance (CSystemCommand::GetGameSettings); each game keeps a copy of its own.
#include "Win32/WinTypes.h"

// The kind of session (the GameType byte).
enum PLAYGOLFTYPE : int {};

// Least form: only the GameType byte and the two replay flags the shell tree
// reads; lacks the settings image, the flag sets, side games and stakes, course
// and conditions, the rest of the replay and saved-game state, player lists,
// files and backups, and every game-kind predicate.
class CGameSettings {
 public:
  CGameSettings() : mGameType(0), mReplayRunning(false), mReplayStarted(false) {}

  PLAYGOLFTYPE GameType() const { return static_cast<PLAYGOLFTYPE>(mGameType); }
  void GameType(PLAYGOLFTYPE type) { mGameType = static_cast<BYTE>(type); }

  // A replay is running: shells take no cursor requests.
  bool IsReplayRunning() const { return mReplayRunning; }
  void SetReplayRunning(bool running) { mReplayRunning = running; }
  // The replay has started playing: shells take no mouse, keys or shell messages.
  bool IsReplayStarted() const { return mReplayStarted; }
  void SetReplayStarted(bool started) { mReplayStarted = started; }

 private:
  BYTE mGameType;
  bool mReplayRunning;
  bool mReplayStarted;
};
