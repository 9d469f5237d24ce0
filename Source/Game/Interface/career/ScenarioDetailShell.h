#pragma once
// The details of a legend-tour challenge: its name, course, opponent, gold
// purse and description, read from the scenario set the legend-tour screen
// has just loaded. Start closes with DIALOG_NEXT, which the screen takes as
// its Next; Close only closes.
#include "Mfc/CString.h"
#include "shell/DialogScreen.h"

class Animate;
class AnimatedText;
class CRect;

class ScenarioDetailShell : public CDialogScreen {
 public:
  static constexpr int kStartCommand = 29678;
  static constexpr int kCloseCommand = 29679;

  ScenarioDetailShell(CShell* parent, int challenge);
  ~ScenarioDetailShell() override;

  void Start() override;
  bool Process() override;

  // The opponent line's value: a golfer file's name without its folder and
  // extension, or the text of a drawn group.
  static CString OpponentText(const char* opponents);

  int GetChallenge() const { return mChallenge; }
  CHighlightBtnShell* GetStartButton() const { return mStartButton; }
  CHighlightBtnShell* GetCloseButton() const { return mCloseButton; }
  AnimatedText* GetNameText() const { return mName; }
  AnimatedText* GetCourseText() const { return mCourse; }
  AnimatedText* GetOpponentText() const { return mOpponents; }
  AnimatedText* GetPurseText() const { return mPurse; }
  AnimatedText* GetDescriptionText() const { return mDescription; }

 private:
  AnimatedText* AddText(const char* text, const CRect& rect, int descriptorSize, unsigned format, int fontSize);

  // Owned: the panel and the texts; the buttons are children.
  Animate* mPanel = nullptr;
  CHighlightBtnShell* mCloseButton = nullptr;
  CHighlightBtnShell* mStartButton = nullptr;
  int mChallenge;
  AnimatedText* mName = nullptr;
  AnimatedText* mCourse = nullptr;
  AnimatedText* mOpponents = nullptr;
  AnimatedText* mPurse = nullptr;
  AnimatedText* mDescription = nullptr;
};
