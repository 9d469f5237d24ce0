#pragma once
// The creator's accessories page: gloves, eyewear and jewellery from the catalogue, each item
// turning the camera to where it is worn.
#include "creator/CharacterItemsTabShell.h"

class CreatePlayerAccessories : public CharacterItemsTabShell {
 public:
  static constexpr int kGloves = 31826;
  static constexpr int kEyewear = 31827;
  static constexpr int kJewellery = 31829;

  CreatePlayerAccessories(CAnimatedDisplayShell* owner, const RECT& rect);

  void Start() override;
  bool Process() override;
  bool Show() override;
  // Mode 1 saves the page's bytes; any other loads them.
  void SerializeBlock(int mode, unsigned char* block) override;
  void Randomize() override;
  void ClearGroups() override {}
  void ApplySelectedEntry() override;

  enum class SlotView { kWholeBody, kHead, kHandsBack, kHandsFront };
  // The view an item worn in that body slot calls for.
  static SlotView ViewOfSlot(int slot);

 protected:
  std::vector<short> PageCategories() const override { return {8, 19, 20}; }
};
