#pragma once
// The utilities' binary file over a C runtime stream. Values are little-endian.
// Every failed read, write or seek sets a failure flag that stays set until
// ClearFailure or the next Open, so a caller can read a whole record and test
// once: a short read never passes for a value.
// A file opened to write ("w" modes) is written under a temporary name and
// replaces the old file only when closed with no failure, so a failed save
// leaves the old file whole.
#include <cstdint>
#include <cstdio>
#include <string>

#include "Mfc/CString.h"

class TBFile {
 public:
  TBFile();
  // mode is a C runtime mode: "rb" to read, "wb" to write.
  TBFile(const char* path, const char* mode);
  // A copy gets its own duplicate of the stream, so each closes only its own;
  // only the original replaces the file it writes.
  TBFile(const TBFile& other);
  TBFile& operator=(const TBFile& other);
  ~TBFile();

  bool Open(const char* path, const char* mode);
  bool IsOpen() const { return mFile != nullptr; }
  // Flushes and closes; a written file then replaces the old one. False, with
  // the old file left as it was, when anything failed.
  bool Close();
  // True when a file (not a folder) exists at the path.
  static bool Exist(const char* path);

  // The file's size in bytes, -1 when not open.
  long Size();
  // As fseek (origin 0 start, 1 current, 2 end); the new position, or -1.
  long Seek(long offset, int origin);
  void Rewind() { Seek(0, 0); }

  // Raw blocks: the number of bytes moved; fewer than asked sets the flag.
  int Read(void* data, unsigned size);
  int Write(const void* data, unsigned size);

  // Typed reads answer 0 and set the flag when the bytes are not all there.
  signed char ReadInt8();
  unsigned char ReadUint8();
  short ReadInt16();
  unsigned short ReadUint16();
  std::int32_t ReadInt32();
  std::uint32_t ReadUint32();
  // Typed writes answer the number of bytes written (0 on failure).
  int WriteInt8(signed char value);
  int WriteUint8(unsigned char value);
  int WriteInt16(short value);
  int WriteUint16(unsigned short value);
  int WriteInt32(std::int32_t value);
  int WriteUint32(std::uint32_t value);

  void Read(signed char& value) { value = ReadInt8(); }
  void Read(unsigned char& value) { value = ReadUint8(); }
  void Read(short& value) { value = ReadInt16(); }
  void Read(unsigned short& value) { value = ReadUint16(); }
  // long is 32-bit in the files whatever its width here: 4 bytes each way.
  void Read(long& value) { value = ReadInt32(); }
  void Read(unsigned long& value) { value = ReadUint32(); }
  // Our 32-bit Windows types (LONG, DWORD) are int and unsigned int.
  void Read(int& value) { value = ReadInt32(); }
  void Read(unsigned int& value) { value = ReadUint32(); }
  int Write(const signed char& value) { return WriteInt8(value); }
  int Write(const unsigned char& value) { return WriteUint8(value); }
  int Write(const short& value) { return WriteInt16(value); }
  int Write(const unsigned short& value) { return WriteUint16(value); }
  // A value that does not fit 32 bits is not written: 0 and the flag.
  int Write(const long& value);
  int Write(const unsigned long& value);
  int Write(const int& value) { return WriteInt32(value); }
  int Write(const unsigned int& value) { return WriteUint32(value); }

  bool Failed() const { return mFailed; }
  void ClearFailure() { mFailed = false; }
  // A writer that refuses its record sets the flag, so that closing keeps the
  // old file rather than the part written.
  void MarkFailed() { mFailed = true; }

  // The C runtime stream, null when not open.
  FILE* GetFile() const { return mFile; }

 private:
  bool ReadBytes(unsigned char* bytes, unsigned count);
  int WriteBytes(const unsigned char* bytes, unsigned count);
  void Duplicate(const TBFile& other);

  FILE* mFile;
  CString mMode;
  bool mFailed;
  std::string mTempPath;    // while writing: the temporary file's host path
  std::string mTargetPath;  // and the file it replaces; empty for other modes
};
