/*
 * Converts scenario sets between memory and their tagged section file, builds them from ini text,
 * and ranks the career golfer after a round. VisitSet and VisitScenario hold the field lists that
 * encoding and decoding share, so both directions follow one layout. Loading reads the bytes and
 * decodes them; saving encodes and writes them to the path the set carries. Decoding, loading and
 * template reading fill a local set first and replace the caller's only on success.
 */
#include "Engine/ScenarioSet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Engine/FieldImage.h"
#include "Engine/FieldIni.h"
#include "Engine/KernelState.h"
#include "Engine/PlayScoring.h"
#include "Engine/SectionFile.h"
#include "Utils/GuidText.h"
#include "Utils/HostFiles.h"
#include "Utils/IniDocument.h"
#include "Utils/Utils.h"

namespace Engine {

namespace {

// A set of 64 scenarios is under 100 KB.
constexpr SectionFileFormat kScenarioFormat = {{'Q', 'L', 'W', 'T'}, 1, 1u << 20};
constexpr const char* kSetSection = "SETH";
constexpr int kMaxMoney = 0x7FFFFFFF;
// Creator asset indices stay far below this.
constexpr int kMaxAsset = 1 << 20;

// Encoder and decoder both find a scenario by this tag, so index 7 is S007 for both. The highest
// index, 63, fits the buffer easily.
std::string ScenarioTag(std::size_t index) {
  char tag[8];
  std::snprintf(tag, sizeof tag, "S%03u", static_cast<unsigned>(index));
  return tag;
}

// The count travels beside the set because the vector's size cannot be read into directly: the
// encoder passes in the size, and the decoder gets back how many sections to look for.
template <class Visitor>
void VisitSet(ScenarioSet& set, DWORD& count, Visitor& visit) {
  visit("Complete", set.complete);
  visit("SavedMidRound", set.savedMidRound);
  visit("Scenarios", count, DWORD{0}, static_cast<DWORD>(ScenarioSet::kMaxScenarios));
}

// The order of these calls is the file layout, so moving, adding or retyping a field changes how
// existing files are read. A hole mask for holes 1 and 18 is 0x40002, inside the allowed bits.
template <class Visitor>
void VisitScenario(Scenario& s, Visitor& visit) {
  visit("Name", s.name);
  visit("Description", s.description);
  visit("Course", s.course);
  visit("TypeOfPlay", s.typeOfPlay, 1, 16);
  visit("ScenarioType", s.scenarioType, 0, Scenario::kLastScenarioType);
  // Bit 0 and bits above 18 name no hole.
  visit("Holes", s.holes, DWORD{0}, DWORD{0x7FFFE});
  visit("GreenSpeed", s.greenSpeed, 0, 5);
  visit("RoughLength", s.roughLength, 0, 3);
  visit("WindFactor", s.windFactor, 0, 4);
  visit("Weather", s.weather, -1, 7);
  visit("TimeOfDay", s.timeOfDay, -1, 4);
  visit("PinDifficulty", s.pinDifficulty, BYTE{0}, BYTE{9});
  visit("NumOpponents", s.numOpponents, 0, Scenario::kMaxOpponents);
  visit("Opponents", s.opponents);
  // The three purses share one name, as the prize fields do below; their position alone tells
  // gold, silver and bronze apart.
  for (int& purse : s.purse) visit("Purse", purse, 0, kMaxMoney);
  for (ScenarioPrize& prize : s.prizes) {
    visit("FirstAsset", prize.firstAsset, 0, kMaxAsset);
    visit("Count", prize.count, 0, kMaxAsset);
    visit("Sex", prize.sex, 0, 2);
  }
  visit("EntranceFee", s.entranceFee, 0, kMaxMoney);
  visit("LegendMatch", s.legendMatch);
  visit("BestFinish", s.bestFinish, 0, Scenario::kNotFinished);
}

}  // namespace

// The test for an empty set is needed because all_of is true on an empty range, which would count
// a set without scenarios as complete. Lower finishes are better, so below kNoMedal means 0, 1 or
// 2.
bool ScenarioSet::EveryScenarioHasAMedal() const {
  return !scenarios.empty() && std::all_of(scenarios.begin(), scenarios.end(),
                                           [](const Scenario& s) { return s.bestFinish < Scenario::kNoMedal; });
}

bool ScenarioSet::EveryScenarioHasGold() const {
  return !scenarios.empty() &&
         std::all_of(scenarios.begin(), scenarios.end(), [](const Scenario& s) { return s.bestFinish == 0; });
}

// A leading slash or a colon in second place marks a rooted name, which is kept as it is. An empty
// name also comes back empty instead of naming the Career folder itself.
std::string ScenarioFilePath(const std::string& name) {
  const bool rooted = !name.empty() && (name[0] == '\\' || name[0] == '/' || (name.size() > 1 && name[1] == ':'));
  if (rooted || name.empty()) return name;
  char userData[MAX_PATH];
  return std::string(GetUserDataPath(userData, sizeof userData)) + "\\Career\\" + name;
}

bool EncodeScenarioSet(const ScenarioSet& set, std::string& out) {
  if (set.scenarios.size() > ScenarioSet::kMaxScenarios) return false;
  Sections sections;
  // The visitors take fields by non-const reference because the reader fills them, so a const set
  // has to be copied before it can be written.
  ScenarioSet copy = set;
  DWORD count = static_cast<DWORD>(copy.scenarios.size());
  FieldWriter head;
  VisitSet(copy, count, head);
  sections[kSetSection] = head.Bytes();
  for (std::size_t i = 0; i < copy.scenarios.size(); ++i) {
    Scenario& s = copy.scenarios[i];
    // Each text must end inside its array; a completely filled name, 64 characters with no zero,
    // makes the whole set fail.
    if (!std::memchr(s.name, 0, sizeof s.name) || !std::memchr(s.description, 0, sizeof s.description) ||
        !std::memchr(s.opponents, 0, sizeof s.opponents))
      return false;
    FieldWriter writer;
    VisitScenario(s, writer);
    sections[ScenarioTag(i)] = writer.Bytes();
  }
  return EncodeSectionFile(kScenarioFormat, 0, sections, out);
}

// Works on a local set, so a refusal at any step leaves out as it was.
bool DecodeScenarioSet(const void* data, std::size_t size, ScenarioSet& out, std::string& reason) {
  WORD kind = 0;
  Sections sections;
  if (DecodeSectionFile(data, size, kScenarioFormat, 1u, kind, sections) != ERROR_SUCCESS) {
    reason = "is not a whole scenario file";
    return false;
  }
  ScenarioSet set;
  DWORD count = 0;
  const auto head = sections.find(kSetSection);
  if (head == sections.end()) {
    reason = "has no set header";
    return false;
  }
  FieldReader headReader(head->second.data(), head->second.size());
  VisitSet(set, count, headReader);
  if (!headReader.Done()) {
    reason = "has a bad set header";
    return false;
  }
  // One header plus one section per scenario: three scenarios need exactly four sections. Together
  // with the lookup of each tag below, this rules out stray sections as well as gaps.
  if (sections.size() != count + 1) {
    reason = "holds sections other than its scenarios";
    return false;
  }
  for (DWORD i = 0; i < count; ++i) {
    const auto found = sections.find(ScenarioTag(i));
    if (found == sections.end()) {
      reason = "lacks scenario " + std::to_string(i);
      return false;
    }
    Scenario scenario;
    FieldReader reader(found->second.data(), found->second.size());
    VisitScenario(scenario, reader);
    // Asked only after every field was visited, so one test covers the whole scenario.
    if (!reader.Done()) {
      reason = "has a bad value in scenario " + std::to_string(i);
      return false;
    }
    set.scenarios.push_back(scenario);
  }
  // The path is not stored in the file, so the caller's is carried over before out is replaced.
  set.path = out.path;
  out = std::move(set);
  return true;
}

bool LoadScenarioSet(const char* name, ScenarioSet& out) {
  if (!name || !*name) return false;
  std::string bytes;
  std::string file = name;
  DWORD error = Utils::ReadWholeFile(ScenarioFilePath(file).c_str(), bytes, kScenarioFormat.maxSize);
  // A name given without its extension (a template's stem) is the scenario file of that stem.
  const std::size_t leaf = file.find_last_of("\\/");
  // Only a dot in the file part counts as an extension, so a stem in a folder named "a.b" is still
  // bare.
  const bool bare = file.find('.', leaf == std::string::npos ? 0 : leaf) == std::string::npos;
  // The second try is for a missing file only; another error, such as denied access, is reported
  // for the name as given.
  if (bare && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
    file += kScenarioExtension;
    error = Utils::ReadWholeFile(ScenarioFilePath(file).c_str(), bytes, kScenarioFormat.maxSize);
  }
  std::string reason;
  if (error != ERROR_SUCCESS) {
    reason = "cannot be read (error " + std::to_string(error) + ")";
  } else {
    ScenarioSet set;
    if (DecodeScenarioSet(bytes.data(), bytes.size(), set, reason)) {
      // Keeps the name that was really opened, with any added extension but without the Career
      // folder, because SaveScenarioSet passes it through ScenarioFilePath again.
      set.path = file;
      out = std::move(set);
      return true;
    }
  }
  std::fprintf(stderr, "scenario file %s: %s\n", name, reason.c_str());
  return false;
}

// Needs a path, which LoadScenarioSet sets; a set built in memory has none until the caller gives
// it one, and is not saved.
bool SaveScenarioSet(const ScenarioSet& set) {
  std::string bytes;
  if (set.path.empty() || !EncodeScenarioSet(set, bytes)) return false;
  return Utils::WriteWholeFileAtomically(ScenarioFilePath(set.path).c_str(), bytes) == ERROR_SUCCESS;
}

bool ReadScenarioTemplate(const std::string& text, ScenarioSet& out, std::string& reason) {
  const Utils::IniDocument doc(text);
  ScenarioSet set;
  int count = 0;
  IniFieldReader head(doc, "Set");
  head("Scenarios", count, 0, static_cast<int>(ScenarioSet::kMaxScenarios));
  // The key is looked up as well because count starts at 0, and a missing key must not pass for an
  // empty set.
  if (!doc.Find("Set", "Scenarios") || !head.Ok()) {
    reason = "[Set] Scenarios is missing or not a count";
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const std::string section = "Scenario" + std::to_string(i);
    Scenario s;
    IniFieldReader read(doc, section.c_str());
    read("Name", s.name);
    read("Description", s.description);
    // No ranges are given for most values here; the encode and decode at the end apply those of
    // VisitScenario.
    read("TypeOfPlay", s.typeOfPlay);
    read("ScenarioType", s.scenarioType);
    read("GreenSpeed", s.greenSpeed);
    read("RoughLength", s.roughLength);
    read("WindFactor", s.windFactor);
    read("Weather", s.weather);
    read("TimeOfDay", s.timeOfDay);
    read("PinDifficulty", s.pinDifficulty);
    read("NumOpponents", s.numOpponents);
    read("Opponents", s.opponents);
    read("Purse", s.purse);
    read("EntranceFee", s.entranceFee);
    read("LegendMatch", s.legendMatch);
    // A golfer's own copy may come with its progress: the best place it finished in.
    read("BestFinish", s.bestFinish, 0, Scenario::kNotFinished);
    std::vector<int> holes;
    read("Holes", holes, std::size_t{18});
    for (int kind = 0; kind < Scenario::kPrizeKinds; ++kind) {
      int prize[3] = {};
      const std::string key = "Prize" + std::to_string(kind);
      read(key.c_str(), prize);
      s.prizes[kind] = {prize[0], prize[1], prize[2]};
    }
    if (!read.Ok()) {
      reason = "[" + section + "] " + read.FailedKey() + " is not a valid value";
      return false;
    }
    // Unlike the keys above, Course is required: a scenario without one is refused.
    const std::optional<std::string> course = doc.Find(section, "Course");
    if (!course || !Utils::ParseGuid(course->c_str(), s.course)) {
      reason = "[" + section + "] Course is not a GUID";
      return false;
    }
    for (int hole : holes) {
      // Checked before the shift, since a negative or too large shift is undefined. Holes 1 and 3
      // give 2 | 8 = 10, and a hole listed twice sets the same bit again.
      if (hole < 1 || hole > 18) {
        reason = "[" + section + "] Holes names a hole past 18";
        return false;
      }
      s.holes |= DWORD{1} << hole;
    }
    set.scenarios.push_back(s);
  }
  // The ranges are those of the file: a description is checked as its file would be.
  std::string bytes;
  ScenarioSet checked;
  if (!EncodeScenarioSet(set, bytes) || !DecodeScenarioSet(bytes.data(), bytes.size(), checked, reason)) {
    // The encoder fails without giving a reason, so a general one is filled in for it.
    if (reason.empty()) reason = "cannot be a scenario file";
    return false;
  }
  checked.path = out.path;
  out = std::move(checked);
  return true;
}

// Pools the scores of all games in the session, so the career golfer is ranked against everyone
// and not just their own group. If several career golfers play, the first one found is ranked.
int RoundFinish(KernelState& state) {
  const CPlayer* career = nullptr;
  int careerGame = 0;
  std::vector<int> scores;
  for (auto& [id, game] : state.games) {
    for (int index = 0; index < static_cast<int>(game.players.size()); ++index) {
      const CPlayer* player = state.FindPlayer(id, index);
      if (!player) continue;
      scores.push_back(player->TotalScore());
      if (!career && player->IsCareerPlayer()) {
        career = player;
        careerGame = id;
      }
    }
  }
  if (!career) return Scenario::kNotFinished;
  const CGameSettings& settings = state.gameSettings;
  if (IsMatchPlay(settings.TypeOfPlay()) || settings.TypeOfPlay() == TYPEOFPLAY_SKILLS) {
    const RoundGame* round = state.games.at(careerGame).round.get();
    // Match and skills play have no places, only won or not. A game without a round object counts
    // as not won.
    const bool won = settings.TypeOfPlay() == TYPEOFPLAY_SKILLS ? round && round->LowestScorer() == career
                                                                : round && round->IsMatchWinnerHuman();
    return won ? 0 : Scenario::kNoMedal;
  }
  // Golfers tied share the better place.
  const auto better = std::count_if(scores.begin(), scores.end(), [&](int s) { return s < career->TotalScore(); });
  // The place is the number of strictly lower totals. With 70, 70 and 72, both golfers on 70 get 0
  // and the one on 72 gets 2, so second place stays empty. Three or more better totals all give
  // kNoMedal.
  return better < Scenario::kNoMedal ? static_cast<int>(better) : Scenario::kNoMedal;
}

}  // namespace Engine
