/*
 * Fills a pop-up with what one scenario says about itself and turns its two buttons into the way
 * the screen closes. Start does the reading: it selects the challenge in a local WTCommand,
 * formats the values through table texts and lays them out from top to bottom. The command object
 * ends with Start, so the screen works only from the created texts afterwards. Process then
 * watches the screen's state for a button command and passes it on to the base dialog.
 */
#include "career/ScenarioDetailShell.h"

#include <string>

#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "career/PopUpButton.h"
#include "model/Commands/WTCommand.h"
#include "scene/frames/Animate.h"
#include "scene/frames/AnimatedText.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kSortOrder = 12;
constexpr int kPanel = 1870;
constexpr WORD kButtonNormal = 1872;
constexpr WORD kButtonHighlighted = 1871;
constexpr int kCourseText = 29673;
constexpr int kOpponentText = 29674;
constexpr int kPurseText = 29676;
constexpr int kGroupText = 29677;

// A text of the table used as a format for one value.
std::string Filled(int textId, const char* value) {
  // The table text carries the wording and a placeholder for the value, so a translation can place
  // the value wherever its sentence needs it.
  CString format;
  GetString(static_cast<UINT>(textId), format);
  return Platform::FillPlaceholders(format.GetString(), {value});
}

}  // namespace

ScenarioDetailShell::ScenarioDetailShell(CShell* parent, int challenge)
    : CDialogScreen(parent, RECT{0, 0, 200, 182}), mChallenge(challenge) {}

// The pointers are null until Start fills them, so a screen that was never started can be
// destroyed as well.
ScenarioDetailShell::~ScenarioDetailShell() {
  delete mPanel;
  for (AnimatedText* text : {mName, mCourse, mOpponents, mPurse, mDescription}) delete text;
}

// "Pro 2\Smith.plr" loses its extension at the last dot and its folder at the last backslash,
// which leaves "Smith". "Pro 2" has no dot and answers the group text, as do null and an empty
// name.
CString ScenarioDetailShell::OpponentText(const char* opponents) {
  const std::string name = opponents ? opponents : "";
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) {
    CString group;
    GetString(static_cast<UINT>(kGroupText), group);
    return group;
  }
  const std::string file = name.substr(0, dot);
  const std::size_t slash = file.rfind('\\');
  return CString(slash == std::string::npos ? file.c_str() : file.c_str() + slash + 1);
}

void ScenarioDetailShell::Start() {
  BuildScreen(0, true);
  WTCommand scenario;
  // The scenario must be selected before the reads below, because they all answer for the current
  // selection.
  scenario.Select(0);
  scenario.SelectScenario(mChallenge);

  mPanel = NewPicture(kPanel, 170, 82, kSortOrder);
  StartAnimation(mPanel);

  CString purse;
  PrintAmericanMoney(purse, static_cast<unsigned>(scenario.Purse(static_cast<WT_PRIZETYPES>(0))), false);
  // Names and descriptions come from the scenario file: shown as they stand.
  mName = AddText(scenario.ScenarioName(), CRect(190, 82, 620, 122), 14, 6, 14);
  // One rectangle slides down the panel: course at 140, opponents at 170, purse at 200. The
  // description starts at 240 and is stretched to 460, above the buttons at 494.
  CRect line(190, 140, 630, 160);
  mCourse = AddText(Filled(kCourseText, TranslateCourseString(scenario.CourseName())).c_str(), line, 16, 4, 10);
  line.OffsetRect(0, 30);
  mOpponents =
      AddText(Filled(kOpponentText, OpponentText(scenario.OpponentsName()).GetString()).c_str(), line, 16, 4, 10);
  line.OffsetRect(0, 30);
  mPurse = AddText(Filled(kPurseText, purse.GetString()).c_str(), line, 16, 4, 10);
  line.OffsetRect(0, 40);
  line.bottom += 200;
  mDescription = AddText(scenario.ScenarioDescription(), line, 16, 16, 10);

  mStartButton = NewPopUpButton(this, kStartCommand, kStartCommand, CRect(452, 494, 547, 515), CSize(95, 21), 12,
                                kButtonNormal, kButtonHighlighted, 1.0f);
  // Over the panel, which the pop-up's pictures and texts share the sort order of.
  mStartButton->SetSortOrder(kSortOrder);
  AddControl(mStartButton);
  mCloseButton = NewPopUpButton(this, kCloseCommand, kCloseCommand, CRect(542, 494, 637, 515), CSize(95, 21), 12,
                                kButtonNormal, kButtonHighlighted, 1.0f);
  mCloseButton->SetSortOrder(kSortOrder);
  AddControl(mCloseButton);
}

// The caller has to keep the answered element in a member that the destructor deletes.
AnimatedText* ScenarioDetailShell::AddText(const char* text, const CRect& rect, int descriptorSize, unsigned format,
                                           int fontSize) {
  auto* info = new TextInfo(text, rect, descriptorSize, format, kWhite, CLR_NONE, false);
  info->SetFont(fontSize, "Myriad Pro", false, true, -1);
  AnimatedText* element = NewTextElement(info, kSortOrder);
  AddAnimation(element);
  return element;
}

bool ScenarioDetailShell::Process() {
  switch (GetState()) {
    case kStartCommand:
      // The exit code is set before OnNext, so it is in place when the dialog closes. Close sets
      // none.
      SetExitCode(DIALOG_NEXT);
      CDialogScreen::OnNext();
      break;
    case kCloseCommand: CDialogScreen::OnCancel(); break;
    default: break;
  }
  return CDialogScreen::Process();
}
