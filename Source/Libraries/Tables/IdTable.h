#pragma once
// The libraries' own tables (texts, bitmaps) are readable text files with one
// entry per line: a decimal id, white space, then the entry. Blank lines and
// lines starting with '#' are skipped. Problems are reported by line and the
// good lines are kept, so one bad line loses nothing else.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Win32/WinTypes.h"

namespace Tables {

struct Problem {
  int line = 0;  // 0: the file as a whole
  std::string message;
};

struct LoadResult {
  std::string source;  // the file read
  bool read = false;   // the file could be read
  std::size_t entries = 0;
  std::vector<Problem> problems;
  bool ok() const { return read && problems.empty(); }
};

// Ids are resource ids: 1 to 65535.
constexpr UINT kMaxId = 0xFFFF;
// Larger files are refused unread.
constexpr std::size_t kMaxTableBytes = 8u << 20;

// Takes the rest of a line (after the id and its white space); answers an
// empty string when it took the entry, else what is wrong with it.
using LineParser = std::function<std::string(UINT id, std::string_view rest)>;

// An id already taken is a problem and the first entry stays.
LoadResult ParseIdTable(std::string_view content, std::string source, const LineParser& parse);
// The file of a program path, read whole. An empty path is a problem: the
// folder it is in was not found.
LoadResult ReadIdTable(const std::string& programPath, const LineParser& parse);
// One line per problem on stderr: "<source>:<line>: <message>".
void ReportProblems(const LoadResult& result);

// The program path of a file under <install>\Data, e.g. "Text\English.txt";
// empty when the install folder is not found.
std::string InstallDataPath(std::string_view relative);

// A table of entries read by an entry parser (the rest of each line).
template <class Entry>
class IdMap {
 public:
  // Fills entry from the rest of the line; answers an empty string, or the
  // problem.
  using EntryParser = std::string (*)(UINT id, std::string_view rest, Entry& entry);

  explicit IdMap(EntryParser parse) : mParse(parse) {}

  // Replace the entries with those of the file or the text.
  LoadResult Load(const std::string& programPath) {
    mEntries.clear();
    return ReadIdTable(programPath, Taker());
  }
  LoadResult Parse(std::string_view content, std::string source) {
    mEntries.clear();
    return ParseIdTable(content, std::move(source), Taker());
  }
  void Clear() { mEntries.clear(); }

  const Entry* Find(UINT id) const {
    auto it = mEntries.find(id);
    return it == mEntries.end() ? nullptr : &it->second;
  }
  std::size_t size() const { return mEntries.size(); }

 private:
  LineParser Taker() {
    return [this](UINT id, std::string_view rest) {
      Entry entry{};
      std::string problem = mParse(id, rest, entry);
      if (problem.empty()) mEntries[id] = std::move(entry);
      return problem;
    };
  }

  EntryParser mParse;
  std::unordered_map<UINT, Entry> mEntries;
};

// A library's process-wide table: loaded from its file on first use, usable
// from any thread; problems of every load also go to stderr.
template <class Entry>
class SharedTable {
 public:
  using PathFunction = std::string (*)();

  SharedTable(typename IdMap<Entry>::EntryParser parse, PathFunction defaultPath)
      : mMap(parse), mDefaultPath(defaultPath) {}

  // A copy of the entry of id; false when there is none.
  bool Find(UINT id, Entry& out) {
    std::lock_guard lock(mMutex);
    if (!mTried) {
      mTried = true;
      ReportProblems(mMap.Load(mDefaultPath()));
    }
    const Entry* found = mMap.Find(id);
    if (!found) return false;
    out = *found;
    return true;
  }

  LoadResult Load(const std::string& programPath) {
    std::lock_guard lock(mMutex);
    mTried = true;
    return Reported(mMap.Load(programPath));
  }
  LoadResult Parse(std::string_view content, std::string source) {
    std::lock_guard lock(mMutex);
    mTried = true;
    return Reported(mMap.Parse(content, std::move(source)));
  }
  // How many entries the table holds now (no first-use load).
  std::size_t Size() {
    std::lock_guard lock(mMutex);
    return mMap.size();
  }
  // Forgets the entries; the next use loads the file again.
  void Reset() {
    std::lock_guard lock(mMutex);
    mMap.Clear();
    mTried = false;
  }

 private:
  static LoadResult Reported(LoadResult result) {
    ReportProblems(result);
    return result;
  }

  std::mutex mMutex;
  IdMap<Entry> mMap;
  PathFunction mDefaultPath;
  bool mTried = false;
};

}  // namespace Tables
