/*
 * Runs a screen on which one golfer is picked, shown and edited. Start builds the controls and
 * ends with AfterStart; Process then hands each control's command to its handler, four of which a
 * subclass supplies. mPlayers points at the golfers behind the list rows, and mShown at the one
 * whose control method and picture the combo and the arrows change. Without a shown golfer those
 * edits reach nobody. Changes to a golfer are saved at once through PlayerReference::SavePlayer,
 * not on Next.
 */
#include "setup/ChoosePlayerShell.h"

#include <iterator>

#include "Engine/PlayerFile.h"
#include "Image/Image.h"
#include "Win32/Windows.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "setup/SetupPageParts.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr DWORD kGrey = kDarkGrey;
constexpr int kSortOrder = 11;
// Above the corner picture of the screen's frame (12).
constexpr int kButtonSortOrder = 13;
// Runs parallel to kControlMethods in the header: FillControlMethodCombo indexes both with one
// counter, so order and length must match. Row 1, for example, shows text 28288 and carries method
// 256.
constexpr int kControlMethodTexts[] = {28289, 28288, 28290, 28291};

CHighlightBtnShell* NewButton(CAnimatedDisplayShell* owner, int id, CPoint at, CSize size, WORD normal,
                              WORD highlighted, TextInfo* caption) {
  auto* info = new ButtonInfo(GetBmpInstance(), id, at, CRect(0, 0, size.cx, size.cy), normal, highlighted, 0,
                              BUTTONSTATE_NORMAL);
  return new CHighlightBtnShell(owner, info, nullptr, caption, true, 1.0f, 0);
}

TextInfo* ButtonCaption(int id) {
  return new TextInfo(static_cast<DWORD>(id), CRect(0, 0, 186, 33), 14, 37, kWhite, CLR_NONE, true);
}

}  // namespace

ChoosePlayerShell::ChoosePlayerShell(CShell* parent)
    : CFwdBkScreen(parent, 1506, 29848, 1018, RECT{0, 0, 800, 600}),
      mSettings(CSystemCommand().GetGameSettings()),
      mShown(nullptr),
      mPlayers(&mOwnPlayers),
      mSelectedPlayers(nullptr),
      mPlayerList(nullptr),
      mClosing(false),
      mControlCombo(nullptr),
      mMugShot(CPoint(280, 112), 1.0f, kSortOrder),
      mPreviousArrow(nullptr),
      mNextArrow(nullptr),
      mUseButton(nullptr),
      mDeleteButton(nullptr),
      mBackground(nullptr) {
  // ShowCursor changes a counter and returns the new count, and the pointer is hidden below zero.
  // The loop therefore hides it however often it was shown before: from a count of 0 one call
  // gives -1 and ends it.
  while (ShowCursor(FALSE) >= 0) {
  }
  mSettings->FlushSelectedPlayers();
  mSelectedPlayers = mSettings->GetSelectedPlayers();
}

ChoosePlayerShell::~ChoosePlayerShell() {
  for (AnimatedText* text : mTexts) delete text;
  delete mBackground;
  // Taken off the screen before it is freed, so that the screen keeps no pointer to a deleted
  // element.
  if (ShowAnimate* picture = mMugShot.Element()) {
    RemoveAnimation(picture);
    delete picture;
  }
}

void ChoosePlayerShell::Start() {
  // A second run would build another set of controls and overwrite the pointers to the first.
  if (IsStarted()) return;
  Init(1005);
  mBackground = NewPicture(1251, 20, 78, kSortOrder);
  AddAnimation(mBackground);

  // The faces are plain panels: each button says what it does in its own words.
  mUseButton = NewButton(this, kUseButton, CPoint(33, 455), CSize(186, 33), 1255, 1254, ButtonCaption(kUseButton));
  mDeleteButton =
      NewButton(this, kDeleteButton, CPoint(33, 499), CSize(186, 33), 1253, 1252, ButtonCaption(kDeleteButton));
  // The delete button reaches under the corner picture: both stand over it.
  for (CHighlightBtnShell* button : {mUseButton, mDeleteButton}) {
    button->SetSortOrder(kButtonSortOrder);
    AddControl(button);
  }

  const struct {
    int text;
    CRect rect;
    int size;
    DWORD color;
  } kTexts[] = {{31453, {60, 122, 203, 152}, 12, kWhite},
                {31452, {585, 122, 691, 152}, 12, kWhite},
                {28287, {272, 472, 394, 494}, 14, kGrey}};
  // These elements stay with the screen: mTexts keeps them and the destructor frees them, unlike
  // the buttons, list and combo, which are handed to AddControl.
  for (const auto& text : kTexts) {
    mTexts.push_back(NewTextElement(
        new TextInfo(static_cast<DWORD>(text.text), text.rect, text.size, 38, text.color, CLR_NONE, true), kSortOrder));
    StartAnimation(mTexts.back());
  }

  mPlayerList = new CListBoxShell(this, SetupPage::NewChoiceList(RECT{35, 112, 210, 420}, 14), kPlayerList, 1256,
                                  nullptr, 1.0f, 20);
  AddControl(mPlayerList);
  mControlCombo = new ComboBoxShell(
      this, new ComboBoxInfo("", CRect(397, 470, 545, 492), CRect(402, 472, 542, 601), 14, 0, kSelectedRed, kWhite),
      kControlMethodCombo, 1531, 1530, 1261, nullptr, 1.0f);
  AddControl(mControlCombo);

  mMugShot.LoadNames();
  mPreviousArrow = NewArrow(kPreviousPicture, 280, 2825, 2824);
  mNextArrow = NewArrow(kNextPicture, 390, 2827, 2826);
  // The fallback picture stands until a golfer is shown. AfterStart comes last, so a subclass that
  // fills the list there finds the list, combo and arrows already built.
  ShowMugShot(Engine::kFallbackMugShot);
  AfterStart();
}

CHighlightBtnShell* ChoosePlayerShell::NewArrow(int id, int x, int normal, int highlighted) {
  auto* caption = new TextInfo(static_cast<DWORD>(29016), CRect(0, 0, 19, 19), 15, 4, kGrey, CLR_NONE, true);
  CHighlightBtnShell* arrow = NewButton(this, id, CPoint(x, 230), CSize(19, 19), static_cast<WORD>(normal),
                                        static_cast<WORD>(highlighted), caption);
  AddControl(arrow);
  return arrow;
}

// The state holds the command of the control that was used. The base class gets its turn
// afterwards, also for commands handled here.
bool ChoosePlayerShell::Process() {
  switch (GetState()) {
    case kPlayerList: ShowSelectedPlayer(); break;
    case kPreviousPicture: PreviousMugShot(); break;
    case kNextPicture: NextMugShot(); break;
    case kControlMethodCombo: ApplyControlMethod(); break;
    case kUseButton: UseSelectedPlayer(); break;
    case kDeleteButton: DeleteSelectedPlayer(); break;
    // Next is the dialog base's: it runs OnNext once.
    default: break;
  }
  return CFwdBkScreen::Process();
}

// The flag is set before the base call, so a repeated Next returns false. Back sets the flag
// without testing it and so still goes through after a Next.
bool ChoosePlayerShell::OnNext() {
  if (mClosing) return false;
  mClosing = true;
  return CFwdBkScreen::OnNext();
}

bool ChoosePlayerShell::OnBack() {
  mClosing = true;
  return CFwdBkScreen::OnBack();
}

int ChoosePlayerShell::End() {
  // The picture leaves the screen here but is freed in the destructor.
  if (ShowAnimate* picture = mMugShot.Element()) RemoveAnimation(picture);
  return CFwdBkScreen::End();
}

// ---------------------------------------------------------------------------
// The list and the control method

void ChoosePlayerShell::ClearPlayerList() {
  // Reset along with the rows, so that a later combo or arrow command finds no golfer and changes
  // nobody.
  mShown = nullptr;
  mPlayers = &mOwnPlayers;
  mPlayerList->Clear("");
}

PlayerReference* ChoosePlayerShell::SelectedRowPlayer() const {
  // No selection gives a negative row and a row past the array has no golfer; both end as null.
  // With 3 golfers, rows 0 to 2 are valid.
  const int row = mPlayerList->GetSelection(0);
  return row >= 0 && row < mPlayers->GetSize() ? (*mPlayers)[row] : nullptr;
}

void ChoosePlayerShell::FillControlMethodCombo() {
  mControlCombo->Clear("");
  CPlayer* golfer = mShown ? mShown->GetPlayer() : nullptr;
  if (!golfer) {
    mControlCombo->Disable();
    return;
  }
  mControlCombo->Enable();
  for (std::size_t row = 0; row < std::size(kControlMethods); ++row)
    mControlCombo->SetItemData(mControlCombo->AddString(static_cast<DWORD>(kControlMethodTexts[row])),
                               kControlMethods[row]);
  // The row is found by the value it carries: method 1024 selects row 2.
  mControlCombo->SetSelection(mControlCombo->FindItemData(static_cast<int>(golfer->GetControlMethod(true))), true);
  // Filling also saves. ApplyControlMethod has no save of its own and relies on this one.
  PlayerReference::SavePlayer(golfer);
}

// Negative item data means no row is chosen, and the golfer keeps its method. The refill then
// selects the method the golfer now has and saves it.
void ChoosePlayerShell::ApplyControlMethod() {
  if (!mShown || !mShown->GetPlayer()) return;
  if (const int method = mControlCombo->GetSelectedItemData(); method >= 0)
    mShown->GetPlayer()->SetControlMethod(static_cast<DWORD>(method));
  FillControlMethodCombo();
}

// ---------------------------------------------------------------------------
// Pictures

void ChoosePlayerShell::ShowMugShot(const char* name) { mMugShot.ShowNamed(name); }

// A null name means there was no picture to step to, and nothing changes. Without a shown golfer
// the picture still steps, but no one is given it.
void ChoosePlayerShell::StepMugShot(int step) {
  const char* name = mMugShot.StepNamed(step);
  if (!name) return;
  if (ShowAnimate* picture = mMugShot.Element()) StartAnimation(picture);
  CPlayer* golfer = mShown ? mShown->GetPlayer() : nullptr;
  if (!golfer) return;
  golfer->SetMugShot(name);
  PlayerReference::SavePlayer(golfer);
}
