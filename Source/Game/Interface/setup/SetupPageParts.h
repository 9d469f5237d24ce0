#pragma once
// What the game setup screen's pages build alike: pictures and texts on the
// screen, the check boxes of flags, and the money fields whose amounts are
// capped.
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "model/Commands/AnimationCommand.h"
#include "shell/ScreenStyle.h"

class AnimatedText;
class CAnimatedDisplayShell;
class CEditTextShell;
class CheckBoxShell;
class ListBoxInfo;
class ShowAnimate;
class TextInfo;

namespace SetupPage {

constexpr int kPictureSortOrder = 11;

// The front-end animator pauses while a page adds or removes many elements.
class PausedAnimations {
 public:
  PausedAnimations() { mAnimation.Pause(); }
  ~PausedAnimations() { mAnimation.Play(); }
  PausedAnimations(const PausedAnimations&) = delete;
  PausedAnimations& operator=(const PausedAnimations&) = delete;

 private:
  CAnimationCommand mAnimation;
};

// A still picture, not deleted by the animator.
ShowAnimate* NewPicture(int bitmapId, int x, int y);
// A white text of the size and format, not deleted by the animator.
AnimatedText* NewText(const char* text, const RECT& rect, unsigned format);
AnimatedText* NewText(int textId, const RECT& rect, unsigned format);
// A list of golfers or choices: its rows white, the chosen one in the highlight colour.
ListBoxInfo* NewChoiceList(const RECT& rect, int fontSize);
// A check box, ticked when checked, labelled in the same rectangle with the
// text of its id, or with nothing.
CheckBoxShell* NewCheckBox(CAnimatedDisplayShell* owner, int id, const RECT& rect, bool checked, int helpTextId,
                           bool labelled = true);
// A money field: digits only, at most maxLength of them, sending the command
// when editing ends.
CEditTextShell* NewMoneyField(CAnimatedDisplayShell* owner, const char* text, const RECT& rect, int maxLength,
                              int command, int helpTextId);

CString MoneyText(int amount);
// The text of id used as a format with the money text of the amount.
CString MoneyLine(int textId, int amount);
// The field's amount, held to the cap and shown again as money; answers it.
int CapMoneyField(CEditTextShell* field, int cap);
// The field's amount as it stands: a text without digits holds 0.
int ReadMoneyField(const CEditTextShell* field);

}  // namespace SetupPage
