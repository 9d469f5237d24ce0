/*
 * Shows the newcomer guide as a series of pop-ups, each with a text, a Next and an Exit button.
 * The step and the choice of text set are process-wide, so the guide carries on from screen to
 * screen while each pop-up object is short-lived. Start raises the step and then shows its text;
 * Next leaves the step's command as the exit code, and the following pop-up raises the step again.
 * The step table drives both, with a second text and command for the alternate mode.
 */
#include "menus/NewbieShell.h"

#include <array>

#include "Image/Image.h"
#include "Win32/Input.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/ErrorCommand.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

// One below step 0, so the first pop-up started from this state raises the counter to 0 and shows
// the opening step.
constexpr int kNoGuide = -1;
constexpr int kSortOrder = 13;
constexpr int kPictureBitmap = 1707;
constexpr int kTitleTextId = 31592;
constexpr int kExitQuestion = 31601;
constexpr int kAlternateExitQuestion = 31605;
constexpr int kCaption = 24000;
// DT_RIGHT | DT_VCENTER | DT_SINGLELINE, DT_WORDBREAK, centred on one line.
constexpr unsigned kTitleFormat = kRightLine;
constexpr unsigned kStepFormat = 0x10;
constexpr unsigned kButtonFormat = kCentredLine;
// The panel's border is its two outer columns on either side (236-237, 594-595). The step's
// lines keep as far inside its left border as they end inside its right one; from 237 they
// stood on the border.
constexpr RECT kStepTextBox{245, 212, 587, 387};

// A command of 0 means that Next leaves the exit code as it is.
struct Step {
  int text;
  int alternateText;
  int command;
  int alternateCommand;
};

// Step 0's Next shows step 1 in place; step 2 in alternate mode starts the
// first lesson and ends the guide; step 7 ends it.
constexpr std::array<Step, 8> kSteps = {{
    {31593, 31593, 0, 0},
    {31594, 31602, 0, 0},
    {31595, 31603, 29417, 31603},
    {31596, 31596, DIALOG_NEXT, DIALOG_NEXT},
    {31597, 31597, 31142, 31142},
    {31598, 31598, DIALOG_BACK, DIALOG_BACK},
    {31599, 31599, DIALOG_BACK, DIALOG_BACK},
    {31600, 31600, DIALOG_BACK, DIALOG_BACK},
}};

// The guide state lives for the whole process and is never saved.
int gGuideStep = kNoGuide;
bool gAlternateTexts = false;

// Null outside 0-7. The counter is raised without a limit, so at 8, for example, the text comes
// out empty and the command is 0 instead of reading past the table.
const Step* CurrentStep() {
  return gGuideStep >= 0 && gGuideStep <= NewbieShell::kLastStep ? &kSteps[static_cast<std::size_t>(gGuideStep)]
                                                                 : nullptr;
}

// The id serves as both the button's command and its caption's text id. The label's rectangle is
// relative to the button, which is placed by its own point.
CHighlightBtnShell* NewButton(CAnimatedDisplayShell* owner, int id, CPoint at, int width, WORD normal, WORD highlighted,
                              int hotKey) {
  const CRect rect(0, 0, width, 24);
  auto* label = new TextInfo(static_cast<DWORD>(id), rect, 10, kButtonFormat, kWhite, kNoColour, true);
  label->SetTextColorOn(kWhite, kNoColour);
  label->SetTextColorOff(kWhite, kNoColour);
  auto* info = new ButtonInfo(GetBmpInstance(), id, at, rect, normal, highlighted, 0, BUTTONSTATE_NORMAL);
  auto* button = new CHighlightBtnShell(owner, info, nullptr, label, true, 1.0f, hotKey);
  button->SetSortOrder(static_cast<SortOrder>(kSortOrder));
  return button;
}

}  // namespace

NewbieShell::NewbieShell(CShell* parent)
    : CDialogScreen(parent, parent ? *parent->GetRect() : RECT{0, 0, 800, 600}),
      mPicture(nullptr),
      mNextButton(nullptr),
      mExitButton(nullptr),
      mTitleText(nullptr),
      mStepText(nullptr) {}

// Only the picture and the two texts are deleted here; the buttons were handed to AddControl.
NewbieShell::~NewbieShell() {
  delete mPicture;
  delete mTitleText;
  delete mStepText;
}

void NewbieShell::SetGuideState(int step, bool alternateTexts) {
  gGuideStep = step;
  gAlternateTexts = alternateTexts;
}

void NewbieShell::EndGuide() { gGuideStep = kNoGuide; }

bool NewbieShell::IsGuideActive() { return gGuideStep != kNoGuide; }

int NewbieShell::GetGuideStep() { return gGuideStep; }

bool NewbieShell::UsesAlternateTexts() { return gAlternateTexts; }

void NewbieShell::ResetProcessState() { SetGuideState(kNoGuide, false); }

int NewbieShell::GetStepCommand() {
  const Step* step = CurrentStep();
  if (!step) return 0;
  return gAlternateTexts ? step->alternateCommand : step->command;
}

CString NewbieShell::GetStepText() {
  CString text;
  if (const Step* step = CurrentStep())
    text.LoadString(static_cast<UINT>(gAlternateTexts ? step->alternateText : step->text));
  return text;
}

void NewbieShell::Start() {
  // A second call would raise the process-wide step again and skip a text.
  if (IsStarted()) return;
  BuildScreen(0, true);
  // Must come before ShowStepText, which reads the counter: with the state at 2, this pop-up shows
  // step 3, text 31596. Whoever sets the state therefore gives the step before the one wanted.
  ++gGuideStep;
  mPicture = NewPicture(kPictureBitmap, 236, 174, kSortOrder);
  StartAnimation(mPicture);
  mNextButton = NewButton(this, kNextCommand, CPoint(395, 399), 102, 1768, 1767, VK_RETURN);
  AddControl(mNextButton);
  mExitButton = NewButton(this, kExitCommand, CPoint(500, 399), 77, 1766, 1765, VK_ESCAPE);
  AddControl(mExitButton);
  auto* title = new TextInfo(static_cast<DWORD>(kTitleTextId), CRect(237, 175, 588, 205), 14, kTitleFormat, kWhite,
                             kNoColour, true);
  mTitleText = NewTextElement(title, kSortOrder);
  StartAnimation(mTitleText);
  ShowStepText();
}

// The first call creates the element; a later one, when step 0 turns into step 1, only replaces
// its text.
void NewbieShell::ShowStepText() {
  if (mStepText) {
    mStepText->SetText(GetStepText());
    return;
  }
  auto* info = new TextInfo(GetStepText(), CRect(kStepTextBox), 10, kStepFormat, kWhite, kNoColour, true);
  info->SetFont(10, "Myriad Pro", false, true, -1);
  mStepText = NewTextElement(info, kSortOrder);
  StartAnimation(mStepText);
}

bool NewbieShell::Process() {
  switch (GetState()) {
    case kNextCommand: OnNextStep(); break;
    case kExitCommand: OnCancel(); break;
    default: break;
  }
  return CDialogScreen::Process();
}

void NewbieShell::OnNextStep() {
  // Read before EndGuide can run, since without a current step the command would be 0.
  const int command = GetStepCommand();
  const int step = gGuideStep;
  // The opening step has a second page, shown in the same pop-up without closing it.
  if (step == 0) {
    gGuideStep = 1;
    ShowStepText();
    return;
  }
  if (step < 1 || step > kLastStep) return;
  // In step 2, for example, the exit code becomes 29417 and the guide stays at 2, so the next
  // pop-up shows step 3. With alternate texts it becomes 31603 and the guide ends.
  if (command != 0) SetExitCode(command);
  if (step == kLastStep || (step == 2 && gAlternateTexts)) EndGuide();
  CDialogScreen::OnNext();
}

// Any answer but No ends the guide for every screen, not just this pop-up. The guide must end
// before the base class closes the pop-up, and only after the question has been answered.
bool NewbieShell::OnCancel() {
  const DWORD question = gAlternateTexts ? kAlternateExitQuestion : kExitQuestion;
  if (CErrorCommand().Show(question, static_cast<DWORD>(kCaption), MB_YESNO) == IDNO) return false;
  EndGuide();
  return CDialogScreen::OnCancel();
}
