/*
 * Picks a title and a first instruction from the lesson number in the settings and pages through
 * the instruction by counting its text id upwards. The first golfer's control method is read once,
 * in the constructor, and decides both which text some lessons start with and where one of them
 * ends. Start must run before Process, since it creates the button and text that paging changes. A
 * press on the button, or a key posted as the same command, turns the page until the last one,
 * after which it closes the card.
 */
#include "records/ShotLessonDisplayShell.h"

#include <iterator>

#include "Language/Language.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"

namespace {

// The card's own panel: the wait box's (410x160) is too small for the instructions and the button.
constexpr int kPanelBitmap = 11133;
constexpr int kPictureLesson = 10;
constexpr int kLessonPicture = 12576;
constexpr unsigned kRightCentred = 6;
constexpr unsigned kWordBreak = 16;
constexpr unsigned kVerticalCentring = 4;

constexpr DWORD kTempo = 256;
constexpr DWORD kStroke = 512;
constexpr DWORD kClick = 2048;

int SettingsLesson() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  return settings ? static_cast<int>(settings->CareerLessonType()) : 0;
}

// Gives 0 when the settings, the selection or the golfer is absent. That equals none of the three
// method values, so lessons 1 to 3 then take the last choice of their cases.
DWORD FirstGolfersMethod() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  PlayerRefArray* selected = settings ? settings->GetSelectedPlayers() : nullptr;
  PlayerReference* first = selected && selected->GetSize() > 0 ? selected->GetAt(0) : nullptr;
  CPlayer* golfer = first ? first->GetPlayer() : nullptr;
  return golfer ? golfer->GetControlMethod(false) : 0;
}

struct LessonTexts {
  int title;
  int instruction;
};

// Lessons 1 to 23; lessons 1 to 3 are overridden by control method below.
constexpr LessonTexts kLessonTexts[] = {
    {31488, 24344}, {31489, 24352}, {31490, 24355}, {31491, 24356}, {31492, 24357}, {31493, 24358},
    {31494, 24359}, {31924, 24360}, {31496, 24361}, {31497, 24366}, {24365, 24372}, {31912, 25501},
    {31914, 25502}, {31916, 25503}, {31918, 25504}, {31920, 25505}, {31922, 25506}, {31926, 25508},
    {31928, 25509}, {31930, 25510}, {31932, 25511}, {31934, 25512}, {31936, 25513},
};
constexpr LessonTexts kUnknownLesson = {31540, 24362};

}  // namespace

ShotLessonDisplayShell::ShotLessonDisplayShell() : controlMethod(FirstGolfersMethod()) {}

ShotLessonDisplayShell::~ShotLessonDisplayShell() {
  delete panelPicture;
  delete lessonPicture;
  delete instructionText;
  delete titleText;
}

// The table is indexed by lesson - 1: lesson 5 gives title 31492 and instruction 24357, while 0 or
// 24 falls back to kUnknownLesson. For lesson 2 the title stays 31489, but the stroke method
// replaces the instruction with 24350.
void ShotLessonDisplayShell::GetLessonTexts(int& titleTextId, int& instructionId) const {
  const int lesson = SettingsLesson();
  const LessonTexts texts =
      lesson >= 1 && lesson <= static_cast<int>(std::size(kLessonTexts)) ? kLessonTexts[lesson - 1] : kUnknownLesson;
  titleTextId = texts.title;
  instructionId = texts.instruction;
  switch (lesson) {
    case 1: instructionId = controlMethod == kTempo ? 24347 : 24344; break;
    case 2: instructionId = controlMethod == kTempo ? 24351 : controlMethod == kStroke ? 24350 : 24352; break;
    case 3: instructionId = controlMethod == kTempo ? 24354 : controlMethod == kStroke ? 24353 : 24355; break;
    default: break;
  }
}

// These ids start runs of consecutive texts: 24344 to 24346, 24347 to 24349, and 24372 to 24374,
// the last cut short at 24373 for the click method.
bool ShotLessonDisplayShell::IsMultiPageInstruction() const {
  return instructionTextId == 24344 || instructionTextId == 24347 || instructionTextId == 24372;
}

bool ShotLessonDisplayShell::IsLastInstructionPage() const {
  return instructionTextId == 24346 || instructionTextId == 24349 || instructionTextId == 24374 ||
         (instructionTextId == 24373 && controlMethod == kClick);
}

void ShotLessonDisplayShell::Start() {
  Init(true, 0);
  const bool pictureLesson = SettingsLesson() == kPictureLesson;
  panelPicture = AddPanel(kPanelBitmap, originX, originY);
  if (pictureLesson) lessonPicture = AddPanel(kLessonPicture, AtX(27), AtY(55));
  okButton = AddButton(kOkCommand, AtX(338), AtY(224), 91, 21, 112, 19, 12, 11146, 11145);

  int title = 0;
  GetLessonTexts(title, instructionTextId);
  const int titleLeft = AtX(8);
  titleText = AddText(static_cast<DWORD>(title), Box(titleLeft, originY, 400, 31), Scaled(18), kRightCentred);
  const int textLeft = AtX(10);
  const CRect textRect(textLeft, AtY(39), textLeft + Scaled(408), AtY(213));
  const unsigned format = pictureLesson ? kWordBreak : kWordBreak | kVerticalCentring;
  // Rounded to the nearest size where Scaled would truncate: at 1280 wide, 10 * 1.25 gives 13 and
  // not 12.
  instructionText =
      AddText(static_cast<DWORD>(instructionTextId), textRect, static_cast<int>(10 * scale + 0.5f), format);

  if (IsMultiPageInstruction()) {
    CString more;
    GetString(kMoreLabel, more);
    okButton->SetLabelText(more);
    morePages = true;
  }
}

bool ShotLessonDisplayShell::Process() {
  if (GetState() == kOkCommand) {
    if (morePages) {
      // The last-page test has to follow the increment, so the label changes as the last page
      // appears and the next press closes the card.
      ++instructionTextId;
      instructionText->SetText(static_cast<DWORD>(instructionTextId));
      if (IsLastInstructionPage()) {
        CString ok;
        GetString(kOkCommand, ok);
        okButton->SetLabelText(ok);
        morePages = false;
      }
    } else {
      CDialogScreen::OnCancel();
    }
  }
  return CDialogScreen::Process();
}

bool ShotLessonDisplayShell::OnKey(const ShellKeyEvent& event) {
  if (event.message == WM_KEYDOWN && (event.key == VK_RETURN || event.key == VK_SPACE)) {
    // Posted as the button's own command, so Process handles keys and clicks alike.
    PostCommand(kOkCommand);
    return true;
  }
  return CGameScreen::OnKey(event);
}

bool ShotLessonDisplayShell::OnNext() { return CDialogScreen::OnNext(); }

bool ShotLessonDisplayShell::OnCancel() { return CDialogScreen::OnCancel(); }
