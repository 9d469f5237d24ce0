/*
 * Turns an ini text into filled game settings, refusing the whole description at the first bad
 * value. The course and the hole numbers are read and checked before the settings are touched;
 * then come the defaults, the checked values over them, and the golfers one by one. Each golfer is
 * built from its own file, given its pairing and strokes, and only then added to the selected
 * players. The helpers report through a shared problem text, which the caller passes up unchanged.
 */
#include "savemaker/SaveDescription.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "Engine/PlayerFile.h"
#include "Utils/GuidText.h"
#include "Utils/IniDocument.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

namespace SaveMaker {
namespace {

constexpr const char* kSection = "Game";
// No game has more golfers than this.
constexpr int kMostGolfers = 64;
// More strokes than any hole counts.
constexpr int kMostStrokes = 20;

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The key as a whole number within its bounds (the fallback when the key is missing, none: it
// must be there); false when it is not a number or out of them.
bool ReadNumber(const Utils::IniDocument& doc, const std::string& key, int low, int high, int& out,
                const char* fallback, std::string& problem) {
  // With no fallback a missing key becomes an empty text, which fails the number check below, so
  // the key is compulsory.
  const std::string text = doc.Find(kSection, key).value_or(fallback ? fallback : "");
  std::size_t used = 0;
  try {
    out = std::stoi(text, &used);
  } catch (...) {
    used = 0;
  }
  // stoi stops at the first character that is no digit: "12x" uses 2 of 3 characters and is
  // refused. Texts without digits or too large for an int throw, and arrive here with used at 0.
  if (used == 0 || used != text.size() || out < low || out > high) {
    problem = key + " must be a number from " + std::to_string(low) + " to " + std::to_string(high) + ", not \"" +
              text + "\"";
    return false;
  }
  return true;
}

// The strokes of the holes from the first on, "4,5,3", on no more holes than were played.
bool ReadStrokes(const Utils::IniDocument& doc, const std::string& key, int first, int lastPlayed, CPlayer& golfer,
                 std::string& problem) {
  const std::optional<std::string> list = doc.Find(kSection, key);
  if (!list || list->empty()) return true;
  int hole = first;
  // The bound includes the list's size so that a trailing comma is caught: in "4,5," the last pass
  // starts at 4, finds an empty entry and fails. For "4,5,3" the passes start at 0, 2 and 4, and
  // the next start, 6, ends the loop.
  for (std::size_t at = 0; at <= list->size(); ++hole) {
    const std::size_t comma = std::min(list->find(',', at), list->size());
    const std::string text(Utils::TrimBlanks(std::string_view(*list).substr(at, comma - at)));
    std::size_t used = 0;
    int strokes = 0;
    try {
      strokes = std::stoi(text, &used);
    } catch (...) {
      used = 0;
    }
    // A list may stop short of the last played hole. When the game stands on its first hole,
    // lastPlayed is first - 1, so even one entry is refused.
    if (used == 0 || used != text.size() || strokes < 1 || strokes > kMostStrokes || hole > lastPlayed) {
      problem = key + " must list from 1 to " + std::to_string(kMostStrokes) +
                " strokes for each hole played before Hole, not \"" + *list + "\"";
      return false;
    }
    golfer.SetStrokesEntry(hole, strokes);
    at = comma + 1;
  }
  return true;
}

}  // namespace

bool ReadSaveDescription(const std::filesystem::path& description, CGameSettings& game, std::string& problem) {
  const std::optional<std::string> text = ReadText(description);
  if (!text) {
    problem = "cannot read " + description.string();
    return false;
  }
  const Utils::IniDocument doc(*text);
  GUID course;
  const std::string guid = doc.Find(kSection, "Course").value_or("");
  if (!Utils::ParseGuid(guid.c_str(), course)) {
    problem = "Course must be a course's GUID, not \"" + guid + "\"";
    return false;
  }
  int first = 0, last = 0, hole = 0, type = 0;
  // The order matters, as each number read bounds the next: with FirstHole 10 and no LastHole,
  // Hole must lie from 10 to 18.
  if (!ReadNumber(doc, "FirstHole", 1, 18, first, "1", problem) ||
      !ReadNumber(doc, "LastHole", first, 18, last, "18", problem) ||
      !ReadNumber(doc, "Hole", first, last, hole, nullptr, problem) ||
      !ReadNumber(doc, "TypeOfPlay", 0, 255, type, "1", problem))
    return false;
  game.LoadDefaultGameSettings();
  game.CourseGuid(course);
  game.FirstHoleNumber(first);
  game.LastHoleNumber(last);
  game.SetHoleNumber(hole);
  game.TypeOfPlay(static_cast<TYPEOFPLAY>(type));
  // The numbering ends at the first missing key: after Golfer1 and Golfer3 without Golfer2, only
  // Golfer1 is read.
  for (int n = 1; n <= kMostGolfers; ++n) {
    const std::string key = "Golfer" + std::to_string(n);
    const std::optional<std::string> golferFile = doc.Find(kSection, key);
    if (!golferFile) break;
    const std::filesystem::path path = description.parent_path() / *golferFile;
    const std::optional<std::string> golferText = ReadText(path);
    std::unique_ptr<CPlayer> golfer;
    if (!golferText || !Engine::ReadGolferDescription(Utils::IniDocument(*golferText), golfer)) {
      problem = key + ": " + path.string() + " is not a golfer description";
      return false;
    }
    int pairing = 0;
    if (!ReadNumber(doc, "Pairing" + std::to_string(n), 0, kMostGolfers, pairing, "0", problem)) return false;
    golfer->Pairing(pairing);
    // The game stands on its hole; the holes before it are played.
    if (!ReadStrokes(doc, "Strokes" + std::to_string(n), first, hole - 1, *golfer, problem)) return false;
    // The unique_ptr gives up the golfer only here, so the failed returns above still free it.
    game.GetSelectedPlayers()->Add(new PlayerReference(golfer.release()));
  }
  if (game.GetSelectedPlayers()->GetSize() == 0) {
    problem = "no golfer is named (Golfer1)";
    return false;
  }
  return true;
}

}  // namespace SaveMaker
