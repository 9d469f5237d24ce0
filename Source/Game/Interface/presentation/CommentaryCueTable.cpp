/*
 * Turns the cue name of a spoken line into the number of its written text. The constructor walks
 * the list of names once and hands out consecutive numbers, so a name's place in the list is the
 * only thing that sets its number: inserting, removing or moving an entry shifts the text of those
 * after it. Lookups then read the finished map and change nothing.
 */
#include "presentation/CommentaryCueTable.h"

namespace {

// In the order of their text ids, from kFirstTextId on.
constexpr const char* kCueNames[] = {
    "M_ZRV_INT_047", "M_ZRV_INT_048", "M_ZRV_INT_049", "M_ZRV_INT_050", "M_ZRV_INT_053", "M_ZRV_INT_054",
    "M_ZRV_INT_033", "M_ZRV_INT_034", "M_ZRV_INT_052", "M_ZRV_INT_011", "M_ZRV_INT_012", "M_ZRV_INT_009",
    "M_ZRV_INT_018", "M_ZRV_INT_019", "M_ZRV_INT_020", "M_ZRV_INT_021", "M_ZRV_INT_022", "M_ZRV_INT_027EDIT",
    "M_ZRV_INT_028", "M_ZRV_INT_025", "M_ZRV_INT_026", "M_ZRV_INT_023", "M_ZRV_INT_024", "M_ZRV_INT_039",
    "M_ZRV_INT_040", "M_ZRV_INT_038", "M_ZRV_INT_030", "M_ZRV_INT_031", "M_ZRV_INT_029", "M_ZRV_INT_044",
    "M_ZRV_INT_045", "M_ZRV_INT_046", "M_ZRV_INT_035", "M_ZRV_INT_036", "M_ZRV_INT_037", "M_ZRV_INT_041",
    "M_ZRV_INT_042", "M_ZRV_INT_043", "M_ZRV_INT_010", "M_ZRV_INT_032", "F_ZRV_GAM_005", "F_ZRV_GAM_001",
    "M_ZRV_GAM_102", "M_ZRV_GAM_094", "M_ZRV_GAM_096", "M_ZRV_GAM_097", "M_ZRV_GAM_098", "F_ZRV_GAM_006",
    "M_ZRV_GAM_099", "M_ZRV_GAM_100", "M_ZRV_GAM_101", "F_ZRV_GAM_004", "F_ZRV_GAM_002", "F_ZRV_GAM_003",
    "M_ZRV_GAM_105", "M_ZRV_GAM_106", "M_ZRV_GAM_109", "M_ZRV_GAM_108", "M_ZRV_GAM_026", "M_ZRV_GAM_041",
    "M_ZRV_GAM_071", "M_ZRV_GAM_021", "M_ZRV_GAM_036", "M_ZRV_GAM_066", "M_ZRV_GAM_025", "M_ZRV_GAM_040",
    "M_ZRV_GAM_070", "M_ZRV_GAM_019", "M_ZRV_GAM_034", "M_ZRV_GAM_064", "M_ZRV_GAM_020", "M_ZRV_GAM_035",
    "M_ZRV_GAM_065", "M_ZRV_GAM_023", "M_ZRV_GAM_038", "M_ZRV_GAM_068", "M_ZRV_GAM_024", "M_ZRV_GAM_039",
    "M_ZRV_GAM_069", "M_ZRV_GAM_027", "M_ZRV_GAM_042", "M_ZRV_GAM_072", "M_ZRV_GAM_022", "M_ZRV_GAM_037",
    "M_ZRV_GAM_067", "M_ZRV_GAM_043", "M_ZRV_GAM_004", "M_ZRV_GAM_005", "M_ZRV_GAM_006", "M_ZRV_GAM_007",
    "M_ZRV_GAM_008", "M_ZRV_GAM_009", "M_ZRV_GAM_010", "M_ZRV_GAM_011", "M_ZRV_GAM_012", "M_ZRV_GAM_013",
    "M_ZRV_GAM_016", "M_ZRV_GAM_028", "M_ZRV_GAM_031", "M_ZRV_GAM_046", "M_ZRV_GAM_073", "M_ZRV_GAM_076",
    "M_ZRV_INT_060", "M_ZRV_INT_061", "M_ZRV_INT_062", "M_ZRV_INT_063", "M_ZRV_TI_050",  "M_ZRV_TI_051",
    "M_ZRV_TI_052",
};

}  // namespace

// The first name gets kFirstTextId, 25550, the second 25551, and M_ZRV_INT_053, fifth in the list,
// 25554. The number counts on even where emplace meets a name it already holds, so later names
// keep their places.
CommentaryCueTable::CommentaryCueTable() {
  for (const char* cue : kCueNames) mCues.emplace(cue, mNextTextId++);
}

std::int32_t CommentaryCueTable::FindTextId(const char* cue) const {
  // The map's keys are std::string, which must not be built from a null pointer.
  if (!cue) return 0;
  const auto found = mCues.find(cue);
  return found == mCues.end() ? 0 : found->second;
}
