/*
 * Packs tagged sections into bytes and unpacks them, as a bare list or as a file with header and
 * checksum. Writing runs from WriteSectionFile through EncodeSectionFile to EncodeSections;
 * reading mirrors it, with Cursor bounding the reads of a list. Encoders and decoders fill local
 * values and hand them over at the end, so a refusal leaves the caller's outputs as they were.
 * Image lists share Append and Cursor but carry no tags.
 */
#include "Engine/SectionFile.h"

#include <cstring>

#include "Host/ByteOrder.h"
#include "Utils/HostFiles.h"
#include "model/math/CrcC.h"

namespace Engine {

namespace {

// Magic 4, version 2 and kind 2 bytes; DecodeSectionFile reads the fields at offsets 0, 4 and 6.
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kCrcSize = 4;

// Callers name T explicitly because its size is the number of bytes written; a bare size_t could
// write 8 where the format has 4.
template <typename T>
void Append(std::string& out, T value) {
  unsigned char bytes[sizeof(T)];
  Platform::StoreLE<T>(bytes, value);
  out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

// Reads within [data, data + size); every step checks what is left first.
class Cursor {
 public:
  Cursor(const void* data, std::size_t size) : mData(static_cast<const unsigned char*>(data)), mSize(size) {}

  bool Word(DWORD& value) {
    if (Left() < 4) return false;
    value = Platform::LoadLE<DWORD>(mData + mAt);
    mAt += 4;
    return true;
  }
  bool Bytes(std::size_t count, std::string& out) {
    // Comparing with what is left, not adding count to mAt, means a huge length from the file
    // cannot overflow. mAt never passes mSize, so Left() does not wrap.
    if (Left() < count) return false;
    out.assign(reinterpret_cast<const char*>(mData + mAt), count);
    mAt += count;
    return true;
  }
  std::size_t Left() const { return mSize - mAt; }

 private:
  const unsigned char* mData;
  std::size_t mSize;
  std::size_t mAt = 0;
};

}  // namespace

bool EncodeSections(const Sections& sections, std::string& out) {
  std::string bytes;
  Append<DWORD>(bytes, static_cast<DWORD>(sections.size()));
  // The map yields tags in sorted order, so equal sections give equal bytes. One section of 3
  // bytes makes 4 + 4 + 4 + 3 = 15.
  for (const auto& [tag, contents] : sections) {
    if (tag.size() != 4) return false;
    bytes += tag;
    Append<DWORD>(bytes, static_cast<DWORD>(contents.size()));
    bytes += contents;
  }
  out = std::move(bytes);
  return true;
}

bool DecodeSections(const void* data, std::size_t size, Sections& out) {
  Cursor at(data, size);
  DWORD count = 0;
  if (!at.Word(count)) return false;
  Sections read;
  // Nothing is reserved from count, which comes from the data; a count too large fails at the
  // first missing tag.
  for (DWORD i = 0; i < count; ++i) {
    std::string tag;
    std::string contents;
    DWORD length = 0;
    if (!at.Bytes(4, tag) || !at.Word(length) || !at.Bytes(length, contents)) return false;
    // emplace reports false for a tag already read, which refuses duplicates.
    if (!read.emplace(std::move(tag), std::move(contents)).second) return false;
  }
  if (at.Left() != 0) return false;
  out = std::move(read);
  return true;
}

bool EncodeSectionFile(const SectionFileFormat& format, WORD kind, const Sections& sections, std::string& out) {
  std::string list;
  if (!EncodeSections(sections, list)) return false;
  std::string file(format.magic, sizeof format.magic);
  Append<WORD>(file, format.version);
  Append<WORD>(file, kind);
  file += list;
  // The checksum is computed before Append adds to the string, so it covers header and list but
  // not itself. A file without sections is 8 + 4 + 4 = 16 bytes.
  Append<DWORD>(file, CrcC::Of(file.data(), file.size()).GetVal());
  out = std::move(file);
  return true;
}

DWORD WriteSectionFile(const char* path, const SectionFileFormat& format, WORD kind, const Sections& sections) {
  if (!path || !*path) return ERROR_INVALID_PARAMETER;
  std::string file;
  if (!EncodeSectionFile(format, kind, sections, file)) return ERROR_INVALID_PARAMETER;
  return Utils::WriteWholeFileAtomically(path, file);
}

DWORD DecodeSectionFile(const void* image, std::size_t size, const SectionFileFormat& format, unsigned acceptedKinds,
                        WORD& kind, Sections& sections, WORD* version) {
  // The minimum of 12 bytes keeps the subtraction below from wrapping and the header reads inside
  // the image.
  if (!image || size < kHeaderSize + kCrcSize || size > format.maxSize) return ERROR_INVALID_DATA;
  const auto* data = static_cast<const unsigned char*>(image);
  const std::size_t body = size - kCrcSize;
  if (CrcC::Of(data, body).GetVal() != Platform::LoadLE<DWORD>(data + body)) return ERROR_INVALID_DATA;
  const WORD fileVersion = Platform::LoadLE<WORD>(data + 4);
  // With oldest 2 and current 3, versions 1 and 4 are refused.
  const WORD oldest = format.oldestVersion != 0 ? format.oldestVersion : format.version;
  if (std::memcmp(data, format.magic, sizeof format.magic) != 0 || fileVersion < oldest || fileVersion > format.version)
    return ERROR_INVALID_DATA;
  const WORD kindValue = Platform::LoadLE<WORD>(data + 6);
  // The range test must come first, since shifting a 32-bit value by 32 or more is undefined. A
  // mask of 6 accepts kinds 1 and 2.
  if (kindValue >= 32 || (acceptedKinds & (1u << kindValue)) == 0) return ERROR_INVALID_DATA;
  Sections read;
  if (!DecodeSections(data + kHeaderSize, body - kHeaderSize, read)) return ERROR_INVALID_DATA;
  kind = kindValue;
  sections = std::move(read);
  if (version) *version = fileVersion;
  return ERROR_SUCCESS;
}

DWORD ReadSectionFile(const char* path, const SectionFileFormat& format, unsigned acceptedKinds, WORD& kind,
                      Sections& sections, WORD* version) {
  if (!path || !*path) return ERROR_INVALID_PARAMETER;
  std::string file;
  const DWORD error = Utils::ReadWholeFile(path, file, format.maxSize);
  // Read errors pass through unchanged, so a caller can tell a missing file from a damaged one.
  if (error != ERROR_SUCCESS) return error;
  return DecodeSectionFile(file.data(), file.size(), format, acceptedKinds, kind, sections, version);
}

std::string EncodeImageList(const std::vector<std::string>& images) {
  std::string bytes;
  Append<DWORD>(bytes, static_cast<DWORD>(images.size()));
  for (const std::string& image : images) {
    Append<DWORD>(bytes, static_cast<DWORD>(image.size()));
    bytes += image;
  }
  return bytes;
}

bool DecodeImageList(const void* data, std::size_t size, std::size_t maxCount, std::vector<std::string>& out,
                     std::size_t* used) {
  Cursor at(data, size);
  DWORD count = 0;
  if (!at.Word(count) || count > maxCount) return false;
  std::vector<std::string> read;
  for (DWORD i = 0; i < count; ++i) {
    DWORD length = 0;
    std::string image;
    if (!at.Word(length) || !at.Bytes(length, image)) return false;
    read.push_back(std::move(image));
  }
  // Without used, trailing bytes refuse the list; with it, they are left for the caller. Images of
  // 3 and 5 bytes give used = 4 + 4 + 3 + 4 + 5 = 20.
  if (!used && at.Left() != 0) return false;
  if (used) *used = size - at.Left();
  out = std::move(read);
  return true;
}

}  // namespace Engine
