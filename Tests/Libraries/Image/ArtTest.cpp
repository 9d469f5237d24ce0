#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Host/HostPath.h"
#include "Image/Art.h"
#include "Support/TestFolders.h"

namespace {

const char kPalette[] =
    "colour ink #102030\n"
    "colour glass #80FFFFFF\n"
    "style framed\n"
    "  fill ink\n"
    "  frame 1 glass\n"
    "end\n";

// The one picture a description paints after the palette; empty when it has a problem.
Image::Picture PaintedAlone(const char* description) {
  Image::ArtPainter painter;
  painter.Paint(kPalette);
  const Image::ArtBook book = painter.Paint(description);
  EXPECT_TRUE(book.problems.empty()) << description;
  return book.problems.empty() && book.pictures.size() == 1 ? book.pictures[0].picture : Image::Picture{};
}

// The relative luminance of an opaque colour (ARGB), as contrast ratios are reckoned.
double Luminance(std::uint32_t argb) {
  double sum = 0.0;
  for (const auto& [shift, weight] : {std::pair{16, 0.2126}, std::pair{8, 0.7152}, std::pair{0, 0.0722}}) {
    const double c = static_cast<double>((argb >> shift) & 0xFF) / 255.0;
    sum += weight * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

double Contrast(std::uint32_t first, std::uint32_t second) {
  const double a = Luminance(first), b = Luminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A picture of the built install by its bitmap id.
Image::Picture BuiltPicture(int id) {
  Image::Picture picture;
  const std::filesystem::path file =
      std::filesystem::path(QUILLON_BUILD_DIR) / ("Data/Image/Pictures/" + std::to_string(id) + ".png");
  EXPECT_EQ(Image::ReadPictureFile(Platform::ProgramPath(file.string()).c_str(), picture), "") << id;
  return picture;
}

}  // namespace

TEST(ArtTest, PicturesArePaintedForEachIdWithThePalettesColours) {
  Image::ArtPainter painter;
  ASSERT_TRUE(painter.Paint(kPalette).problems.empty());
  const Image::ArtBook book = painter.Paint(
      "# two buttons\n"
      "picture 10-11,20 4x3\n"
      "  use framed\n"
      "  fill glass 1 1 2 1\n");
  ASSERT_TRUE(book.problems.empty());
  ASSERT_EQ(book.pictures.size(), 3u);
  EXPECT_EQ(book.pictures[2].id, 20u);
  EXPECT_EQ(book.pictures[2].line, 2);
  const Image::Picture& p = book.pictures[0].picture;
  ASSERT_EQ(p.width, 4);
  ASSERT_EQ(p.height, 3);
  EXPECT_EQ(p.At(1, 1), Image::BlendOver(0xFF102030u, 0x80FFFFFFu));  // the glass over the ink
  EXPECT_EQ(p.At(0, 0), p.At(1, 1));                                  // the frame
  EXPECT_EQ(p.At(2, 2), p.At(1, 1));
}

// The wind arrows: a pointer's head is where its angle says (0 up, clockwise), its tail opposite.
TEST(ArtTest, APointerPointsAtItsAngle) {
  Image::ArtPainter painter;
  painter.Paint(kPalette);
  const Image::ArtBook book = painter.Paint("picture 1 24x24\n  pointer 0 ink\npicture 2 24x24\n  pointer 112.5 ink\n");
  ASSERT_TRUE(book.problems.empty());
  ASSERT_EQ(book.pictures.size(), 2u);
  const Image::Picture& up = book.pictures[0].picture;
  EXPECT_EQ(up.At(11, 2), 0xFF102030u);  // the tip
  EXPECT_EQ(up.At(7, 10), 0xFF102030u);  // the head is wide
  EXPECT_EQ(up.At(4, 19), 0u);           // the tail is a narrow shaft
  EXPECT_EQ(up.At(11, 19), 0xFF102030u);
  const Image::Picture& eastSouthEast = book.pictures[1].picture;
  EXPECT_EQ(eastSouthEast.At(20, 15), 0xFF102030u);
  EXPECT_EQ(eastSouthEast.At(3, 8), 0xFF102030u);
  EXPECT_EQ(eastSouthEast.At(11, 2), 0u);
}

// The wind arrow's plate: a ring paints its band only, inward from its radius, the inside left as
// it was.
TEST(ArtTest, ARingPaintsOnlyItsBand) {
  const Image::Picture ring = PaintedAlone("picture 1 24x24\n  ring 12 12 12 2 ink\n");
  ASSERT_EQ(ring.width, 24);
  EXPECT_EQ(ring.At(12, 1), 0xFF102030u);  // on the band, at the top
  EXPECT_EQ(ring.At(1, 12), 0xFF102030u);  // and at the left
  EXPECT_EQ(ring.At(12, 12), 0u);          // the middle
  EXPECT_EQ(ring.At(12, 5), 0u);           // inside the band
  EXPECT_EQ(ring.At(1, 1), 0u);            // the corner, outside it
  const std::uint32_t edge = ring.At(12, 0) >> 24;
  EXPECT_GT(edge, 0u);
  EXPECT_LT(edge, 255u) << "the outer edge is smoothed";
}

// The aiming arrow's wedge: full inside, nothing outside, and its slanted edges part-covered, so it
// shows no stairs at any size it is drawn.
TEST(ArtTest, AWedgesEdgesArePartCovered) {
  Image::ArtPainter painter;
  painter.Paint(kPalette);
  const Image::ArtBook book = painter.Paint("picture 1 16x32\n  wedge ink 0\n");
  ASSERT_TRUE(book.problems.empty());
  const Image::Picture& wedge = book.pictures[0].picture;
  const auto alpha = [&](int x, int y) { return wedge.At(x, y) >> 24; };
  EXPECT_EQ(alpha(8, 30), 255u);  // the wide end, in the middle
  EXPECT_EQ(alpha(0, 2), 0u);     // beside the tip
  int partial = 0;
  for (int y = 0; y < wedge.height; ++y)
    for (int x = 0; x < wedge.width; ++x) partial += alpha(x, y) > 0 && alpha(x, y) < 255;
  EXPECT_GE(partial, wedge.height) << "each row's edges are smoothed";
  EXPECT_FALSE(painter.Paint("picture 2 8x8\n  wedge ink\n").problems.empty());
}

// The ground's textures: grain shades each pixel within its percent, the same for the same seed,
// and repeats with the picture so tiles laid side by side show no seam.
TEST(ArtTest, GrainShadesWithinItsPercentAndRepeatsWithThePicture) {
  Image::ArtPainter painter;
  ASSERT_TRUE(painter.Paint(kPalette).problems.empty());
  const Image::ArtBook book = painter.Paint(
      "colour grass #408040\n"
      "picture 1 64x64\n  fill grass\n  grain 20 1\n"
      "picture 2 64x64\n  fill grass\n  grain 20 1\n"
      "picture 3 64x64\n  fill grass\n  grain 20 2\n"
      "picture 4 128x64\n  fill grass\n  grain 20 1 0 0 64 64\n  grain 20 1 64 0 64 64\n");
  ASSERT_TRUE(book.problems.empty()) << book.problems[0].message;
  const Image::Picture& one = book.pictures[0].picture;
  EXPECT_EQ(one.pixels, book.pictures[1].picture.pixels);
  EXPECT_NE(one.pixels, book.pictures[2].picture.pixels);
  int lighter = 0, darker = 0;
  for (std::uint32_t pixel : one.pixels) {
    const int green = static_cast<int>((pixel >> 8) & 0xFF);
    EXPECT_GE(green, 0x80 * 80 / 100 - 1);
    EXPECT_LE(green, 0x80 * 120 / 100 + 1);
    lighter += green > 0x80;
    darker += green < 0x80;
    EXPECT_EQ(pixel >> 24, 0xFFu);
  }
  EXPECT_GT(lighter, 64 * 64 / 4);
  EXPECT_GT(darker, 64 * 64 / 4);
  // Two tiles side by side are the one tile twice: the grain starts again with its area.
  const Image::Picture& pair = book.pictures[3].picture;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(pair.At(x + 64, y), one.At(x, y)) << x << "," << y;
  // Across the tile's edge the clumps run on: the edge columns differ no more than neighbours inside.
  double edge = 0.0, inside = 0.0;
  for (int y = 0; y < 64; ++y) {
    edge += std::abs(static_cast<int>((one.At(63, y) >> 8) & 0xFF) - static_cast<int>((one.At(0, y) >> 8) & 0xFF));
    inside += std::abs(static_cast<int>((one.At(31, y) >> 8) & 0xFF) - static_cast<int>((one.At(32, y) >> 8) & 0xFF));
  }
  EXPECT_LT(edge, inside * 2.0 + 64.0);
}

TEST(ArtTest, ABadLineIsRefusedWithItsLineNumber) {
  struct Case {
    const char* description;
    int line;
  };
  const Case cases[] = {
      {"picture 1 4x4\n\n  fill nocolour\n", 3},
      {"colour ink #12345\n", 1},
      {"fill ink\n", 1},     // outside a picture
      {"picture 1 4\n", 1},  // no size
      {"picture 1 5000x4\n", 1},
      {"picture 3-2 4x4\n", 1},
      {"picture 1 4x4\n  frame x ink\n", 2},
      {"picture 1 4x4\n  sparkle ink\n", 2},
      {"picture 1 4x4\n  use missing\n", 2},
      {"picture 1 4x4\n  caption 10 ink heavy Title\n", 2},
      {"picture 1 4x4\n  pointer north ink\n", 2},
      {"picture 1 4x4\n  grain 101 1\n", 2},
      {"picture 1 4x4\n  ring 2 2 2 0 ink\n", 2},  // no band
      {"picture 1 4x4\n  ring 2 2 2 ink\n", 2},
      {"picture 1 4x4\n  grain -5 1\n", 2},
      {"end\n", 1},
      {"style open\n  fill ink\n", 1},
      {"style broken\n  fill nocolour\nend\npicture 1 4x4\n  use broken\n", 5},  // at the use
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Image::ArtPainter painter;
    painter.Paint(kPalette);
    const Image::ArtBook book = painter.Paint(c.description);
    ASSERT_FALSE(book.problems.empty());
    EXPECT_EQ(book.problems[0].line, c.line) << book.problems[0].message;
    EXPECT_TRUE(book.pictures.empty());
  }
}

TEST(ArtTest, ANameMustStartWithARole) {
  struct Case {
    const char* name;
    bool good;
    UINT sameAs;
  };
  const Case cases[] = {
      {"panel", true, 0},
      {"scroll track: the golfer list", true, 0},
      {"button: menu entry, selected", true, 0},
      {"scroll track: course lists, same as 12161", true, 12161},
      {"interface picture", false, 0},  // says nothing of what it is drawn as
      {"", false, 0},
      {"panelling: a role only by its first letters", false, 0},
      {"Panel: roles are written as listed", false, 0},
      {"panel: same as nothing", false, 0},
      {"panel: same as 7", false, 7},  // itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image::BitmapInfo info;
    info.id = 7;
    info.name = c.name;
    EXPECT_EQ(Image::CheckRole(info).empty(), c.good) << Image::CheckRole(info);
    EXPECT_EQ(Image::SameAsMark(c.name), c.sameAs);
  }
}

// Two ids with the same pixels are one element shown twice only when the table says so.
TEST(ArtTest, EqualPicturesMustBeMarkedAsOneElement) {
  const Image::Picture plain(4, 4, 0xFF102030u), other(4, 4, 0xFF405060u), wide(5, 4, 0xFF102030u);
  auto entry = [](UINT id, int w, const char* name) { return Image::BitmapInfo{id, w, 4, name}; };
  struct Case {
    const char* what;
    std::vector<Image::BitmapInfo> table;
    std::vector<std::pair<UINT, const Image::Picture*>> pictures;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"distinct pictures", {entry(1, 4, "panel"), entry(2, 4, "panel")}, {{1, &plain}, {2, &other}}, {}},
      {"equal, unmarked",
       {entry(1, 4, "panel"), entry(2, 4, "panel")},
       {{1, &plain}, {2, &plain}},
       {"bitmaps 1 and 2 have the same pixels: give each its own picture, or mark one the same as the other"}},
      {"equal, marked", {entry(1, 4, "panel"), entry(2, 4, "panel: same as 1")}, {{1, &plain}, {2, &plain}}, {}},
      {"both marked the same as a third",
       {entry(1, 4, "panel"), entry(2, 4, "panel: same as 1"), entry(3, 4, "panel: same as 1")},
       {{1, &other}, {2, &plain}, {3, &plain}},
       {"bitmap 2 is marked the same as 1 but its picture differs",
        "bitmap 3 is marked the same as 1 but its picture differs"}},
      {"a chain of marks",
       {entry(1, 4, "panel"), entry(2, 4, "panel: same as 1"), entry(3, 4, "panel: same as 2")},
       {{1, &plain}, {2, &plain}, {3, &plain}},
       {}},
      {"marked, but different",
       {entry(1, 4, "panel"), entry(2, 4, "panel: same as 1")},
       {{1, &plain}, {2, &other}},
       {"bitmap 2 is marked the same as 1 but its picture differs"}},
      {"marked the same as another size",
       {entry(1, 4, "panel"), entry(2, 5, "panel: same as 1")},
       {{1, &plain}, {2, &wide}},
       {"bitmap 2 is marked the same as 1, which has another size"}},
      {"marked the same as an id of no table",
       {entry(2, 4, "panel: same as 9")},
       {{2, &plain}},
       {"bitmap 2 is marked the same as 9, which is in no table"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<UINT, Image::BitmapInfo> table;
    for (const Image::BitmapInfo& info : c.table) table[info.id] = info;
    const std::map<UINT, const Image::Picture*> pictures(c.pictures.begin(), c.pictures.end());
    EXPECT_EQ(Image::CheckDistinct(table, pictures), c.problems);
  }
}

// What the build made: a picture of the table's size for every id of the bitmap and cursor
// tables, and nothing else; each says what it is drawn as, and no two are the same unless marked.
TEST(ArtTest, TheBuiltInstallHasAPictureOfItsSizeForEveryTableId) {
  const std::filesystem::path pictures = std::filesystem::path(QUILLON_BUILD_DIR) / "Data" / "Image" / "Pictures";
  std::map<UINT, Image::BitmapInfo> wanted;
  for (const char* table : {"Bitmaps.txt", "Cursors.txt"}) {
    std::ifstream in(std::filesystem::path(QUILLON_SOURCE_DIR) / "Data" / "Data" / "Image" / table);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Tables::LoadResult result = Tables::ParseIdTable(text, table, [&](UINT id, std::string_view rest) {
      Image::BitmapInfo info;
      std::string problem = Image::ParseBitmapEntry(id, rest, info);
      wanted[id] = info;
      return problem;
    });
    ASSERT_TRUE(result.ok()) << table;
  }
  ASSERT_GT(wanted.size(), 200u);
  std::map<UINT, Image::Picture> built;
  for (const auto& [id, info] : wanted) {
    Image::Picture picture;
    const std::string path = Platform::ProgramPath((pictures / (std::to_string(id) + ".png")).string());
    ASSERT_EQ(Image::ReadPictureFile(path.c_str(), picture), "") << id;
    EXPECT_EQ(picture.width, info.width) << id;
    EXPECT_EQ(picture.height, info.height) << id;
    EXPECT_EQ(Image::CheckRole(info), "") << id;
    built[id] = std::move(picture);
  }
  std::map<UINT, const Image::Picture*> byId;
  for (const auto& [id, picture] : built) byId[id] = &picture;
  EXPECT_EQ(Image::CheckDistinct(wanted, byId), std::vector<std::string>{});
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) files += entry.path().extension() == ".png";
  EXPECT_EQ(files, wanted.size());
}

// A pop-up's panel (ours) holds what its screen lays over it, clear of its edge: the save pop-ups'
// Save button (the panel at 100,150 on the 800 grid) and the swing feedback help's close button and
// right-aligned title (the panel at 181,166 on the 1024 grid), each at its screen's own place.
TEST(ArtTest, APopUpsPanelHoldsWhatItsScreenLaysOverIt) {
  std::map<UINT, Image::BitmapInfo> sizes;
  std::ifstream in(std::filesystem::path(QUILLON_SOURCE_DIR) / "Data" / "Data" / "Image" / "Bitmaps.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(Tables::ParseIdTable(text, "Bitmaps.txt", [&](UINT id, std::string_view rest) {
                return Image::ParseBitmapEntry(id, rest, sizes[id]);
              }).ok());
  // Its gold edge and a little room inside it.
  constexpr int kClearOfEdge = 4;
  const struct {
    UINT panel;
    POINT place;
    RECT laidOver;
    const char* what;
  } cases[] = {
      {2001, {100, 150}, {590, 429, 708, 454}, "save game: Save"},
      {2001, {100, 150}, {590, 430, 708, 455}, "save shot: Save"},
      {12580, {181, 166}, {735, 582, 826, 603}, "swing feedback help: Close"},
      {12580, {181, 166}, {181, 165, 811, 198}, "swing feedback help: title's right end"},
  };
  for (const auto& c : cases) {
    const Image::BitmapInfo& panel = sizes[c.panel];
    EXPECT_GE(c.place.x + panel.width - kClearOfEdge, c.laidOver.right) << c.what;
    EXPECT_GE(c.place.y + panel.height - kClearOfEdge, c.laidOver.bottom) << c.what;
  }
}

// The pictures the screens read as files, with the fallbacks they show when a golfer or a
// course has none of its own, are laid out in the built install.
TEST(ArtTest, TheBuiltInstallHasThePicturesReadAsFiles) {
  const std::filesystem::path build = QUILLON_BUILD_DIR;
  for (const char* file :
       {"Data/players/generic_hv_pic.dds", "Data/Images/Intro/brandLogo.dds", "Data/Images/Intro/NoLogo.dds"}) {
    Image::Picture picture;
    const std::string path = Platform::ProgramPath((build / file).string());
    EXPECT_EQ(Image::ReadPictureFile(path.c_str(), picture), "") << file;
    EXPECT_GT(picture.width, 0) << file;
  }
}

// The mini score card's distance line and the row of the golfer whose turn it is are green (none
// darker than R 0x64, G 0xB9, B 0x64) over the sky: the distance strip is opaque and dark, the card's panel all but
// opaque, so either reads at 4.5:1 inside its frame over the brightest sky (white).
TEST(ArtTest, TheMiniScoreCardsGroundsUnderItsGreenAreDarkEnoughOverAnySky) {
  const auto luminance = [](std::uint32_t argb) {
    double sum = 0.0;
    for (const auto& [shift, weight] : {std::pair{16, 0.2126}, std::pair{8, 0.7152}, std::pair{0, 0.0722}}) {
      const double c = static_cast<double>((argb >> shift) & 0xFF) / 255.0;
      sum += weight * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  const double green = luminance(0xFF64B964u);
  const struct {
    int id;
    bool opaque;
  } grounds[] = {{12036, true}, {12002, false}};
  for (const auto& ground : grounds) {
    SCOPED_TRACE(ground.id);
    Image::Picture picture;
    const std::filesystem::path file =
        std::filesystem::path(QUILLON_BUILD_DIR) / ("Data/Image/Pictures/" + std::to_string(ground.id) + ".png");
    ASSERT_EQ(Image::ReadPictureFile(Platform::ProgramPath(file.string()).c_str(), picture), "");
    ASSERT_GT(picture.width, 4);
    for (int y = 2; y < picture.height - 2; ++y)
      for (int x = 2; x < picture.width - 2; ++x) {
        const std::uint32_t pixel = picture.At(x, y);
        if (ground.opaque) ASSERT_EQ(pixel >> 24, 0xFFu) << x << "," << y;
        const std::uint32_t overSky = Image::BlendOver(0xFFFFFFFFu, pixel);
        ASSERT_GE((green + 0.05) / (luminance(overSky) + 0.05), 4.5) << x << "," << y;
      }
  }
}

// The round's buttons (the menu box, the tool bar's buttons, the shot type's plate) stand on the
// course with a white label. Over the brightest ground (white) the label reads at 4.5:1, and what
// lies under a box shows through so faintly that the brightest and the darkest ground (white
// and black) differ by 1.5:1 at most there: grass blades do not scratch the label.
TEST(ArtTest, TheRoundsButtonsKeepTheirWhiteLabelsReadableOverAnyGround) {
  constexpr double kLabelContrast = 4.5;
  constexpr double kMostShowThrough = 1.5;
  // Inside the box's gold frame, where its label stands.
  constexpr int kFrame = 2;
  for (const int id : {12020, 12021, 12030, 12031, 12032, 12033}) {
    SCOPED_TRACE(id);
    const Image::Picture box = BuiltPicture(id);
    ASSERT_GT(box.width, 2 * kFrame);
    ASSERT_GT(box.height, 2 * kFrame);
    double leastLabel = 21.0, mostShown = 1.0;
    for (int y = kFrame; y < box.height - kFrame; ++y)
      for (int x = kFrame; x < box.width - kFrame; ++x) {
        const std::uint32_t overWhite = Image::BlendOver(0xFFFFFFFFu, box.At(x, y));
        const std::uint32_t overBlack = Image::BlendOver(0xFF000000u, box.At(x, y));
        leastLabel = std::min(leastLabel, Contrast(0xFFFFFFFFu, overWhite));
        mostShown = std::max(mostShown, Contrast(overWhite, overBlack));
      }
    EXPECT_GE(leastLabel, kLabelContrast);
    EXPECT_LE(mostShown, kMostShowThrough);
  }
}

// The tool itself: a bad description fails the build, naming the file and the line.
TEST(ArtTest, TheArtToolRefusesABadDescriptionNamingItsLine) {
  const std::string folder = Support::MakeTempFolder("art");
  ASSERT_TRUE(Support::WriteTextFile(folder + "/Table.txt", "5 4 4 mark: a mark\n6 4 4 mark: another\n"));
  ASSERT_TRUE(Support::WriteTextFile(folder + "/Palette.art", kPalette));
  ASSERT_TRUE(Support::WriteTextFile(folder + "/Bad.art", "picture 5 4x4\n  use framed\n  fill nocolour\n"));
  ASSERT_TRUE(Support::WriteTextFile(
      folder + "/Good.art", "picture 5 4x4\n  use framed\npicture 6 4x4\n  use framed\n  fill glass 1 1 2 2\n"));
  const std::string tool = QUILLON_BUILD_DIR "/artmaker " QUILLON_BUILD_DIR "/Data/Fonts " + folder + "/out " + folder +
                           "/Table.txt -- " + folder + "/Palette.art ";
  std::filesystem::create_directories(folder + "/out");
  EXPECT_NE(std::system((tool + folder + "/Bad.art 2>" + folder + "/errors.txt").c_str()), 0);
  EXPECT_NE(Support::ReadTextFile(folder + "/errors.txt").find("Bad.art:3:"), std::string::npos);
  EXPECT_NE(Support::ReadTextFile(folder + "/errors.txt").find("bitmap 6 (4 by 4, mark: another) has no picture"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder + "/out/5.png"));

  ASSERT_EQ(std::system((tool + folder + "/Good.art").c_str()), 0);
  Image::Picture picture;
  EXPECT_EQ(Image::ReadPictureFile(Platform::ProgramPath(folder + "/out/6.png").c_str(), picture), "");
  EXPECT_EQ(picture.width, 4);
}

// The tool paints a marked id as the one it names, and refuses two equal pictures without a mark
// or a name without a role.
TEST(ArtTest, TheArtToolPaintsMarkedIdsAndRefusesUnmarkedTwins) {
  const std::string folder = Support::MakeTempFolder("art");
  ASSERT_TRUE(Support::WriteTextFile(folder + "/Palette.art", kPalette));
  ASSERT_TRUE(Support::WriteTextFile(folder + "/Two.art", "picture 5-6 4x4\n  use framed\n"));
  ASSERT_TRUE(Support::WriteTextFile(folder + "/One.art", "picture 5 4x4\n  use framed\n"));
  std::filesystem::create_directories(folder + "/out");
  const auto run = [&](const char* table, const char* art) {
    EXPECT_TRUE(Support::WriteTextFile(folder + "/Table.txt", table));
    const std::string command = QUILLON_BUILD_DIR "/artmaker " QUILLON_BUILD_DIR "/Data/Fonts " + folder + "/out " +
                                folder + "/Table.txt -- " + folder + "/Palette.art " + folder + "/" + art + " 2>" +
                                folder + "/errors.txt";
    return std::system(command.c_str());
  };
  EXPECT_NE(run("5 4 4 panel\n6 4 4 panel\n", "Two.art"), 0);
  EXPECT_NE(Support::ReadTextFile(folder + "/errors.txt").find("bitmaps 5 and 6 have the same pixels"),
            std::string::npos);
  EXPECT_NE(run("5 4 4 panel\n6 4 4 interface picture\n", "Two.art"), 0);
  EXPECT_NE(Support::ReadTextFile(folder + "/errors.txt").find("Table.txt:2:"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder + "/out/5.png"));

  ASSERT_EQ(run("5 4 4 panel\n6 4 4 panel: the same element, same as 5\n", "One.art"), 0);
  Image::Picture five, six;
  ASSERT_EQ(Image::ReadPictureFile(Platform::ProgramPath(folder + "/out/5.png").c_str(), five), "");
  ASSERT_EQ(Image::ReadPictureFile(Platform::ProgramPath(folder + "/out/6.png").c_str(), six), "");
  EXPECT_EQ(six.pixels, five.pixels);
}
