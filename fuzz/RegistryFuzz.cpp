// A registry text file as read from disk: what parses formats to a text that
// parses to the same text again (the writer's output is canonical).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "Host/RegistryTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Platform::RegistryKey root;
  std::string error;
  if (!Platform::ParseRegistry(text, root, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  const std::string formatted = Platform::FormatRegistry(root, "HKEY_CURRENT_USER");
  Platform::RegistryKey again;
  FUZZ_CHECK(Platform::ParseRegistry(formatted, again, error));
  FUZZ_CHECK(Platform::FormatRegistry(again, "HKEY_CURRENT_USER") == formatted);
  return 0;
}
