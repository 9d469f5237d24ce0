#pragma once
// Picture files written on a thread of their own, in the order handed over: a program that keeps
// each frame it presents as a file (QUILLON_FRAME_DIR) goes on drawing while the last one is
// compressed. Each file is whole when it appears (temporary file and rename); every picture handed
// over is written before the process ends (at exit, or when FinishPictureWrites returns).
#include <string>

#include "Image/Image.h"

namespace Image {

// Pictures that may wait for the writer; the next hand-over waits for room, so a program
// presenting faster than its frames compress slows down instead of piling them up.
constexpr std::size_t kMostWaitingPictures = 2;

// Writes a picture file whole, compressed quickly: for files only read back (the frames a run
// writes), about a third larger than WritePictureFile's and compressed ten times faster.
DWORD WritePictureFileQuickly(const char* path, const Picture& picture);

// Hands the picture to the writer (compressed quickly); a file that cannot be written is told on stderr, naming it.
void WritePictureFileLater(std::string path, Picture picture);
// Returns once every picture handed over is in its file.
void FinishPictureWrites();

}  // namespace Image
