#include "Support/Pictures.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Host/HostPath.h"
#include "Host/RunTimeFolders.h"

namespace Support {
namespace {

std::string Program(const std::filesystem::path& path) { return Platform::ProgramPath(path.string()); }

}  // namespace

::testing::AssertionResult MatchesGolden(const Image::Picture& actual, const std::string& name, int tolerance) {
  const std::filesystem::path golden = std::filesystem::path(QUILLON_SOURCE_DIR) / "Tests" / "Golden" / (name + ".png");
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
  if (problem.empty()) Image::WritePictureFile(Program(folder / (name + ".difference.png")).c_str(), difference);
  auto failure = ::testing::AssertionFailure();
  if (!problem.empty())
    failure << "golden " << name << ": " << problem;
  else
    failure << differing << " pixels differ from golden " << name << " by more than " << tolerance;
  return failure << "; the actual picture is in " << folder;
}

::testing::AssertionResult InstallPicture(UINT id, const Image::Picture& picture) {
  std::error_code ec;
  std::filesystem::create_directories(Platform::InstallFolder().path + "/Data/Image/Pictures", ec);
  if (Image::WritePictureFile(Image::PicturePath(id).c_str(), picture) != ERROR_SUCCESS)
    return ::testing::AssertionFailure() << "cannot write the picture of " << id;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult InstallBuiltPictures(UINT first, UINT last) {
  const std::filesystem::path built = QUILLON_BUILD_DIR "/Data/Image";
  const std::filesystem::path installed = std::filesystem::path(Platform::InstallFolder().path) / "Data/Image";
  std::error_code ec;
  std::filesystem::create_directories(installed / "Pictures", ec);
  const auto copy = [&](const std::filesystem::path& name) {
    return std::filesystem::copy_file(built / name, installed / name, std::filesystem::copy_options::overwrite_existing,
                                      ec);
  };
  if (!copy("Bitmaps.txt")) return ::testing::AssertionFailure() << "the build has no bitmap table: " << ec.message();
  for (UINT id = first; id <= last; ++id)
    if (!copy(std::filesystem::path("Pictures") / (std::to_string(id) + ".png")))
      return ::testing::AssertionFailure() << "the build has no picture " << id << ": " << ec.message();
  // The table is read again on its next use.
  Image::Reset();
  return ::testing::AssertionSuccess();
}

}  // namespace Support
