/*
 * Looks up a sponsor's name by id in a fixed table and copies it whole, or not at all, into the
 * caller's buffer.
 */
#include "Engine/Sponsors.h"

#include <cstring>

namespace {

// Id 12 has no sponsor.
constexpr const char* kSponsors[] = {
    "Fairlight",     "Ironvale", "Kestrel Sports", "Northmoor",    "Redcliff Golf", "Saltmarsh",
    "Thornbury",     "Wyvern",   "Aldergate",      "Brackley",     "Copperfield",   "Dunmore Balls",
    nullptr,         "Elmstead", "Foxhollow",      "Greystone",    "Harrowgate",    "Larchmere",
    "Marlow & Pike", "Oakhurst", "Pennant",        "Quarry Point", "Ravensworth",
};
constexpr int kSponsorCount = static_cast<int>(sizeof kSponsors / sizeof kSponsors[0]);
// A name added or dropped would shift every later id, so a changed count stops the build.
static_assert(kSponsorCount == 23);

}  // namespace

bool FE_CrAP_GetSponsorName(int id, char* out, std::size_t size) {
  if (!out || size == 0) return false;
  out[0] = '\0';
  if (id < 0 || id >= kSponsorCount || !kSponsors[id]) return false;
  const std::size_t length = std::strlen(kSponsors[id]);
  // The ending zero needs room too: "Wyvern" has 6 letters and fits from size 7 up.
  if (length >= size) return false;
  std::memcpy(out, kSponsors[id], length + 1);
  return true;
}
