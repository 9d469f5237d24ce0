#include "model/BigFile.h"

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

// Least form: the archive format is not built yet (no screen reads an archive
// so far); Load reports a failed load and GetFile finds no member.
bool BigFile::Load(const char* archivePath) {
  Reset();
  mPath = archivePath ? archivePath : "";
  return false;
}

char* BigFile::GetFile(const char*, DWORD& size, bool) {
  size = 0;
  return nullptr;
}

char* BigFile::NewBuffer(DWORD size) {
  std::vector<char>(size).swap(mBuffer);
  return size ? mBuffer.data() : nullptr;
}
