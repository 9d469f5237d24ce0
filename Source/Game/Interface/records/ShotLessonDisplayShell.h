#pragma once
// The card of the shot lesson being played, shown before each try: the
// lesson's title and instructions, paged by its button. The lesson level
// keeps it as its child and notices it has closed when its tick answers false.
#include "records/ShotLessonPopUp.h"

class ShotLessonDisplayShell : public ShotLessonPopUp {
 public:
  static constexpr int kOkCommand = 24343;
  static constexpr int kMoreLabel = 24342;

  // Reads the first selected golfer's control method.
  ShotLessonDisplayShell();
  ~ShotLessonDisplayShell() override;

  void Start() override;
  bool Process() override;
  // Return and Space press the card's button.
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnNext() override;
  bool OnCancel() override;

  // The settings' lesson's title and first instruction.
  void GetLessonTexts(int& titleTextId, int& instructionId) const;
  bool IsMultiPageInstruction() const;
  bool IsLastInstructionPage() const;

  int GetInstructionTextId() const { return instructionTextId; }
  bool HasMorePages() const { return morePages; }
  DWORD GetControlMethod() const { return controlMethod; }
  AnimatedText* GetTitleText() const { return titleText; }
  AnimatedText* GetInstructionText() const { return instructionText; }
  CHighlightBtnShell* GetButton() const { return okButton; }
  Animate* GetLessonPicture() const { return lessonPicture; }

 private:
  Animate* panelPicture = nullptr;
  Animate* lessonPicture = nullptr;
  CHighlightBtnShell* okButton = nullptr;
  AnimatedText* instructionText = nullptr;
  AnimatedText* titleText = nullptr;
  int instructionTextId = 0;
  DWORD controlMethod = 0;
  bool morePages = false;
};
