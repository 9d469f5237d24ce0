#pragma once
// The creator's face page: seven pages of sliders, four of them with a second sub-page. Only the
// main page is remembered: coming back always opens its first sub-page.
#include "creator/SliderTabShell.h"

struct FaceSubPage;

class CreatePlayerFace : public SliderTabShell {
 public:
  static constexpr int kFirstPage = 31863;
  static constexpr int kLastPage = 31869;

  CreatePlayerFace(CAnimatedDisplayShell* owner, const RECT& rect);

  // Ends by sending the two features the face shows at once to the golfer.
  void Start() override;
  bool Process() override;
  // The remembered page on its first sub-page, with the close head view.
  bool Show() override;
  void Randomize() override;
  // The second sub-page of the current page; nothing on a page without one.
  virtual void ShowPage();
  // Posts the current page again.
  virtual void ReselectPage();

 protected:
  void AdjustFirstEdit(unsigned char* block) override;
  bool SharesNextRow(int feature) const override;

 private:
  void ShowMainPage(int page);
  void ShowSubPage(const FaceSubPage& sub);
  // The two features sent to the golfer directly, from their sliders.
  void SendFeatures();
};
