/*
 * Edits a computer golfer's ability on a working copy, the editor. Start hands the golfer's values
 * to the editor and builds the fields, and Process turns each command into a change of the editor.
 * After a handled command the values are brought into bounds and the estimated level is written to
 * the golfer at once, whereas the ability itself waits for OnNext. OnCancel therefore has to put
 * the old level back, but has no ability to undo.
 */
#include "setup/AIAbilityScreen.h"

#include <iterator>

#include "Image/Image.h"
#include "Language/Language.h"
#include "Win32/Time.h"
#include "controls/AbilityFields.h"
#include "controls/CheckBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/players/AIGolfer.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"
#include "setup/PlayerSelectShell.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kPanelSortOrder = 11;
// Where each field stands, in the order of AIAbilityScreen::Field (the fields' order).
const CRect kFieldRects[] = {{252, 155, 305, 183}, {252, 221, 305, 249}, {252, 287, 305, 315}, {252, 353, 305, 381},
                             {578, 155, 631, 183}, {578, 221, 631, 249}, {578, 287, 631, 315}, {578, 353, 631, 381}};
// Rectangles are matched to fields by index, so a field added without a rectangle stops the build
// here.
static_assert(std::size(kFieldRects) == AbilityFields::kCount);

// The tops of the rows, 66 apart. They repeat the tops in kFieldRects, so labels and fields line
// up only when both are changed together.
constexpr int kRows[] = {155, 221, 287, 353};

}  // namespace

AIAbilityScreen::AIAbilityScreen(CPlayerSelectShell* parent, PlayerReference* golfer)
    : CPopUpScreen(parent, RECT{0, 0, 800, 600}),
      mGolfer(golfer),
      mLearning(nullptr),
      mFields{},
      mRandomize(nullptr),
      mLevelAtOpen(0) {
  // Read before an edit can overwrite it, since CheckValues changes the golfer's level while the
  // pop-up is open.
  if (golfer && golfer->GetPlayer()) mLevelAtOpen = golfer->GetPlayer()->GetDifficultyLevel(false);
}

// Deletes the animations alone; the controls were handed over through AddControl.
AIAbilityScreen::~AIAbilityScreen() {
  for (Animate* animation : mAnimations) delete animation;
}

// Relies on Field and AbilityFields::kFields having the same order.
int AIAbilityScreen::FieldCommand(Field field) { return AbilityFields::kFields[field].command; }

// Null when there is no golfer, no player behind the reference, or a player who is not an
// AIGolfer, so callers must test the result.
AIGolfer* AIAbilityScreen::Golfer() const { return mGolfer ? dynamic_cast<AIGolfer*>(mGolfer->GetPlayer()) : nullptr; }

void AIAbilityScreen::AddLabel(int textId, const CRect& rect, unsigned format) {
  auto* info = new TextInfo(static_cast<DWORD>(textId), rect, 12, format, kWhite, CLR_NONE, true);
  mAnimations.push_back(NewTextElement(info, kLabelSortOrder));
}

void AIAbilityScreen::Start() {
  // A second call would build every label and control again.
  if (IsStarted()) return;
  BuildScreen(0, true);
  // The command also serves as the text id of the button's caption.
  for (const int command : {static_cast<int>(DIALOG_CANCEL), kOkCommand}) {
    auto* caption = new TextInfo(static_cast<DWORD>(command), CRect(0, 0, 89, 21), 12, command == kOkCommand ? 37u : 5u,
                                 kWhite, CLR_NONE, true);
    auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(command == kOkCommand ? 520 : 605, 470),
                                CRect(0, 0, 89, 21), 1435, 1434, 0, BUTTONSTATE_NORMAL);
    mControls.push_back(new CHighlightBtnShell(this, info, nullptr, caption, true, 1.0f, 0));
  }
  // Must come before ShowValues at the end, which fills the fields from the editor.
  if (AIGolfer* golfer = Golfer()) mEditor.SetAbility(&golfer->GetAIAbility()->values);

  mAnimations.push_back(NewPicture(2880, 70, 100, kPanelSortOrder));
  AddLabel(31893, CRect(69, 125, 724, 137), 37);
  const int distanceUnit = InMetric() ? 23009 : 23011;
  // One entry per row, holding the label and unit of its left and right field; a unit of 0 draws
  // none. Fields 0 to 3 run down the left column and 4 to 7 down the right, so row 1 holds fields
  // 1 and 5.
  const struct {
    int left, leftUnit, right, rightUnit;
  } kLabels[] = {{26463, distanceUnit, 26465, 29017},
                 {26402, 29017, 26404, 29017},
                 {26416, 0, 26407, 0},
                 {26464, 29017, 26405, 0}};
  for (int row = 0; row < 4; ++row) {
    const int y = kRows[row];
    AddLabel(kLabels[row].left, CRect(130, y, 243, y + 28), 38);
    AddLabel(kLabels[row].right, CRect(413, y, 569, y + 28), 38);
    if (kLabels[row].leftUnit) AddLabel(kLabels[row].leftUnit, CRect(308, y, 366, y + 28), kLeftLine);
    if (kLabels[row].rightUnit) AddLabel(kLabels[row].rightUnit, CRect(632, y, 652, y + 28), kLeftLine);
    mAnimations.push_back(NewPicture(2883, 249, y, kPanelSortOrder));
    mAnimations.push_back(NewPicture(2883, 574, y, kPanelSortOrder));
  }
  for (int field = 0; field < kFieldCount; ++field) {
    const AbilityFields::Field& spec = AbilityFields::kFields[field];
    auto* info = new TextInfo("", kFieldRects[field], 12, kLeftLine, kBlack, kWhite, false);
    info->SetTextColorOn(kBlack, kWhite);
    info->SetTextColorOff(kWhite, CLR_NONE);
    info->SetMaxLength(spec.maxLength);
    info->NumbersOnly(true);
    // The field carries its own command, by which ReadField finds its index again.
    mFields[field] = new CEditTextShell(this, info, spec.command);
    mFields[field]->SetHelpTextId(spec.help);
    mControls.push_back(mFields[field]);
  }
  CString learning;
  GetString(kLearningCommand, learning);
  auto* label = new TextInfo(learning, CRect(164, 470, 400, 489), 10, kLeftLine, kWhite, CLR_NONE, true);
  label->SetFont(10, HUD_FONT_FACE, false, true, -1);
  const CRect box(164, 470, 183, 489);
  mLearning = new CheckBoxShell(this, kLearningCommand, &box, BUTTONSTATE_NORMAL, nullptr, label, 1033, 1032, 1.0f);
  mLearning->SetHelpTextId(20539);
  mControls.push_back(mLearning);
  auto* caption =
      new TextInfo(static_cast<DWORD>(kRandomizeCommand), CRect(0, 0, 209, 32), 12, 37, kWhite, CLR_NONE, true);
  mRandomize = new CHighlightBtnShell(this,
                                      new ButtonInfo(GetBmpInstance(), kRandomizeCommand, CPoint(290, 395),
                                                     CRect(0, 0, 209, 32), 2885, 2884, 0, BUTTONSTATE_NORMAL),
                                      nullptr, caption, true, 1.0f, 0);
  mRandomize->SetHelpTextId(20538);
  mRandomize->SetSortOrder(kPanelSortOrder);
  mControls.push_back(mRandomize);

  // Everything is built before anything is started. ShowValues comes last because it writes into
  // all the fields and the learning box.
  for (Animate* animation : mAnimations) StartAnimation(animation);
  for (CDisplayControl* control : mControls) AddControl(control);
  ShowValues();
}

// Redraws every field and not just the edited one, because an edit can change a second value in
// the editor.
void AIAbilityScreen::ShowValues() {
  for (int field = 0; field < kFieldCount; ++field) mFields[field]->SetText(AbilityFields::Text(field, mEditor));
  mLearning->SetButtonState(mEditor.ComputerLearning() ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL);
}

// The result tells whether the command belonged to a field, not whether the value changed; Read
// decides only whether to redraw.
bool AIAbilityScreen::ReadField(int command) {
  const int field = AbilityFields::FieldOfCommand(command);
  if (field < 0) return false;
  if (AbilityFields::Read(field, mFields[field]->GetTextInfo()->Text(), mEditor)) ShowValues();
  return true;
}

void AIAbilityScreen::CheckValues() {
  // A false result means values were out of bounds, so the fields are redrawn to show what the
  // editor now holds. The level is estimated afterwards, from the bounded values.
  if (!mEditor.CheckBounds()) ShowValues();
  if (CPlayer* golfer = mGolfer ? mGolfer->GetPlayer() : nullptr)
    golfer->SetDifficultyLevel(mEditor.EstimateDifficulty());
}

bool AIAbilityScreen::Process() {
  const int command = GetState();
  // Button commands belong to no field, so they come back false and are left to the switch.
  bool handled = ReadField(command);
  switch (command) {
    case kLearningCommand:
      mEditor.ComputerLearning(!mEditor.ComputerLearning());
      handled = true;
      break;
    case kRandomizeCommand:
      mEditor.RandomizeAbility(GetTickCount());
      ShowValues();
      mRandomize->SetButtonState(BUTTONSTATE_NORMAL);
      handled = true;
      break;
    case kOkCommand:
      // OnNext stores the level itself, and once the screen is closed the test below skips
      // CheckValues.
      OnNext();
      handled = true;
      break;
    default: break;
  }
  // Once closed, nothing more reaches the golfer.
  if (handled && !IsClosedForward() && !IsClosedBack()) CheckValues();
  return CPopUpScreen::Process();
}

bool AIAbilityScreen::OnNext() {
  // Once closed either way, the golfer is not touched again.
  if (IsClosedForward() || IsClosedBack()) return false;
  // Runs even when nothing was edited, so OK replaces the golfer's level with the estimate in any
  // case.
  if (CPlayer* golfer = mGolfer ? mGolfer->GetPlayer() : nullptr)
    golfer->SetDifficultyLevel(mEditor.EstimateDifficulty());
  // An unchanged ability is not copied, which also keeps the golfer's statistics; they are cleared
  // only along with a new ability.
  if (AIGolfer* golfer = Golfer(); golfer && mEditor.HasChanged()) {
    mEditor.CopyAbility(&golfer->GetAIAbility()->values);
    golfer->GetAIAbility()->ClearStats();
  }
  return CPopUpScreen::OnNext();
}

bool AIAbilityScreen::OnCancel() {
  // Without this test, a cancel arriving after OK would overwrite the level that OK had just
  // stored.
  if (IsClosedForward() || IsClosedBack()) return false;
  // The edits set the level as they went; without the ability they go too.
  if (CPlayer* golfer = mGolfer ? mGolfer->GetPlayer() : nullptr) golfer->SetDifficultyLevel(mLevelAtOpen);
  return CPopUpScreen::OnCancel();
}
