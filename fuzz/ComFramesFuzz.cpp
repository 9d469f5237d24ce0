// Received bytes taken as a stream of automation channel frames: every body
// the reader cuts either is refused whole or encodes back to its own bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Com/ComFrames.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::ComFrameReader reader;
  reader.Feed(data, size);
  std::string body;
  while (reader.Next(body)) {
    FUZZ_CHECK(!body.empty() && body.size() <= Platform::kMaxComFrame);
    Platform::ComFrame frame;
    const Platform::ComFrameError error =
        Platform::DecodeComFrame(reinterpret_cast<const unsigned char*>(body.data()), body.size(), frame);
    if (error != Platform::ComFrameError::None) {
      FUZZ_CHECK(frame.args.empty() && frame.name.empty());
      continue;
    }
    const std::string again = Platform::EncodeComFrame(frame);
    FUZZ_CHECK(again.size() == body.size() + 4 && again.compare(4, std::string::npos, body) == 0);
  }
  return 0;
}
