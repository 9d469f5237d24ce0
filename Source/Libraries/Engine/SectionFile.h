#pragma once
// The kernel's tagged files: a header, sections by tag, and a checksum.
//
//   offset 0   4-byte magic of the format
//          4   u16 format version
//          6   u16 kind (what the format says it is)
//          8   section list (below)
//    end - 4   u32 CRC-32 of every byte before it
//
// A section list, also used on its own inside other records:
//
//   u32 number of sections, then each: 4-byte tag, u32 size, size bytes
//
// All numbers little-endian. A file is written to a temporary file and renamed
// over the old one; a file that fails any check is refused whole and left alone.
// Lists of images (ImageList) are a u32 count followed by each image as a u32
// size and its bytes.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "Win32/WinTypes.h"

namespace Engine {

// Sections by tag (four characters).
using Sections = std::map<std::string, std::string>;

struct SectionFileFormat {
  char magic[4];
  WORD version;
  // Far beyond any real file of the format; a bigger one is not ours and is
  // refused without being read whole.
  std::size_t maxSize;
  // The oldest version still read (0: only the current one); files are
  // always written in the current version.
  WORD oldestVersion = 0;
};

// The section list's bytes; empty (an error) when a tag is not four characters.
bool EncodeSections(const Sections& sections, std::string& out);
// Refused (false, out unchanged) unless the bytes are exactly one well-formed
// list with each tag once.
bool DecodeSections(const void* data, std::size_t size, Sections& out);

// The whole file's bytes, in the current version; false (out unchanged) when
// a tag is not four characters.
bool EncodeSectionFile(const SectionFileFormat& format, WORD kind, const Sections& sections, std::string& out);
// ERROR_SUCCESS or the Windows error of the write; the old file stays on failure.
DWORD WriteSectionFile(const char* path, const SectionFileFormat& format, WORD kind, const Sections& sections);
// Reads a file of the format whose kind is accepted (a bit per kind value:
// 1 << kind) and version (oldestVersion to version, given back in version
// when asked). ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND when it does not
// exist, ERROR_INVALID_DATA when it is not a whole file of an accepted kind.
DWORD ReadSectionFile(const char* path, const SectionFileFormat& format, unsigned acceptedKinds, WORD& kind,
                      Sections& sections, WORD* version = nullptr);
// The same for a file's bytes already in memory (ERROR_INVALID_DATA or
// ERROR_SUCCESS); kind, sections and version are set only on success.
DWORD DecodeSectionFile(const void* image, std::size_t size, const SectionFileFormat& format, unsigned acceptedKinds,
                        WORD& kind, Sections& sections, WORD* version = nullptr);

std::string EncodeImageList(const std::vector<std::string>& images);
// Refused (false, out unchanged) unless the bytes are exactly one list of at
// most maxCount images; with `used`, the list may be followed by other bytes,
// and `used` is set to the list's own.
bool DecodeImageList(const void* data, std::size_t size, std::size_t maxCount, std::vector<std::string>& out,
                     std::size_t* used = nullptr);

}  // namespace Engine
