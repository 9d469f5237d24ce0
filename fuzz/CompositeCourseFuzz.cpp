// A composite course's settings file (.tcc): a taken record is valid and is
// written back byte for byte; a refused one leaves the settings as they were.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "model/course/CompositeCourseSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The settings a refused record must leave as they were; their image is made once.
  const auto held = [] {
    CompositeCourseSettings settings;
    settings.SetName("Before");
    settings.SetRoughLength(3, 0.25f);
    return settings;
  };
  static const std::string before = held().Image();
  CompositeCourseSettings settings = held();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (!settings.Parse(bytes, &why)) {
    FUZZ_CHECK(!why.empty());
    FUZZ_CHECK(settings.Image() == before);
    return 0;
  }
  FUZZ_CHECK(settings.IsValid());
  FUZZ_CHECK(settings.Image() == bytes);
  return 0;
}
