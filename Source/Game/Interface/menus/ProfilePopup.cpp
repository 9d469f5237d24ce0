/*
 * Builds the golfer list with its buttons and turns their commands into a new-golfer exit, a
 * deletion or a change of profile. Start creates the controls and calls FillList, which reads the
 * golfers from the game settings. Process then acts on the command it finds. Selecting and
 * deleting both take the name from the list's text and work from that name, not from a row number.
 * The current profile's name is kept outside the popup and decides which row is marked and whether
 * Cancel can be used.
 */
#include "menus/ProfilePopup.h"

#include <strings.h>

#include <string>

#include "Engine/PlayerFile.h"
#include "Image/Image.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kFrameBitmap = 1419;
constexpr int kFrameSortOrder = 11;
constexpr int kTitleTextId = 29074;
constexpr DWORD kCaption = 24000;
constexpr DWORD kNoSelectionText = 29079;
constexpr DWORD kShippedGolferText = 29081;
constexpr DWORD kDeleteQuestion = 29241;
constexpr DWORD kDeleteCaption = 29223;
// MB_YESNO with the question icon.
constexpr DWORD kQuestionFlags = 0x24;
constexpr unsigned kCentred = 5;
constexpr unsigned kTitleFormat = kRightLine;
constexpr int kListTrack = 1007;
constexpr int kScrollBarGap = 20;
// Where the profiles' folders live, below the user data folder.
constexpr const char* kProfilesFolder = "\\Career\\Players\\";

// The id is both the command the button reports and the text id of its label. Only the button is
// placed by x and y; the label's rectangle starts at 0, 0 with the same width and height.
struct ButtonLayout {
  int id;
  int x;
  int y;
  int width;
  int height;
  WORD normal;
  WORD highlighted;
  unsigned labelFormat;
};

constexpr ButtonLayout kNew{CProfilePopup::kNewCommand, 433, 241, 171, 29, 1433, 1432, kCentred};
constexpr ButtonLayout kDelete{CProfilePopup::kDeleteCommand, 433, 292, 171, 29, 1433, 1432, kCentred};
constexpr ButtonLayout kCancel{DIALOG_CANCEL, 525, 372, 89, 21, 1435, 1434, kCentred};
constexpr ButtonLayout kSelect{CProfilePopup::kSelectCommand, 435, 372, 89, 21, 1435, 1434, kCentredLine};

// Changing a command number also changes the caption, since both come from layout.id. The button
// goes to the owner through AddControl, so callers keep the pointer for use but do not delete it.
CHighlightBtnShell* NewButton(CAnimatedDisplayShell* owner, const ButtonLayout& layout) {
  const CRect rect(0, 0, layout.width, layout.height);
  auto* label = new TextInfo(static_cast<DWORD>(layout.id), rect, 12, layout.labelFormat, kWhite, CLR_NONE, true);
  auto* info = new ButtonInfo(GetBmpInstance(), layout.id, CPoint(layout.x, layout.y), rect, layout.normal,
                              layout.highlighted, 0, BUTTONSTATE_NORMAL);
  auto* button = new CHighlightBtnShell(owner, info, nullptr, label, false, 1.0f, 0);
  owner->AddControl(button);
  return button;
}

// Returns a string of its own because the character buffer ends with this call.
std::string CurrentProfile() {
  char profile[MAX_PATH];
  return GetCurrentProfile(profile, sizeof profile);
}

}  // namespace

// Without a parent the popup covers the whole 800 x 600 menu space. The pointers stay null until
// Start, so a popup that was never started can still be destroyed.
CProfilePopup::CProfilePopup(CShell* parent)
    : CPopUpScreen(parent, parent ? *parent->GetRect() : RECT{0, 0, 800, 600}),
      mFrame(nullptr),
      mSelectButton(nullptr),
      mDeleteButton(nullptr),
      mNewButton(nullptr),
      mCancelButton(nullptr),
      mTitle(nullptr),
      mList(nullptr) {}

// Only the picture and the title are deleted here. The buttons and the list were handed over with
// AddControl.
CProfilePopup::~CProfilePopup() {
  delete mFrame;
  delete mTitle;
}

void CProfilePopup::Start() {
  // A second Start would build another set of controls and lose the pointers to the first.
  if (IsStarted()) return;
  BuildScreen(0, true);
  mFrame = NewPicture(kFrameBitmap, 187, 149, kFrameSortOrder);
  StartAnimation(mFrame);
  mNewButton = NewButton(this, kNew);
  mDeleteButton = NewButton(this, kDelete);
  mCancelButton = NewButton(this, kCancel);
  mSelectButton = NewButton(this, kSelect);
  mTitle = NewTextElement(new TextInfo(static_cast<DWORD>(kTitleTextId), CRect(470, 156, 611, 177), 16, kTitleFormat,
                                       kWhite, CLR_NONE, true),
                          kLabelSortOrder);
  StartAnimation(mTitle);
  auto* info = new ListBoxInfo("", CRect(204, 196, 379, 357), 10, 0, kWhite, CLR_NONE, false);
  // White rows, the chosen golfer in red on the selection bar.
  info->SetTextColorOn(kWhite, kSelectedRed);
  info->SetSelectionBar(kSelectionBar);
  mList = new CListBoxShell(this, info, kListCommand, kListTrack, nullptr, 1.0f, kScrollBarGap);
  // A double click reports the same command as the Select button, so both ways end in
  // SelectProfile.
  mList->SetDoubleClickCommand(kSelectCommand);
  AddControl(mList);
  // Comes last because FillList uses the list and also the Cancel and Delete buttons.
  FillList();
}

// Gathers the golfers of both the available and the selected array, leaving out empty references
// and AI groups. Sorting comes before the rows are added, so that row i and mGolfers[i] are the
// same golfer.
void CProfilePopup::FillList() {
  mList->Clear("");
  mGolfers.RemoveAll();
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (settings) {
    for (PlayerRefArray* players : {settings->GetAvailablePlayers(), settings->GetSelectedPlayers()}) {
      for (int i = 0; i < players->GetSize(); ++i) {
        PlayerReference* reference = players->GetAt(i);
        if (reference && reference->GetPlayer() && !reference->GetPlayer()->IsAIGroup()) mGolfers.Add(reference);
      }
    }
  }
  PlayerReference::SortByName(&mGolfers);
  const std::string profile = CurrentProfile();
  // Row 0 is marked when the current profile is not in the list. Case is ignored: with rows Ann,
  // Bob and Cy and the profile "bob", row 1 is marked.
  int selection = 0;
  for (int i = 0; i < mGolfers.GetSize(); ++i) {
    const char* name = mGolfers[i]->GetPlayer()->GetName();
    mList->AddString(name);
    if (strcasecmp(name, profile.c_str()) == 0) selection = i;
  }
  mList->SetSelection(selection, true);
  // With no current profile there is nothing to go back to, so the user has to select or create
  // one.
  if (profile.empty()) mCancelButton->Disable();
  if (mList->GetNumLines() == 0) mDeleteButton->DisableInState(BUTTONSTATE_NORMAL);
}

bool CProfilePopup::Process() {
  switch (GetState()) {
    case kNewCommand:
      // The exit code is set before the popup closes, so that it is in place when the owner looks
      // at it.
      SetExitCode(kNewGolferExit);
      OnNext();
      break;
    case kDeleteCommand:
      if (CErrorCommand().Show(kDeleteQuestion, kDeleteCaption, kQuestionFlags) == IDYES) {
        CString name;
        mList->GetSelectedText(name, 0);
        DeleteProfile(name);
        // DeleteProfile frees the reference while mGolfers still points to it, so the list is
        // rebuilt at once.
        FillList();
      }
      break;
    case kSelectCommand: SelectProfile(); break;
    default: break;
  }
  return CPopUpScreen::Process();
}

bool CProfilePopup::OnNext() { return IsClosedForward() ? false : CPopUpScreen::OnNext(); }

bool CProfilePopup::OnCancel() { return IsClosedBack() ? false : CPopUpScreen::OnCancel(); }

// Without a chosen row the popup shows a box and stays open. Otherwise it hides its contents,
// switches the profile if needed and closes.
void CProfilePopup::SelectProfile() {
  CString name;
  mList->GetSelectedText(name, 0);
  if (name.IsEmpty()) {
    CErrorCommand().Show(kNoSelectionText, kCaption, MB_OK);
    return;
  }
  HideContents();
  // This comparison heeds case, unlike the one in FillList: with "bob" current, choosing the row
  // "Bob" counts as a change and is posted to the parent.
  if (CurrentProfile() != name.GetString()) {
    SetCurrentProfile(name);
    if (CShell* parent = GetParent()) parent->PostCommand(kSelectCommand);
  }
  // A selection also closes through OnCancel. The parent learns of it from the posted command, not
  // from an exit code.
  OnCancel();
}

void CProfilePopup::HideContents() {
  RemoveAnimation(mFrame);
  RemoveAnimation(mTitle);
  for (CDisplayControl* control :
       {static_cast<CDisplayControl*>(mSelectButton), static_cast<CDisplayControl*>(mDeleteButton),
        static_cast<CDisplayControl*>(mNewButton), static_cast<CDisplayControl*>(mCancelButton),
        static_cast<CDisplayControl*>(mList)})
    HideControl(control);
}

// Every refusal returns before anything is changed. After that the order matters: the reference
// leaves its array, the current profile is cleared if it was this golfer, the files go, and the
// objects are deleted last.
void CProfilePopup::DeleteProfile(const CString& name) {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  PlayerRefArray* list = nullptr;
  int index = -1;
  // The search also reports which array holds the reference and at what index, which the removal
  // below needs.
  PlayerReference* reference = settings ? settings->FindPlayerNamed(name, &list, &index) : nullptr;
  if (!reference) return;
  CPlayer* golfer = reference->GetPlayer();
  if (golfer->IsShippedPlayer()) {
    CErrorCommand().Show(kShippedGolferText, kCaption, MB_OK);
    return;
  }
  // The name becomes a path: one that cannot be a folder of its own is never used.
  if (!Engine::IsFileNameText(name)) {
    CErrorCommand().Show(static_cast<DWORD>(kBadNameText), kCaption, MB_OK);
    return;
  }
  list->RemoveAt(index, 1);
  if (strcasecmp(golfer->GetName(), CurrentProfile().c_str()) == 0) {
    CSystemCommand().DeleteUnivGolfer();
    mCancelButton->Disable();
    SetCurrentProfile("");
  }
  // Runs before DeletePlayer because the player's file name is made by the golfer object.
  const bool removed = DeleteProfileFiles(*golfer, name);
  reference->DeletePlayer();
  delete reference;
  // The golfer is gone from the list by now, even if some files stayed behind.
  if (!removed) CErrorCommand().Show(static_cast<DWORD>(kDeleteFailedText), kCaption, MB_OK);
}

// Tries both removals even if the first fails. Something that is not there counts as removed, so a
// golfer without any files gives true.
bool CProfilePopup::DeleteProfileFiles(CPlayer& golfer, const CString& name) {
  bool removed = true;
  CString file;
  if (golfer.MakeFileName(file) && Utils::PathExists(file) && !DeleteFileA(file)) removed = false;
  char userData[MAX_PATH];
  // Without a user data path no folder name can be built, so the result is that of the player file
  // alone.
  if (!*GetUserDataPath(userData, sizeof userData)) return removed;
  CString folder = userData;
  folder += kProfilesFolder;
  folder += name;
  // For a golfer named Bob this is the folder \Career\Players\Bob below the user data path.
  if (Utils::PathExists(folder) && !DeleteDirecory(folder)) removed = false;
  return removed;
}
