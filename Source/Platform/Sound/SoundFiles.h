#pragma once
// Sound files and blocks as the mixer plays them: a whole file read into
// memory, a file read as it plays, or a block its owner keeps. Each is
// checked as a WAVE image first; a refused one gives a clear error text.
#include <cstddef>
#include <memory>
#include <string>

#include "Sound/Mixer.h"

namespace Platform::Sound {

// Largest file read whole; longer ones are streamed.
constexpr std::size_t kMaxWholeSoundBytes = 64u << 20;

// Reads a whole WAVE file (a program path). Null, with the error, when the
// file is missing, too long or refused.
std::shared_ptr<const PcmSound> LoadSoundFile(const char* path, std::string& error);
// Opens a WAVE file to be read as it plays.
std::shared_ptr<StreamSource> OpenSoundStream(const char* path, std::string& error);
// A sound over a block the caller keeps (not copied): the block must outlive
// every voice that plays it.
std::shared_ptr<const PcmSound> WrapSoundBlock(const void* block, std::size_t size, std::string& error);

}  // namespace Platform::Sound
