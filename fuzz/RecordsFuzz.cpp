// The records a packet or the registry carries, each on its own: a position,
// a player's information, a swing, the settings image and a camera view. The
// first byte chooses the record. A taken record gives back the very bytes it
// came from (a swing keeps its fields; the rest of its image is written as
// zeros); a refused one leaves the record as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "model/course/Position.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/settings/GameSettings.h"
#include "model/views/ViewSettings.h"

namespace {

template <class Record>
std::vector<std::uint8_t> ImageOf(const Record& record) {
  std::vector<std::uint8_t> bytes(Record::kSize);
  if constexpr (requires { record.ToBytes(bytes.data()); })
    record.ToBytes(bytes.data());
  else
    std::memcpy(bytes.data(), record.Bytes(), Record::kSize);
  return bytes;
}

// How many bytes of the image the record keeps.
template <class Record>
constexpr std::size_t kKept = Record::kSize;
template <>
constexpr std::size_t kKept<SWINGINFO_MSG> = SWINGINFO_MSG::kHoled + 1;

template <class Record>
void RoundTrip(const std::uint8_t* data, std::size_t size, Record& record) {
  const std::vector<std::uint8_t> before = ImageOf(record);
  if (!Record::FromBytes(data, size, record)) {
    FUZZ_CHECK(ImageOf(record) == before);
    return;
  }
  FUZZ_CHECK(size == Record::kSize);
  const std::vector<std::uint8_t> after = ImageOf(record);
  FUZZ_CHECK(std::memcmp(after.data(), data, kKept<Record>) == 0);
  for (std::size_t i = kKept<Record>; i < size; ++i) FUZZ_CHECK(after[i] == 0);
}

template <class Record>
void RoundTrip(const std::uint8_t* data, std::size_t size) {
  Record record{};
  RoundTrip(data, size, record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t which = data[0];
  ++data;
  --size;
  switch (which % 5) {
    case 0: RoundTrip<Position>(data, size); break;
    case 1: RoundTrip<PlayerInformation>(data, size); break;
    case 2: RoundTrip<SWINGINFO_MSG>(data, size); break;
    case 3: RoundTrip<CBaseGameSettings>(data, size); break;
    default: RoundTrip<ViewSettings>(data, size); break;
  }
  return 0;
}
