// The golfer appearance catalogue as the kernel reads it: any text gives a catalogue whose every
// entry and feature is in range, and whose problems name lines of the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Engine/Appearance.h"
#include "FuzzCheck.h"

// Reads the input into a fresh catalogue, then walks its problems, categories and features against
// their limits. Reported problems don't end the run: whatever was read beside them must still be
// in range.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Engine::AppearanceCatalogue catalogue;
  Engine::ReadAppearanceCatalogue(text, catalogue);
  // Text after the last newline counts as a line, so two newlines give 3 lines and empty text
  // gives 1.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const Tables::Problem& problem : catalogue.problems)
    FUZZ_CHECK(problem.line >= 1 && problem.line <= lines && !problem.message.empty());
  for (const auto& [id, subs] : catalogue.categories) {
    FUZZ_CHECK(id >= 0 && id < Engine::AppearanceCatalogue::kCategories);
    for (const Engine::AppearanceSubcategory& sub : subs) {
      FUZZ_CHECK(!sub.name.empty());
      for (const Engine::AppearanceEntry& entry : sub.entries)
        FUZZ_CHECK(!entry.name.empty() && entry.part < Engine::kPartCount);
    }
  }
  for (const auto& [id, feature] : catalogue.features) {
    // Both ends are valid ids here, while kCategories above is itself out of range.
    FUZZ_CHECK(id >= Engine::AppearanceCatalogue::kFirstFeature && id <= Engine::AppearanceCatalogue::kLastFeature);
    FUZZ_CHECK(feature.defaultValue >= 0.0f && feature.defaultValue <= 1.0f);
    for (float value : {0.0f, 0.37f, 1.0f}) {
      const int index = Engine::FeatureTextIndex(feature, value);
      // Only the upper bound is checked: a feature with no texts has size 0, so its index must be
      // negative.
      FUZZ_CHECK(index < static_cast<int>(feature.texts.size()));
      const float kept = Engine::SnapFeatureValue(feature, value);
      FUZZ_CHECK(kept >= 0.0f && kept <= 1.0f);
    }
  }
  return 0;
}
