// A served component's command line from the registry: split into words, a
// line that is taken names an absolute program, and its words, each quoted
// again, split into the same words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Com/ComServer.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  if (!Platform::SplitComServerCommand(line, words)) return 0;
  FUZZ_CHECK(!words.empty() && !words[0].empty() && words[0][0] == '/');
  std::string joined;
  for (const std::string& word : words) {
    FUZZ_CHECK(word.find('"') == std::string::npos);
    joined += "\"" + word + "\" ";
  }
  std::vector<std::string> again;
  FUZZ_CHECK(Platform::SplitComServerCommand(joined, again));
  FUZZ_CHECK(again == words);
  return 0;
}
