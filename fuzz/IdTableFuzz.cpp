// The libraries' id tables (the text table and the bitmap table) as read
// from the install folder. The first byte chooses the table. Every problem
// names a line of the text, and each line gives an entry or a problem.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "Image/Image.h"
#include "Language/TextTable.h"
#include "Tables/IdTable.h"

namespace {

template <class Entry>
void Check(std::string_view text, typename Tables::IdMap<Entry>::EntryParser parse) {
  Tables::IdMap<Entry> table(parse);
  const Tables::LoadResult result = table.Parse(text, "fuzz");
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const Tables::Problem& problem : result.problems) {
    FUZZ_CHECK(problem.line >= 0 && problem.line <= lines);
    FUZZ_CHECK(!problem.message.empty());
  }
  FUZZ_CHECK(result.entries == table.size());
  FUZZ_CHECK(table.size() + result.problems.size() <= static_cast<std::size_t>(lines));
  FUZZ_CHECK(!table.Find(0) && !table.Find(Tables::kMaxId + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1)
    Check<Image::BitmapInfo>(text, Image::ParseBitmapEntry);
  else
    Check<std::string>(text, Language::ParseTextEntry);
  return 0;
}
