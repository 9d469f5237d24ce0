#pragma once
// A reader of archive files that pack many small files (the golfer creator's
// thumbnail archives). Copies are independent: every field is copied.
#include <cstdint>
#include <string>
#include <vector>

#include "Win32/WinTypes.h"

// One member of an archive.
struct BigFileEntry {
  std::string name;      // the member's name as looked up (lower case)
  std::string fileName;  // the member's file name as stored
};

class BigFile {
 public:
  BigFile();

  bool Loaded() const { return mLoaded; }
  int NumFiles() const { return static_cast<int>(mEntries.size()); }
  // The file name of entry index; empty for an index outside 0 to NumFiles - 1.
  std::string GetFileName(int index) const;
  // Releases the data and forgets the archive: not loaded, no entries.
  void Reset();

  bool Load(const char* archivePath);
  // The member's bytes (size set to their count), or null when absent.
  char* GetFile(const char* memberName, DWORD& size, bool flag);
  // Replaces the data buffer with one of size bytes (zeroed); 0 releases it.
  char* NewBuffer(DWORD size);

 private:
  bool mLoaded;
  std::vector<char> mBuffer;            // the data buffer
  std::string mPath;                    // the archive's path
  std::vector<BigFileEntry> mEntries;   // the member table
  std::vector<std::uint32_t> mOffsets;  // each member's offset in the archive
  std::vector<std::uint32_t> mSizes;    // each member's size
  [[maybe_unused]] BYTE mFlags;
};
