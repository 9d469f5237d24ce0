#pragma once
// The creator's head page: the head's shape on two sub-pages (the second, the head's details,
// remembered when the page is left) and the ears and neck on a page of their own.
#include "creator/SliderTabShell.h"

class CreatePlayerHead : public SliderTabShell {
 public:
  static constexpr int kShapePage = 31795;
  static constexpr int kEarsPage = 31796;
  // Slider groups: the shape, the ears and neck, the details.
  static constexpr int kShape = 0;
  static constexpr int kEars = 1;
  static constexpr int kDetails = 2;

  CreatePlayerHead(CAnimatedDisplayShell* owner, const RECT& rect);

  void Start() override;
  bool Process() override;
  // The page it had when hidden comes back, with the head view.
  bool Show() override;
  // Every slider of the shape and the ears; the details keep theirs.
  void Randomize() override;
  // The details sub-page.
  virtual void ShowPage();

  // The first-edit byte of the head's age feature: one entry of the age's row drawn at random.
  static int PickAgeBracketValue(int ageYears);

 protected:
  void AdjustFirstEdit(unsigned char* block) override;
  bool SharesNextRow(int feature) const override;

 private:
  void ShowShapePage();
  void ShowEarsPage();
};
