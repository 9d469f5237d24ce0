/*
 * Turns a tour record into INI text and back, and works out the cut, the places and the prize
 * money of its events. Loading reads the file, decodes it into a fresh record and hands that over
 * only when every check has passed; saving encodes the whole record before the file is touched.
 * The Visit templates list keys and ranges once for both directions, while texts, entries and
 * strokes are handled by the decoder and encoder themselves. Ranking and cutting change the
 * entries in place and look only at golfers still eligible, so a cut made before a ranking keeps
 * the cut golfers out of the places and the money.
 */
#include "Engine/TourRecord.h"

#include <algorithm>
#include <cstdio>

#include "Engine/CalendarDate.h"
#include "Engine/FieldIni.h"
#include "Host/HostPath.h"
#include "Utils/GuidText.h"
#include "Utils/HostFiles.h"
#include "Utils/IniDocument.h"
#include "Utils/Utils.h"

namespace Engine {

namespace {

constexpr const char* kTourSection = "Tour";
// A record is a few kilobytes; anything far bigger is not one.
constexpr std::size_t kMaxFileSize = 4u << 20;
// The largest 32-bit int: the upper bound for amounts read from a file, and the cap on a purse.
constexpr int kMaxMoney = 0x7FFFFFFF;
// Strokes relative to par over four rounds stay well inside this.
constexpr int kMaxScore = 1000;
// The strokes of one round.
constexpr int kMaxRoundStrokes = 999;

// Sections and keys count from 0: the first event is [Event0] and its first golfer Player0, with
// the strokes in Strokes0.
std::string EventSection(std::size_t index) { return "Event" + std::to_string(index); }
std::string EntryKey(std::size_t index) { return "Player" + std::to_string(index); }
std::string StrokesKey(std::size_t index) { return "Strokes" + std::to_string(index); }

// "72,70,0,68": at most one value per round.
bool ParseStrokes(const std::string& text, std::vector<int>& out) {
  std::vector<int> strokes;
  std::size_t start = 0;
  // The <= gives the text after the last comma its turn even when it is empty. Without a further
  // comma the end of the text serves as one, so start becomes size + 1 and the loop ends.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    // Each piece passes through a small document of its own, so strokes are parsed and
    // range-checked by the same reader as the record's other numbers.
    Utils::IniDocument doc;
    doc.Set("x", "v", Utils::TrimBlanks(text.substr(start, comma - start)));
    IniFieldReader read(doc, "x");
    int value = 0;
    read("v", value, 0, kMaxRoundStrokes);
    // The count is tested before the value is added, so a list with more than kMaxRounds values is
    // refused whole, not shortened.
    if (!read.Ok() || strokes.size() >= static_cast<std::size_t>(TourEvent::kMaxRounds)) return false;
    strokes.push_back(value);
    start = comma + 1;
  }
  // Assigned only here, so a refused list leaves the caller's strokes as they were.
  out = std::move(strokes);
  return true;
}

// The form ParseStrokes reads: {72, 70, 0, 68} becomes "72,70,0,68". Only the first value finds
// the text empty, so only it goes without a comma before it.
std::string StrokesText(const std::vector<int>& strokes) {
  std::string text;
  for (int value : strokes) text += (text.empty() ? "" : ",") + std::to_string(value);
  return text;
}

// Serves the reader and the writer alike, so a key and its range cannot differ between loading and
// saving. The event count is passed separately because the record holds only the vector: the
// reader fills the count in, the writer is given it.
template <class Visitor>
void VisitTour(TourRecord& record, int& events, Visitor& visit) {
  visit("Valid", record.valid);
  visit("CurrentEvent", record.currentEvent, 0, TourRecord::kMaxEvents);
  visit("SavedMidRound", record.savedMidRound);
  visit("UserQuitting", record.userQuitting);
  visit("Events", events, 0, TourRecord::kMaxEvents);
}

// As with VisitTour, a field added here is both read and written. The texts and the golfers are
// not in this list; a new one of those needs its own line in both DecodeTourRecord and
// EncodeTourRecord.
template <class Visitor>
void VisitEvent(TourEvent& event, int& entries, Visitor& visit) {
  visit("Rounds", event.rounds, 1, TourEvent::kMaxRounds);
  visit("CurrentRound", event.currentRound, 0, TourEvent::kMaxRounds);
  visit("TypeOfPlay", event.typeOfPlay, 1, TourEvent::kMostCareerTypeOfPlay);
  visit("Completed", event.completed);
  visit("Aborted", event.aborted);
  visit("SuddenDeath", event.suddenDeath);
  visit("EligibilityRule", event.eligibilityRule, 0, TourEvent::kMostRules);
  visit("CutRule", event.cutRule, 0, TourEvent::kMostRules);
  // The sign of each prize is not checked here; DecodeTourRecord refuses negative amounts after
  // this visit.
  visit("Prizes", event.prizes, static_cast<std::size_t>(TourEvent::kMaxEntries));
  visit("Players", entries, 0, TourEvent::kMaxEntries);
  visit("Month", event.month, 0, 12);
  visit("Day", event.day, 0, 31);
  visit("Year", event.year, 0, 9999);
  visit("EntranceFee", event.entranceFee, 0, kMaxMoney);
  visit("Major", event.major);
  visit("EndOfLevel", event.endOfLevel);
  visit("Entered", event.entered);
  visit("Format", event.format, 0, 15);
  visit("Holes", event.holes, 0, TourEvent::kMostHoleSelections);
  visit("Ruvuz18", event.ruvuz18);
  visit("GreenSpeed", event.greenSpeed, 0, 5);
  visit("RoughLength", event.roughLength, 0, 3);
  visit("WindFactor", event.windFactor, 0, 4);
  visit("Weather", event.weather, -1, 7);
  visit("TimeOfDay", event.timeOfDay, -1, 4);
  visit("Sky", event.sky, -1, 7);
  visit("PinDifficulty", event.pinDifficulty, 0, 9);
  visit("Gimmie", event.gimmieDistance, 0, TourEvent::kMostGimmie);
  visit("Mulligans", event.mulligans, 0, 255);
  visit("RulesOfPlay", event.rulesOfPlay, 0, TourEvent::kMostRulesOfPlay);
  visit("Sponsor", event.sponsor, 0, TourEvent::kMostSponsor);
}

// A day needs its month and must lie in it.
bool DatedInCalendar(const TourEvent& event) {
  // Day 0 means no date was given, and then the month and year are not compared.
  if (event.day == 0) return true;
  // Without a year 2000 stands in: a leap year, so 29 February is accepted when the year is
  // unknown.
  return event.month > 0 && IsCalendarDate(event.day, event.month, event.year > 0 ? event.year : 2000);
}

// "eligibility,position,money,score,name": the name last, so it may hold commas.
bool ParseEntry(const std::string& text, TourEntry& out) {
  // Cuts at the first four commas and takes the rest as the name: "0,2,5000,-4,A, B" gives
  // eligibility 0, position 2, money 5000, score -4 and the name "A, B". Fewer than four commas is
  // no entry.
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) return false;
    fields.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  TourEntry entry;
  entry.name = Utils::TrimBlanks(text.substr(start));
  Utils::IniDocument doc;
  const char* keys[] = {"e", "p", "m", "s"};
  for (int i = 0; i < 4; ++i) doc.Set("x", keys[i], Utils::TrimBlanks(fields[static_cast<std::size_t>(i)]));
  IniFieldReader read(doc, "x");
  read("e", entry.eligibility, 0, TourEntry::kHighestEligibility);
  read("p", entry.position, 0, TourEvent::kMaxEntries);
  read("m", entry.money, 0, kMaxMoney);
  read("s", entry.score, -kMaxScore, kMaxScore);
  // A golfer is later found by name, so an entry without one is refused, as is a name the INI
  // format cannot hold. The caller's entry stays unchanged on failure.
  if (!read.Ok() || entry.name.empty() || !Utils::IniDocument::CanStoreValue(entry.name)) return false;
  out = std::move(entry);
  return true;
}

// Must keep the order ParseEntry reads. Blanks around the name do not survive the round trip,
// since they are trimmed on reading.
std::string EntryText(const TourEntry& entry) {
  return std::to_string(entry.eligibility) + ',' + std::to_string(entry.position) + ',' + std::to_string(entry.money) +
         ',' + std::to_string(entry.score) + ',' + entry.name;
}

// The golfers still in the field, the lowest score first (ties in entry order).
std::vector<TourEntry*> FieldByScore(std::vector<TourEntry>& entries) {
  // The pointers lead into the caller's vector, so changes made through them reach the event
  // itself; adding or removing entries while the list is in use would leave them dangling.
  std::vector<TourEntry*> field;
  for (TourEntry& entry : entries) {
    if (entry.eligibility == TourEntry::kEligible) field.push_back(&entry);
  }
  std::stable_sort(field.begin(), field.end(),
                   [](const TourEntry* a, const TourEntry* b) { return a->score < b->score; });
  return field;
}

// Gives back false so that a caller can report and fail in one return statement.
bool Refuse(const char* path, const std::string& reason) {
  std::fprintf(stderr, "tour file %s: %s\n", path, reason.c_str());
  return false;
}

}  // namespace

// Summed in 64 bits, because prizes that each fit an int can together exceed one; the total is
// then capped instead of wrapping round.
int TourEvent::Purse() const {
  long long total = 0;
  for (int prize : prizes) total += prize;
  return total > kMaxMoney ? kMaxMoney : static_cast<int>(total);
}

// Rounds count from 1, and none after roundsPlayed has been played. With strokes {72, 70, 0, 68}
// and four rounds played, round 3 is false and the others are true.
bool TourEntry::PlayedRound(int round, int roundsPlayed) const {
  if (round < 1 || round > roundsPlayed) return false;
  // An entry without a stroke list counts as having played every round so far; only a list can
  // show a round that was missed.
  if (strokes.empty()) return true;
  const auto at = static_cast<std::size_t>(round - 1);
  return at < strokes.size() && strokes[at] > 0;
}

// Counts through PlayedRound, so {72, 70, 0, 68} gives 3 of 4 rounds, and an entry without strokes
// gives roundsPlayed itself.
int TourEntry::RoundsPlayed(int roundsPlayed) const {
  int played = 0;
  for (int round = 1; round <= roundsPlayed; ++round) played += PlayedRound(round, roundsPlayed) ? 1 : 0;
  return played;
}

// Shares the search of the const overload; the cast only gives back the write access this
// non-const event already had.
TourEntry* TourEvent::FindEntry(const char* golfer) {
  return const_cast<TourEntry*>(static_cast<const TourEvent*>(this)->FindEntry(golfer));
}

// The first entry whose name matches, whatever its case, or null. The pointer leads into entries
// and holds only until that vector changes.
const TourEntry* TourEvent::FindEntry(const char* golfer) const {
  if (!golfer) return nullptr;
  for (const TourEntry& entry : entries) {
    if (Platform::EqualsNoCase(entry.name, golfer)) return &entry;
  }
  return nullptr;
}

// Entries are told apart by address, so the argument must be an element of this event's entries: a
// copy would count as sharing a place with its own original.
bool TourEvent::SharesPlace(const TourEntry& entry) const {
  if (entry.position <= 0) return false;
  return std::any_of(entries.begin(), entries.end(), [&entry](const TourEntry& other) {
    return &other != &entry && other.position == entry.position && other.eligibility == TourEntry::kEligible;
  });
}

int TourEvent::ApplyCut() {
  // The clamp keeps a rule set outside the table's range from reading past its ends.
  const int percent = kCutPercent[std::clamp(cutRule, 0, kMostRules)];
  const std::vector<TourEntry*> field = FieldByScore(entries);
  if (percent >= 100 || field.empty()) return 0;
  // The share is rounded up: a field of five cut to half keeps three.
  const std::size_t kept = std::max<std::size_t>((field.size() * static_cast<std::size_t>(percent) + 99) / 100, 1);
  // Golfers level with the last one kept stay in too. Five golfers on -3, -1, 0, 0 and 2 cut to
  // half: (250 + 99) / 100 keeps 3, the third has 0, so the fourth stays as well and only the last
  // goes.
  const int last = field[kept - 1]->score;
  int cut = 0;
  for (TourEntry* entry : field) {
    if (entry->score <= last) continue;
    // Takes the golfer out of later FieldByScore lists but leaves position and money alone. A
    // second call would therefore cut the remaining field again, so the cut belongs once in an
    // event.
    entry->eligibility = TourEntry::kMissedCut;
    ++cut;
  }
  return cut;
}

int TourEvent::HolesARound(int courseHoles) const {
  // The calendar's kind of play 13 is nine holes from a random start, whatever the selection.
  constexpr int kNineHoleKind = 13;
  if (typeOfPlay == kNineHoleKind) return 9;
  // A selection, not a number of holes: 3 stands for 18 holes and 5 for three.
  switch (holes) {
    case 1:
    case 2: return 9;
    case 3: return 18;
    case 4: return 72;
    case 5: return 3;
    case 6: return 1;
    case 7: return 6;
    // Selection 0, like a value without a case, plays the course's own holes, or 18 when that
    // number is not known.
    default: return courseHoles > 0 ? courseHoles : 18;
  }
}

// Scores -5, -3, -3 and 0 take places 1, 2, 2 and 4, then each group of equals shares its prizes.
// With prizes of 1000, 600, 400 and 200 the two in second place get (600 + 400) / 2 = 500 each.
// Golfers no longer eligible keep the position and money they had.
void TourEvent::RankEntries() {
  const std::vector<TourEntry*> field = FieldByScore(entries);
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool tiedAbove = i > 0 && field[i]->score == field[i - 1]->score;
    // Copying the place from the golfer above carries it through a tie of any length; the next
    // lower golfer takes the place of his index, which leaves the gap after a tie.
    field[i]->position = tiedAbove ? field[i - 1]->position : static_cast<int>(i) + 1;
  }
  for (std::size_t first = 0; first < field.size();) {
    std::size_t end = first + 1;
    while (end < field.size() && field[end]->position == field[first]->position) ++end;
    // A golfer alone on a place is a group of one and goes the same way, receiving that place's
    // whole prize.
    ShareTiedPlace(std::vector<TourEntry*>(field.begin() + static_cast<std::ptrdiff_t>(first),
                                           field.begin() + static_cast<std::ptrdiff_t>(end)),
                   static_cast<int>(first) + 1);
    first = end;
  }
  // The field is sorted, so a second golfer in place 1 means the lead is shared. Set on every
  // ranking, so it is also cleared once the tie is gone.
  suddenDeath = field.size() > 1 && field[1]->position == 1;
}

void TourEvent::ShareTiedPlace(const std::vector<TourEntry*>& tied, int place) {
  // An empty group would divide by zero below, and a place under 1 would wrap to a huge index.
  if (tied.empty() || place < 1) return;
  // Equal shares rounded down to the dollar: the event never pays more than its purse.
  long long pool = 0;
  const auto first = static_cast<std::size_t>(place - 1);
  // Places beyond the prize list add nothing: three golfers tied for second with prizes of 1000
  // and 600 share only the 600 and get 200 each.
  for (std::size_t at = first; at < first + tied.size() && at < prizes.size(); ++at) pool += prizes[at];
  // The pool may exceed an int, but an average cannot exceed the largest prize in it, so the
  // narrowed share fits.
  const auto share = static_cast<int>(pool / static_cast<long long>(tied.size()));
  for (TourEntry* entry : tied) {
    entry->position = place;
    entry->money = share;
  }
}

// Null for an index outside the events. The pointer holds only until the events vector changes.
TourEvent* TourRecord::FindEvent(int index) {
  return index >= 0 && static_cast<std::size_t>(index) < events.size() ? &events[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

// An aborted event counts as finished, and a record without events is complete.
bool TourRecord::IsCompleted() const {
  return std::all_of(events.begin(), events.end(), [](const TourEvent& e) { return e.completed || e.aborted; });
}

// Moves forward only, stopping at the first event neither completed nor aborted. When none is
// left, currentEvent equals the number of events, so code that uses it as an index must expect
// that.
void TourRecord::AdvanceCurrentEvent() {
  while (static_cast<std::size_t>(currentEvent) < events.size()) {
    const TourEvent& event = events[static_cast<std::size_t>(currentEvent)];
    if (!event.completed && !event.aborted) return;
    ++currentEvent;
  }
}

std::string TourFilePath(const std::string& name) {
  // A leading slash or a drive letter marks a path to be used as it stands. Any other name is
  // placed in the user data folder, and an empty one stays empty.
  const bool rooted = !name.empty() && (name[0] == '\\' || name[0] == '/' || (name.size() > 1 && name[1] == ':'));
  if (rooted || name.empty()) return name;
  char userData[MAX_PATH];
  return std::string(GetUserDataPath(userData, sizeof userData)) + '\\' + name;
}

bool DecodeTourRecord(const std::string& text, TourRecord& out, std::string& reason) {
  const auto refuse = [&reason](const std::string& why) {
    reason = why;
    return false;
  };
  // The file reader has the same limit; it is repeated here because text can be decoded without
  // coming from a file.
  if (text.size() > kMaxFileSize) return refuse("is too big");
  const Utils::IniDocument doc(text);
  TourRecord record;
  int events = 0;
  IniFieldReader tour(doc, kTourSection);
  // The count decides how many event sections are read, so its absence is reported before any
  // field is visited.
  if (!doc.Find(kTourSection, "Events")) return refuse("has no [Tour] Events");
  VisitTour(record, events, tour);
  if (!tour.Ok()) return refuse("[Tour] " + tour.FailedKey() + " is not a valid value");
  for (int e = 0; e < events; ++e) {
    const std::string section = EventSection(static_cast<std::size_t>(e));
    // Rounds stands for the whole section: an event without that key is treated as missing.
    if (!doc.Find(section, "Rounds")) return refuse("[" + section + "] is missing");
    TourEvent event;
    int entries = 0;
    IniFieldReader read(doc, section.c_str());
    VisitEvent(event, entries, read);
    if (!read.Ok()) return refuse("[" + section + "] " + read.FailedKey() + " is not a valid value");
    // The visit checks each number only against its own range; this rule ties the two together.
    // Round 4 of 4 is accepted, round 4 of 3 is not.
    if (event.currentRound > event.rounds) return refuse("[" + section + "] CurrentRound is past Rounds");
    if (std::any_of(event.prizes.begin(), event.prizes.end(), [](int prize) { return prize < 0; }))
      return refuse("[" + section + "] Prizes holds a negative amount");
    // An absent text reads as empty, which matches the encoder leaving out empty ones.
    event.name = doc.Find(section, "Name").value_or("");
    event.description = doc.Find(section, "Description").value_or("");
    event.opponents = doc.Find(section, "Opponents").value_or("");
    event.course = doc.Find(section, "Course").value_or("");
    event.courseGuid = doc.Find(section, "CourseGUID").value_or("");
    GUID guid{};
    // Parsed only as a check: the event keeps the text, and the parsed value is dropped.
    if (!event.courseGuid.empty() && !Utils::ParseGuid(event.courseGuid.c_str(), guid))
      return refuse("[" + section + "] CourseGUID is not a GUID");
    if (!DatedInCalendar(event)) return refuse("[" + section + "] Day is not a day of its month");
    for (int p = 0; p < entries; ++p) {
      const std::string key = EntryKey(static_cast<std::size_t>(p));
      const std::optional<std::string> value = doc.Find(section, key);
      TourEntry entry;
      if (!value || !ParseEntry(*value, entry)) return refuse("[" + section + "] " + key + " is not a valid entry");
      const std::string strokesKey = StrokesKey(static_cast<std::size_t>(p));
      const std::optional<std::string> strokes = doc.Find(section, strokesKey);
      // A missing strokes key is no error. The list then stays empty, which PlayedRound takes as
      // every round played.
      if (strokes && !ParseStrokes(*strokes, entry.strokes))
        return refuse("[" + section + "] " + strokesKey + " is not a valid list of strokes");
      event.entries.push_back(std::move(entry));
    }
    record.events.push_back(std::move(event));
  }
  // Equal is allowed: it is the state AdvanceCurrentEvent leaves behind when every event is done.
  if (record.currentEvent > events) return refuse("[Tour] CurrentEvent is past the events");
  // The path is not part of the text, so the caller's is carried over before the new record
  // replaces everything in out.
  record.path = out.path;
  out = std::move(record);
  return true;
}

bool EncodeTourRecord(const TourRecord& record, std::string& text) {
  Utils::IniDocument doc;
  // The visitors take fields by non-const reference because the reader fills them, so the writer
  // works on a copy.
  TourRecord copy = record;
  int events = static_cast<int>(copy.events.size());
  IniFieldWriter tour(doc, kTourSection);
  VisitTour(copy, events, tour);
  for (std::size_t e = 0; e < copy.events.size(); ++e) {
    TourEvent& event = copy.events[e];
    const std::string section = EventSection(e);
    // One text the format cannot hold fails the whole record. The caller's string is assigned only
    // at the end and so stays unchanged.
    for (const std::string* value :
         {&event.name, &event.description, &event.opponents, &event.course, &event.courseGuid})
      if (!Utils::IniDocument::CanStoreValue(*value)) return false;
    doc.Set(section, "Name", event.name);
    if (!event.description.empty()) doc.Set(section, "Description", event.description);
    if (!event.opponents.empty()) doc.Set(section, "Opponents", event.opponents);
    if (!event.course.empty()) doc.Set(section, "Course", event.course);
    if (!event.courseGuid.empty()) doc.Set(section, "CourseGUID", event.courseGuid);
    int entries = static_cast<int>(event.entries.size());
    IniFieldWriter write(doc, section.c_str());
    VisitEvent(event, entries, write);
    for (std::size_t p = 0; p < event.entries.size(); ++p) {
      const TourEntry& entry = event.entries[p];
      doc.Set(section, EntryKey(p), EntryText(entry));
      // Leaving out an empty list keeps its meaning: it comes back empty, not as a list of zeros.
      if (!entry.strokes.empty()) doc.Set(section, StrokesKey(p), StrokesText(entry.strokes));
    }
  }
  text = doc.Text();
  return true;
}

bool LoadTourRecord(const char* path, TourRecord& out) {
  if (!path || !*path) return false;
  std::string text;
  const DWORD error = Utils::ReadWholeFile(TourFilePath(path).c_str(), text, kMaxFileSize);
  if (error != ERROR_SUCCESS) return Refuse(path, "cannot be read (error " + std::to_string(error) + ")");
  TourRecord record;
  std::string reason;
  if (!DecodeTourRecord(text, record, reason)) return Refuse(path, reason);
  // Kept as the caller gave it, not resolved, since SaveTourRecord runs it through TourFilePath
  // again.
  record.path = path;
  out = std::move(record);
  return true;
}

bool SaveTourRecord(const TourRecord& record) {
  std::string text;
  // A record without a path has nowhere to go. Encoding comes first, so a record that cannot be
  // encoded leaves the existing file alone.
  if (record.path.empty() || !EncodeTourRecord(record, text)) return false;
  return Utils::WriteWholeFileAtomically(TourFilePath(record.path).c_str(), text) == ERROR_SUCCESS;
}

}  // namespace Engine
