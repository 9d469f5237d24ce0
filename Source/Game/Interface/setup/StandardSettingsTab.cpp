/*
 * Fills the four lists from the game settings and writes each choice back when its command is
 * processed. Start builds the texts and lists before it fills them, and the description and enable
 * calls need it to have run. A change reaches Process as the list's command id; SetListEnabled and
 * two of the fills post the same ids, so a row set by code reaches the settings too. Computer
 * groups wait in mGroups, in the order of their lines, until CommitPlayers or RestorePlayers hands
 * them back.
 */
#include "setup/StandardSettingsTab.h"

#include "Language/Language.h"
#include "Utils/Utils.h"
#include "controls/ComboBoxShell.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "setup/GameSetupShell.h"
#include "setup/SetupPageParts.h"
#include "shell/ScreenStyle.h"

namespace {

// text is both the line shown and the id compared with GetHoleString, so a row whose text the
// settings never report cannot be found again.
struct HolesRow {
  int text;
  int first;
  int last;
};
// Rows 3 and 4 draw their holes.
constexpr HolesRow kHolesRows[] = {{29180, 1, 18}, {29178, 1, 9}, {29179, 10, 18}, {29182, 0, 0}, {29183, 0, 0}};
// Both index kHolesRows. ApplyHoles catches them before it reads the table, so the 0, 0 stored
// there never becomes a hole number.
constexpr int kOneHoleRow = 3;
constexpr int kThreeHolesRow = 4;

// Row 0 must stay the count of no mulligans, because a disabled list is set to row 0.
constexpr int kMulliganCounts[] = {0, 1, 2, 4, 9, 18};
// Kept as the item data of its line, so it must differ from the counts above.
constexpr int kUnlimitedMulligans = 255;
constexpr int kUnlimitedMulligansText = 30062;

// Row 0 is no gimme.
constexpr int kGimmeDistances[] = {0, 6, 9, 12, 15, 18};
constexpr int kNoGimmeText = 30063;
// Used when the settings or the list give no known distance: row 1, which is 6.
constexpr int kDefaultGimmeRow = 1;

constexpr int kNoGroupText = 30061;
constexpr int kHeadingText = 30060;

// In the order of the List enum, which indexes this table. The ids serve as the labels' text ids
// as well.
constexpr int kListIds[] = {CStandardSettingsTab::kFieldList, CStandardSettingsTab::kHolesList,
                            CStandardSettingsTab::kMulligansList, CStandardSettingsTab::kGimmeList};
constexpr int kListHelp[] = {20013, 20014, 20015, 20016};
constexpr int kListStep = 40;

bool IsGroup(const PlayerReference* reference) {
  return reference && reference->GetPlayer() && reference->GetPlayer()->IsAIGroup();
}

int SelectedRow(ComboBoxShell* list) { return list->GetSelection(0); }

}  // namespace

// Row 0 also stands for nothing remembered: SetListEnabled then leaves the selection alone.
int CStandardSettingsTab::sRememberedRows[kListCount] = {};

void CStandardSettingsTab::ResetRememberedRows() {
  for (int& row : sRememberedRows) row = 0;
}

CStandardSettingsTab::CStandardSettingsTab(GameSetupShell* owner, CGameSettings* settings, const RECT& rect)
    : TabShell(owner, rect),
      mScreen(owner),
      mHeading(nullptr),
      mDescription(nullptr),
      mLabels{},
      mLists{},
      mPanel(nullptr),
      mSettings(settings),
      mSelected(nullptr),
      mAvailable(nullptr),
      mFirstSelectedGroup(nullptr) {
  mSettings->TournamentRound(0);
}

CStandardSettingsTab::~CStandardSettingsTab() {
  // However the screen ends, the groups go back to the settings' lists.
  RestorePlayers();
  // These are still null when Start never ran, and deleting null does nothing.
  delete mPanel;
  delete mHeading;
  delete mDescription;
  for (AnimatedText* label : mLabels) delete label;
}

void CStandardSettingsTab::Start() {
  TabShell::Start();
  mPanel = SetupPage::NewPicture(1478, 285, 346);
  BuildTexts();
  BuildLists();
  FillFieldList();
  FillHolesList();
  FillMulligansList();
  FillGimmeList();
}

void CStandardSettingsTab::BuildTexts() {
  mHeading = SetupPage::NewText(kHeadingText, CRect(305, 358, 397, 370), kLeftLine);
  mDescription = SetupPage::NewText("", CRect(305, 381, 748, 461), 16);
  for (int i = 0; i < kListCount; ++i)
    mLabels[i] = SetupPage::NewText(kListIds[i], CRect(260, 155 + kListStep * i, 420, 167 + kListStep * i), 38);
}

void CStandardSettingsTab::BuildLists() {
  for (int i = 0; i < kListCount; ++i) {
    // List 2, the mulligans, gets 80: its box starts at 147 + 80 = 227 and its label at 155 + 80 =
    // 235.
    const int dy = kListStep * i;
    auto* info = new ComboBoxInfo("", CRect(432, 147 + dy, 612, 175 + dy), CRect(432, 152 + dy, 631, 322 + dy), 10, 0,
                                  kWhite, kSelectedRed);
    info->SetLineOffset(15);
    info->SetTextColorOn(kWhite, kSelectedRed);
    mLists[i] = new ComboBoxShell(mOwner, info, kListIds[i], 1531, 1530, 1261, nullptr, 1.0f);
    mLists[i]->SetHelpTextId(kListHelp[i]);
    HoldControl(mLists[i]);
  }
}

// The group and its line are added in one call, so group i stands on row i + 1, below the no-group
// line; CommitPlayers relies on this. The removal moves the next entry to index, so a loop that
// calls this must not step forward.
void CStandardSettingsTab::HoldGroup(PlayerRefArray* list, int index) {
  PlayerReference* group = list->GetAt(index);
  mGroups.Add(group);
  list->RemoveAt(index);
  mLists[kField]->AddString(group->GetPlayer()->GetName());
}

void CStandardSettingsTab::FillFieldList() {
  ComboBoxShell* list = mLists[kField];
  mAvailable = mSettings->GetAvailablePlayers();
  mSelected = mSettings->GetSelectedPlayers();
  // Sorted before the groups are taken out, so that their lines are added in name order.
  PlayerReference::SortByName(mAvailable);
  list->SetSelection(list->AddString(static_cast<DWORD>(kNoGroupText)), true);
  // The first group among the selected players takes row 1 and is noted for RestorePlayers. The
  // loop stops there, so a further selected group stays in its list.
  for (int i = 0; i < mSelected->GetSize(); ++i) {
    if (!IsGroup(mSelected->GetAt(i))) continue;
    mFirstSelectedGroup = mSelected->GetAt(i);
    HoldGroup(mSelected, i);
    list->SetSelection(1, true);
    break;
  }
  for (int i = 0; i < mAvailable->GetSize();) {
    if (IsGroup(mAvailable->GetAt(i)))
      HoldGroup(mAvailable, i);
    else
      ++i;
  }
  // Lets Process set the tournament flag and the side games button for the row chosen here.
  PostCommand(kFieldList);
}

void CStandardSettingsTab::FillHolesList() {
  for (const HolesRow& row : kHolesRows) mLists[kHoles]->AddString(static_cast<DWORD>(row.text));
  mLists[kHoles]->SetSelection(TranslateSelection(kHolesList, false), true);
  // Process then runs ApplyHoles on the row found, so a one-hole or three-hole setting draws its
  // holes anew.
  PostCommand(kHolesList);
}

void CStandardSettingsTab::FillMulligansList() {
  ComboBoxShell* list = mLists[kMulligans];
  for (int count : kMulliganCounts) {
    CString text;
    text.Format("%d", count);
    list->SetItemData(list->AddString(text.GetString()), count);
  }
  list->SetItemData(list->AddString(static_cast<DWORD>(kUnlimitedMulligansText)), kUnlimitedMulligans);
  // A count no line carries selects none (and the settings keep it).
  list->SetSelection(list->FindItemData(mSettings->MulligansAllowed()), true);
}

void CStandardSettingsTab::FillGimmeList() {
  ComboBoxShell* list = mLists[kGimme];
  list->AddString(static_cast<DWORD>(kNoGimmeText));
  // Starts at 1 because the line for row 0 is already in; rows and table indexes have to agree.
  for (std::size_t row = 1; row < std::size(kGimmeDistances); ++row) {
    CString text;
    PrintDistance(text, static_cast<float>(kGimmeDistances[row]), false);
    list->AddString(text.GetString());
  }
  list->SetSelection(TranslateSelection(kGimmeList, false), true);
}

bool CStandardSettingsTab::Process() {
  switch (mState) {
    case kFieldList: {
      const int row = SelectedRow(mLists[kField]);
      // Row 0 is no group, so a tournament needs row 1 or higher, and the side games button is
      // visible only without one.
      mSettings->Tournament(row > 0);
      mScreen->SetSideGamesButtonVisible(row <= 0);
      break;
    }
    case kHolesList: ApplyHoles(SelectedRow(mLists[kHoles])); break;
    case kMulligansList: {
      const int count = mLists[kMulligans]->GetSelectedItemData();
      // A negative value is no count, so the stored one is kept.
      if (count >= 0) mSettings->MulligansAllowed(count);
      break;
    }
    case kGimmeList: mSettings->GimmieDistance(TranslateSelection(kGimmeList, true)); break;
    default: break;
  }
  return TabShell::Process();
}

bool CStandardSettingsTab::Show() {
  if (!TabShell::Show()) return false;
  SetupPage::PausedAnimations paused;
  ShowAnimation(mPanel);
  ShowAnimation(mHeading);
  ShowAnimation(mDescription);
  for (AnimatedText* label : mLabels) ShowAnimation(label);
  for (ComboBoxShell* list : mLists) AddControl(list);
  return true;
}

bool CStandardSettingsTab::Hide() {
  if (!TabShell::Hide()) return false;
  SetupPage::PausedAnimations paused;
  HideAnimation(mPanel);
  HideAnimation(mHeading);
  HideAnimation(mDescription);
  for (AnimatedText* label : mLabels) HideAnimation(label);
  for (ComboBoxShell* list : mLists) HideControl(list);
  return true;
}

void CStandardSettingsTab::SetDescription(int textId) { mDescription->SetText(static_cast<DWORD>(textId)); }

void CStandardSettingsTab::ApplyHoles(int row) {
  int first = 0;
  int last = 0;
  switch (row) {
    // The remainder is 0 to 17, so the hole is 1 to 18: a draw of 40 leaves 4 and gives hole 5.
    case kOneHoleRow: first = last = random(32767) % 18 + 1; break;
    case kThreeHolesRow:
      // Just 16 starts are possible, so that three holes fit: a draw of 31 leaves 15 and gives
      // holes 16 to 18.
      first = random(32767) % 16 + 1;
      last = first + 2;
      break;
    default:
      // A row outside the table changes nothing, the round and sudden death flags included.
      if (row < 0 || row >= static_cast<int>(std::size(kHolesRows))) return;
      first = kHolesRows[row].first;
      last = kHolesRows[row].last;
      break;
  }
  mSettings->FirstHoleNumber(first);
  mSettings->LastHoleNumber(last);
  mSettings->FourRounds(false);
  mSettings->InSuddenDeath(false);
}

// Besides looking up, this writes a default when the settings match no row: holes 1 to 18, or a
// gimme of 6. Process hands the holes row straight to ApplyHoles, so that list has no value to
// translate and the answer is 0.
int CStandardSettingsTab::TranslateSelection(int listId, bool fromList) {
  if (listId == kHolesList && !fromList) {
    const int named = mSettings->GetHoleString();
    for (std::size_t row = 0; row < std::size(kHolesRows); ++row)
      if (kHolesRows[row].text == named) return static_cast<int>(row);
    ApplyHoles(0);
    return 0;
  }
  if (listId == kGimmeList && fromList) {
    const int row = SelectedRow(mLists[kGimme]);
    // Row 3 gives 12. Without a valid row the list is moved to the default row, so that it shows
    // what gets stored.
    if (row >= 0 && row < static_cast<int>(std::size(kGimmeDistances))) return kGimmeDistances[row];
    mLists[kGimme]->SetSelection(kDefaultGimmeRow, true);
    return kGimmeDistances[kDefaultGimmeRow];
  }
  if (listId == kGimmeList) {
    // A stored 12 gives row 3; a stored 7 matches nothing, so 6 is written and row 1 returned.
    for (std::size_t row = 0; row < std::size(kGimmeDistances); ++row)
      if (kGimmeDistances[row] == mSettings->GimmieDistance()) return static_cast<int>(row);
    mSettings->GimmieDistance(kGimmeDistances[kDefaultGimmeRow]);
    return kDefaultGimmeRow;
  }
  return 0;
}

void CStandardSettingsTab::SetListEnabled(List list, bool enable) {
  ComboBoxShell* box = mLists[list];
  if (enable) {
    mLabels[list]->Disable(false);
    box->Enable();
    if (sRememberedRows[list] != 0) box->SetSelection(sRememberedRows[list], true);
  } else {
    // Read before the selection goes to 0, and only when the list was still enabled: a second
    // disable would find row 0 and lose the player's choice.
    if (!box->IsDisabled()) sRememberedRows[list] = SelectedRow(box);
    mLabels[list]->Disable(true);
    box->Disable();
    box->SetSelection(0, true);
  }
  // The settings follow what the list shows.
  PostCommand(kListIds[list]);
}

void CStandardSettingsTab::SetFieldComboEnabled(bool enable) {
  // In a network game the list is disabled whatever the caller asks, which puts it on row 0,
  // without a tournament.
  SetListEnabled(kField, enable && !mSettings->IsRemoteGame());
}

void CStandardSettingsTab::SetHolesComboEnabled(bool enable) { SetListEnabled(kHoles, enable); }

void CStandardSettingsTab::SetMulligansComboEnabled(bool enable) { SetListEnabled(kMulligans, enable); }

void CStandardSettingsTab::SetGimmeComboEnabled(bool enable) { SetListEnabled(kGimme, enable); }

template <class ToSelected>
void CStandardSettingsTab::GiveBackGroups(ToSelected toSelected) {
  for (int i = 0; i < mGroups.GetSize(); ++i) {
    PlayerReference* group = mGroups.GetAt(i);
    (toSelected(i, group) ? mSelected : mAvailable)->Add(group);
  }
  // With mGroups empty a second call does nothing, so the destructor's RestorePlayers cannot undo
  // an earlier CommitPlayers.
  mGroups.RemoveAll();
  mFirstSelectedGroup = nullptr;
}

void CStandardSettingsTab::CommitPlayers() {
  const int row = mLists[kField] ? SelectedRow(mLists[kField]) : 0;
  // Row 2 picks mGroups[1]; row 0 picks none, and all held groups become available.
  GiveBackGroups([row](int i, PlayerReference*) { return row == i + 1; });
}

void CStandardSettingsTab::RestorePlayers() {
  // The pointer is null when no group was selected on entry, so none matches and all go to the
  // available players.
  GiveBackGroups([this](int, PlayerReference* group) { return group == mFirstSelectedGroup; });
}
