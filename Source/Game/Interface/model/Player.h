#pragma once
// A golfer of a game, as the kernel hands it out (CGameCommand::GetPlayer,
// PlayerCommand::GetPlayer) and the front end reads it in place.
#include <cstring>

// Least form: only the golfer's name; lacks the traits, body, equipment,
// positions, score counters, turn flags and every kernel operation.
class CPlayer {
 public:
  // The name is cut to the 32 characters the record holds.
  explicit CPlayer(const char* name = "") {
    std::strncpy(mName, name ? name : "", sizeof mName - 1);
    mName[sizeof mName - 1] = '\0';
  }

  const char* GetName() const { return mName; }

 private:
  char mName[33];
};
