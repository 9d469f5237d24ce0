#pragma once
// The creator's tattoo page: five pages of body positions (catalogue category 17), each position
// with a picture list of designs; designs are the entries from 6 on, and line 0 leaves the
// position bare. Tattoos are no prizes: every design is offered to every golfer.
#include "Engine/Appearance.h"
#include "creator/CharacterItemsTabShell.h"

class CreatePlayerTattoos : public CharacterItemsTabShell {
 public:
  static constexpr int kArms = 31831;
  static constexpr int kLegs = 31832;
  static constexpr int kHead = 31820;
  static constexpr int kBody = 31821;
  static constexpr int kHands = 31842;
  static constexpr int kFirstDesign = 6;
  static constexpr int kPositionText = 32536;
  // Block byte of position 0's line (category 17's lines).
  static constexpr int kPositionBytes = 425;
  static constexpr int kRandomTattoos = 5;

  CreatePlayerTattoos(CAnimatedDisplayShell* owner, const RECT& rect);

  void Start() override;
  bool Process() override;
  bool Show() override;
  void SerializeBlock(int mode, unsigned char* block) override;
  void Randomize() override;
  void ClearGroups() override {}
  // The positions of the page.
  void FillSubcategoryList() override;
  // The designs of the selected position.
  void FillEntryList() override;
  void ApplySelectedEntry() override;
  void ShowEntryDetails(short category, int subcategory, int entry) override;

  // Every position bare, then five tattoos (many) or none to three (60, 25, 10 and 5 in a hundred).
  void RandomizeTattoos(bool manyTattoos);

  int GetPageBase() const { return mPageBase; }
  // Positions on a page by its first position; 0 for no page.
  static int PositionsOnPage(int pageBase);

 protected:
  std::vector<short> PageCategories() const override { return {Engine::kTattooCategory}; }
  // The none line, then a line per design (the position's entries from kFirstDesign on).
  int ItemLines(short category, int position) const override;
  int LineOfEntry(short category, int position, int entry) const override;

 private:
  // The tattoo of a position (line 0: none) on the golfer and in the block.
  void PutOnTattoo(int position, int line);
  void ViewHands(int position);
  int SelectedPosition();

  int mPageBase = 0;
};
