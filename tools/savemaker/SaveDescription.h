#pragma once
// A saved game or shot from its readable description (see SaveMaker.cpp): the game settings it
// describes, its golfers among the selected players.
#include <filesystem>
#include <string>

class CGameSettings;

namespace SaveMaker {

// False with the problem (the key at fault) when the description cannot be read or is not one;
// the settings are then left half made and are not to be written.
bool ReadSaveDescription(const std::filesystem::path& description, CGameSettings& game, std::string& problem);

}  // namespace SaveMaker
