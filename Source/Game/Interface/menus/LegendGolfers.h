#pragma once
// The legend golfers shipped in the install folder's Players\Legends (a
// folder the kernel does not list as a computer group), the celebrity among
// them whom the main menu's hidden chords unlock as a profile, and those chords.
#include <array>

// The five legends: the world-tour scenarios refuse a profile of one of
// these names (compared ignoring case).
inline constexpr std::array<const char*, 5> kLegendGolferNames = {
    "Alder Whitcombe", "Morwenna Tresize", "Cuthbert Lyle", "Ebba Sandvik", "Ignatius Roe",
};

// The celebrity's name (its player file is Players\Legends\<name>.plr) and
// the stem of its portrait in data\players (shipped as .zak, shown as .dds).
inline constexpr const char* kCelebrityName = "Corvin Ashdown";
inline constexpr const char* kCelebrityPortraitStem = "corvin_ashdown";

// Ctrl+Shift and these letters: the first arms the unlock, the second performs it.
inline constexpr int kUnlockFirstChordKey = 'K';
inline constexpr int kUnlockSecondChordKey = 'J';
