// Makes a movie file (Video/MovieFile.h) from a readable description, as the
// build does for every movie the game plays:
//
//   moviemaker <picture folder> <sound folder> <description> <movie file>
//
// The pictures are the interface pictures the art maker painted
// (<picture folder>/<id>.png), shrunk to the movie's size; the sound track is
// a sound file the sound maker made. A word starting with '#' starts a
// comment. Lines:
//
//   size W H              the movie's size in pixels (first)
//   frame-time MS         how long each frame shows
//   frame ID [COUNT]      the picture of bitmap ID as the next COUNT frames (1)
//   sound PATH            the track, relative to the sound folder (optional)
//
// Exit code 0 on success, 1 for a bad description, picture or sound, or a
// failed write, 2 for a wrong command line.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Host/HostPath.h"
#include "Image/Image.h"
#include "Utils/HostFiles.h"
#include "Video/MovieFile.h"

namespace {

using Platform::Video::MovieError;

struct Description {
  int width = 0;
  int height = 0;
  int frameTime = 0;
  std::vector<std::pair<int, int>> frames;  // picture id, count
  std::string sound;
};

bool Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "moviemaker: %s: %s\n", where.c_str(), what.c_str());
  return false;
}

int Error(const std::string& where, const std::string& what) {
  Fail(where, what);
  return 1;
}

bool ReadDescription(const std::string& path, Description& movie) {
  std::ifstream in(path);
  if (!in) return Fail(path, "cannot read");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    const std::string where = path + ":" + std::to_string(number);
    bool good = true;
    if (word == "size") {
      good = static_cast<bool>(words >> movie.width >> movie.height) && movie.width > 0 && movie.height > 0 &&
             movie.width <= Platform::Video::kMaxMovieSide && movie.height <= Platform::Video::kMaxMovieSide;
    } else if (word == "frame-time") {
      good = static_cast<bool>(words >> movie.frameTime) && movie.frameTime > 0 &&
             movie.frameTime <= static_cast<int>(Platform::Video::kMaxFrameTime);
    } else if (word == "frame") {
      int id = 0;
      int count = 1;
      good = static_cast<bool>(words >> id) && id > 0;
      if (good && words >> count) good = count > 0 && count <= 1000;
      movie.frames.emplace_back(id, count);
    } else if (word == "sound") {
      good = static_cast<bool>(words >> movie.sound);
    } else {
      return Fail(where, "unknown line '" + word + "'");
    }
    if (!good) return Fail(where, "bad or missing values");
  }
  if (movie.width == 0) return Fail(path, "no size");
  if (movie.frameTime == 0) return Fail(path, "no frame time");
  if (movie.frames.empty()) return Fail(path, "no frames");
  return true;
}

// Each movie pixel is the average of the picture pixels it covers.
Image::Picture Shrink(const Image::Picture& from, int width, int height) {
  Image::Picture to(width, height);
  for (int y = 0; y < height; ++y) {
    const int top = y * from.height / height;
    const int bottom = std::max(top + 1, (y + 1) * from.height / height);
    for (int x = 0; x < width; ++x) {
      const int left = x * from.width / width;
      const int right = std::max(left + 1, (x + 1) * from.width / width);
      unsigned long sum[4] = {};
      unsigned long count = 0;
      for (int sy = top; sy < bottom && sy < from.height; ++sy)
        for (int sx = left; sx < right && sx < from.width; ++sx, ++count)
          for (int c = 0; c < 4; ++c) sum[c] += (from.At(sx, sy) >> (8 * c)) & 0xFF;
      std::uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) pixel |= static_cast<std::uint32_t>(count ? sum[c] / count : 0) << (8 * c);
      // Movies are opaque.
      to.At(x, y) = pixel | 0xFF000000u;
    }
  }
  return to;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: moviemaker <picture folder> <sound folder> <description> <movie file>\n");
    return 2;
  }
  const std::string pictures = argv[1];
  const std::string sounds = argv[2];
  Description movie;
  if (!ReadDescription(argv[3], movie)) return 1;

  std::vector<std::vector<unsigned char>> frames;
  for (const auto& [id, count] : movie.frames) {
    const std::string path = pictures + "/" + std::to_string(id) + ".png";
    Image::Picture picture;
    const std::string problem = Image::ReadPictureFile(Platform::ProgramPath(path).c_str(), picture);
    if (!problem.empty()) return Error(path, problem);
    std::string bytes;
    const std::string encoded = Image::EncodePicture(Shrink(picture, movie.width, movie.height), bytes);
    if (!encoded.empty()) return Error(path, encoded);
    for (int i = 0; i < count; ++i) frames.emplace_back(bytes.begin(), bytes.end());
  }
  std::vector<unsigned char> track;
  if (!movie.sound.empty()) {
    std::string bytes;
    const std::string path = sounds + "/" + movie.sound;
    if (Utils::ReadWholeFile(Platform::ProgramPath(path).c_str(), bytes) != ERROR_SUCCESS)
      return Error(path, "cannot read");
    track.assign(bytes.begin(), bytes.end());
  }
  if (frames.size() > Platform::Video::kMaxFrames) return Error(argv[3], "too many frames");
  const std::vector<unsigned char> image =
      Platform::Video::WriteMovie(static_cast<std::uint16_t>(movie.width), static_cast<std::uint16_t>(movie.height),
                                  static_cast<std::uint32_t>(movie.frameTime), frames, track);
  // What the game would refuse is never written.
  Platform::Video::MovieLayout layout;
  const MovieError error = Platform::Video::ReadMovieLayout(image.data(), image.size(), layout);
  if (error != MovieError::kNone) return Error(argv[3], Platform::Video::MovieErrorText(error));
  if (Utils::WriteWholeFileAtomically(Platform::ProgramPath(argv[4]).c_str(), image.data(), image.size()) !=
      ERROR_SUCCESS)
    return Error(argv[4], "cannot write");
  return 0;
}
