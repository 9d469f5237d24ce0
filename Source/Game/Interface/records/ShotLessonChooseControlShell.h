#pragma once
// The shot lesson's choice of a swing control method. A press on a method's
// button (its text id) closes it with that id as its exit code, which the
// lesson level then receives as a command; kKeepMethod closes it with 0.
#include <array>

#include "records/ShotLessonPopUp.h"

class ShotLessonChooseControlShell : public ShotLessonPopUp {
 public:
  static constexpr int kStrokeSwing = 24363;
  static constexpr int kTempoSwing = 24364;
  static constexpr int kClickSwing = 24365;
  static constexpr int kKeepMethod = 24377;

  ShotLessonChooseControlShell() = default;
  ~ShotLessonChooseControlShell() override;

  void Start() override;
  bool Process() override;
  bool OnNext() override;
  bool OnCancel() override;

  CHighlightBtnShell* GetButton(int i) const { return buttons[static_cast<std::size_t>(i)]; }

 private:
  Animate* panelPicture = nullptr;
  std::array<CHighlightBtnShell*, 4> buttons{};
  AnimatedText* bodyText = nullptr;
  AnimatedText* titleText = nullptr;
};
