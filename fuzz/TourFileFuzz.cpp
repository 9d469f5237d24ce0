// A tour file (a career calendar, a tour level's season, a world tour or a
// season) as read from disk: a refused text leaves the record as it was; a
// taken one is written again and that text reads back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/TourRecord.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Engine::TourRecord record;
  record.path = "Kept";
  record.currentEvent = 3;
  std::string reason;
  if (!Engine::DecodeTourRecord(text, record, reason)) {
    FUZZ_CHECK(!reason.empty() && record.path == "Kept" && record.currentEvent == 3 && record.events.empty());
    return 0;
  }
  std::string image;
  if (!Engine::EncodeTourRecord(record, image)) return 0;
  Engine::TourRecord again;
  FUZZ_CHECK(Engine::DecodeTourRecord(image, again, reason));
  std::string second;
  FUZZ_CHECK(Engine::EncodeTourRecord(again, second) && second == image);
  return 0;
}
