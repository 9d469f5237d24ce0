#pragma once
// The kernel's scripts: the one loader of script files (commentary voices,
// the course ambience, the cameras' views) and the manager that holds the
// loaded scripts by index.
//
// A script file is text, one directive a line; blank lines and lines that
// start with '#' are skipped, words are separated by white space:
//   category line|ambience        the output the responses play on (before any situation; line by default)
//   situation <Name>              the situation the responses below answer
//   say <cue> silent <ms>         a line: silence of that length, where no recording exists
//   say <cue> file <path>         a line from a sound file, relative to the install folder
//   loop <cue> silent|file ...    the same, played until stopped (ambience)
// Anything out of place refuses the whole file, naming its line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/kernel/Script.h"

namespace Engine {

constexpr std::size_t kMaxScriptBytes = 1u << 20;
constexpr std::uint32_t kMaxSilentMs = 10u * 60u * 1000u;

// The script of the text; null with "<source>:<line>: <problem>" in error.
std::unique_ptr<Script> ParseScript(std::string_view text, std::string_view name, const std::string& source,
                                    std::string& error);
// The program path of a script by name: <folder>\<name>.scr, the folder
// taken in the install folder when relative, <install>\Scripts by default.
// Empty for a name that is not a plain file name.
std::string ScriptPath(const char* name, const char* folder);

// Script 0 is the round's own, there from the start and never destroyed.
class ScriptManager {
 public:
  ScriptManager();
  ScriptManager(const ScriptManager&) = delete;
  ScriptManager& operator=(const ScriptManager&) = delete;

  // Loads the script of that name, in place of a loaded one of the same
  // name; a name with no file gives an empty script (it says nothing). The
  // script's index, or -1 with the reason (the loaded one stays).
  int Load(const char* name, const char* folder, std::string& error);
  // Reads the file into the script at the index, which keeps its place; a
  // missing file leaves it empty. False with the reason, the script unchanged.
  bool LoadInto(int index, const std::string& path, std::string_view name, std::string& error);
  // A new empty script; its index.
  int Create();
  // The script stops, empties and stays in its place, marked unused.
  void Destroy(int index);
  // The script at the index; null for none or an unused one.
  Script* Find(int index);
  int LastLoaded() const { return mLastLoaded; }
  int Count() const { return static_cast<int>(mScripts.size()); }
  template <class Visit>
  void ForEach(Visit visit) {
    for (auto& script : mScripts)
      if (!script->IsUnused()) visit(*script);
  }

 private:
  // The script of the file, empty when there is none; null on error.
  static std::unique_ptr<Script> Read(const std::string& path, std::string_view name, std::string& error);

  std::vector<std::unique_ptr<Script>> mScripts;
  int mLastLoaded = -1;
};

}  // namespace Engine
