#pragma once
// The creator's body page: the build on one page, the limbs on another.
#include "creator/SliderTabShell.h"

class CreatePlayerBody : public SliderTabShell {
 public:
  static constexpr int kBuildPage = 31797;
  static constexpr int kLimbsPage = 31798;
  static constexpr int kBuild = 0;
  static constexpr int kLimbs = 1;

  CreatePlayerBody(CAnimatedDisplayShell* owner, const RECT& rect);

  void Start() override;
  bool Process() override;
  // The page it had when hidden comes back, with the whole-body view.
  bool Show() override;
  void Randomize() override;

 protected:
  void AdjustFirstEdit(unsigned char* block) override;
  bool SharesNextRow(int feature) const override;

 private:
  void ShowBuildPage();
  void ShowLimbsPage();
};
