// A script file as the kernel reads it: refused with a line-numbered reason,
// or read whole with its counters matching what it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/ScriptManager.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = Engine::ParseScript(text, "fuzz", "fuzz", error);
  if (!script) {
    FUZZ_CHECK(error.rfind("fuzz:", 0) == 0);
    return 0;
  }
  FUZZ_CHECK(error.empty());
  FUZZ_CHECK(script->TotalNumActions() <= script->TotalNumSituations());
  FUZZ_CHECK(script->GetNumCourseIniSounds() <= script->TotalNumResponses());
  return 0;
}
