#pragma once
// A reader of archive files that pack many small files (the golfer creator's
// thumbnail archives). Copies are independent: every field is copied.
//
// The archive, all numbers little-endian:
//
//   "QLBF"        magic
//   u32 version   kVersion
//   u32 count     members, at most kMaxMembers
//   count times:  u16 name length (1 to kMaxNameLength), the name's bytes
//                 (no NUL, no control character), u32 offset, u32 size
//   the members' bytes, each at its offset from the start of the file
//
// Every member lies inside the file, and no two members have the same name
// (names compare without regard to case). A file larger than kMaxFileSize, or
// one that breaks any rule, is refused whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Win32/WinTypes.h"

// One member of an archive.
struct BigFileEntry {
  std::string name;      // the member's name as looked up (lower case)
  std::string fileName;  // the member's file name as stored
};

class BigFile {
 public:
  static constexpr std::uint32_t kVersion = 1;
  static constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;
  static constexpr std::size_t kMaxMembers = 65536;
  static constexpr std::size_t kMaxNameLength = 255;

  BigFile();

  bool Loaded() const { return mLoaded; }
  // The program path of the archive loaded from a file; empty otherwise.
  const std::string& GetPath() const { return mPath; }
  int NumFiles() const { return static_cast<int>(mEntries.size()); }
  // The file name of entry index; empty for an index outside 0 to NumFiles - 1.
  std::string GetFileName(int index) const;
  // Releases the data and forgets the archive: not loaded, no entries.
  void Reset();

  // Reads the archive at the program path; false (nothing loaded) for a file
  // that is missing, unreadable or not a whole archive.
  bool Load(const char* archivePath);
  // The same for an archive's bytes.
  bool LoadBytes(std::string_view bytes);
  // The member's bytes (size set to their count), or null when absent; they
  // stay valid until the archive is loaded again or reset. The flag is not used.
  char* GetFile(const char* memberName, DWORD& size, bool flag);
  // Replaces the data buffer with one of size bytes (zeroed); 0 releases it.
  char* NewBuffer(DWORD size);

  // An archive of the members (name, bytes), in that order; false for members
  // an archive cannot hold (a bad or repeated name, too many, too large).
  static bool Pack(const std::vector<std::pair<std::string, std::string>>& members, std::string& archive);

 private:
  int Find(const char* memberName) const;

  bool mLoaded;
  std::vector<char> mBuffer;            // the data buffer
  std::string mPath;                    // the archive's path
  std::vector<BigFileEntry> mEntries;   // the member table
  std::vector<std::uint32_t> mOffsets;  // each member's offset in the archive
  std::vector<std::uint32_t> mSizes;    // each member's size
  [[maybe_unused]] BYTE mFlags;
};
