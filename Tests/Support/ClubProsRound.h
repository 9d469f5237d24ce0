#pragma once
// Saved rounds of the build's club pros, for the tests and benchmarks that
// boot the whole program on them.
#include <string>

namespace Support {

// A saved round of Gorsebeck Heath, holes 1 to 4, for the first `golfers` of
// the club pros, `perPairing` to a pairing, with `watchGroup` watched (-1: none).
// With `lead` above 0 the first `lead` golfers make pairing 0 on their own and
// the rest follow from pairing 1. False when the install's club pros are too
// few or the file cannot be written.
bool WriteClubProsRound(const std::string& path, int golfers, int perPairing, int watchGroup, int lead = 0);

}  // namespace Support
