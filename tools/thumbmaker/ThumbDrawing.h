#pragma once
// The pictures of the creator's thumbnail archives: each item drawn as a small picture of its
// kind (a cap, a shirt, a glove, a ring ...) in its own colour on the archive's background, so
// that a list of items shows what each one is. Simple filled shapes with an outline, smoothed
// at their edges.
#include <cstdint>
#include <string_view>

#include "Engine/Appearance.h"
#include "Image/Image.h"

namespace Thumbs {

constexpr int kSide = 64;

enum class ItemKind {
  kCap,
  kVisor,
  kBucketHat,
  kStrawHat,
  kShirt,
  kSweater,
  kVest,
  kShorts,
  kTrousers,
  kSkirt,
  kPlusFours,
  kSpikes,
  kShoe,
  kTrainer,
  kGlove,
  kDriver,
  kWood,
  kIron,
  kWedge,
  kPutter,
  kShaft,
  kBall,
  kBag,
  kGrip,
  kTattoo,
  kSunglasses,
  kGlasses,
  kSportsGlasses,
  kNecklace,
  kBracelet,
  kRing,
  kEarring,
  kWatch,
  kChain,
  kSock,
  kLongSock,
  kTag,  // a category the drawings do not know: a plain label
};

// The kind of the items of a catalogue category's subcategory, told by the category and the
// subcategory's name.
ItemKind KindOf(int category, std::string_view subcategoryName);

// The item's own colour (opaque ARGB), or one that suits its kind when the catalogue gives it none.
std::uint32_t ColourOf(ItemKind kind, const Engine::AppearanceEntry& entry);

// The item's thumbnail, kSide by kSide. `design` picks a tattoo's mark (its entry number); a
// glove or earring whose name says "left" is drawn as the left one.
Image::Picture DrawThumbnail(ItemKind kind, const Engine::AppearanceEntry& entry, std::uint32_t background,
                             int design = 0);

}  // namespace Thumbs
