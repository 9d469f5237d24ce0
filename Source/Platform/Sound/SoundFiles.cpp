/*
 * Turns WAVE data into something the mixer can play: a file loaded whole, a file read as it plays,
 * or a block already in memory. Both file paths start in OpenHead, which leaves the file
 * positioned just after the head it read, and all three let ReadWaveLayout find the format and the
 * samples. A failure returns null with the reason in error.
 */
#include "Sound/SoundFiles.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Host/HostPath.h"

namespace Platform::Sound {

namespace {

// Enough for the chunks before the data of any file we make or accept.
constexpr std::size_t kHeadBytes = 4096;

std::string Refused(const char* what, const char* why) { return std::string(what ? what : "(no name)") + ": " + why; }

// Owns the file from construction on. The place is held in mNext and in the file's own position
// without a lock, so there must be one reader at a time, as Mixer::Service ensures.
class FileStream final : public StreamSource {
 public:
  FileStream(std::FILE* file, const WaveLayout& layout) : mFile(file), mLayout(layout) {}
  ~FileStream() override { std::fclose(mFile); }
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  const WaveFormat& Format() const override { return mLayout.format; }
  std::size_t Frames() const override { return mLayout.Frames(); }
  bool Rewind() override {
    // Cleared even if the seek fails, so that the next Read tries the seek again.
    mNext = 0;
    return std::fseek(mFile, static_cast<long>(mLayout.dataOffset), SEEK_SET) == 0;
  }
  std::size_t Read(unsigned char* out, std::size_t frames) override {
    // OpenHead leaves the file past its head, so the first read has to seek to the samples.
    if (mNext == 0 && !Rewind()) return 0;
    // Stops at the end of the samples, so chunks behind them are not played: at frame 900 of 1000,
    // a request for 300 reads 100.
    const std::size_t want = std::min(frames, Frames() - mNext);
    const std::size_t got = want ? std::fread(out, mLayout.format.FrameBytes(), want, mFile) : 0;
    mNext += got;
    // A file cut short after it was opened ends the stream here.
    if (got < want) mNext = Frames();
    return got;
  }

 private:
  std::FILE* mFile;
  WaveLayout mLayout;
  std::size_t mNext = 0;
};

// Opens a file and reads its head; null with the error when it cannot.
std::FILE* OpenHead(const char* path, std::vector<unsigned char>& head, std::size_t& size, std::string& error) {
  std::FILE* file = path && *path ? OpenFile(path, "rb") : nullptr;
  if (!file) {
    error = Refused(path, "cannot open the sound file");
    return nullptr;
  }
  long end = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) end = std::ftell(file);
  if (end < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    error = Refused(path, "cannot read the sound file");
    return nullptr;
  }
  size = static_cast<std::size_t>(end);
  // A file shorter than the head is read in full. An empty one passes here too and is left to
  // ReadWaveLayout.
  head.resize(std::min(size, kHeadBytes));
  if (std::fread(head.data(), 1, head.size(), file) != head.size()) {
    std::fclose(file);
    error = Refused(path, "cannot read the sound file");
    return nullptr;
  }
  return file;
}

}  // namespace

std::shared_ptr<const PcmSound> LoadSoundFile(const char* path, std::string& error) {
  std::vector<unsigned char> head;
  std::size_t size = 0;
  std::FILE* file = OpenHead(path, head, size, error);
  if (!file) return nullptr;
  // Checked before the buffer grows, so an oversized file costs no more than its head.
  if (size > kMaxWholeSoundBytes) {
    std::fclose(file);
    error = Refused(path, "the sound file is too long to load whole");
    return nullptr;
  }
  auto sound = std::make_shared<PcmSound>();
  sound->owned = std::move(head);
  sound->owned.resize(size);
  // Reading goes on where the head stopped: of 10000 bytes, 4096 are there and 5904 follow at
  // offset 4096. For a file within the head, rest is 0 and the read succeeds trivially.
  const std::size_t rest = size - std::min(size, kHeadBytes);
  const bool read = std::fread(sound->owned.data() + (size - rest), 1, rest, file) == rest;
  std::fclose(file);
  if (!read) {
    error = Refused(path, "cannot read the sound file");
    return nullptr;
  }
  WaveLayout layout;
  const WaveError result = ReadWaveLayout(sound->owned.data(), size, size, layout);
  if (result != WaveError::kNone) {
    error = Refused(path, WaveErrorText(result));
    return nullptr;
  }
  sound->format = layout.format;
  // Points into owned, so that vector must not be resized from here on, and a copied PcmSound
  // would still point into the first one's bytes.
  sound->data = sound->owned.data() + layout.dataOffset;
  sound->frames = layout.Frames();
  return sound;
}

std::shared_ptr<StreamSource> OpenSoundStream(const char* path, std::string& error) {
  std::vector<unsigned char> head;
  std::size_t size = 0;
  std::FILE* file = OpenHead(path, head, size, error);
  if (!file) return nullptr;
  WaveLayout layout;
  // Gets just the head along with the full file size, as the samples themselves have not been
  // read.
  const WaveError result = ReadWaveLayout(head.data(), head.size(), size, layout);
  if (result != WaveError::kNone) {
    std::fclose(file);
    error = Refused(path, WaveErrorText(result));
    return nullptr;
  }
  // The stream now owns the file and closes it, which is why this path has no fclose.
  return std::make_shared<FileStream>(file, layout);
}

// Copies no samples: owned stays empty and data points into the block, which the caller must keep
// until no voice plays it.
std::shared_ptr<const PcmSound> WrapSoundBlock(const void* block, std::size_t size, std::string& error) {
  WaveLayout layout;
  const auto* bytes = static_cast<const unsigned char*>(block);
  const WaveError result = ReadWaveLayout(bytes, size, size, layout);
  if (result != WaveError::kNone) {
    error = Refused("the music block", WaveErrorText(result));
    return nullptr;
  }
  auto sound = std::make_shared<PcmSound>();
  sound->format = layout.format;
  sound->data = bytes + layout.dataOffset;
  sound->frames = layout.Frames();
  return sound;
}

}  // namespace Platform::Sound
