/*
 * Compares pictures with golden files, and puts pictures into the install folder for a test's
 * time. MatchesGolden either rewrites the golden or compares against it, leaving the actual
 * picture in the build folder when they differ. BuiltPictures copies the bitmap table and a range
 * of pictures from the build, and its destructor takes away just what it copied.
 */
#include "Support/Pictures.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Host/HostPath.h"
#include "Host/RunTimeFolders.h"

namespace Support {
namespace {

// The picture functions are given paths in the program's own form, so host paths pass through here
// first.
std::string Program(const std::filesystem::path& path) { return Platform::ProgramPath(path.string()); }

}  // namespace

::testing::AssertionResult MatchesGolden(const Image::Picture& actual, const std::string& name, int tolerance) {
  const std::filesystem::path golden = std::filesystem::path(QUILLON_SOURCE_DIR) / "Tests" / "Golden" / (name + ".png");
  // Being set is enough, even to an empty value: the golden is then written from the actual
  // picture and nothing is compared.
  if (std::getenv("QUILLON_UPDATE_GOLDEN")) {
    std::error_code made;
    std::filesystem::create_directories(golden.parent_path(), made);
    if (Image::WritePictureFile(Program(golden).c_str(), actual) != ERROR_SUCCESS)
      return ::testing::AssertionFailure() << "cannot write " << golden;
    return ::testing::AssertionSuccess();
  }
  Image::Picture expected;
  const std::string problem = Image::ReadPictureFile(Program(golden).c_str(), expected);
  Image::Picture difference;
  const std::size_t differing =
      problem.empty() ? Image::ComparePictures(actual, expected, tolerance, &difference) : actual.pixels.size();
  if (problem.empty() && differing == 0) return ::testing::AssertionSuccess();

  const std::filesystem::path folder = std::filesystem::path(QUILLON_BUILD_DIR) / "Tests" / "golden";
  std::error_code ec;
  // A golden name may hold a subfolder (screens/...).
  std::filesystem::create_directories((folder / name).parent_path(), ec);
  Image::WritePictureFile(Program(folder / (name + ".actual.png")).c_str(), actual);
  // There is a difference picture only when the golden could be read.
  if (problem.empty()) Image::WritePictureFile(Program(folder / (name + ".difference.png")).c_str(), difference);
  auto failure = ::testing::AssertionFailure();
  if (!problem.empty())
    failure << "golden " << name << ": " << problem;
  else
    failure << differing << " pixels differ from golden " << name << " by more than " << tolerance;
  return failure << "; the actual picture is in " << folder;
}

::testing::AssertionResult InstallPicture(UINT id, const Image::Picture& picture) {
  // A failure here is not checked, as the write below would then fail and report it.
  std::error_code ec;
  std::filesystem::create_directories(Platform::InstallFolder().path + "/Data/Image/Pictures", ec);
  if (Image::WritePictureFile(Image::PicturePath(id).c_str(), picture) != ERROR_SUCCESS)
    return ::testing::AssertionFailure() << "cannot write the picture of " << id;
  return ::testing::AssertionSuccess();
}

double MeanDifference(const Image::Picture& a, const Image::Picture& b) {
  // Pictures of different or empty size count as wholly different, 255 being the largest mean
  // possible.
  if (a.width != b.width || a.height != b.height || a.width <= 0 || a.height <= 0) return 255.0;
  double sum = 0.0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int shift : {0, 8, 16})
        sum +=
            std::abs(static_cast<int>((a.At(x, y) >> shift) & 0xFF) - static_cast<int>((b.At(x, y) >> shift) & 0xFF));
  // The mean is over the three low bytes of each pixel; the top byte is left out. Two pixels with
  // a single channel 60 apart give 60 / 6 = 10.
  return sum / (3.0 * a.width * a.height);
}

BuiltPictures::BuiltPictures(UINT first, UINT last) {
  const std::filesystem::path built = QUILLON_BUILD_DIR "/Data/Image";
  const std::filesystem::path installed = std::filesystem::path(Platform::InstallFolder().path) / "Data/Image";
  std::error_code ec;
  std::filesystem::create_directories(installed / "Pictures", ec);
  std::vector<std::filesystem::path> names = {"Bitmaps.txt"};
  for (UINT id = first; id <= last; ++id)
    names.push_back(std::filesystem::path("Pictures") / (std::to_string(id) + ".png"));
  for (const std::filesystem::path& name : names) {
    // A file already there is neither overwritten nor listed, so the destructor leaves it in
    // place.
    if (std::filesystem::exists(installed / name)) continue;  // the install's own, or another's
    // The first failure ends the copying and is kept for Installed() to report; files copied
    // before it are already listed and still get removed.
    if (!std::filesystem::copy_file(built / name, installed / name, ec)) {
      mProblem = "the build has no " + name.string() + ": " + ec.message();
      break;
    }
    mInstalled.push_back((installed / name).string());
  }
  // The table is read again on its next use.
  Image::Reset();
}

// Only the files go, the folders stay. The reset makes the next use read the table afresh instead
// of keeping entries for removed pictures.
BuiltPictures::~BuiltPictures() {
  std::error_code ec;
  for (const std::string& path : mInstalled) std::filesystem::remove(path, ec);
  Image::Reset();
}

::testing::AssertionResult BuiltPictures::Installed() const {
  if (mProblem.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << mProblem;
}

}  // namespace Support
