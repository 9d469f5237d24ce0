// The kernel's records in the registry (the machine and the render settings)
// as values another program or a hand edit may have left: a refused value
// leaves the record as it was; a taken record's value, read again, gives the
// same value. The first byte chooses the record. (The camera presets are a
// record's bytes as they are: the records harness reads them.)
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"

namespace {

template <class Record>
void Check(const std::uint8_t* data, std::size_t size) {
  Record record;
  const std::string before = record.RegistryImage();
  if (!record.FromRegistryImage(data, size)) {
    FUZZ_CHECK(record.RegistryImage() == before);
    return;
  }
  const std::string image = record.RegistryImage();
  Record again;
  FUZZ_CHECK(again.FromRegistryImage(image.data(), image.size()));
  FUZZ_CHECK(again.RegistryImage() == image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1)
    Check<CRenderSettings>(data + 1, size - 1);
  else
    Check<CMachineSettings>(data + 1, size - 1);
  return 0;
}
