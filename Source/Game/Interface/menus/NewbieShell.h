#pragma once
// The newcomer guide: one process-wide step counter that the golfer creator
// starts and the front-end screens consult, and the pop-up that shows the
// step's text. Each pop-up advances the step by one; its Next hands the step's
// command to the screen underneath (as that screen's own button), its Exit
// asks whether to leave the guide.
#include "Mfc/CString.h"
#include "shell/DialogScreen.h"

class Animate;
class AnimatedText;
class CHighlightBtnShell;

class NewbieShell : public CDialogScreen {
 public:
  // The pop-up's own buttons.
  static constexpr int kNextCommand = 31590;
  static constexpr int kExitCommand = 31591;
  // The last step; a pop-up past it shows nothing and only Exit closes it.
  static constexpr int kLastStep = 7;

  explicit NewbieShell(CShell* parent);
  ~NewbieShell() override;

  // Builds the modal pop-up and advances the step.
  void Start() override;
  bool Process() override;
  // Asks the exit question: No keeps the pop-up and the guide (false).
  bool OnCancel() override;

  // The guide state, for every screen.
  static void SetGuideState(int step, bool alternateTexts);
  static void EndGuide();
  static bool IsGuideActive();
  static int GetGuideStep();
  static bool UsesAlternateTexts();
  // The Next button's command of the current step; 0 for a step without one.
  static int GetStepCommand();
  // The current step's text (empty for a step outside 0-7).
  static CString GetStepText();
  // Back to the state at program start (tests).
  static void ResetProcessState();

  AnimatedText* GetStepTextElement() const { return mStepText; }
  CHighlightBtnShell* GetNextButton() const { return mNextButton; }
  CHighlightBtnShell* GetExitButton() const { return mExitButton; }

 private:
  void ShowStepText();
  void OnNextStep();

  Animate* mPicture;
  CHighlightBtnShell* mNextButton;
  CHighlightBtnShell* mExitButton;
  AnimatedText* mTitleText;
  AnimatedText* mStepText;
};
