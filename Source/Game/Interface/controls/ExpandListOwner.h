#pragma once
// What a tree list asks of the screen that owns it. The lobby lists its games
// and, under each open game, its players; to report a selected line it needs
// the number of games. An owner that does not offer this leaves the line as
// the list has it.
class CExpandListOwner {
 public:
  virtual int GetNumberOfGames() = 0;

 protected:
  ~CExpandListOwner() = default;
};
