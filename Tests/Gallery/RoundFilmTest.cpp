// The round film (Support/RoundFilm.h): the gallery writes it whole, on both courses at both
// sizes, when QUILLON_GALLERY_DIR names its folder (scripts/gallery.sh); the test command plays
// it once, at 800x600 on Wrenfold Links, compares its frames' heads-up display with their golden
// pictures (Tests/Golden/screens/film) and reports what the film's checks find in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Support/Pictures.h"
#include "Support/RoundFilm.h"
#include "Support/ScopedEnv.h"
#include "Utils/HostFiles.h"
#include "layoutcheck/FilmCheck.h"
#include "model/settings/RenderSettings.h"

namespace {

// The film is clean: a finding that comes back fails the test command (turn it off only to
// look at a fault's frames while it is being mended).
constexpr bool kFilmFindingsFail = true;

// Mesa's software rasteriser is exact from run to run; the tolerance covers other drivers' rounding.
constexpr int kTolerance = 8;

// A film frame as its golden picture keeps what the heads-up display draws flat on the screen (its
// pictures and texts): the course, the golfer, the ball and what is laid on the course are painted
// over, so the goldens hold the display while the 3-D is checked by the film's checks.
Image::Picture DisplayOnly(const Support::CapturedPicture& frame) {
  const LayoutCheck::ScreenRecord& record = frame.record;
  std::vector<bool> kept(frame.picture.pixels.size(), false);
  const auto keep = [&](const LayoutCheck::Box& box) {
    for (int y = std::max(0, box.top); y < std::min(frame.picture.height, box.bottom); ++y)
      for (int x = std::max(0, box.left); x < std::min(frame.picture.width, box.right); ++x)
        kept[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.picture.width) +
             static_cast<std::size_t>(x)] = true;
  };
  for (const LayoutCheck::PictureDraw& picture : record.pictures)
    if (!picture.inWorld) keep(picture.area);
  for (const LayoutCheck::TextDraw& text : record.texts) keep(text.extent);
  Image::Picture shown = frame.picture;
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (!kept[i]) shown.pixels[i] = Support::kMaskColor;
  return shown;
}

bool WantedSize(Support::ScreenSize size) {
  const char* only = std::getenv("QUILLON_GALLERY_SIZE");
  return only == nullptr || *only == '\0' || std::to_string(size.width) + "x" + std::to_string(size.height) == only;
}

}  // namespace

TEST(ScreenGallery, WritesTheRoundFilm) {
  const char* folder = std::getenv("QUILLON_GALLERY_DIR");
  if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "QUILLON_GALLERY_DIR names the folder to write";
  std::filesystem::create_directories(folder);
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  std::string problem;
  ASSERT_TRUE(Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem)) << problem;
  std::string unplayed;
  for (const Support::FilmPlace& place : Support::EveryFilmPlace())
    for (const Support::ScreenSize size : Support::FilmSizes()) {
      if (!WantedSize(size)) continue;
      std::vector<Support::FilmFrame> frames;
      const bool played = Support::PlayRoundFilm(place, size, frames, problem);
      for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string name = Support::FilmPictureName(place, static_cast<int>(i + 1), frames[i].moment, size);
        const std::string base = std::string(folder) + "/" + name;
        // As the screen shows the mode it fills (the draw record stays in the mode's pixels).
        EXPECT_EQ(
            Image::WritePictureFile((base + ".png").c_str(), Support::AsShownOn(frames[i].captured.picture, size)),
            ERROR_SUCCESS);
        EXPECT_EQ(Utils::WriteWholeFileAtomically((base + ".draws.tsv").c_str(),
                                                  LayoutCheck::WriteRecord(frames[i].captured.record)),
                  ERROR_SUCCESS);
        std::fprintf(stderr, "gallery: %s\n", name.c_str());
      }
      if (!played) {
        const std::string name = Support::FilmPictureName(place, 0, "hole", size);
        unplayed += name + '\t' + problem + '\n';
        std::fprintf(stderr, "gallery: %s: %s\n", name.c_str(), problem.c_str());
      }
    }
  Platform::Video::Stop();
  // Beside the screens' unreached states: the layout check reads them as findings.
  std::string unreached;
  // None yet when the film is drawn alone.
  if (Utils::ReadWholeFile((std::string(folder) + "/unreached.tsv").c_str(), unreached) != ERROR_SUCCESS)
    unreached.clear();
  EXPECT_EQ(Utils::WriteWholeFileAtomically((std::string(folder) + "/unreached.tsv").c_str(), unreached + unplayed),
            ERROR_SUCCESS);
}

namespace {

// Plays the place's hole at the film's first size and prints each finding of the film's checks;
// with `goldens` each frame's display is compared with its golden picture. The moments played, in
// order, and the findings' count.
void PlayAndCheck(const Support::FilmPlace& place, bool goldens, std::vector<std::string>& moments, int& findings) {
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  std::string problem;
  ASSERT_TRUE(Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem)) << problem;
  const Support::ScreenSize size = Support::FilmSizes().front();
  std::vector<Support::FilmFrame> frames;
  const bool played = Support::PlayRoundFilm(place, size, frames, problem);
  Platform::Video::Stop();
  EXPECT_TRUE(played) << problem;
  findings = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    moments.push_back(frames[i].moment);
    const std::string name = Support::FilmPictureName(place, static_cast<int>(i + 1), frames[i].moment, size);
    if (goldens)
      EXPECT_TRUE(Support::MatchesGolden(DisplayOnly(frames[i].captured), "screens/film/" + name, kTolerance));
    // Kept to be looked at, when a folder is named for them.
    if (const char* folder = std::getenv("QUILLON_FILM_FRAMES"); folder != nullptr && *folder != '\0') {
      std::filesystem::create_directories(folder);
      EXPECT_EQ(Image::WritePictureFile((std::string(folder) + "/" + name + ".png").c_str(),
                                        Support::AsShownOn(frames[i].captured.picture, size)),
                ERROR_SUCCESS);
    }
    for (const LayoutCheck::Finding& finding : LayoutCheck::CheckFilmFrame(name, frames[i].captured.record)) {
      ++findings;
      std::fprintf(stderr, "film finding: %s\t%s\t%s\n", name.c_str(), finding.kind.c_str(), finding.detail.c_str());
    }
  }
}

}  // namespace

TEST(RoundFilm, PlaysTheHoleAndReportsWhatTheChecksFind) {
  std::vector<std::string> moments;
  int findings = 0;
  ASSERT_NO_FATAL_FAILURE(PlayAndCheck(Support::FilmPlaces().front(), true, moments, findings));
  // The hole is played from the tee to the cup, each stroke seen from its address to its rest.
  ASSERT_GE(moments.size(), 4u);
  EXPECT_EQ(moments.front(), "flyover");
  EXPECT_EQ(moments[1], "teeaddress");
  EXPECT_EQ(moments.back(), "score");
  EXPECT_NE(std::find(moments.begin(), moments.end(), "teeflight2"), moments.end());
  EXPECT_NE(std::find(moments.begin(), moments.end(), "holed"), moments.end());
  if (kFilmFindingsFail) {
    EXPECT_EQ(findings, 0) << "the film's checks found faults (see above)";
  }
}

namespace {

// Plays the named place's hole from the tee to the cup, each stroke to its rest, and counts what
// the film's checks find in it.
void PlaysTheHoleCleanly(const char* name) {
  const Support::FilmPlace* place = Support::FilmPlaceNamed(name);
  ASSERT_NE(place, nullptr);
  std::vector<std::string> moments;
  int findings = 0;
  ASSERT_NO_FATAL_FAILURE(PlayAndCheck(*place, false, moments, findings));
  for (const char* moment : {"teeaddress", "teerest", "puttaddress", "holed"})
    EXPECT_NE(std::find(moments.begin(), moments.end(), moment), moments.end()) << moment;
  if (kFilmFindingsFail) {
    EXPECT_EQ(findings, 0) << "the film's checks found faults (see above)";
  }
}

}  // namespace

// The still cameras a player may choose besides the moving ones a new player's first start gives
// here: the snap camera's still views (the ball seen leaving, landing and settling near its rest,
// the putt from behind).
TEST(RoundFilm, PlaysTheHoleWithTheSnapCameraAndReportsWhatTheChecksFind) { PlaysTheHoleCleanly("gorsebecksnap"); }

// A par 3 with a club pro beside Maren Holt: the partner stands out of her shot's line and she out
// of his, their shapes apart, and neither's tracer is left for the other's address.
TEST(RoundFilm, PlaysAHoleWithAPartnerAndReportsWhatTheChecksFind) {
  std::vector<std::string> moments;
  int findings = 0;
  ASSERT_NO_FATAL_FAILURE(PlayAndCheck(Support::FilmPairings().front(), false, moments, findings));
  EXPECT_NE(std::find(moments.begin(), moments.end(), "teeaddress"), moments.end());
  EXPECT_NE(std::find(moments.begin(), moments.end(), "partneraddress"), moments.end());
  EXPECT_NE(std::find(moments.begin(), moments.end(), "holed"), moments.end());
  if (kFilmFindingsFail) {
    EXPECT_EQ(findings, 0) << "the film's checks found faults (see above)";
  }
}

// Each run plays what its name says, with the automatic camera unless it names another: a field
// placed by position once ran the pairings with the ball camera and no partner, and kept the
// tracer-off run's tracer.
TEST(RoundFilm, EachPlaceIsPlayedAsItsRunSays) {
  for (const Support::FilmPlace& place : Support::FilmPairings()) {
    SCOPED_TRACE(place.name);
    EXPECT_TRUE(place.partner);
    EXPECT_TRUE(place.tracer);
    EXPECT_EQ(place.cameraScript, 0);
  }
  for (const Support::FilmPlace& place : Support::FilmPlacesWithoutTracer()) {
    SCOPED_TRACE(place.name);
    EXPECT_FALSE(place.partner);
    EXPECT_FALSE(place.tracer);
    EXPECT_EQ(place.cameraScript, 0);
    EXPECT_FALSE(place.newPlayer);
  }
  const Support::FilmPlace* snap = Support::FilmPlaceNamed("gorsebecksnap");
  ASSERT_NE(snap, nullptr);
  EXPECT_EQ(snap->cameraScript, CAMERASCRIPT_SNAP);
  EXPECT_FALSE(snap->newPlayer);
  // The test command's first run is a new player's: his first start's cameras, not the film's.
  const Support::FilmPlace* newPlayer = Support::FilmPlaceNamed("wrenfold");
  ASSERT_NE(newPlayer, nullptr);
  EXPECT_TRUE(newPlayer->newPlayer);
  EXPECT_FALSE(newPlayer->partner);
  EXPECT_TRUE(newPlayer->tracer);
}
