// The creator's thumbnail archive as BigFile reads it: any bytes are refused or give members that
// lie inside the archive under distinct names, which pack and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "model/files/BigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  BigFile archive;
  if (!archive.LoadBytes(bytes)) {
    FUZZ_CHECK(!archive.Loaded() && archive.NumFiles() == 0);
    return 0;
  }
  FUZZ_CHECK(archive.Loaded());
  std::vector<std::pair<std::string, std::string>> members;
  for (int i = 0; i < archive.NumFiles(); ++i) {
    const std::string name = archive.GetFileName(i);
    DWORD length = 0;
    const char* member = archive.GetFile(name.c_str(), length, false);
    FUZZ_CHECK(member != nullptr && length <= size);
    members.emplace_back(name, std::string(member, length));
  }
  std::string packed;
  FUZZ_CHECK(BigFile::Pack(members, packed));
  BigFile again;
  FUZZ_CHECK(again.LoadBytes(packed) && again.NumFiles() == archive.NumFiles());
  for (const auto& [name, member] : members) {
    DWORD length = 0;
    const char* read = again.GetFile(name.c_str(), length, false);
    FUZZ_CHECK(read != nullptr && std::string_view(read, length) == member);
  }
  return 0;
}
