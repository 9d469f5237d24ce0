#pragma once
// A file held in memory whole, read-only: what the course library maps a
// course file with. The mapping is a private copy of the file's bytes, so
// nothing another process does to the file afterwards changes what was read.
#include <cstdio>
#include <memory>
#include <string>

#include "Win32/WinTypes.h"

class FileMapperC {
 public:
  FileMapperC() = default;
  // A mapper of its own: its own copy of the bytes and its own open stream,
  // at the same position, so each closes and frees only what it holds.
  FileMapperC(const FileMapperC& other);
  FileMapperC& operator=(const FileMapperC&) = delete;
  virtual ~FileMapperC();

  // Reads the file at name (a program path) into memory and keeps it open.
  // A file over maxSize bytes is refused unread (ERROR_FILE_TOO_LARGE). False
  // with the last error set; a mapper that held a file unmaps it first.
  bool MapFile(const char* name, DWORD maxSize = 0xFFFFFFFF);
  void UnmapFile();

  // The mapped address plus offset; null when nothing is mapped or the
  // offset lies outside 0 to Size().
  BYTE* GetPointer(int offset);
  bool IsFileMapped() const { return mem_ != nullptr; }
  bool IsInWriteMode() const { return writeMode_; }
  // The stream's current position; -1 when no file is open.
  long Position() const;

  void* GetMem() { return mem_.get(); }
  const void* GetMem() const { return mem_.get(); }
  DWORD Size() const { return size_; }
  const char* GetName() const { return name_.c_str(); }

 private:
  FILE* handle_ = nullptr;
  std::unique_ptr<BYTE[]> mem_;
  DWORD size_ = 0;
  std::string name_;
  bool writeMode_ = false;  // our mappings are read-only
};
