/*
 * Turns script text into Script objects and keeps them in slots that callers address by index.
 * Load builds a path with ScriptPath, picks a slot and hands over to LoadInto, which goes through
 * Read and ParseScript to a fresh Script and swaps it in only once the whole text has parsed.
 * Slots are not erased, so an index keeps its meaning while the Script behind it may be replaced.
 * Inside the parser a problem travels as a string, empty for success, and ParseScript adds the
 * source and line.
 */
#include "Engine/ScriptManager.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "Engine/KernelSound.h"
#include "Utils/HostFiles.h"
#include "Win32/DebugOutput.h"

namespace Engine {

namespace {

using Category = SoundResponse::Category;

// Explicit ASCII ranges keep the answer independent of the locale and of whether char is signed.
// Dots and separators are left out, so a word can become a file name in ScriptPath without
// changing the folder.
bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsWord(std::string_view word) { return !word.empty() && std::all_of(word.begin(), word.end(), IsWordChar); }

// A file below the install folder: relative, no step up, plain characters.
bool IsInstallPath(std::string_view path) {
  if (path.empty() || path.front() == '\\' || path.front() == '/') return false;
  std::size_t start = 0;
  // The <= gives a trailing separator one more pass: for "a\" start reaches 2, the size, and the
  // empty last part is refused.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (!std::all_of(part.begin(), part.end(), [](char c) { return IsWordChar(c) || c == '.'; })) return false;
    start = end + 1;
  }
  return true;
}

// The words are views into the line, so they live no longer than the script text; whatever
// outlasts parsing is copied into a std::string. Counting '\r' as white space makes files with
// Windows line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// One response line: <cue> silent <ms> | <cue> file <path>. Empty problem on success.
std::string ParseResponse(const std::vector<std::string_view>& words, bool loop, Category category,
                          std::unique_ptr<ScriptResponse>& out) {
  // words[0] exists here because ParseScript skips lines without words.
  if (words.size() != 4) return "a response is: " + std::string(words[0]) + " <cue> silent <ms> | file <path>";
  if (!IsWord(words[1])) return "the cue \"" + std::string(words[1]) + "\" is not a plain name";
  if (words[2] == "silent") {
    std::uint32_t ms = 0;
    const auto [end, result] = std::from_chars(words[3].data(), words[3].data() + words[3].size(), ms);
    // The number must use up the whole word: "250ms" stops at the 'm' and is refused, as are a
    // sign, an overflow, 0 and anything above 600000.
    if (result != std::errc() || end != words[3].data() + words[3].size() || ms == 0 || ms > kMaxSilentMs)
      return "the length \"" + std::string(words[3]) + "\" is not 1 to " + std::to_string(kMaxSilentMs) + " ms";
    out = std::make_unique<SoundResponse>(std::string(words[1]), std::string(), ms, loop, category);
    return {};
  }
  if (words[2] == "file") {
    if (!IsInstallPath(words[3]))
      return "the sound \"" + std::string(words[3]) + "\" is not a file of the install folder";
    out = std::make_unique<SoundResponse>(std::string(words[1]), std::string(words[3]), 0, loop, category);
    return {};
  }
  return "a response is silent or from a file, not \"" + std::string(words[2]) + "\"";
}

// The camera's placements in a view line: the shot views by name, the golfer's views by number.
constexpr std::string_view kShotViews[] = {"follow", "landing", "side", "turn", "pin", "chase"};

// One camera view line: view <cue> <placement> <ms>. Empty problem on success.
std::string ParseView(const std::vector<std::string_view>& words, std::unique_ptr<ScriptResponse>& out) {
  if (words.size() != 4) return "a view is: view <cue> <placement> <ms>";
  if (!IsWord(words[1])) return "the cue \"" + std::string(words[1]) + "\" is not a plain name";
  int view = -1;
  if (words[2].size() == 1 && words[2][0] >= '0' && words[2][0] <= '9') view = words[2][0] - '0';
  // A name's position in kShotViews is its offset from kShotView, so "side" gives kShotView + 2;
  // reordering the table changes what the scripts select.
  for (std::size_t i = 0; i < std::size(kShotViews); ++i)
    if (words[2] == kShotViews[i]) view = CameraViewResponse::kShotView + static_cast<int>(i);
  if (view < 0)
    return "the placement \"" + std::string(words[2]) + "\" is not 0 to 9, follow, landing, side, turn, pin or chase";
  std::uint32_t ms = 0;
  const auto [end, result] = std::from_chars(words[3].data(), words[3].data() + words[3].size(), ms);
  // Unlike the length of a silence, a time of 0 is accepted here.
  if (result != std::errc() || end != words[3].data() + words[3].size() || ms > kMaxSilentMs)
    return "the time \"" + std::string(words[3]) + "\" is not 0 to " + std::to_string(kMaxSilentMs) + " ms";
  out = std::make_unique<CameraViewResponse>(std::string(words[1]), view, ms);
  return {};
}

}  // namespace

std::unique_ptr<Script> ParseScript(std::string_view text, std::string_view name, const std::string& source,
                                    std::string& error) {
  auto script = std::make_unique<Script>(name);
  Category category = Category::kLine;
  int situation = -1;  // the index of the situation being filled
  std::vector<std::string> names;
  int lineNumber = 0;
  std::size_t at = 0;
  // A last line without a newline ends at text.size(); at then becomes one more than the size and
  // the loop stops.
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // line in the file.
    ++lineNumber;
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0].front() == '#') continue;
    std::string problem;
    if (words[0] == "category") {
      // Each response takes the category when it is built, so a later change would split one
      // script between two outputs. Before the first situation the directive may be repeated, and
      // the last one holds.
      if (situation >= 0)
        problem = "the category comes before the first situation";
      else if (words.size() == 2 && words[1] == "line")
        category = Category::kLine;
      else if (words.size() == 2 && words[1] == "ambience")
        category = Category::kAmbience;
      else
        problem = "the category is line or ambience";
    } else if (words[0] == "situation") {
      if (words.size() != 2 || !IsWord(words[1]))
        problem = "a situation is: situation <Name>";
      else if (std::find(names.begin(), names.end(), words[1]) != names.end())
        problem = "the situation " + std::string(words[1]) + " is given twice";
      else {
        names.emplace_back(words[1]);
        situation = script->AddSituation(std::string(words[1]));
      }
    } else if (words[0] == "say" || words[0] == "loop" || words[0] == "view") {
      std::unique_ptr<ScriptResponse> response;
      if (situation < 0)
        problem = "a response comes after its situation";
      else if (words[0] == "view")
        problem = ParseView(words, response);
      else
        problem = ParseResponse(words, words[0] == "loop", category, response);
      // On a problem the response is still null, so it must not reach the script.
      if (problem.empty()) script->AddResponse(situation, std::move(response));
    } else {
      problem = "unknown directive \"" + std::string(words[0]) + "\"";
    }
    // The first problem ends the parse, and the partly filled script is freed with its unique_ptr.
    if (!problem.empty()) {
      error = source + ":" + std::to_string(lineNumber) + ": " + problem;
      return nullptr;
    }
  }
  return script;
}

std::string ScriptPath(const char* name, const char* folder) {
  // Null has to be ruled out before the name converts to a string_view, which measures its length.
  if (!name || !IsWord(name)) return {};
  const std::string base = folder && *folder ? InstallPath(folder) : InstallPath("Scripts");
  return base + "\\" + name + ".scr";
}

std::unique_ptr<Script> ScriptManager::Read(const std::string& path, std::string_view name, std::string& error) {
  std::string text;
  const DWORD status = Utils::ReadWholeFile(path.c_str(), text, kMaxScriptBytes);
  // A missing file counts as success and gives an empty script; other read errors return null, so
  // LoadInto keeps what the slot had.
  if (status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND) return std::make_unique<Script>(name);
  if (status != ERROR_SUCCESS) {
    error = path + ": cannot be read (error " + std::to_string(status) + ")";
    return nullptr;
  }
  if (text.size() > kMaxScriptBytes) {
    error = path + ": longer than " + std::to_string(kMaxScriptBytes) + " bytes";
    return nullptr;
  }
  return ParseScript(text, name, path, error);
}

int ScriptManager::Load(const char* name, const char* folder, std::string& error) {
  const std::string path = ScriptPath(name, folder);
  if (path.empty()) {
    error = std::string("the script name \"") + (name ? name : "") + "\" is not a plain name";
    return -1;
  }
  // Destroy leaves the name on an unused slot, so those are passed over and loading that name
  // again takes a new slot. The comparison is case-sensitive.
  auto same = std::find_if(mScripts.begin(), mScripts.end(), [name](const std::unique_ptr<Script>& script) {
    return !script->IsUnused() && std::strcmp(script->GetScriptName(), name) == 0;
  });
  int index = static_cast<int>(same - mScripts.begin());
  if (same == mScripts.end()) index = Create();
  if (!LoadInto(index, path, name, error)) {
    if (same == mScripts.end()) Destroy(index);
    return -1;
  }
  // Set only after a successful load through here; calling LoadInto directly leaves it alone.
  mLastLoaded = index;
  return index;
}

bool ScriptManager::LoadInto(int index, const std::string& path, std::string_view name, std::string& error) {
  if (index < 0 || index >= Count()) {
    error = "no script " + std::to_string(index);
    return false;
  }
  std::unique_ptr<Script> script = Read(path, name, error);
  if (!script) {
    OutputDebugStringA(("Script: " + error + "\n").c_str());
    return false;
  }
  // The old Script is freed here, so pointers to it obtained from Find or ForEach end with this
  // call; the index stays good.
  mScripts[static_cast<std::size_t>(index)] = std::move(script);
  return true;
}

// Slot 0 is filled at construction, so index 0 exists before anything is loaded.
ScriptManager::ScriptManager() { mScripts.push_back(std::make_unique<Script>("round")); }

// Appends even when unused slots exist, since an old index may still be held somewhere. The name
// stays empty until LoadInto puts a named script in its place.
int ScriptManager::Create() {
  mScripts.push_back(std::make_unique<Script>(""));
  return Count() - 1;
}

void ScriptManager::Destroy(int index) {
  if (index <= 0 || index >= Count()) return;
  auto& script = mScripts[static_cast<std::size_t>(index)];
  // The replacement is built, with the old name, before the assignment frees the old Script.
  // Erasing the slot instead would shift every later index.
  script = std::make_unique<Script>(script->GetScriptName());
  script->SetUnused(true);
}

Script* ScriptManager::Find(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  Script* script = mScripts[static_cast<std::size_t>(index)].get();
  return script->IsUnused() ? nullptr : script;
}

}  // namespace Engine
