// An input script as read from QUILLON_INPUT_SCRIPT: a refused script names
// a line of the script and queues nothing; a taken one queues every line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "Host/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Platform::ParsedScript parsed = Platform::ParseInputScript(text);
  const int lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (parsed.error) {
    FUZZ_CHECK(parsed.lines.empty());
    FUZZ_CHECK(parsed.error->line >= 1 && parsed.error->line <= lineCount);
  }
  for (const Platform::ScriptLine& line : parsed.lines) FUZZ_CHECK(line.line >= 1 && line.line <= lineCount);

  Platform::ClearInputScript();
  const auto error = Platform::QueueInputScript(text);
  FUZZ_CHECK(error.has_value() == parsed.error.has_value());
  if (error) FUZZ_CHECK(Platform::PendingInputLines() == 0);
  Platform::ClearInputScript();
  return 0;
}
