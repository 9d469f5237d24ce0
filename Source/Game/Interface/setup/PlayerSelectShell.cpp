/*
 * Moves golfers between an available and a selected list and edits the highlighted one in a panel.
 * A list click reaches Process as a command: the panel is first written to the golfer it still
 * shows, then the row indices change, and ShowHighlighted loads the new golfer. mSelectedRow and
 * mAvailableRow index the arrays and the list boxes alike, so both must keep the same order.
 * mCurrent is the golfer in the panel and must be cleared before that golfer is deleted. The
 * constructor leaves both arrays null, and they must be set before Start.
 */
#include "setup/PlayerSelectShell.h"

#include <algorithm>
#include <cstring>

#include "Engine/KernelSound.h"
#include "Engine/PlayerFile.h"
#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/HostFiles.h"
#include "Win32/Windows.h"
#include "controls/CycleTextShell.h"
#include "controls/GraphicListBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SeasonCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "setup/AIAbilityScreen.h"
#include "setup/PlayerSelectTextInfo.h"
#include "setup/SetupPageParts.h"
#include "setup/ShippedGolfers.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr DWORD kPanelOff = kIdealGreen;
constexpr int kPanelSortOrder = 11;
constexpr int kOnPicture = 1582;
constexpr int kOffPicture = 1581;
// The golfer kinds the selected list shows with the on and off pictures.
constexpr BYTE kRemoteHuman = 20;
constexpr BYTE kRemoteComputer = 21;
// Refusals with a text of their own.
constexpr int kEligibilityRefusal = 29249;
constexpr int kCutRefusal = 29247;

// Lives outside the screen object so that a later screen can reload the season by this name when
// no valid one is loaded.
CString gRememberedSeason;

TextInfo* PanelText(const char* text, const CRect& rect, DWORD on, DWORD off) {
  auto* info = new TextInfo(text, rect, 10, kLeftLine, on, CLR_NONE, true);
  info->SetTextColorOn(on, CLR_NONE);
  info->SetTextColorOff(off, CLR_NONE);
  info->SetFont(10, HUD_FONT_FACE, false, true, -1);
  return info;
}

CHighlightBtnShell* NewButton(CAnimatedDisplayShell* owner, int id, CPoint at, const CRect& rect, WORD normal,
                              WORD selected, unsigned captionFormat, int help) {
  auto* caption = new TextInfo(static_cast<DWORD>(id), rect, 14, captionFormat, kWhite, CLR_NONE, true);
  auto* info = new ButtonInfo(GetBmpInstance(), id, at, rect, normal, selected, 0, BUTTONSTATE_NORMAL);
  auto* button = new CHighlightBtnShell(owner, info, nullptr, caption, true, 1.0f, 0);
  button->SetHelpTextId(help);
  return button;
}

// The cycles share one column and differ only in their row: y 420 gives a box from 420 to 432,
// level with the first label of CreatePanelLabels.
CycleTextShell* NewCycle(CAnimatedDisplayShell* owner, int command, int y, int help) {
  auto* cycle = new CycleTextShell(owner, PanelText("", CRect(500, y, 590, y + 12), kSelectedRed, kPanelOff), command);
  cycle->SetHelpTextId(help);
  return cycle;
}

bool IsComputer(const CPlayer& golfer) { return golfer.IsAIGolfer() || golfer.IsCyborg(); }

// Takes the entry out of the array and deletes it with its golfer: the
// settings' lists own what they hold.
void DropEntry(PlayerRefArray& players, int index) {
  // The entry is fetched before RemoveAt, since afterwards the index names another entry or none.
  // The golfer goes before the entry because it is reached through it.
  PlayerReference* entry = players[index];
  players.RemoveAt(index);
  entry->DeletePlayer();
  delete entry;
}

}  // namespace

void GetPlayerTypeText(BYTE playerType, CString& out) {
  switch (playerType) {
    case PlayerReference::kHuman: GetString(29233, out); return;
    case PlayerReference::kAIGolfer: GetString(29232, out); return;
    case PlayerReference::kAIGroup: GetString(29234, out); return;
    case kRemoteHuman:
    case kRemoteComputer:
    case PlayerReference::kRemoteAIGroup: {
      // The remote kinds must follow each other from 20 in the order of this table. For example,
      // kRemoteComputer is 21, which gives index 1 and text 29232, the same text a local computer
      // golfer gets, added after the remote prefix.
      constexpr UINT kOwnKind[] = {29233, 29232, 29234};
      GetString(29231, out);
      CatString(kOwnKind[playerType - kRemoteHuman], out);
      return;
    }
    default: out = "-"; return;
  }
}

const CString& CPlayerSelectShell::RememberedSeason() { return gRememberedSeason; }

void CPlayerSelectShell::ResetRememberedSeason() { gRememberedSeason.Empty(); }

CPlayerSelectShell::CPlayerSelectShell(CShell* parent)
    : CFwdBkScreen(parent, 1507, 31532, 1018, RECT{0, 0, 800, 600}),
      mSettings(nullptr),
      mSingleGolfer(false),
      mAvailable(nullptr),
      mSelected(nullptr),
      mSelectedRow(-1),
      mAvailableRow(-1),
      mListGroup(nullptr),
      mAvailableList(nullptr),
      mSelectedList(nullptr),
      mAddButton(nullptr),
      mRemoveButton(nullptr),
      mAbilityButton(nullptr),
      mHandicap(nullptr),
      mKindCycle(nullptr),
      mDifficultyCycle(nullptr),
      mControlCycle(nullptr),
      mMugShot(CPoint(227, 385), 1.0f, kPanelSortOrder),
      mPreviousArrow(nullptr),
      mNextArrow(nullptr),
      mCurrent(nullptr),
      mAddEnabled(false),
      mRemoveEnabled(false),
      mPanelShown(false),
      mArrowsShown(false),
      mAbilityShown(false) {
  // ShowCursor lowers a display counter and returns its new value, and the cursor is hidden only
  // below zero. A counter of 1 needs two calls: the first returns 0 and the second -1, which ends
  // the loop.
  while (ShowCursor(FALSE) >= 0) {
  }
  SeasonCommand season;
  season.Select(0);
  // A valid season refreshes the remembered name. Without one, a name left by an earlier screen is
  // used to load the season again, after whatever is still held has been removed.
  if (season.IsValidSeason() && season.IsValidRound()) {
    gRememberedSeason = season.Name();
  } else if (!gRememberedSeason.IsEmpty()) {
    season.RemoveAll();
    season.LoadFromFile(gRememberedSeason);
  }
  mSettings = CSystemCommand().GetGameSettings();
}

CPlayerSelectShell::~CPlayerSelectShell() {
  // The pictures and text elements made in Start belong to this screen. So does the picture
  // mMugShot holds at this moment, which is taken out of the animations before it is deleted.
  for (Animate* background : mBackgrounds) delete background;
  for (AnimatedText* label : mLabels) delete label;
  delete mHandicap;
  if (ShowAnimate* picture = mMugShot.Element()) {
    RemoveAnimation(picture);
    delete picture;
  }
}

// ---------------------------------------------------------------------------
// Building

void CPlayerSelectShell::Start() {
  // A second call must not build another set of controls. MarkUnavailablePlayers at the end of
  // this method reads both arrays, so they have to be in place by now.
  if (IsStarted()) return;
  mCurrent = nullptr;
  Init(0);
  constexpr struct {
    int bitmap;
    int x;
    int y;
  } kBackgrounds[] = {{1553, 26, 93}, {1553, 550, 93}, {1552, 139, 354}};
  for (const auto& background : kBackgrounds) {
    mBackgrounds.push_back(NewPicture(background.bitmap, background.x, background.y, kPanelSortOrder));
    AddAnimation(mBackgrounds.back());
  }

  // The available golfers' list is a descriptor of its own kind, in the choice lists' colours.
  auto* available = new PlayerSelectTextInfo("", CRect(36, 108, 206, 333), 12, 0, kWhite, CLR_NONE, true);
  available->SetTextColorOn(kWhite, kSelectedRed);
  mAvailableList = new CListBoxShell(this, available, kAvailableList, 1575, &mListGroup, 1.0f, 20);
  // A double click sends the same command as the Add button, so both ways pass through the checks
  // in AddSelectedPlayer.
  mAvailableList->SetDoubleClickCommand(kAddCommand);
  mAvailableList->SetHelpTextId(20181);
  mSelectedList = new CGraphicListBoxShell(this, SetupPage::NewChoiceList(RECT{560, 108, 764, 333}, 12), kSelectedList,
                                           kOffPicture, kOnPicture, 17, 19, 1, 1575, &mListGroup, 1.0f);
  mSelectedList->SetDoubleClickCommand(kRemoveCommand);
  mSelectedList->SetToggleByClick(true);
  mSelectedList->SetHelpTextId(20182);
  AddControl(mAvailableList);
  AddControl(mSelectedList);

  mAddButton = NewButton(this, kAddCommand, CPoint(288, 128), CRect(0, 0, 225, 39), 1418, 1417, 5, 20192);
  mRemoveButton = NewButton(this, kRemoveCommand, CPoint(288, 174), CRect(0, 0, 225, 39), 1418, 1417, 5, 20183);
  mAbilityButton = NewButton(this, kAbilityCommand, CPoint(288, 252), CRect(0, 0, 150, 33), 1418, 1417, 37, 20185);
  AddControl(mAddButton);
  AddControl(mRemoveButton);
  AddControl(mAbilityButton);
  HideControl(mAbilityButton);
  // Nothing is highlighted yet: neither button does anything.
  mAddButton->DisableInState(BUTTONSTATE_NORMAL);
  mRemoveButton->DisableInState(BUTTONSTATE_NORMAL);

  CreatePanelLabels();
  CreatePanelControls();
  mMugShot.LoadNames();
  LoadMugShot(Engine::kFallbackMugShot);
  ShowPanel(false);
  MarkUnavailablePlayers();
}

void CPlayerSelectShell::CreatePanelLabels() {
  const struct {
    int text;
    CRect rect;
  } kLabels[] = {{29263, {392, 420, 497, 432}},
                 {29265, {407, 441, 497, 453}},
                 {29266, {420, 462, 497, 474}},
                 {29267, {411, 481, 497, 493}}};
  for (const auto& label : kLabels) {
    CString text;
    GetString(static_cast<UINT>(label.text), text);
    auto* info = PanelText(text, label.rect, kWhite, kWhite);
    info->SetFormat(32);
    mLabels.push_back(NewTextElement(info, kPanelSortOrder));
  }
}

void CPlayerSelectShell::CreatePanelControls() {
  // The order matters: item 0 is the human kind and item 1 the computer kind. ShowPlayer sets
  // these indices and ApplyPanel compares against them.
  mKindCycle = NewCycle(this, kKindCycle, 420, 20188);
  mKindCycle->AddStringId(29269);
  mKindCycle->AddStringId(29270);
  mDifficultyCycle = NewCycle(this, kDifficultyCycle, 441, 20190);
  // Each item's index is the difficulty level itself, which is why ShowPlayer and ApplyPanel pass
  // it on unconverted. Level 0 is item 0 with text 29286, and level 1 is item 1 with text 29287.
  for (UINT level = 0; level <= PlayerTraitsInterp::kHardest; ++level) mDifficultyCycle->AddStringId(29286 + level);
  mControlCycle = NewCycle(this, kControlCycle, 462, 20191);
  constexpr struct {
    UINT text;
    int method;
  } kMethods[] = {{29277, 512}, {29278, 256}, {29279, 1024}, {29280, 2048}};
  // The method values do not match the item positions, so each travels as item data: the second
  // item carries 256. ShowPlayer finds the item by that value and ApplyPanel reads the value back.
  for (const auto& method : kMethods)
    mControlCycle->SetItemData(mControlCycle->AddStringId(method.text), method.method);
  mHandicap = NewTextElement(PanelText("0", CRect(500, 483, 590, 495), kWhite, kWhite), kPanelSortOrder);

  auto* previousCaption = new TextInfo(static_cast<DWORD>(29016), CRect(0, 0, 19, 19), 15, 4, 0x373737, CLR_NONE, true);
  mPreviousArrow = new CHighlightBtnShell(this,
                                          new ButtonInfo(GetBmpInstance(), kPreviousPicture, CPoint(217, 504),
                                                         CRect(0, 0, 19, 19), 2807, 2806, 0, BUTTONSTATE_NORMAL),
                                          nullptr, previousCaption, true, 1.0f, 0);
  auto* nextCaption = new TextInfo(static_cast<DWORD>(29016), CRect(0, 0, 19, 19), 15, 4, 0x373737, CLR_NONE, true);
  mNextArrow = new CHighlightBtnShell(this,
                                      new ButtonInfo(GetBmpInstance(), kNextPicture, CPoint(346, 504),
                                                     CRect(0, 0, 19, 19), 2809, 2808, 0, BUTTONSTATE_NORMAL),
                                      nullptr, nextCaption, true, 1.0f, 0);
  for (CAnimatedControlShell* control :
       {static_cast<CAnimatedControlShell*>(mKindCycle), static_cast<CAnimatedControlShell*>(mDifficultyCycle),
        static_cast<CAnimatedControlShell*>(mControlCycle), static_cast<CAnimatedControlShell*>(mPreviousArrow),
        static_cast<CAnimatedControlShell*>(mNextArrow)}) {
    if (control == mPreviousArrow || control == mNextArrow) control->SetHelpTextId(20855);
    AddControl(control);
    // Hidden from the start to match mPanelShown and mArrowsShown, which begin as false; ShowPanel
    // calls ShowControl only when those flags change.
    HideControl(control);
  }
}

// ---------------------------------------------------------------------------
// Commands

bool CPlayerSelectShell::Process() {
  switch (GetState()) {
    case kAvailableList:
      // The panel must be applied before the new golfer is loaded, because mCurrent and the cycles
      // still belong to the golfer shown before. Afterwards the cycles would hold the new golfer's
      // values.
      ApplyPanel();
      mAvailableRow = mAvailableList->GetSelection(0);
      mSelectedRow = -1;
      PostCommand(kShowHighlighted);
      break;
    case kSelectedList: OnSelectedListClick(); break;
    case kShowHighlighted: ShowHighlighted(); break;
    case kKindCycle:
      ApplyPanel();
      // The list's on or off picture shows the golfer's kind, so it flips along with the cycle.
      // With no selected row highlighted, the golfer comes from the available list and there is no
      // picture to flip.
      if (mSelectedList->GetSelection(0) >= 0) mSelectedList->ToggleItem(mSelectedList->GetSelection(0));
      break;
    case kAddCommand: AddSelectedPlayer(); break;
    case kRemoveCommand: RemoveSelectedPlayer(); break;
    case kAbilityCommand:
      if (AnimatedText* help = GetHelpLine()) help->SetText("");
      if (mCurrent) AddChild(new AIAbilityScreen(this, mCurrent));
      break;
    case kPreviousPicture: PreviousMugShot(); break;
    case kNextPicture: NextMugShot(); break;
    default: break;
  }
  return CFwdBkScreen::Process();
}

void CPlayerSelectShell::OnSelectedListClick() {
  ApplyPanel();
  const int row = mSelectedList->GetSelection(0);
  const bool toggled = mSelectedList->WasToggledByClick();
  // Compared before mSelectedRow is overwritten. A plain click on the row already shown needs
  // nothing more, while a click that toggled its picture must also change the golfer's kind.
  const bool sameRow = row == mSelectedRow;
  mSelectedRow = row;
  if (sameRow) {
    if (!toggled) return;
    mKindCycle->CycleNext();
    ApplyPanel();
    return;
  }
  mAvailableRow = -1;
  if (!toggled) {
    PostCommand(kShowHighlighted);
    return;
  }
  // Called directly instead of posted, because CycleNext has to start from the kind of the newly
  // clicked golfer. A posted command would run only after the cycle had already moved on from the
  // former golfer's kind.
  ShowHighlighted();
  mKindCycle->CycleNext();
  ApplyPanel();
}

void CPlayerSelectShell::ShowHighlighted() {
  // Both lists are set, so the one whose row is -1 loses its highlight. The available row is tried
  // first, and the first selected golfer, row 0, does not get the Remove button.
  mAvailableList->SetSelection(mAvailableRow, true);
  mSelectedList->SetSelection(mSelectedRow, true);
  if (mAvailableRow >= 0 && mAvailableRow < mAvailable->GetSize()) {
    EnableAddButton(true);
    ShowPlayer((*mAvailable)[mAvailableRow]);
  } else if (mSelectedRow >= 0 && mSelectedRow < mSelected->GetSize()) {
    EnableRemoveButton(mSelectedRow > 0);
    ShowPlayer((*mSelected)[mSelectedRow]);
  }
}

void CPlayerSelectShell::SelectAvailableRow(int row) {
  // Process reads the row back from the list box, so the selection has to be set before the
  // command runs, just as after a click.
  mAvailableList->SetSelection(row, true);
  ExecuteCommand(kAvailableList);
}

void CPlayerSelectShell::SelectSelectedRow(int row) {
  mSelectedList->SetSelection(row, true);
  ExecuteCommand(kSelectedList);
}

bool CPlayerSelectShell::OnNext() {
  gRememberedSeason.Empty();
  return CFwdBkScreen::OnNext();
}

bool CPlayerSelectShell::OnBack() {
  gRememberedSeason.Empty();
  return CFwdBkScreen::OnBack();
}

bool CPlayerSelectShell::OnCancel() {
  gRememberedSeason.Empty();
  return CFwdBkScreen::OnCancel();
}

void CPlayerSelectShell::CloseToScreen(int screen) {
  // Goes to the base class's OnBack and not to this class's own, so gRememberedSeason is kept and
  // the next screen of this kind can reload the season from it.
  SetExitCode(screen);
  CFwdBkScreen::OnBack();
}

int CPlayerSelectShell::End() {
  ClearPanel();
  return CFwdBkScreen::End();
}

// ---------------------------------------------------------------------------
// The lists

int CPlayerSelectShell::IndexOf(const PlayerRefArray& players, const PlayerReference* golfer) {
  // Entries are compared by value, not by address, and the first equal one wins. A null golfer or
  // no match gives -1, which the row fields use for no highlight.
  for (int i = 0; i < players.GetSize(); ++i)
    if (golfer && *players[i] == *golfer) return i;
  return -1;
}

void CPlayerSelectShell::RefreshLists() {
  // Remote golfers have no place in a local game, so they are deleted here. The loop runs
  // backwards because DropEntry shifts the later entries down, which leaves the indices still to
  // be visited unchanged.
  if (!mSettings->IsRemoteGame()) {
    for (int i = mSelected->GetSize() - 1; i >= 0; --i)
      if ((*mSelected)[i]->GetPlayer() && (*mSelected)[i]->GetPlayer()->IsRemote()) DropEntry(*mSelected, i);
  }
  if (mSelectedRow < 0 && mAvailableRow < 0 && mSelected->GetSize() > 0) mSelectedRow = 0;
  if (mSingleGolfer) KeepSingleGolfer();
  PlayerReference::SortByName(mAvailable);
  // The panel is loaded before the lists are filled because ShowPlayer sets mCurrent, which
  // FillSelectedList compares with its entries.
  if (mSelectedRow >= 0 && mSelectedRow < mSelected->GetSize()) {
    ShowPlayer((*mSelected)[mSelectedRow]);
    EnableRemoveButton(mSelectedRow > 0);
  } else if (mAvailableRow >= 0 && mAvailableRow < mAvailable->GetSize()) {
    ShowPlayer((*mAvailable)[mAvailableRow]);
    EnableAddButton(true);
  }
  FillSelectedList();
  FillAvailableList();
  PlayAnimations();
}

void CPlayerSelectShell::KeepSingleGolfer() {
  // Only the first local human stays. From computer A, human B and human C, B remains as row 0
  // while A and C join the available golfers. They are added at the end, and RefreshLists sorts
  // that array right afterwards.
  PlayerReference* human = nullptr;
  for (int i = 0; i < mSelected->GetSize(); ++i) {
    PlayerReference* entry = (*mSelected)[i];
    if (!human && entry->GetPlayer() && entry->GetPlayer()->IsLocalHuman())
      human = entry;
    else
      mAvailable->Add(entry);
  }
  mSelected->RemoveAll();
  if (human) {
    mSelected->Add(human);
    mSelectedRow = 0;
    mAvailableRow = -1;
  } else {
    mSelectedRow = -1;
  }
}

bool CPlayerSelectShell::MarkEntry(PlayerReference* entry) {
  CPlayer* golfer = entry->GetPlayer();
  if (!golfer) return false;
  bool refused = CheckPlayerAllowed(golfer) != 0;
  if (auto* group = dynamic_cast<AIGroup*>(golfer); group && golfer->IsAIGroup()) {
    // For a group the members decide and the group's own result is replaced: with three members of
    // whom one is allowed, the group is allowed. A group with no allowed member, an empty one
    // included, is refused. The loop does not stop early because each member's own mark has to be
    // set too.
    bool anyAllowed = false;
    PlayerRefArray* members = group->GetGroupList();
    for (int m = members->GetSize() - 1; m >= 0; --m) {
      CPlayer* member = (*members)[m]->GetPlayer();
      if (!member) continue;
      const bool memberRefused = CheckPlayerAllowed(member) != 0;
      member->SetNotEligible(memberRefused);
      anyAllowed = anyAllowed || !memberRefused;
    }
    refused = !anyAllowed;
  }
  golfer->SetNotEligible(refused);
  return refused;
}

void CPlayerSelectShell::MarkUnavailablePlayers() {
  for (int i = mAvailable->GetSize() - 1; i >= 0; --i) MarkEntry((*mAvailable)[i]);
  // Refused golfers move from the selected to the available array, where they stay visible but
  // cannot be added. Going backwards keeps the remaining indices right after RemoveAt. An entry
  // without a golfer is not refused and stays where it is.
  for (int i = mSelected->GetSize() - 1; i >= 0; --i) {
    PlayerReference* entry = (*mSelected)[i];
    if (!MarkEntry(entry)) continue;
    mAvailable->Add(entry);
    mSelected->RemoveAt(i);
  }
}

void CPlayerSelectShell::FillAvailableList() {
  // After removals the row may lie past the end, so it falls back to the last golfer; an empty
  // array gives -1, no highlight.
  if (mAvailableRow >= mAvailable->GetSize()) mAvailableRow = mAvailable->GetSize() - 1;
  mAvailableList->Clear("");
  for (int i = 0; i < mAvailable->GetSize(); ++i) {
    PlayerReference* entry = (*mAvailable)[i];
    // The featured golfer is moved to the top in the array itself, not just in the list box,
    // because a clicked row is used directly as an array index. At index 0 there is nothing to
    // move.
    if (i == 0 || !entry->GetPlayer() || std::strcmp(entry->GetPlayer()->GetName(), kFeaturedGolfer) != 0) continue;
    mAvailable->RemoveAt(i);
    mAvailable->InsertAt(0, entry);
    if (mAvailableRow == i) mAvailableRow = 0;
    break;
  }
  for (int i = 0; i < mAvailable->GetSize(); ++i) {
    // An entry without a golfer still gets an empty line, otherwise the rows below it would no
    // longer match their array indices.
    const CPlayer* golfer = (*mAvailable)[i]->GetPlayer();
    mAvailableList->AddString(golfer ? golfer->GetName() : "");
  }
  mAvailableList->SetSelection(mAvailableRow, true);
}

void CPlayerSelectShell::FillSelectedList() {
  if (mSelectedRow >= mSelected->GetSize()) mSelectedRow = mSelected->GetSize() - 1;
  mSelectedList->Clear("");
  for (int i = 0; i < mSelected->GetSize(); ++i) {
    const CPlayer* golfer = (*mSelected)[i]->GetPlayer();
    const int item = mSelectedList->AddItem(golfer ? golfer->GetName() : "");
    if (mCurrent == (*mSelected)[i]) mSelectedList->SetSelection(item, true);
    // Local and remote computer golfers get the off picture. Everything else, including groups and
    // an entry without a golfer, gets the on picture.
    switch (golfer ? golfer->GetPlayerType() : 0) {
      case PlayerReference::kAIGolfer:
      case kRemoteComputer: mSelectedList->SetItemOff(item); break;
      default: mSelectedList->SetItemOn(item); break;
    }
  }
  mSelectedList->SetSelection(mSelectedRow, true);
}

void CPlayerSelectShell::AddSelectedPlayer() {
  if (mAvailableRow < 0 || mAvailableRow >= mAvailable->GetSize()) return;
  PlayerReference* golfer = (*mAvailable)[mAvailableRow];
  // Refused golfers can still be highlighted in the available list, so the check is made here
  // again and the user is told the reason. Nothing has been moved yet at this point.
  if (const int refusal = golfer->GetPlayer() ? CheckPlayerAllowed(golfer->GetPlayer()) : 0; refusal != 0) {
    ShowRefusal(refusal);
    return;
  }
  mAvailable->RemoveAt(mAvailableRow);
  FillAvailableList();
  if (mSingleGolfer) {
    // One golfer plays: the one added takes the place of the one chosen before,
    // who goes back to the available golfers.
    for (int i = mSelected->GetSize() - 1; i >= 0; --i) {
      PlayerReference* entry = (*mSelected)[i];
      // The limit of one golfer holds for this machine only; remote golfers stay selected.
      if (entry->GetPlayer() && entry->GetPlayer()->IsRemote()) continue;
      mSelected->RemoveAt(i);
      mAvailable->Add(entry);
    }
    PlayerReference::SortByName(mAvailable);
  }
  mAvailableRow = -1;
  // Turning Remove on also turns Add off through EnableOneButton, which fits the highlight moving
  // to the selected list.
  EnableRemoveButton(true);
  mSelected->Add(golfer);
  FillSelectedList();
  // The row is known only once the golfer is in the array, so the list is filled again to put the
  // highlight on it.
  mSelectedRow = IndexOf(*mSelected, golfer);
  FillSelectedList();
  FillAvailableList();
}

void CPlayerSelectShell::RemoveSelectedPlayer() {
  if (mSelectedRow < 0 || mSelectedRow >= mSelected->GetSize()) return;
  // A local game keeps its first golfer. The test is needed although the button is off for that
  // row, because a double click in the list sends the same command without the button.
  if (mSelectedRow == 0 && !mSettings->IsRemoteGame()) return;
  PlayerReference* golfer = (*mSelected)[mSelectedRow];
  const bool remote = golfer->GetPlayer() && golfer->GetPlayer()->IsRemote();
  if (remote && CErrorCommand().Show(27495, kBoxTitle, MB_YESNO) == IDNO) return;
  mSelected->RemoveAt(mSelectedRow);
  mSelectedRow = -1;
  FillSelectedList();
  if (remote) {
    // A remote golfer is deleted instead of going back to the available list. mCurrent is cleared
    // first, so that neither the panel nor a later ApplyPanel reads the deleted entry.
    if (mCurrent == golfer) mCurrent = nullptr;
    golfer->DeletePlayer();
    delete golfer;
    ClearPanel();
  } else {
    EnableAddButton(true);
    mAvailable->Add(golfer);
    PlayerReference::SortByName(mAvailable);
    // This fill settles the final order, with the featured golfer on top. Only then does IndexOf
    // give the right row, and the next fill highlights it.
    FillAvailableList();
    mAvailableRow = IndexOf(*mAvailable, golfer);
    FillAvailableList();
  }
  FillSelectedList();
}

void CPlayerSelectShell::ShowRefusal(int refusal) {
  CString text;
  switch (refusal) {
    case kEligibilityRefusal:
    case kCutRefusal: {
      SeasonCommand season;
      // The refusal code is also the id of its text. For these two the text has a placeholder for
      // the season's rule, whose id is a base plus the selection: eligibility selection 2 gives
      // 30132, cut selection 2 gives 29905.
      const bool eligibility = refusal == kEligibilityRefusal;
      CString rule;
      GetString(static_cast<UINT>(eligibility ? 30130 + season.RoundUIEligibilitySelection()
                                              : 29903 + season.RoundUICutSelection()),
                rule);
      CString format;
      GetString(static_cast<UINT>(refusal), format);
      text = Platform::FillPlaceholders(format.GetString(), {rule.GetString()}).c_str();
      break;
    }
    default: GetString(static_cast<UINT>(refusal), text); break;
  }
  CErrorCommand().Show(text, kBoxTitle, MB_OK);
}

// ---------------------------------------------------------------------------
// The panel

void CPlayerSelectShell::ShowPlayer(PlayerReference* golfer) {
  mCurrent = golfer;
  CPlayer* player = golfer ? golfer->GetPlayer() : nullptr;
  // Without a golfer the panel keeps its contents, but mCurrent has already changed, and
  // ApplyPanel writes nothing for an entry that has no golfer.
  if (!player) return;
  PauseAnimations();
  ShowPanel(true);
  CycleTextShell* cycles[] = {mKindCycle, mDifficultyCycle, mControlCycle};
  if (player->IsRemote()) {
    mAbilityButton->DisableInState(BUTTONSTATE_NORMAL);
    for (CycleTextShell* cycle : cycles) cycle->Disable();
    mSelectedList->SetToggleByClick(false);
  } else {
    for (CycleTextShell* cycle : cycles) cycle->Enable();
    // A career golfer in the first row stays who he is.
    mSelectedList->SetToggleByClick(!player->IsCareerPlayer() || mSelectedRow != 0);
  }
  ShowAbilityButton(player->IsAIGolfer() && !player->IsRemote());
  mKindCycle->SetCurrent(IsComputer(*player) ? 1 : 0);
  mDifficultyCycle->SetCurrent(player->GetDifficultyLevel(false));
  // A difficulty set for the whole game locks the cycle. This must follow the Enable loop above,
  // and since ApplyPanel skips a disabled cycle, the golfer's own level is not overwritten. The
  // control method below works the same way, with 0 for no common setting.
  if (mSettings->DifficultySetting() != -1) mDifficultyCycle->Disable();
  const int method = mControlCycle->FindItemData(static_cast<int>(player->GetControlMethod(false)));
  if (method >= 0) mControlCycle->SetCurrent(method);
  if (mSettings->ControlMethod() != 0) mControlCycle->Disable();
  CString handicap;
  PrintHandicap(handicap, player->GetHandicap(), false);
  mHandicap->SetText(handicap);
  LoadMugShot(player->GetMugShot());
  StartAnimation(mMugShot.Element());
  // The second call is needed because the loop above enabled the kind cycle again; ShowPanel
  // disables it once more when the golfer is in the first selected row.
  ShowPanel(true);
  ResumeAnimations();
}

void CPlayerSelectShell::ShowAbilityButton(bool show) {
  if (show == mAbilityShown) return;
  mAbilityShown = show;
  if (show)
    ShowControl(mAbilityButton);
  else
    HideControl(mAbilityButton);
}

void CPlayerSelectShell::ShowPanel(bool show) {
  CDisplayControl* controls[] = {mKindCycle, mDifficultyCycle, mControlCycle};
  if (!show) {
    if (!mPanelShown) return;
    mPanelShown = false;
    for (AnimatedText* label : mLabels) RemoveAnimation(label);
    RemoveAnimation(mHandicap);
    if (mMugShot.Element()) RemoveAnimation(mMugShot.Element());
    for (CDisplayControl* control : controls) HideControl(control);
    if (mArrowsShown) {
      HideControl(mPreviousArrow);
      HideControl(mNextArrow);
      mArrowsShown = false;
    }
    ShowAbilityButton(false);
    return;
  }
  if (!mPanelShown) {
    mPanelShown = true;
    for (AnimatedText* label : mLabels) StartAnimation(label);
    StartAnimation(mHandicap);
    if (mMugShot.Element()) StartAnimation(mMugShot.Element());
    for (CDisplayControl* control : controls) ShowControl(control);
  }
  // A shipped golfer keeps the picture it came with.
  const bool arrows = mCurrent && mCurrent->GetPlayer() && !mCurrent->GetPlayer()->IsShippedPlayer();
  // Checked on each showing, even when the panel is already up, because the next golfer may differ
  // from the last in having a fixed picture.
  if (arrows != mArrowsShown) {
    mArrowsShown = arrows;
    for (CHighlightBtnShell* arrow : {mPreviousArrow, mNextArrow}) {
      if (arrows)
        ShowControl(arrow);
      else
        HideControl(arrow);
    }
  }
  // The first selected golfer can neither change kind nor be removed.
  if (mSelectedRow == 0) {
    mKindCycle->Disable();
    EnableRemoveButton(false);
  }
}

void CPlayerSelectShell::ClearPanel() {
  // Nothing is written to the golfer here, so edits worth keeping must go through ApplyPanel
  // before this call. Afterwards mCurrent is null and ApplyPanel returns false.
  EnableAddButton(false);
  EnableRemoveButton(false);
  ShowPanel(false);
  mCurrent = nullptr;
}

bool CPlayerSelectShell::ApplyPanel() {
  if (!mCurrent || !mCurrent->GetPlayer()) return false;
  const CPlayer* golfer = mCurrent->GetPlayer();
  // Another machine's golfer is not ours to change or to store.
  if (golfer->IsRemote()) return true;
  // The kind changes only when the cycle disagrees with the golfer, so applying the panel twice
  // does not switch it back. This comes first because it also resets the difficulty cycle that is
  // read below.
  if (golfer->IsLocalHuman() && mKindCycle->GetCurrent() == 1)
    ChangePlayerKind(true);
  else if (golfer->IsAIGolfer() && mKindCycle->GetCurrent() == 0)
    ChangePlayerKind(false);
  // Fetched again because the change of kind works on the entry, and the golfer read above may no
  // longer be the one it holds.
  CPlayer* player = mCurrent->GetPlayer();
  if (!mDifficultyCycle->IsDisabled()) player->SetDifficultyLevel(mDifficultyCycle->GetCurrent());
  if (!mControlCycle->IsDisabled()) player->SetControlMethod(static_cast<DWORD>(mControlCycle->GetCurrentItemData()));
  PlayerReference::SavePlayer(player);
  return true;
}

void CPlayerSelectShell::ChangePlayerKind(bool toComputer) {
  if (!mCurrent) return;
  if (toComputer)
    mCurrent->ChangeToComputer();
  else
    mCurrent->ChangeToCareer();
  const CPlayer* golfer = mCurrent->GetPlayer();
  ShowAbilityButton(golfer && golfer->IsAIGolfer() && !mSettings->IsRemoteGame());
  // ApplyPanel goes on to write the difficulty cycle to the golfer. Loading the golfer's level
  // after the change keeps the level shown for the former kind from being stored.
  if (golfer) mDifficultyCycle->SetCurrent(golfer->GetDifficultyLevel(false));
}

void CPlayerSelectShell::EnableAddButton(bool on) {
  EnableOneButton(mAddButton, mAddEnabled, on, &CPlayerSelectShell::EnableRemoveButton);
}

void CPlayerSelectShell::EnableRemoveButton(bool on) {
  EnableOneButton(mRemoveButton, mRemoveEnabled, on, &CPlayerSelectShell::EnableAddButton);
}

void CPlayerSelectShell::EnableOneButton(CHighlightBtnShell* button, bool& enabled, bool on,
                                         void (CPlayerSelectShell::*enableOther)(bool)) {
  // Only a repeated request to turn on is skipped; turning off is always carried out. Turning Add
  // on calls EnableRemoveButton(false), which takes the off branch and returns, so the two methods
  // do not call each other endlessly.
  if (on && enabled) return;
  enabled = on;
  if (!on) {
    button->DisableInState(BUTTONSTATE_NORMAL);
    return;
  }
  // At most one of Add and Remove is on.
  (this->*enableOther)(false);
  button->EnableInState(BUTTONSTATE_NORMAL);
}

// ---------------------------------------------------------------------------
// Pictures

void CPlayerSelectShell::LoadMugShot(const char* name) { mMugShot.ShowNamed(name); }

void CPlayerSelectShell::StepMugShot(int step) {
  const char* name = mMugShot.StepNamed(step);
  // Without a name there is no picture to step to, and the golfer keeps the present one. Otherwise
  // the new name goes to the golfer at once, but it is stored only when ApplyPanel next saves that
  // golfer.
  if (!name) return;
  StartAnimation(mMugShot.Element());
  if (mCurrent && mCurrent->GetPlayer()) mCurrent->GetPlayer()->SetMugShot(name);
}
