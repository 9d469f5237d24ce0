// Makes a player file (.plr) from a golfer description, as the build does for
// the golfers that ship with the game:
//
//   playermaker <description> <player file>
//
// The description is an ini file with one section [Golfer]: the key Kind
// (10 human, 11 computer golfer, 13 career player) and the kind's stored
// fields by name (Engine/PlayerFile.h); fields left out keep a new golfer's
// values. Exit code 0 on success, 1 for a bad description or a failed write,
// 2 for a wrong command line.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "Engine/PlayerFile.h"
#include "Utils/IniDocument.h"
#include "model/players/Player.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: playermaker <description> <player file>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "playermaker: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::unique_ptr<CPlayer> golfer;
  if (!Engine::ReadGolferDescription(Utils::IniDocument(text), golfer)) {
    std::fprintf(stderr, "playermaker: %s is not a golfer description\n", argv[1]);
    return 1;
  }
  const DWORD error = Engine::WritePlayerFile(argv[2], *golfer);
  if (error != ERROR_SUCCESS) {
    std::fprintf(stderr, "playermaker: cannot write %s (error %u)\n", argv[2], static_cast<unsigned>(error));
    return 1;
  }
  return 0;
}
