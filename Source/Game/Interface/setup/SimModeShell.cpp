/*
 * Lets one golfer be chosen from the available ones, with a card showing the name, difficulty and
 * picture of the selected row. The available array and the list box are kept in the same order,
 * and mShown points at the entry on the card. Choosing moves that entry into the selected array
 * and closes the screen; going back flushes the available golfers instead. Deleting removes the
 * golfer's file and entry, then reloads the list.
 */
#include "setup/SimModeShell.h"

#include <cstring>

#include "Win32/Windows.h"
#include "controls/ListBoxShell.h"
#include "controls/TextIds.h"
#include "model/Commands/ErrorCommand.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "setup/ShippedGolfers.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr DWORD kCardColor = kDarkGrey;
constexpr int kCardSortOrder = 11;
// Four pixels right of the left picture arrow (280-299).
constexpr int kNameLeft = 303;
constexpr DWORD kDeleteCaption = 29223;
// The card's money line: what it should show for a golfer is not settled.
constexpr const char* kCardMoney = "$12,000.00";

TextInfo* CardText(const char* text, DWORD textId, const CRect& rect, int size) {
  // A nonzero text id wins and the text pointer is then ignored, which is why the labels can pass
  // null.
  auto* info = textId ? new TextInfo(textId, rect, size, kLeftLine, kCardColor, CLR_NONE, true)
                      : new TextInfo(text, rect, size, kLeftLine, kCardColor, CLR_NONE, true);
  info->SetFont(size, HUD_FONT_FACE, false, true, -1);
  return info;
}

}  // namespace

SimModeShell::SimModeShell(CShell* parent)
    : ChoosePlayerShell(parent), mName(nullptr), mLabels{nullptr, nullptr}, mDifficulty(nullptr), mMoney(nullptr) {}

SimModeShell::~SimModeShell() {
  // The pointers are null until BuildPlayerCard runs, so a screen destroyed before that deletes
  // nothing here.
  for (AnimatedText* text : {mName, mLabels[0], mLabels[1], mDifficulty, mMoney}) delete text;
}

void SimModeShell::AfterStart() {
  ChoosePlayerShell::AfterStart();
  mSettings->UserMode(USERMODE_GAME);
  // The card has to exist before ShowSelectedPlayer writes into its texts, and the list must be
  // filled before a row can be shown.
  BuildPlayerCard();
  FillPlayerList();
  ShowSelectedPlayer();
}

void SimModeShell::BuildPlayerCard() {
  // The name line shares its row with the picture arrows (280 and 390): it starts right of the
  // left arrow and stands over the right one, so that no letter of the name is hidden.
  mName = NewTextElement(CardText("", 0, CRect(kNameLeft, 229, 520, 249), 14), kCardSortOrder + 1);
  mLabels[0] = NewTextElement(CardText(nullptr, 31456, CRect(280, 249, 520, 269), 10), kCardSortOrder);
  mLabels[1] = NewTextElement(CardText(nullptr, 31455, CRect(280, 269, 520, 289), 10), kCardSortOrder);
  mDifficulty = NewTextElement(CardText("", 0, CRect(340, 269, 540, 289), 10), kCardSortOrder);
  mMoney = NewTextElement(CardText(kCardMoney, 0, CRect(410, 249, 600, 269), 10), kCardSortOrder);
  for (AnimatedText* text : {mName, mLabels[0], mLabels[1], mDifficulty, mMoney}) StartAnimation(text);
}

// ---------------------------------------------------------------------------
// The list

void SimModeShell::FillPlayerList() {
  ClearPlayerList();
  mSettings->LoadAvailablePlayers();
  mPlayers = mSettings->GetAvailablePlayers();
  for (int i = 0; i < mPlayers->GetSize(); ++i) {
    PlayerReference* entry = (*mPlayers)[i];
    // Entries without a golfer are passed over, and the name must match exactly, including case.
    if (!entry->GetPlayer() || std::strcmp(entry->GetPlayer()->GetName(), kFeaturedGolfer) != 0) continue;
    // Moves the entry to the front while the others keep their order: a match at index 3 pushes
    // rows 0 to 2 down to 1 to 3. The loop stops there because the array has just been changed.
    mPlayers->RemoveAt(i);
    mPlayers->InsertAt(0, entry);
    mShown = entry;
    break;
  }
  for (int i = 0; i < mPlayers->GetSize(); ++i) {
    const CPlayer* golfer = (*mPlayers)[i]->GetPlayer();
    // An entry without a golfer still gets an empty row, so that row numbers and array indexes
    // stay equal.
    mPlayerList->AddString(golfer ? golfer->GetName() : "");
  }
  // A negative selection means no row is chosen; the first row is then taken, which is the
  // featured golfer when present.
  if (mPlayerList->GetSelection(0) < 0 && mPlayers->GetSize() > 0) mPlayerList->SetSelection(0, true);
  mShown = SelectedRowPlayer();
}

void SimModeShell::ShowSelectedPlayer() {
  mShown = mPlayers->GetSize() > 0 ? SelectedRowPlayer() : nullptr;
  CPlayer* golfer = mShown ? mShown->GetPlayer() : nullptr;
  if (!golfer) {
    mShown = nullptr;
    mName->SetText("");
    mDifficulty->SetText("");
    // The money line and the picture are cleared only when the list is empty, not when the
    // selected entry merely lacks a golfer.
    if (mPlayers->GetSize() == 0) {
      mMoney->SetText("");
      if (ShowAnimate* picture = mMugShot.Element()) RemoveAnimation(picture);
    }
    FillControlMethodCombo();
    return;
  }
  mName->SetText(golfer->GetName());
  mDifficulty->SetText(
      static_cast<DWORD>(DifficultyLevelTextId(static_cast<DifficultyLevel>(golfer->GetDifficultyLevel(true)))));
  ShowMugShot(golfer->GetMugShot());
  // Puts the picture back on the screen after an empty list had removed it.
  if (ShowAnimate* picture = mMugShot.Element()) StartAnimation(picture);
  FillControlMethodCombo();
}

// ---------------------------------------------------------------------------
// Using and deleting

void SimModeShell::UseSelectedPlayer() {
  if (mShown) {
    // The entry is found by pointer, not by name, and leaves the available array before joining
    // the selected one, so that the two never both hold it.
    for (int i = 0; i < mPlayers->GetSize(); ++i) {
      if ((*mPlayers)[i] != mShown) continue;
      mPlayers->RemoveAt(i);
      mSelectedPlayers->Add(mShown);
      break;
    }
    // It is the selected golfers' now; a second use finds none.
    mShown = nullptr;
  }
  // From here on OnNext and OnBack return false. The base class's OnBack is called directly
  // because this class's own would flush the available golfers and set the main menu as the exit
  // code.
  mClosing = true;
  SetExitCode(kCreatePlayerScreen);
  CFwdBkScreen::OnBack();
}

bool SimModeShell::OnNext() {
  if (mClosing) return false;
  if (!mShown) {
    CErrorCommand().Show(31531, 31530, MB_OK);
    return false;
  }
  UseSelectedPlayer();
  return true;
}

bool SimModeShell::OnBack() {
  // The list's golfers go with the flush.
  ClearPlayerList();
  // The flush also happens when the screen is already closing; a golfer chosen before is no longer
  // in that array.
  mSettings->FlushAvailablePlayers();
  if (mClosing) return false;
  SetExitCode(kMainMenuScreen);
  return ChoosePlayerShell::OnBack();
}

bool SimModeShell::DeletePlayerFile(const CPlayer& golfer) {
  CString path;
  // True means that the entry may be dropped, not that a file was deleted: a golfer without a name
  // or file name has none to remove, and a file or folder already missing counts as done.
  if (golfer.GetName()[0] == '\0' || !golfer.MakeFileName(path)) return true;
  if (DeleteFileA(path) || GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND)
    return true;
  CErrorCommand().Show(kDeleteFailedText, kDeleteCaption, MB_OK);
  return false;
}

void SimModeShell::DeleteSelectedPlayer() {
  CPlayer* golfer = mShown ? mShown->GetPlayer() : nullptr;
  if (!golfer) return;
  if (golfer->IsShippedPlayer()) {
    CErrorCommand().Show(29224, kDeleteCaption, MB_OK);
    return;
  }
  if (CErrorCommand().Show(29241, kDeleteCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The file goes before the entry, so a failed deletion leaves both the list and the card as they
  // were.
  if (!DeletePlayerFile(*golfer)) return;
  // Out of the array first, so that the reload cannot free it a second time.
  for (int i = 0; i < mPlayers->GetSize(); ++i) {
    if ((*mPlayers)[i] != mShown) continue;
    mPlayers->RemoveAt(i);
    break;
  }
  mShown->DeletePlayer();
  delete mShown;
  mShown = nullptr;
  // Reloads the golfers and selects a row again, so that the card does not keep pointing at the
  // deleted entry.
  FillPlayerList();
  ShowSelectedPlayer();
}
