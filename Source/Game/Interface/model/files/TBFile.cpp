/*
 * Wraps one stream and funnels every raw or typed transfer through MoveBlock, which keeps the
 * sticky failure flag. Open sends "w" modes through Utils::BeginReplacement and remembers the
 * target path; other modes open the file directly. Close looks at that path to choose between
 * finishing the replacement, with the flag deciding whether the new file is kept, and a plain
 * fclose. The typed calls convert through small byte arrays, so the host's byte order does not
 * matter.
 */
#include "model/files/TBFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "Host/ByteOrder.h"
#include "Host/HostPath.h"
#include "Utils/HostFiles.h"
#include "Win32/Files.h"

TBFile::TBFile() : mFile(nullptr), mFailed(false) {}

TBFile::TBFile(const char* path, const char* mode) : TBFile() { Open(path, mode); }

TBFile::TBFile(const TBFile& other) : TBFile() { Duplicate(other); }

TBFile& TBFile::operator=(const TBFile& other) {
  if (this != &other) {
    Close();
    Duplicate(other);
  }
  return *this;
}

TBFile::~TBFile() { Close(); }

// The temporary and target paths are not copied, which is why closing a copy takes the plain
// fclose branch and never replaces a file.
void TBFile::Duplicate(const TBFile& other) {
  mMode = other.mMode;
  mFailed = other.mFailed;
  if (!other.mFile) return;
  // Pending writes go out first, so both streams see the same file.
  std::fflush(other.mFile);
  // A duplicated descriptor shares its file offset with the original, so the two streams do not
  // have independent positions.
  int fd = dup(fileno(other.mFile));
  // A mode of "w" on a duplicate does not truncate: fdopen only wraps the descriptor.
  mFile = fd >= 0 ? fdopen(fd, mMode) : nullptr;
  if (!mFile) {
    // No stream took over the descriptor, so it has to be closed by hand.
    if (fd >= 0) close(fd);
    mFailed = true;
  }
}

bool TBFile::Open(const char* path, const char* mode) {
  // Close must come before the flag is cleared: it reads the flag to decide whether the file
  // written so far replaces its target.
  Close();
  mFailed = false;
  mMode = mode;
  if (mode && mode[0] == 'w') {
    Utils::Replacement replacement;
    DWORD error = Utils::BeginReplacement(path, mode, replacement);
    if (error == ERROR_SUCCESS) {
      mFile = replacement.stream;
      mTempPath = replacement.tempPath;
      mTargetPath = replacement.targetPath;
    } else {
      SetLastError(error);
    }
  } else {
    mFile = Platform::OpenFile(path, mode);
  }
  if (!mFile) mFailed = true;
  return mFile != nullptr;
}

bool TBFile::Close() {
  if (!mFile) return true;
  bool ok;
  if (!mTargetPath.empty()) {
    Utils::Replacement replacement{mFile, mTempPath, mTargetPath};
    // Any earlier failed write, seek or MarkFailed call arrives here as false, and the old file
    // stays.
    DWORD error = Utils::FinishReplacement(replacement, !mFailed);
    ok = error == ERROR_SUCCESS && !mFailed;
    if (error != ERROR_SUCCESS) SetLastError(error);
    mTempPath.clear();
    mTargetPath.clear();
  } else {
    // For other modes the result tells only whether fclose succeeded; an earlier failed read does
    // not make it false.
    ok = std::fclose(mFile) == 0;
  }
  mFile = nullptr;
  if (!ok) mFailed = true;
  return ok;
}

bool TBFile::Exist(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

long TBFile::Size() {
  if (!mFile) return -1;
  // Buffered writes are not yet in the size fstat reports, so they are pushed out first. Failing
  // here leaves the failure flag alone.
  std::fflush(mFile);
  struct stat st {};
  if (fstat(fileno(mFile), &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

long TBFile::Seek(long offset, int origin) {
  if (!mFile || std::fseek(mFile, offset, origin) != 0) {
    mFailed = true;
    return -1;
  }
  return std::ftell(mFile);
}

namespace {

// Moves one raw block with fread or fwrite; a short move sets the failure flag.
template <typename Data, typename Move>
int MoveBlock(FILE* file, Data data, unsigned size, bool& failed, Move move) {
  // Null data is accepted for a size of zero, which moves nothing and sets no flag while the
  // stream is open.
  if (!file || (!data && size > 0)) {
    failed = true;
    return 0;
  }
  std::size_t n = size ? move(data, size, file) : 0;
  if (n < size) failed = true;
  return static_cast<int>(n);
}

}  // namespace

// The element size is 1, so the count is in bytes: asking for 8 with 5 left gives 5 and sets the
// flag.
int TBFile::Read(void* data, unsigned size) {
  return MoveBlock(mFile, data, size, mFailed, [](void* d, unsigned n, FILE* f) { return std::fread(d, 1, n, f); });
}

int TBFile::Write(const void* data, unsigned size) {
  return MoveBlock(mFile, data, size, mFailed,
                   [](const void* d, unsigned n, FILE* f) { return std::fwrite(d, 1, n, f); });
}

bool TBFile::ReadBytes(unsigned char* bytes, unsigned count) { return Read(bytes, count) == static_cast<int>(count); }

// Turns a partial write into 0, so the typed writers report either their full width or nothing.
int TBFile::WriteBytes(const unsigned char* bytes, unsigned count) {
  int n = Write(bytes, count);
  return n == static_cast<int>(count) ? n : 0;
}

unsigned char TBFile::ReadUint8() {
  unsigned char b[1];
  return ReadBytes(b, 1) ? b[0] : 0;
}

signed char TBFile::ReadInt8() { return static_cast<signed char>(ReadUint8()); }

// Bytes 0x34 0x12 give 0x1234. A lone last byte gives 0 with the flag set, not half a value.
unsigned short TBFile::ReadUint16() {
  unsigned char b[2];
  return ReadBytes(b, 2) ? Platform::LoadLE<unsigned short>(b) : 0;
}

// Reinterprets the same 16 bits: 0xFFFE becomes -2.
short TBFile::ReadInt16() { return static_cast<short>(ReadUint16()); }

std::uint32_t TBFile::ReadUint32() {
  unsigned char b[4];
  return ReadBytes(b, 4) ? Platform::LoadLE<std::uint32_t>(b) : 0;
}

std::int32_t TBFile::ReadInt32() { return static_cast<std::int32_t>(ReadUint32()); }

int TBFile::WriteUint8(unsigned char value) { return WriteBytes(&value, 1); }

int TBFile::WriteInt8(signed char value) { return WriteUint8(static_cast<unsigned char>(value)); }

int TBFile::WriteUint16(unsigned short value) {
  unsigned char b[2];
  Platform::StoreLE<unsigned short>(b, value);
  return WriteBytes(b, 2);
}

int TBFile::WriteInt16(short value) { return WriteUint16(static_cast<unsigned short>(value)); }

int TBFile::WriteUint32(std::uint32_t value) {
  unsigned char b[4];
  Platform::StoreLE<std::uint32_t>(b, value);
  return WriteBytes(b, 4);
}

int TBFile::WriteInt32(std::int32_t value) { return WriteUint32(static_cast<std::uint32_t>(value)); }

// Where long has 64 bits, 2147483648 is refused here rather than cut to a negative number.
int TBFile::Write(const long& value) {
  if (value < INT32_MIN || value > INT32_MAX) {
    mFailed = true;
    return 0;
  }
  return WriteInt32(static_cast<std::int32_t>(value));
}

int TBFile::Write(const unsigned long& value) {
  if (value > UINT32_MAX) {
    mFailed = true;
    return 0;
  }
  return WriteUint32(static_cast<std::uint32_t>(value));
}
