// A lobby event's data as a peer may send it: read with each cap the lobby
// uses, a record that is taken names the id at its offset and holds a text
// within its cap, with no control character.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzCheck.h"
#include "Host/ByteOrder.h"
#include "model/kernel/LobbyEventRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const std::size_t cap : {std::size_t{0}, std::size_t{35}, std::size_t{200}}) {
    LobbyEventRecord record;
    if (!ReadLobbyEventRecord(data, size, cap, record)) {
      FUZZ_CHECK(size < LobbyEventRecord::kTextOffset || cap > 0);
      continue;
    }
    FUZZ_CHECK(size >= LobbyEventRecord::kTextOffset);
    FUZZ_CHECK(record.clientId == static_cast<int>(Platform::LoadLE<std::uint32_t>(data + 4)));
    FUZZ_CHECK(record.text.size() <= cap);
    if (cap > 0) {
      FUZZ_CHECK(std::memchr(data + LobbyEventRecord::kTextOffset, 0, size - LobbyEventRecord::kTextOffset) != nullptr);
    }
    for (const char c : record.text) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  return 0;
}
