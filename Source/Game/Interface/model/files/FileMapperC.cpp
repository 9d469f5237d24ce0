/*
 * Reads a file into a heap block and keeps its stream open beside it. A non-null block is what
 * marks the mapper as mapped, so even an empty file gets one byte of storage.
 */
#include "model/files/FileMapperC.h"

#include <cstring>

#include "Host/HostPath.h"
#include "Win32/Files.h"

FileMapperC::FileMapperC(const FileMapperC& other)
    : size_(other.size_), name_(other.name_), writeMode_(other.writeMode_) {
  if (other.mem_) {
    mem_.reset(new BYTE[size_ ? size_ : 1]);
    std::memcpy(mem_.get(), other.mem_.get(), size_);
  }
  if (other.handle_) {
    // Opened anew by name so that the copy has a file position of its own. If that fails, the copy
    // still holds the bytes but has no stream.
    handle_ = Platform::OpenFile(name_.c_str(), "rb");
    if (handle_ && std::fseek(handle_, other.Position(), SEEK_SET) != 0) {
      std::fclose(handle_);
      handle_ = nullptr;
    }
  }
}

FileMapperC::~FileMapperC() { UnmapFile(); }

void FileMapperC::UnmapFile() {
  if (handle_) std::fclose(handle_);
  handle_ = nullptr;
  mem_.reset();
  size_ = 0;
  name_.clear();
}

bool FileMapperC::MapFile(const char* name, DWORD maxSize) {
  UnmapFile();
  FILE* file = Platform::OpenFile(name, "rb");
  if (!file) return false;
  auto fail = [file](DWORD error) {
    std::fclose(file);
    SetLastError(error);
    return false;
  };
  if (std::fseek(file, 0, SEEK_END) != 0) return fail(ERROR_READ_FAULT);
  const long length = std::ftell(file);
  if (length < 0) return fail(ERROR_READ_FAULT);
  // The length is known not to be negative here, and passing this test also means it fits the
  // DWORD below.
  if (static_cast<unsigned long>(length) > maxSize) return fail(ERROR_FILE_TOO_LARGE);
  if (std::fseek(file, 0, SEEK_SET) != 0) return fail(ERROR_READ_FAULT);
  const auto size = static_cast<DWORD>(length);
  std::unique_ptr<BYTE[]> mem(new BYTE[size ? size : 1]);
  if (std::fread(mem.get(), 1, size, file) != size) return fail(ERROR_READ_FAULT);
  // The fields are set only after a full read, so a failure leaves the mapper unmapped.
  handle_ = file;
  mem_ = std::move(mem);
  size_ = size;
  name_ = name;
  SetLastError(ERROR_SUCCESS);
  return true;
}

BYTE* FileMapperC::GetPointer(int offset) {
  // An offset equal to the size is allowed and points just past the last byte: a 10-byte file
  // accepts 0 to 10.
  if (!mem_ || offset < 0 || static_cast<DWORD>(offset) > size_) return nullptr;
  return mem_.get() + offset;
}

long FileMapperC::Position() const { return handle_ ? std::ftell(handle_) : -1; }
