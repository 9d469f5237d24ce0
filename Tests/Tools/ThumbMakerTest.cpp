/*
 * Checks how a catalogue item becomes a thumbnail: its category and subcategory give a kind, its
 * entry or else its kind gives a colour, and the two are drawn on a background. The pictures are
 * judged by counting pixels, with limits loose enough to let a drawing be retouched but not become
 * a plain tile or a copy of another kind. The last test takes the shipped catalogue through the
 * same choice of kind and checks its colours against its names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Engine/Appearance.h"
#include "Image/Image.h"
#include "Support/TestFolders.h"
#include "thumbmaker/ThumbDrawing.h"

namespace {

using Thumbs::ItemKind;

constexpr std::uint32_t kBackground = 0xFF1E3B2Bu;
// What every thumbnail was before items were drawn: a square of the item's colour, or of this
// grey for an item without one.
constexpr std::uint32_t kOldGrey = 0xFF9A9A9Au;

// A colour of 0 stands for an item that has none of its own.
Engine::AppearanceEntry Item(const std::string& name, std::uint32_t colour) {
  Engine::AppearanceEntry entry;
  entry.name = name;
  entry.asset = 1000;
  entry.color = colour;
  return entry;
}

struct Coverage {
  int pixels = 0;   // of exactly the colour
  int boxArea = 0;  // of the box round them
};

// Only exact matches count, so a shaded or blended pixel of the item is left out. The edges start
// outside the picture, so the first match sets all four of them.
Coverage CoverageOf(const Image::Picture& picture, std::uint32_t colour) {
  Coverage c;
  int left = picture.width, top = picture.height, right = -1, bottom = -1;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.At(x, y) == colour) {
        ++c.pixels;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
  // Both edges are inclusive: columns 10 to 19 and rows 5 to 8 give 10 * 4 = 40. Without the
  // check, a 64 by 64 picture with no match would give -64 * -64 = 4096 instead of 0.
  if (c.pixels > 0) c.boxArea = (right - left + 1) * (bottom - top + 1);
  return c;
}

int Differing(const Image::Picture& a, const Image::Picture& b) {
  return static_cast<int>(Image::ComparePictures(a, b, 8));
}

// Each kind as the catalogue names its subcategories, drawn in a colour of the catalogue.
struct KindCase {
  int category;
  const char* subcategory;
  ItemKind kind;
};

// Two subcategories may share a kind, as Pro shirts and Polos do. The last row is a category that
// has no kind of its own and falls back to kTag.
constexpr KindCase kKinds[] = {
    {0, "Caps", ItemKind::kCap},
    {0, "Visors", ItemKind::kVisor},
    {0, "Bucket hats", ItemKind::kBucketHat},
    {0, "Straw hats", ItemKind::kStrawHat},
    {1, "Pro shirts", ItemKind::kShirt},
    {1, "Polos", ItemKind::kShirt},
    {1, "Sweaters", ItemKind::kSweater},
    {1, "Vests", ItemKind::kVest},
    {2, "Shorts", ItemKind::kShorts},
    {2, "Slacks", ItemKind::kTrousers},
    {2, "Skirts", ItemKind::kSkirt},
    {2, "Plus fours", ItemKind::kPlusFours},
    {7, "Spikes", ItemKind::kSpikes},
    {7, "Classic shoes", ItemKind::kShoe},
    {7, "Trainers", ItemKind::kTrainer},
    {8, "Left gloves", ItemKind::kGlove},
    {12, "Drivers", ItemKind::kDriver},
    {12, "Woods", ItemKind::kWood},
    {12, "Irons", ItemKind::kIron},
    {12, "Wedges", ItemKind::kWedge},
    {12, "Putters", ItemKind::kPutter},
    {12, "Shafts", ItemKind::kShaft},
    {12, "Balls", ItemKind::kBall},
    {12, "Bags", ItemKind::kBag},
    {12, "Grips", ItemKind::kGrip},
    {17, "Left arm", ItemKind::kTattoo},
    {19, "Sunglasses", ItemKind::kSunglasses},
    {19, "Glasses", ItemKind::kGlasses},
    {19, "Sports glasses", ItemKind::kSportsGlasses},
    {20, "Necklaces", ItemKind::kNecklace},
    {20, "Bracelets", ItemKind::kBracelet},
    {20, "Rings", ItemKind::kRing},
    {20, "Earrings", ItemKind::kEarring},
    {20, "Watches", ItemKind::kWatch},
    {20, "Chains", ItemKind::kChain},
    {23, "Socks", ItemKind::kSock},
    {23, "Long socks", ItemKind::kLongSock},
    {5, "Anything", ItemKind::kTag},
};

TEST(ThumbMakerTest, EachKindIsDrawnAsAShapeInTheItemsColourNotAPlainTile) {
  // Keyed by kind, so the two shirt rows leave one picture and are not compared with each other
  // below.
  std::map<ItemKind, Image::Picture> drawn;
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(std::string(c.subcategory) + " of category " + std::to_string(c.category));
    EXPECT_EQ(Thumbs::KindOf(c.category, c.subcategory), c.kind);
    for (std::uint32_t colour : {0xFFC0392Bu, 0xFF222222u}) {
      const Image::Picture picture = Thumbs::DrawThumbnail(c.kind, Item("An item", colour), kBackground, 6);
      ASSERT_EQ(picture.width, Thumbs::kSide);
      ASSERT_EQ(picture.height, Thumbs::kSide);
      // On the archive's background, which shows at the corners.
      EXPECT_EQ(picture.At(0, 0), kBackground);
      EXPECT_EQ(picture.At(Thumbs::kSide - 1, Thumbs::kSide - 1), kBackground);
      // The item's colour fills a good part of it, as a shape: a tile of it would fill its box.
      const Coverage coverage = CoverageOf(picture, colour);
      EXPECT_GE(coverage.pixels, 90) << std::hex << colour;
      // A filled tile has as many pixels as its box and fails. A shape in a box of 40 by 40 must
      // stay under 1600 * 9 / 10 = 1440.
      EXPECT_LT(coverage.pixels, coverage.boxArea * 9 / 10) << std::hex << colour;
      // Only the pictures in this one colour are kept, so that the differences counted below come
      // from the shapes and not from the colours.
      if (colour == 0xFFC0392Bu) drawn[c.kind] = picture;
    }
  }
  // Every kind looks unlike every other.
  for (auto a = drawn.begin(); a != drawn.end(); ++a)
    for (auto b = std::next(a); b != drawn.end(); ++b)
      EXPECT_GT(Differing(a->second, b->second), 150)
          << static_cast<int>(a->first) << " and " << static_cast<int>(b->first) << " look alike";
}

TEST(ThumbMakerTest, AnItemWithoutAColourOfItsOwnTakesOneOfItsKindNotTheGreyTile) {
  const struct {
    ItemKind kind;
    std::uint32_t colour;
  } cases[] = {{ItemKind::kGlove, 0xFFF4F4F4u}, {ItemKind::kSock, 0xFFF4F4F4u},   {ItemKind::kSunglasses, 0xFF222222u},
               {ItemKind::kRing, 0xFFD4A017u},  {ItemKind::kTattoo, 0xFF1F3A93u}, {ItemKind::kBag, 0xFFC3C8CEu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // The name is the same for all the kinds and starts with no colour, so the expected colours
    // can only come from the kind.
    const Engine::AppearanceEntry plain = Item("Brightline glove", 0);
    EXPECT_EQ(Thumbs::ColourOf(c.kind, plain), c.colour);
    const Image::Picture picture = Thumbs::DrawThumbnail(c.kind, plain, kBackground);
    EXPECT_EQ(CoverageOf(picture, kOldGrey).pixels, 0);
    EXPECT_GE(CoverageOf(picture, c.colour).pixels, 90);
    // An item's own colour wins over its kind's.
    EXPECT_EQ(Thumbs::ColourOf(c.kind, Item("Red one", 0xFFC0392Bu)), 0xFFC0392Bu);
  }
}

TEST(ThumbMakerTest, ALeftItemIsTheMirrorOfTheRightOneAndTattooDesignsDiffer) {
  // The two items differ in name alone, so the side of the glove has to be read from the words
  // "right" and "left".
  const Image::Picture right = Thumbs::DrawThumbnail(ItemKind::kGlove, Item("Green right glove", 0xFF2E8B57u), 0);
  const Image::Picture left = Thumbs::DrawThumbnail(ItemKind::kGlove, Item("Green left glove", 0xFF2E8B57u), 0);
  // This must hold before the mirror check means anything: a symmetrical glove would equal its own
  // mirror and pass that check with both sides drawn alike.
  EXPECT_GT(Differing(left, right), 150);
  // Column x of the left glove is held against column kSide - 1 - x of the right one, so the first
  // column meets the last. Up to 39 pixels may differ, so the mirror need not be exact.
  int unlikeItsMirror = 0;
  for (int y = 0; y < Thumbs::kSide; ++y)
    for (int x = 0; x < Thumbs::kSide; ++x)
      unlikeItsMirror += left.At(x, y) != right.At(Thumbs::kSide - 1 - x, y) ? 1 : 0;
  EXPECT_LT(unlikeItsMirror, 40);

  std::vector<Image::Picture> designs;
  // The designs share kind, name and colour, so only the design number can tell them apart. The
  // six of them make 15 pairs, and adding 6 to an index in the message gives back the design
  // number.
  for (int design = 6; design < 12; ++design)
    designs.push_back(Thumbs::DrawThumbnail(ItemKind::kTattoo, Item("Navy back", 0xFF1F3A93u), kBackground, design));
  for (std::size_t a = 0; a < designs.size(); ++a)
    for (std::size_t b = a + 1; b < designs.size(); ++b)
      EXPECT_GT(Differing(designs[a], designs[b]), 150) << "designs " << a + 6 << " and " << b + 6;
}

// Every item of the shipped catalogue is drawn as a kind of its own, and an item whose name
// starts with a colour has that colour, the same as every other item of that colour.
TEST(ThumbMakerTest, TheShippedCatalogueGivesEveryItemAKindAndTheColourItsNameSays) {
  Engine::AppearanceCatalogue catalogue;
  Engine::ReadAppearanceCatalogue(Support::ReadTextFile(QUILLON_SOURCE_DIR "/Data/Golfers/Appearance.txt"), catalogue);
  ASSERT_TRUE(catalogue.problems.empty());
  std::map<std::string, std::uint32_t> colourOfWord;
  int items = 0;
  for (const auto& [category, subs] : catalogue.categories)
    for (const Engine::AppearanceSubcategory& sub : subs) {
      // kTag is the fallback kind, so a subcategory added to the catalogue without a kind to match
      // fails here.
      EXPECT_NE(Thumbs::KindOf(category, sub.name), ItemKind::kTag) << sub.name;
      for (const Engine::AppearanceEntry& entry : sub.entries) {
        ++items;
        // "Green right glove" gives "Green". A name without a space is taken whole, because find
        // then returns npos.
        const std::string word = entry.name.substr(0, entry.name.find(' '));
        static const char* const kColourWords[] = {"Navy", "Red",    "White",  "Green", "Black",
                                                   "Gold", "Purple", "Orange", "Sky",   "Grey"};
        // Names that start with another word promise no colour and are passed over, though they
        // still count as items.
        if (std::find(std::begin(kColourWords), std::end(kColourWords), word) == std::end(kColourWords)) continue;
        EXPECT_NE(entry.color, 0u) << entry.name << " has no colour";
        // emplace keeps the first colour stored for a word and returns that entry on later calls,
        // so later items are compared with the first one of their word.
        const auto [known, first] = colourOfWord.emplace(word, entry.color);
        EXPECT_EQ(known->second, entry.color) << entry.name;
      }
    }
  // An empty catalogue would skip the loops and their checks, and so pass unnoticed.
  EXPECT_GT(items, 0);
  // Asserted first because operator[] below would quietly add a missing word with colour 0.
  ASSERT_TRUE(colourOfWord.count("Green"));
  // Category 8 holds the gloves. The place of this entry is fixed by the catalogue's order, so
  // moving it there means changing the numbers here.
  const Engine::AppearanceEntry* glove = catalogue.Entry(8, 1, 0);
  ASSERT_NE(glove, nullptr);
  EXPECT_EQ(glove->name, "Green right glove");
  EXPECT_EQ(glove->color, colourOfWord["Green"]);
  // The glove's colour is its thumbnail's alone: it colours no part of the figure.
  EXPECT_EQ(glove->part, -1);
}

}  // namespace
