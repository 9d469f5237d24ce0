#pragma once
// The creator's clothing page: headwear, shirts, trousers, shoes and socks from the catalogue,
// a default outfit for a golfer who has no creator file yet, and random outfits. A shipped golfer
// may change only the shirt. One shipped golfer, named in the install folder's settings, wears a
// kit of its own in place of trousers, and the third button says so.
#include <string>

#include "creator/CharacterItemsTabShell.h"

class CreatePlayerClothing : public CharacterItemsTabShell {
 public:
  static constexpr int kHeadwear = 31820;
  static constexpr int kShirts = 31821;
  static constexpr int kTrousers = 31822;
  static constexpr int kShoes = 31823;
  static constexpr int kSocks = 31824;
  static constexpr int kKitCaption = 31201;
  // The setting: [Creator] KitGolfer= in Bin\Quillon.ini.
  static constexpr const char* kKitGolferSection = "Creator";
  static constexpr const char* kKitGolferKey = "KitGolfer";

  CreatePlayerClothing(CAnimatedDisplayShell* owner, const RECT& rect);

  void Start() override;
  bool Process() override;
  bool Show() override;
  // 1 saves; 2 dresses a golfer without a creator file in the default outfit and records it;
  // any other loads the list positions (the golfer keeps its clothes in the kernel).
  void SerializeBlock(int mode, unsigned char* block) override;
  void Randomize() override;
  void ClearGroups() override {}

  // The configured golfer's name; empty when none is set.
  static std::string KitGolferName();

 protected:
  std::vector<short> PageCategories() const override { return {0, 1, 2, 7, 23}; }
};
