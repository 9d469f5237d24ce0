#pragma once
// Golfers shipped with the game that the setup screens treat by name.

// Always the first of the available golfers.
constexpr const char* kFeaturedGolfer = "Maren Holt";
// The commentators' own golfers: shipped, but entered in season events as
// created golfers are.
constexpr const char* kCommentatorGolfers[] = {"Tobias Fenwick", "Nell Ashcombe"};
