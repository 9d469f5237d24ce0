// The screen gallery: every state of Support::GalleryStates, at each of its sizes, drawn by the
// program on the offscreen device into QUILLON_GALLERY_DIR as <name>.png with its draw record
// <name>.draws.tsv, a list of the states it could not reach (unreached.tsv) and contact.png, all
// pictures small on one sheet. QUILLON_GALLERY_ONLY (names without the size, comma-separated)
// limits it to those states and QUILLON_GALLERY_SIZE (e.g. 800x600) to that screen size;
// QUILLON_GALLERY_PART=<k>/<n> to every n-th state from the k-th (0 on),
// so n processes draw the gallery together, each into a folder of its own, and
// QUILLON_GALLERY_SHEET=<folder> then makes the contact sheet of the pictures there.
// scripts/gallery.sh runs it and the layout check after it.
#include "Support/ScreenGallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Animator/FontMetric.h"
#include "Animator/GlyphCache.h"
#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Image/Resize.h"
#include "Support/LobbyPeers.h"
#include "Support/ScopedEnv.h"
#include "Utils/HostFiles.h"
#include "layoutcheck/FilmCheck.h"

namespace {

constexpr int kThumbWidth = 200;
constexpr int kThumbHeight = 150;
constexpr int kLabelHeight = 16;
constexpr int kColumns = 6;
constexpr int kHeadingHeight = 28;

using Thumbs = std::vector<std::pair<std::string, Image::Picture>>;

// The thumbnails' size: 200 by 150, or smaller when that many would not fit on the largest picture
// a file can hold, six or more to a row under the groups' headings.
std::pair<int, int> ThumbSize(std::size_t count, std::size_t groups) {
  const int room = Image::kMaxBitmapSide - 8 - static_cast<int>(groups) * kHeadingHeight;
  for (int width = kThumbWidth; width > 40; width -= 8) {
    const int height = width * kThumbHeight / kThumbWidth;
    const int columns = (Image::kMaxBitmapSide - 8) / (width + 8);
    // A group's last row may be part full.
    const int rows = room / (height + kLabelHeight + 8) - static_cast<int>(groups);
    if (columns >= kColumns && static_cast<std::size_t>(columns) * static_cast<std::size_t>(std::max(rows, 0)) >= count)
      return {width, height};
  }
  return {40, 30};
}

// Each group under its heading (none for an empty one), its thumbnails (all of one size) six to a
// row, more once the rows would pass the tallest picture a file can hold.
Image::Picture ContactSheet(const std::vector<std::pair<std::string, Thumbs>>& groups) {
  std::size_t all = 0;
  int thumbWidth = kThumbWidth, thumbHeight = kThumbHeight;
  for (const auto& group : groups) {
    all += group.second.size();
    if (!group.second.empty()) {
      thumbWidth = group.second.front().second.width;
      thumbHeight = group.second.front().second.height;
    }
  }
  const int cellHeight = thumbHeight + kLabelHeight + 8;
  const int count = std::max(1, static_cast<int>(all));
  const int mostRows =
      std::max(1, (Image::kMaxBitmapSide - 8 - static_cast<int>(groups.size()) * kHeadingHeight) / cellHeight -
                      static_cast<int>(groups.size()));
  const int columns =
      std::min(std::max(kColumns, (count + mostRows - 1) / mostRows), (Image::kMaxBitmapSide - 8) / (thumbWidth + 8));
  int height = 8;
  for (const auto& [heading, thumbs] : groups)
    height +=
        (heading.empty() ? 0 : kHeadingHeight) + (static_cast<int>(thumbs.size()) + columns - 1) / columns * cellHeight;
  Image::Picture sheet(columns * (thumbWidth + 8) + 8, height, 0xFF303030u);
  const Anim::FontDesc font{10, Anim::FontFace::Sans};
  const Anim::FontDesc headingFont{16, Anim::FontFace::Sans};
  int groupTop = 8;
  for (const auto& [heading, thumbs] : groups) {
    if (!heading.empty()) {
      Anim::RenderTextRun(sheet, 8, groupTop + 4, headingFont, heading, 0xFFFFFFFFu);
      groupTop += kHeadingHeight;
    }
    for (std::size_t i = 0; i < thumbs.size(); ++i) {
      const int left = 8 + static_cast<int>(i % columns) * (thumbWidth + 8);
      const int top = groupTop + static_cast<int>(i / columns) * cellHeight;
      for (int y = 0; y < thumbHeight; ++y)
        for (int x = 0; x < thumbWidth; ++x) sheet.At(left + x, top + y) = thumbs[i].second.At(x, y);
      Anim::RenderTextRun(sheet, left, top + thumbHeight + 2, font, thumbs[i].first, 0xFFFFFFFFu);
    }
    groupTop += (static_cast<int>(thumbs.size()) + columns - 1) / columns * cellHeight;
  }
  return sheet;
}

std::vector<std::string> Only() {
  std::vector<std::string> names;
  const char* only = std::getenv("QUILLON_GALLERY_ONLY");
  if (only == nullptr) return names;
  std::stringstream list(only);
  for (std::string name; std::getline(list, name, ',');)
    if (!name.empty()) names.push_back(name);
  return names;
}

// This process's share of the states: {k, n}; {0, 1} for all.
std::pair<std::size_t, std::size_t> Part() {
  const char* part = std::getenv("QUILLON_GALLERY_PART");
  std::size_t k = 0, n = 1;
  if (part == nullptr || std::sscanf(part, "%zu/%zu", &k, &n) != 2 || n == 0 || k >= n) return {0, 1};
  return {k, n};
}

}  // namespace

TEST(ScreenGallery, WritesTheContactSheetOfAFolder) {
  const char* folder = std::getenv("QUILLON_GALLERY_SHEET");
  if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "QUILLON_GALLERY_SHEET names the folder";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() == ".png" && name != "contact") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  // The screens, then the round film under its own heading.
  Thumbs screens, film;
  const bool anyFilm =
      std::any_of(names.begin(), names.end(), [](const std::string& n) { return LayoutCheck::IsFilmPicture(n); });
  const auto [thumbWidth, thumbHeight] = ThumbSize(names.size(), anyFilm ? 2 : 1);
  for (const std::string& name : names) {
    Image::Picture picture;
    const std::string problem = Image::ReadPictureFile((std::string(folder) + "/" + name + ".png").c_str(), picture);
    EXPECT_TRUE(problem.empty()) << name << ": " << problem;
    if (problem.empty() && picture.width > 0 && picture.height > 0)
      (LayoutCheck::IsFilmPicture(name) ? film : screens)
          .emplace_back(name, Image::Resized(picture, thumbWidth, thumbHeight));
  }
  std::vector<std::pair<std::string, Thumbs>> groups{{"", std::move(screens)}};
  if (!film.empty()) groups.emplace_back("The round film", std::move(film));
  EXPECT_EQ(Image::WritePictureFile((std::string(folder) + "/contact.png").c_str(), ContactSheet(groups)),
            ERROR_SUCCESS);
}

// The second copy the gallery script starts: the lobbies' other players on loopback. It writes
// their ports into the file QUILLON_GALLERY_PEER_FILE names and runs until that file is removed.
TEST(ScreenGallery, HostsTheLobbyPeers) {
  const char* file = std::getenv("QUILLON_GALLERY_PEER_FILE");
  if (file == nullptr || *file == '\0') GTEST_SKIP() << "QUILLON_GALLERY_PEER_FILE names the file of the ports";
  const int result = Support::RunLobbyPeers(
      [&](Support::LobbyPeerPorts ports) {
        EXPECT_EQ(Utils::WriteWholeFileAtomically(file, Support::PeerPortsText(ports)), ERROR_SUCCESS);
      },
      [&] { return !std::filesystem::exists(file); });
  EXPECT_EQ(result, 0) << "the peers could not stand";
}

TEST(ScreenGallery, WritesEveryState) {
  const char* folder = std::getenv("QUILLON_GALLERY_DIR");
  if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "QUILLON_GALLERY_DIR names the folder to write";
  std::filesystem::create_directories(folder);
  // The build is the install: its pictures, texts, courses and golfers.
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  std::string problem;
  ASSERT_TRUE(Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem)) << problem;
  const std::vector<std::string> only = Only();

  Thumbs thumbs;
  const auto write = [&](const std::string& name, const Support::CapturedPicture& captured) {
    const std::string base = std::string(folder) + "/" + name;
    EXPECT_EQ(Image::WritePictureFile((base + ".png").c_str(), captured.picture), ERROR_SUCCESS) << name;
    EXPECT_EQ(Utils::WriteWholeFileAtomically((base + ".draws.tsv").c_str(), LayoutCheck::WriteRecord(captured.record)),
              ERROR_SUCCESS)
        << name;
    thumbs.emplace_back(name, Image::Resized(captured.picture, kThumbWidth, kThumbHeight));
    std::fprintf(stderr, "gallery: %s\n", name.c_str());
  };
  std::string unreached;
  const auto [part, parts] = Part();
  std::size_t index = 0;
  for (const Support::ScreenState& state : Support::GalleryStates()) {
    const std::string stateName = std::to_string(state.subsystem) + "-" + state.screen + "-" + state.state;
    if (!only.empty() && std::find(only.begin(), only.end(), stateName) == only.end()) continue;
    if (index++ % parts != part) continue;
    for (const Support::ScreenSize size : state.sizes) {
      if (const char* only = std::getenv("QUILLON_GALLERY_SIZE");
          only && *only && std::to_string(size.width) + "x" + std::to_string(size.height) != only)
        continue;
      const std::string name = Support::GalleryPictureName(state, size);
      Support::CapturedScreen captured;
      const bool reached = Support::CaptureGalleryState(state, size, captured, problem);
      // Peers it forked would keep the next state's program from starting.
      Support::StopLobbyPeers();
      // The boxes it raised on the way are shown whether or not it settled.
      for (std::size_t i = 0; i < captured.popUps.size(); ++i)
        write(Support::GalleryPictureName(state, size, static_cast<int>(i + 1)), captured.popUps[i]);
      if (!reached) {
        unreached += name + '\t' + problem + '\n';
        std::fprintf(stderr, "gallery: %s: %s\n", name.c_str(), problem.c_str());
        continue;
      }
      write(name, captured);
    }
  }
  Platform::Video::Stop();
  EXPECT_EQ(Utils::WriteWholeFileAtomically((std::string(folder) + "/unreached.tsv").c_str(), unreached),
            ERROR_SUCCESS);
  EXPECT_EQ(Image::WritePictureFile((std::string(folder) + "/contact.png").c_str(), ContactSheet({{"", thumbs}})),
            ERROR_SUCCESS);
}
