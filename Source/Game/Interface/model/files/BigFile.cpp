/*
 * Parses and builds the archives described in the header, holding a loaded one in memory whole.
 * Load reads the file and hands its bytes to LoadBytes, which checks the complete table in local
 * vectors before any field is set. Find then gives an index that is shared by the entries, offsets
 * and sizes, and GetFile turns it into a pointer into the buffer. Pack applies the same name rules
 * in the other direction and touches no object.
 */
#include "model/files/BigFile.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "Host/ByteOrder.h"
#include "Utils/HostFiles.h"

namespace {

constexpr char kMagic[4] = {'Q', 'L', 'B', 'F'};
constexpr std::size_t kHeaderSize = 12;
// Ten bytes per table entry besides the name itself: the u16 length, the u32 offset and the u32
// size.
constexpr std::size_t kEntryFixedSize = 2 + 4 + 4;

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char above 0x7F can be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Shared by LoadBytes and Pack, so Pack writes no name that LoadBytes would refuse. Bytes of 0x80
// and above pass.
bool IsMemberName(std::string_view name) {
  if (name.empty() || name.size() > BigFile::kMaxNameLength) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

BigFile::BigFile() : mLoaded(false), mFlags(0) {}

std::string BigFile::GetFileName(int index) const {
  if (index < 0 || index >= NumFiles()) return {};
  return mEntries[static_cast<std::size_t>(index)].fileName;
}

void BigFile::Reset() {
  NewBuffer(0);
  mLoaded = false;
  mPath.clear();
  mEntries.clear();
  mOffsets.clear();
  mSizes.clear();
}

bool BigFile::Load(const char* archivePath) {
  Reset();
  if (!archivePath || !*archivePath) return false;
  std::string bytes;
  if (Utils::ReadWholeFile(archivePath, bytes, kMaxFileSize) != ERROR_SUCCESS) return false;
  if (!LoadBytes(bytes)) return false;
  // Set only now, because LoadBytes resets the object and would clear a path stored earlier.
  mPath = archivePath;
  return true;
}

bool BigFile::LoadBytes(std::string_view bytes) {
  Reset();
  if (bytes.size() < kHeaderSize || bytes.size() > kMaxFileSize) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.compare(0, 4, std::string_view(kMagic, 4)) != 0) return false;
  if (Platform::LoadLE<std::uint32_t>(data + 4) != kVersion) return false;
  const std::uint32_t count = Platform::LoadLE<std::uint32_t>(data + 8);
  if (count > kMaxMembers) return false;
  std::vector<BigFileEntry> entries;
  std::vector<std::uint32_t> offsets;
  std::vector<std::uint32_t> sizes;
  std::set<std::string> names;
  std::size_t at = kHeaderSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The position never passes the end, so this subtraction cannot wrap; each check comes before
    // the read it guards.
    if (bytes.size() - at < 2) return false;
    const std::size_t length = Platform::LoadLE<std::uint16_t>(data + at);
    at += 2;
    // What must still follow is the name and 8 bytes of offset and size, the length field being
    // read already: a 5-byte name needs 13.
    if (bytes.size() - at < length + kEntryFixedSize - 2) return false;
    const std::string_view name = bytes.substr(at, length);
    at += length;
    const std::uint32_t offset = Platform::LoadLE<std::uint32_t>(data + at);
    const std::uint32_t size = Platform::LoadLE<std::uint32_t>(data + at + 4);
    at += 8;
    // The offset is tested first so that the subtraction cannot wrap. Adding offset and size
    // instead could overflow 32 bits and let a bad entry through. An empty member may sit exactly
    // at the end.
    if (!IsMemberName(name) || offset > bytes.size() || size > bytes.size() - offset) return false;
    std::string lower = Lower(name);
    // Lower-case names are compared, so "Readme" and "README" in one archive refuse it, and Find
    // can have at most one match.
    if (!names.insert(lower).second) return false;
    entries.push_back({std::move(lower), std::string(name)});
    offsets.push_back(offset);
    sizes.push_back(size);
  }
  // The whole archive is kept, header and table included, so the stored offsets index the buffer
  // without adjustment.
  mBuffer.assign(bytes.begin(), bytes.end());
  mEntries = std::move(entries);
  mOffsets = std::move(offsets);
  mSizes = std::move(sizes);
  mLoaded = true;
  return true;
}

int BigFile::Find(const char* memberName) const {
  if (!memberName) return -1;
  const std::string wanted = Lower(memberName);
  for (std::size_t i = 0; i < mEntries.size(); ++i)
    if (mEntries[i].name == wanted) return static_cast<int>(i);
  return -1;
}

char* BigFile::GetFile(const char* memberName, DWORD& size, bool) {
  size = 0;
  const int index = Find(memberName);
  if (index < 0) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  size = mSizes[i];
  // An empty member still answers a pointer: it is there, with no bytes.
  return mBuffer.data() + mOffsets[i];
}

char* BigFile::NewBuffer(DWORD size) {
  // Swapping with a fresh vector hands the old storage to the temporary, which frees it; clearing
  // or resizing would keep the capacity.
  std::vector<char>(size).swap(mBuffer);
  return size ? mBuffer.data() : nullptr;
}

// Works in two passes: the first checks names and adds up sizes, the second fills the table.
// Members "a" of 3 bytes and "bc" of 5 make a table of 12 + 11 + 12 = 35 bytes, data offsets 35
// and 38, and an archive of 43 bytes.
bool BigFile::Pack(const std::vector<std::pair<std::string, std::string>>& members, std::string& archive) {
  archive.clear();
  if (members.size() > kMaxMembers) return false;
  std::set<std::string> names;
  std::size_t tableSize = kHeaderSize;
  std::size_t dataSize = 0;
  for (const auto& [name, bytes] : members) {
    if (!IsMemberName(name) || !names.insert(Lower(name)).second) return false;
    tableSize += kEntryFixedSize + name.size();
    dataSize += bytes.size();
  }
  // This limit also keeps every offset and size below within 32 bits.
  if (tableSize + dataSize > kMaxFileSize) return false;
  std::string out(tableSize, '\0');
  auto* table = reinterpret_cast<unsigned char*>(out.data());
  std::copy(kMagic, kMagic + 4, out.begin());
  Platform::StoreLE<std::uint32_t>(table + 4, kVersion);
  Platform::StoreLE<std::uint32_t>(table + 8, static_cast<std::uint32_t>(members.size()));
  std::size_t at = kHeaderSize;
  std::size_t offset = tableSize;
  for (const auto& [name, bytes] : members) {
    Platform::StoreLE<std::uint16_t>(table + at, static_cast<std::uint16_t>(name.size()));
    std::copy(name.begin(), name.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 2));
    at += 2 + name.size();
    Platform::StoreLE<std::uint32_t>(table + at, static_cast<std::uint32_t>(offset));
    Platform::StoreLE<std::uint32_t>(table + at + 4, static_cast<std::uint32_t>(bytes.size()));
    at += 8;
    offset += bytes.size();
  }
  for (const auto& member : members) out += member.second;
  archive = std::move(out);
  return true;
}
