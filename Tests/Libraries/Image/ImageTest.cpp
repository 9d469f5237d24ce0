/*
 * Checks the bitmap table, the pictures found through it, and the making of a picture at another
 * size. A table maps an id to a width, a height and an optional name, and LoadPicture accepts an
 * id's file only when its size agrees with that entry. The table is state of the whole process, so
 * the fixture resets it around each of its tests, which then load a table from text, from the
 * source tree or, by a first lookup, from the install folder. The resizing test needs no table and
 * stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Host/RunTimeFolders.h"
#include "Image/Image.h"
#include "Image/Resize.h"
#include "Support/Pictures.h"
#include "Support/TestFolders.h"

namespace {

class ImageTest : public ::testing::Test {
 protected:
  // Reset on both sides: a table left by an earlier test would hide a first-use load, and one left
  // by this test would answer lookups in a later one.
  void SetUp() override { Image::Reset(); }
  void TearDown() override { Image::Reset(); }
};

TEST_F(ImageTest, TheTableGivesEachBitmapItsSizeAndName) {
  // Fields may be parted by spaces or tabs, and the name is whatever follows the height, spaces
  // included.
  ASSERT_TRUE(Image::LoadBitmapTableFromText("# pictures\n"
                                             "11143 431 250 message box panel\n"
                                             "11145\t91\t21\n",
                                             "test")
                  .ok());
  Image::BitmapInfo info;
  ASSERT_TRUE(Image::FindBitmap(11143, info));
  EXPECT_EQ(info.id, 11143u);
  EXPECT_EQ(info.width, 431);
  EXPECT_EQ(info.height, 250);
  EXPECT_EQ(info.name, "message box panel");
  ASSERT_TRUE(Image::FindBitmap(11145, info));
  EXPECT_EQ(info.width, 91);
  // The same info held "message box panel" a moment ago, so a lookup has to overwrite the name
  // even when the entry has none.
  EXPECT_EQ(info.name, "");
  EXPECT_FALSE(Image::FindBitmap(11144, info));
}

TEST_F(ImageTest, BadLinesAreRefusedByLineAndTheRestKept) {
  const Tables::LoadResult result = Image::LoadBitmapTableFromText(
      "1 10 10\n"
      "2 10\n"
      "3 0 10\n"
      "4 10 5000\n"
      "5 ten 10\n"
      "6 10 10x\n"
      "1 20 20\n"
      "7 -3 10\n"
      "8 16 16 icon\n",
      "bad");
  std::vector<int> lines;
  for (const Tables::Problem& p : result.problems) lines.push_back(p.line);
  // Lines are counted from 1, and problems come in the order of the text.
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(result.entries, 2u);
  Image::BitmapInfo info;
  ASSERT_TRUE(Image::FindBitmap(1, info));
  EXPECT_EQ(info.width, 10);  // the first of a duplicate stays
  EXPECT_FALSE(Image::FindBitmap(2, info));
}

TEST_F(ImageTest, AnIdsPictureIsItsFileInTheInstallFolderOfTheTablesSize) {
  ASSERT_TRUE(Image::LoadBitmapTableFromText("1429 3 2\n1430 3 2\n1431 3 2\n", "test").ok());
  const Image::Picture three(3, 2, 0xFF336699u);
  ASSERT_TRUE(Support::InstallPicture(1429, three));
  // Turned on its side, this picture has the same six pixels as the table's 3 by 2, so comparing
  // pixel counts would not be enough to refuse it.
  ASSERT_TRUE(Support::InstallPicture(1430, Image::Picture(2, 3, 0xFF000000u)));

  Image::Picture picture;
  std::string problem;
  ASSERT_TRUE(Image::LoadPicture(1429, picture, &problem)) << problem;
  EXPECT_EQ(picture.pixels, three.pixels);
  // Another size than the table's, no file, no table entry: no picture, and why.
  for (UINT id : {1430u, 1431u, 9999u}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Image::LoadPicture(id, picture, &problem));
    EXPECT_TRUE(picture.pixels.empty());
    EXPECT_FALSE(problem.empty());
  }
  // The last id tried was 9999, so its message is the one left here.
  EXPECT_NE(problem.find("9999"), std::string::npos);
}

TEST_F(ImageTest, TheTableIsReadFromTheInstallFolderOnFirstUse) {
  const std::string table = Platform::InstallFolder().path + "/Data/Image/Bitmaps.txt";
  // The process's install is shared by the tests after this one: its table comes back afterwards.
  const bool had = std::filesystem::exists(table);
  // The old text is kept in memory because the next write replaces the file.
  const std::string before = had ? Support::ReadTextFile(table) : std::string();
  ASSERT_TRUE(Support::WriteTextFile(table, "1002 800 600\n"));
  Image::BitmapInfo info;
  // Nothing is loaded by hand: SetUp left no table, so this lookup has to read the file. It is an
  // EXPECT because an ASSERT would return at once on failure and skip putting the old table back.
  EXPECT_TRUE(Image::FindBitmap(1002, info));
  EXPECT_EQ(info.height, 600);
  EXPECT_NE(GetBmpInstance(), nullptr);
  if (had) {
    EXPECT_TRUE(Support::WriteTextFile(table, before));
  } else {
    std::filesystem::remove(table);
  }
}

// Both ends are included, so Range(2556, 2556) gives one id. The last id must be below the largest
// UINT, since the loop ends only when id passes it.
std::vector<UINT> Range(UINT first, UINT last) {
  std::vector<UINT> ids;
  for (UINT id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// The bitmaps the framework draws (the precache lists included) and the sizes
// its layouts rely on.
TEST_F(ImageTest, TheShippedTableHoldsEveryBitmapTheFrameworkUses) {
  // The macro is a string literal joined to the path at compile time, so this reads the table in
  // the source tree and not the one in the install folder.
  ASSERT_TRUE(Image::LoadBitmapTable(QUILLON_SOURCE_DIR "/Data/Data/Image/Bitmaps.txt").ok());
  // A set, because the list and the ranges may overlap: 1506 and 1507 stand in both and are looked
  // up once.
  std::set<UINT> ids = {
      1002, 1017, 1018,  1019,  1129,  1439, 1472, 1473, 1506, 1507,  1530,  1531,  1581,  1582,  1843,  2130,  2131,
      2132, 2852, 11131, 11134, 11135, 1484, 1501, 1575, 2890, 21089, 12184, 12188, 12186, 2056,  2551,  1417,  1418,
      1429, 1430, 1070,  1491,  2900,  2073, 2062, 2064, 2066, 1180,  1183,  2910,  2814,  2970,  2815,  2816,  1251,
      1258, 1259, 2711,  2733,  2753,  1680, 1681, 1685, 1710, 1711,  1712,  1713,  1714,  1715,  1722,  1723,  1724,
      1725, 1726, 1727,  1728,  1229,  1230, 1231, 1254, 1255, 1256,  1475,  1476,  1520,  1521,  1522,  1551,  1553,
      1558, 1559, 1562,  1563,  2108,  2109, 2111, 2113, 2949, 1007,  1187,  2792,  2793,  12170, 12576, 12574, 12575};
  for (const auto& range :
       {Range(1030, 1037), Range(1042, 1043), Range(1046, 1049),   Range(1060, 1065),   Range(1181, 1186),
        Range(1260, 1261), Range(1493, 1499), Range(1506, 1507),   Range(1686, 1704),   Range(1716, 1721),
        Range(1764, 1768), Range(2552, 2554), Range(2556, 2556),   Range(2721, 2725),   Range(2730, 2732),
        Range(2742, 2742), Range(2754, 2754), Range(2758, 2770),   Range(2806, 2809),   Range(2844, 2846),
        Range(2853, 2853), Range(2860, 2860), Range(2867, 2867),   Range(2870, 2871),   Range(2873, 2873),
        Range(2950, 2955), Range(2957, 2966), Range(11143, 11147), Range(12161, 12168), Range(12174, 12174)})
    ids.insert(range.begin(), range.end());
  Image::BitmapInfo info;
  // An EXPECT with the id in its message, so one run names every missing bitmap instead of
  // stopping at the first.
  for (UINT id : ids) EXPECT_TRUE(Image::FindBitmap(id, info)) << id;
  struct Size {
    UINT id;
    int width;
    int height;
  };
  for (const Size& s :
       {Size{11143, 431, 250}, Size{11144, 578, 349}, Size{11145, 91, 21}, Size{11146, 91, 21}, Size{1429, 118, 27},
        Size{1430, 118, 27}, Size{2806, 15, 20}, Size{2808, 20, 20}, Size{1002, 800, 600}, Size{11131, 1024, 768}}) {
    // An ASSERT, since the sizes compared next mean nothing when the lookup has failed.
    ASSERT_TRUE(Image::FindBitmap(s.id, info)) << s.id;
    EXPECT_EQ(info.width, s.width) << s.id;
    EXPECT_EQ(info.height, s.height) << s.id;
  }
}

// The heads-up display's boxes: their panels at the design size of their
// boxes, and the arrows.
TEST_F(ImageTest, TheShippedTableHoldsTheHudBoxPictures) {
  // Loaded again because SetUp has reset the table since the test before.
  ASSERT_TRUE(Image::LoadBitmapTable(QUILLON_SOURCE_DIR "/Data/Data/Image/Bitmaps.txt").ok());
  Image::BitmapInfo info;
  for (const auto& range : {Range(12010, 12011), Range(12975, 12990)})
    for (UINT id : range) EXPECT_TRUE(Image::FindBitmap(id, info)) << id;
  struct Size {
    UINT id;
    int width;
    int height;
  };
  // The menu box's pictures are as high as the bottom row's other boxes: its row's top stands 32
  // pixels above the screen's bottom edge, so its 34-high box would draw past it.
  for (const Size& s : {Size{11999, 213, 30}, Size{12970, 97, 30}, Size{12974, 106, 30}, Size{12032, 60, 30},
                        Size{12033, 60, 30}, Size{12191, 470, 245}}) {
    ASSERT_TRUE(Image::FindBitmap(s.id, info)) << s.id;
    EXPECT_EQ(info.width, s.width) << s.id;
    EXPECT_EQ(info.height, s.height) << s.id;
  }
}

}  // namespace

// A picture made again at another size: each new pixel averages the area it covers, so a
// one-pixel frame line survives being made smaller, and a clear pixel lends no colour to the
// pixels it is averaged with.
TEST(ImageResizedTest, EachPixelAveragesTheAreaItCovers) {
  constexpr std::uint32_t kGold = 0xFFC8A028u;
  constexpr std::uint32_t kRed = 0xFFFF0000u;
  Image::Picture framed(10, 10, 0x00000000u);
  // The assignments run from right to left and give the same gold to all four sides; the corners
  // are simply written twice.
  for (int i = 0; i < 10; ++i) framed.At(i, 0) = framed.At(i, 9) = framed.At(0, i) = framed.At(9, i) = kGold;
  Image::Picture halfClear(2, 1, 0x00000000u);
  halfClear.At(0, 0) = kRed;
  Image::Picture blocks(4, 4, 0xFF000000u);
  // Only the top right quarter turns white. Halving the picture makes that quarter exactly the new
  // pixel (1, 0), with no black mixed in.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) blocks.At(x + 2, y) = 0xFFFFFFFFu;

  struct Case {
    const char* what;
    // A reference, so the pictures above must outlive the cases.
    const Image::Picture& picture;
    int width;
    int height;
    int x;
    int y;
    std::uint32_t expected;
  };
  // From 10 to 8, a new pixel spans 1.25 old ones each way. At the top edge 1 of that 1.25 is
  // gold, so alpha is 255 / 1.25 = 204, or 0xCC, while the colour stays C8A028 because clear
  // pixels carry no weight in it. In the half clear picture alpha is 255 / 2 = 127.5, rounded up
  // to 0x80, and red stays 0xFF.
  const Case cases[] = {
      {"a block of four made one pixel keeps its colour", blocks, 2, 2, 1, 0, 0xFFFFFFFFu},
      {"and its black neighbour stays black", blocks, 2, 2, 0, 1, 0xFF000000u},
      {"a clear half gives alpha, not a darker colour", halfClear, 1, 1, 0, 0, 0x80FF0000u},
      // 10 to 8: the first new row covers the frame line and a quarter of the clear row below it.
      {"the frame's top line is still there", framed, 8, 8, 3, 0, 0xCCC8A028u},
      {"and so is its bottom line", framed, 8, 8, 3, 7, 0xCCC8A028u},
      {"and its inside stays clear", framed, 8, 8, 3, 3, 0x00000000u},
      {"made at its own size it is itself", framed, 10, 10, 0, 5, kGold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Image::Picture made = Image::Resized(c.picture, c.width, c.height);
    ASSERT_EQ(made.width, c.width);
    ASSERT_EQ(made.height, c.height);
    EXPECT_EQ(made.At(c.x, c.y), c.expected) << std::hex << made.At(c.x, c.y);
  }
  EXPECT_EQ(Image::Resized(Image::Picture(), 3, 3).width, 0) << "nothing is made of no picture";
  // Zero and negative sides are raised to one, unlike an empty source, which gives an empty
  // picture.
  EXPECT_EQ(Image::Resized(framed, 0, -2).width, 1) << "a side is at least one pixel";
}
