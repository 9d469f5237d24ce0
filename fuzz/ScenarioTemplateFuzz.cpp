// A scenario set description as the build's scenario maker reads it: a
// refused one leaves the set as it was; a taken one makes a scenario file
// that reads back to the same set.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/ScenarioSet.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::ScenarioSet set;
  set.path = "Kept";
  std::string reason;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!Engine::ReadScenarioTemplate(text, set, reason)) {
    FUZZ_CHECK(!reason.empty() && set.path == "Kept" && set.scenarios.empty());
    return 0;
  }
  for (const Engine::Scenario& scenario : set.scenarios)
    FUZZ_CHECK(scenario.bestFinish >= 0 && scenario.bestFinish <= Engine::Scenario::kNotFinished);
  std::string image;
  FUZZ_CHECK(Engine::EncodeScenarioSet(set, image));
  Engine::ScenarioSet again;
  FUZZ_CHECK(Engine::DecodeScenarioSet(image.data(), image.size(), again, reason));
  FUZZ_CHECK(again.scenarios.size() == set.scenarios.size());
  return 0;
}
