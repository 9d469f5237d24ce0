/*
 * Turns enumeration values into text and bitmap ids through small constant tables of value and id
 * pairs, and builds the sponsor name shown on screen. A value, its table and a fallback go to
 * Lookup, which answers with the listed id or the fallback; the running game's title and the game
 * description first settle the cases that override the table. In the larger tables the ids do not
 * follow the order of the values, so each pair is written out instead of computed. Nothing is kept
 * between calls: the game settings are read afresh whenever a title is asked for.
 */
#include "controls/TextIds.h"

#include <array>
#include <utility>

#include "Engine/Sponsors.h"
#include "Language/Language.h"
#include "model/Commands/SystemCommand.h"

namespace {

using Entry = std::pair<int, int>;

// The id of the value's entry, or the fallback.
template <std::size_t N>
int Lookup(const std::array<Entry, N>& table, int value, int fallback) {
  // The tables need no sorting, since the scan runs from front to back; were a value listed twice,
  // the first pair would win.
  for (const Entry& entry : table)
    if (entry.first == value) return entry.second;
  return fallback;
}

// Each id is 340 above the one kTypesOfPlay gives for the same value: 2 gives 30043 here and 29703
// there. A type added to only one table gets the fallback from the other routine.
constexpr std::array<Entry, 13> kGameTitles{{{2, 30043},
                                             {3, 30048},
                                             {4, 30054},
                                             {5, 30055},
                                             {6, 30056},
                                             {7, 30044},
                                             {8, 30052},
                                             {9, 30053},
                                             {10, 30049},
                                             {11, 30050},
                                             {12, 30051},
                                             {13, 30047},
                                             {14, 30045}}};

constexpr std::array<Entry, 13> kTypesOfPlay{{{2, 29703},
                                              {3, 29708},
                                              {4, 29714},
                                              {5, 29715},
                                              {6, 29716},
                                              {7, 29704},
                                              {8, 29712},
                                              {9, 29713},
                                              {10, 29709},
                                              {11, 29710},
                                              {12, 29711},
                                              {13, 29707},
                                              {14, 29705}}};

// Lesson 8 has the later text of the second series.
constexpr std::array<Entry, 23> kLessons{{{1, 31488},  {2, 31489},  {3, 31490},  {4, 31491},  {5, 31492},  {6, 31493},
                                          {7, 31494},  {8, 31924},  {9, 31496},  {10, 31497}, {11, 31498}, {12, 31912},
                                          {13, 31914}, {14, 31916}, {15, 31918}, {16, 31920}, {17, 31922}, {18, 31926},
                                          {19, 31928}, {20, 31930}, {21, 31932}, {22, 31934}, {23, 31936}}};

// Sponsors 8 and 12 have no logo.
constexpr std::array<Entry, 18> kSponsorLogos{{{0, 2950},
                                               {1, 2951},
                                               {2, 2952},
                                               {3, 2953},
                                               {4, 2954},
                                               {7, 2955},
                                               {8, 0},
                                               {9, 2957},
                                               {10, 2958},
                                               {11, 2959},
                                               {12, 0},
                                               {13, 2960},
                                               {14, 2961},
                                               {15, 2962},
                                               {17, 2966},
                                               {18, 2963},
                                               {19, 2964},
                                               {21, 2965}}};

constexpr int kDefaultSponsorText = 24090;
// Lies inside the range 0 to kLastSponsor, so the name lookup has to exclude it separately.
constexpr int kNoSponsor = 12;
constexpr int kLastSponsor = 22;
// Longer than any sponsor name the kernel holds; a longer one is refused, never cut.
constexpr std::size_t kSponsorNameSize = 256;

}  // namespace

int GameTypeTitleTextId(TYPEOFPLAY type) {
  // The mode of the running game is asked before the type, in the order season, practice, lessons,
  // and the first that holds decides. With no settings, the type alone picks the title.
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (settings) {
    if (settings->IsSeasonGame()) return 30040;
    if (settings->IsPracticeGame()) return 30041;
    if (settings->IsShotLessonsGame()) return 30030;
  }
  return Lookup(kGameTitles, type, 30042);
}

int TypeOfPlayTextId(TYPEOFPLAY type) { return Lookup(kTypesOfPlay, type, 29702); }

// Values 1, 3 and 13 are answered before the cast: 3 gives 29719 here, but 29708 from
// TypeOfPlayTextId. The others pass through, so 2 gives 29703 and an unlisted 0 gives 29702.
int GameDescriptionTextId(int type) {
  switch (type) {
    case 1: return 29717;
    case 3: return 29719;
    case 13: return 29718;
    default: return TypeOfPlayTextId(static_cast<TYPEOFPLAY>(type));
  }
}

int PracticeHoleTextId(PRACTICEHOLE hole) {
  return Lookup(std::array<Entry, 3>{{{19, 29630}, {20, 29631}, {21, 29632}}}, hole, 29633);
}

int DifficultyLevelTextId(DifficultyLevel level) {
  return Lookup(std::array<Entry, 3>{{{1, 29287}, {2, 29288}, {3, 29289}}}, level, 29286);
}

int TourStatusTextId(TourStatus status) {
  return Lookup(std::array<Entry, 4>{{{1, 29282}, {2, 29283}, {3, 29284}, {4, 29285}}}, status, 29281);
}

int RankTextId(Rank rank) {
  return Lookup(std::array<Entry, 5>{{{1, 29254}, {2, 29255}, {3, 29256}, {4, 29257}, {5, 29258}}}, rank, 29253);
}

int WindSpeedTextId(WINDSPEED speed) {
  return Lookup(std::array<Entry, 5>{{{1, 29751}, {2, 29752}, {3, 29753}, {4, 29754}, {5, 29755}}}, speed, 0);
}

// The fallback is the id of length 2, so an unknown length reads the same as that one.
int RoughLengthTextId(ROUGHLENGTH length) {
  return Lookup(std::array<Entry, 3>{{{1, 29747}, {2, 29748}, {3, 29749}}}, length, 29748);
}

// The fallback is the id of condition 3, the middle entry of the five.
int GreenConditionTextId(GREENCOND condition) {
  return Lookup(std::array<Entry, 5>{{{1, 29735}, {2, 29736}, {3, 29737}, {4, 29738}, {5, 29739}}}, condition, 29737);
}

int ScenarioFinishTextId(WT_PRIZETYPES finish) {
  return Lookup(std::array<Entry, 3>{{{0, 31612}, {1, 31613}, {2, 31614}}}, finish, 31615);
}

// The first three ids run against the values, 0 giving 31816 and 2 giving 31814, so the id cannot
// be had by adding the value to a base.
int AttributeTypeTextId(AttributeType type) {
  return Lookup(std::array<Entry, 5>{{{0, 31816}, {1, 31815}, {2, 31814}, {3, 31817}, {4, 31818}}}, type, 0);
}

int LessonTypeTextId(LESSONTYPE lesson) { return Lookup(kLessons, lesson, 0); }

// 0 and the fallback mean different things: sponsors 8 and 12 are listed with 0, while a sponsor
// missing from the table, such as 5, gets bitmap 2949.
int SponsorLogoBitmapId(short sponsorId) { return Lookup(kSponsorLogos, sponsorId, 2949); }

CString GetSponsorDisplayName(short sponsorId) {
  CString name;
  // The default text is loaded first and is replaced only when the id is usable and the name call
  // succeeds, so a refused id or a failed call still returns a name. The buffer is not read after
  // a failure.
  GetString(kDefaultSponsorText, name);
  if (sponsorId >= 0 && sponsorId <= kLastSponsor && sponsorId != kNoSponsor) {
    char buffer[kSponsorNameSize];
    if (FE_CrAP_GetSponsorName(sponsorId, buffer, sizeof buffer)) name = buffer;
  }
  // One byte replaces another, so the length stays the same; a second mark in the name would be
  // left as it is.
  const int mark = name.Find('\xA6');
  if (mark >= 0) name.SetAt(mark, '\x99');
  return name;
}
