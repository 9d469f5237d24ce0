// A scenario file (a world-tour stop, a legend-tour tier, a Ruvuz 18
// challenge) as read from the user folder: a refused file leaves the set as it
// was; a taken one is written again and that image reads back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/ScenarioSet.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::ScenarioSet set;
  set.path = "Kept";
  std::string reason;
  if (!Engine::DecodeScenarioSet(data, size, set, reason)) {
    FUZZ_CHECK(!reason.empty() && set.path == "Kept" && set.scenarios.empty());
    return 0;
  }
  std::string image;
  FUZZ_CHECK(Engine::EncodeScenarioSet(set, image));
  Engine::ScenarioSet again;
  FUZZ_CHECK(Engine::DecodeScenarioSet(image.data(), image.size(), again, reason));
  std::string second;
  FUZZ_CHECK(Engine::EncodeScenarioSet(again, second) && second == image);
  return 0;
}
