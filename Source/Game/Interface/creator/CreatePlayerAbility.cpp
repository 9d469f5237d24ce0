/*
 * Lets the player edit a computer golfer's ability in number fields, a learning check box and a
 * randomize button. Start gives the golfer's values to mEditor and builds the controls; Process
 * passes each command to the editor, and ShowAbility fills the controls from it again.
 * CheckAbility follows every change and updates the golfer's difficulty at once, while
 * CommitAbility copies the values themselves.
 */
#include "creator/CreatePlayerAbility.h"

#include <climits>

#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "controls/CheckBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/PageElements.h"
#include "model/players/AIGolfer.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kPanelSortOrder = 11;
constexpr int kFirstRow = 185;
constexpr int kRowStep = 66;
constexpr int kRowHeight = 28;
constexpr int kRows = 4;
constexpr int kPercentText = 29017;

// The x positions of one column of fields, left to right: caption, frame picture, edit box, unit.
// The edit box starts 3 or 4 pixels inside its frame, so the two move together.
struct Column {
  int captionLeft;
  int captionRight;
  int frameLeft;
  int editLeft;
  int editRight;
  int unitLeft;
  int unitRight;
};
constexpr Column kColumns[2] = {{200, 313, 319, 322, 375, 378, 436}, {483, 639, 644, 648, 701, 702, 722}};

// The unit shown beside each field (0: none), in the fields' order.
int UnitText(int field) {
  switch (field) {
    case 0: return InMetric() ? 23009 : 23011;
    case 1:
    case 3:
    case 4:
    case 5: return kPercentText;
    default: return 0;
  }
}

CRect RowRect(int row, int left, int right) {
  // Fields fill the first column from the top, then the second. Field 5 is column 5 / 4 = 1, row 5
  // % 4 = 1, so its top is 185 + 66 = 251 and its bottom 279. Two columns of 4 rows hold at most 8
  // fields.
  const int top = kFirstRow + row * kRowStep;
  return CRect(left, top, right, top + kRowHeight);
}

}  // namespace

CreatePlayerAbility::CreatePlayerAbility(CAnimatedDisplayShell* owner, const RECT& rect) : BaseTabShell(owner, rect) {}

// Null without a player and also for a player who is not an AIGolfer, so callers must check.
AIGolfer* CreatePlayerAbility::Golfer() { return dynamic_cast<AIGolfer*>(mCommand.GetPlayer()); }

void CreatePlayerAbility::AddCaption(int textId, const CRect& rect, unsigned format) {
  AddAnimationElement(CreatorPage::NewText(CreatorPage::NewTextInfo(static_cast<DWORD>(textId), rect, 12, format)));
}

void CreatePlayerAbility::Start() {
  if (AIGolfer* golfer = Golfer()) mEditor.SetAbility(&golfer->GetAIAbility()->values);
  AddAnimationElement(CreatorPage::NewPicture(2880, 139, 133, kPanelSortOrder));
  AddCaption(31893, CRect(139, 155, 794, 167), kCentredLine);
  for (int field = 0; field < AbilityFields::kCount; ++field) {
    const Column& column = kColumns[field / kRows];
    const int row = field % kRows;
    // The command number doubles as the caption's text id, as it does for the check box and the
    // randomize button: changing one changes the other.
    AddCaption(AbilityFields::kFields[field].command, RowRect(row, column.captionLeft, column.captionRight),
               kRightLine);
    if (const int unit = UnitText(field)) AddCaption(unit, RowRect(row, column.unitLeft, column.unitRight), kLeftLine);
    AddAnimationElement(CreatorPage::NewPicture(2883, column.frameLeft, kFirstRow + row * kRowStep, kPanelSortOrder));
  }
  for (int field = 0; field < AbilityFields::kCount; ++field) {
    const AbilityFields::Field& spec = AbilityFields::kFields[field];
    const Column& column = kColumns[field / kRows];
    auto* info = new TextInfo("", RowRect(field % kRows, column.editLeft, column.editRight), 12, kLeftLine, kBlack,
                              kWhite, false);
    info->SetTextColorOn(kBlack, kWhite);
    info->SetTextColorOff(kWhite, CLR_NONE);
    info->SetMaxLength(spec.maxLength);
    info->NumbersOnly(true);
    mFields[field] = new CEditTextShell(mOwner, info, spec.command);
    mFields[field]->SetHelpTextId(spec.help);
    // The edit boxes overlap the frame pictures added above, so they get the order that lies over
    // the panels.
    mFields[field]->SetSortOrder(CreatorPage::kOverPanels);
    AddControlElement(mFields[field]);
  }
  CString learning;
  GetString(kLearningCommand, learning);
  auto* label = CreatorPage::NewTextInfo(learning.GetString(), CRect(234, 462, 470, 481), 10, kLeftLine);
  const CRect box(234, 462, 253, 481);
  mLearning = new CheckBoxShell(mOwner, kLearningCommand, &box, BUTTONSTATE_NORMAL, nullptr, label, 1033, 1032, 1.0f);
  mLearning->SetHelpTextId(20539);
  mLearning->SetSortOrder(CreatorPage::kOverPanels);
  AddControlElement(mLearning);
  auto* caption =
      CreatorPage::NewTextInfo(static_cast<DWORD>(kRandomizeCommand), CRect(0, 0, 209, 32), 12, kCentredLine);
  mRandomize = new CHighlightBtnShell(mOwner,
                                      new ButtonInfo(GetBmpInstance(), kRandomizeCommand, CPoint(535, 455),
                                                     CRect(0, 0, 209, 32), 2885, 2884, 0, BUTTONSTATE_NORMAL),
                                      nullptr, caption, true, 1.0f, 0);
  mRandomize->SetHelpTextId(20538);
  mRandomize->SetSortOrder(CreatorPage::kOverPanels);
  AddControlElement(mRandomize);
  // Comes last, since ShowAbility fills only the controls that exist by now.
  ShowAbility();
}

void CreatePlayerAbility::ShowAbility() {
  for (int field = 0; field < AbilityFields::kCount; ++field)
    if (mFields[field]) mFields[field]->SetText(AbilityFields::Text(field, mEditor));
  if (mLearning) mLearning->SetButtonState(mEditor.ComputerLearning() ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL);
}

bool CreatePlayerAbility::Process() {
  const int command = mState;
  bool handled = false;
  if (const int field = AbilityFields::FieldOfCommand(command); field >= 0 && mFields[field]) {
    // When Read answers true all fields are written again, not just this one. The command counts
    // as handled either way, so the bounds are still checked.
    if (AbilityFields::Read(field, mFields[field]->GetTextInfo()->Text(), mEditor)) ShowAbility();
    handled = true;
  }
  switch (command) {
    case kLearningCommand:
      // The editor's value is flipped, not read from the check box, so both must start out equal;
      // ShowAbility sees to that.
      mEditor.ComputerLearning(!mEditor.ComputerLearning());
      handled = true;
      break;
    case kRandomizeCommand:
      mEditor.RandomizeAbility(static_cast<std::uint32_t>(random(INT_MAX)));
      ShowAbility();
      if (mRandomize) mRandomize->SetButtonState(BUTTONSTATE_NORMAL);
      handled = true;
      break;
    default: break;
  }
  // The creator's own commands (randomize-all, the hand) leave the ability as it is.
  if (handled) CheckAbility();
  return CGolfShell::Process();
}

void CreatePlayerAbility::CheckAbility() {
  // When CheckBounds answers false the controls are filled again, so they show what the editor now
  // holds. The difficulty is estimated after the check and goes to any player, not only an
  // AIGolfer.
  if (!mEditor.CheckBounds()) ShowAbility();
  if (CPlayer* golfer = mCommand.GetPlayer()) golfer->SetDifficultyLevel(mEditor.EstimateDifficulty());
}

void CreatePlayerAbility::CommitAbility() {
  AIGolfer* golfer = Golfer();
  if (!golfer) return;
  // The difficulty is set even when nothing was edited; the values are copied only after a change.
  golfer->SetDifficultyLevel(mEditor.EstimateDifficulty());
  if (mEditor.HasChanged()) mEditor.CopyAbility(&golfer->GetAIAbility()->values);
}
