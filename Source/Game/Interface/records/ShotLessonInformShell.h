#pragma once
// The in-round pop-up that tells a career golfer about a shot he may learn:
// a title, a message and an OK button that closes it.
#include "records/ShotLessonPopUp.h"

class ShotLessonInformShell : public ShotLessonPopUp {
 public:
  static constexpr int kOkCommand = 24081;

  ShotLessonInformShell();
  ~ShotLessonInformShell() override;

  // Before the pop-up is added.
  void SetTexts(int titleTextId, int messageTextId);
  void CreateTitleText();

  void Start() override;
  bool Process() override;
  bool OnNext() override;
  bool OnCancel() override;

  int GetTitleTextId() const { return titleTextId; }
  int GetMessageTextId() const { return messageTextId; }
  AnimatedText* GetTitleText() const { return titleText; }
  AnimatedText* GetMessageText() const { return messageText; }
  CHighlightBtnShell* GetButton() const { return okButton; }

 private:
  Animate* panelPicture = nullptr;
  Animate* secondPicture = nullptr;
  CHighlightBtnShell* okButton = nullptr;
  AnimatedText* messageText = nullptr;
  AnimatedText* titleText = nullptr;
  int titleTextId = 0;
  int messageTextId = 0;
  // No caller sets one.
  WORD secondPictureId = 0;
};
