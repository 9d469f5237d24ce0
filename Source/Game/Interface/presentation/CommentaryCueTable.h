#pragma once
// The written versions of the announcer's spoken lines: a cue name of the
// "announcer" script turns into the text id of the same line.
#include <cstdint>
#include <map>
#include <string>

class CommentaryCueTable {
 public:
  static constexpr std::int32_t kFirstTextId = 25550;

  // Every cue, each given the next text id in the order of the list.
  CommentaryCueTable();

  // The text id of exactly that cue name (case and every character count); 0
  // for a null or unknown cue.
  std::int32_t FindTextId(const char* cue) const;

 private:
  std::int32_t mNextTextId = kFirstTextId;
  std::map<std::string, std::int32_t> mCues;
};
