/*
 * Runs the login screen for network play, where the player gives a name, picks LAN or direct IP
 * and, for direct IP, joins or hosts. Start builds the controls and fills them from the registry.
 * Process then follows the screen's state, switching the mode and copying typed text into the
 * members. Leaving forward reads the fields afresh, checks them, stores them in the game settings
 * and the registry, and exits to session creation; leaving back stores just the name and exits to
 * the main menu.
 */
#include "online/LoginShell.h"

#include <algorithm>
#include <cstring>

#include "controls/CheckBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "online/TextModulePicture.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kBackground = 1507;
constexpr int kTitleText = 29063;
constexpr int kStripBitmap = 1018;
constexpr int kLogoBitmap = 2051;
constexpr int kFieldFrameBitmap = 2711;
constexpr WORD kBoxBitmap = 1031;
constexpr WORD kBoxSelectedBitmap = 1030;
// Shared by the pictures, boxes, labels and fields; Start then gives the user name field a
// different one.
constexpr int kSortOrder = 11;
constexpr int kFontSize = 12;

constexpr int kLanHelp = 20212;
constexpr int kDirectIPHelp = 20219;
constexpr int kJoinHelp = 20215;
constexpr int kHostHelp = 20214;
constexpr int kAddressHelp = 20210;
// The name field's first help text; Process replaces it with the LAN or direct-IP one when the
// state is that mode.
constexpr int kUserNameHelp = 20213;
constexpr int kUserNameLanHelp = 20218;
constexpr int kUserNameDirectIPHelp = 20220;

}  // namespace

// The controls are made in Start, and Process takes a null name field as the sign that they do not
// exist yet. The starting mode must differ from kLanMode, or the first SelectMode would return
// before disabling the address, Join and Host.
CLoginShell::CLoginShell()
    : CFwdBkScreen(GetRootShell(), kBackground, kTitleText, kStripBitmap, RECT{0, 0, 800, 600}),
      mUserNameLabel(nullptr),
      mHostAddressLabel(nullptr),
      mUserNameFrame(nullptr),
      mHostAddressFrame(nullptr),
      mLogo(nullptr),
      mUserNameField(nullptr),
      mHostAddressField(nullptr),
      mLanBox(nullptr),
      mDirectIPBox(nullptr),
      mJoinBox(nullptr),
      mHostBox(nullptr),
      mModeGroup(nullptr),
      mJoinHostGroup(nullptr),
      mMode(0) {}

// Also works if Start never ran, as the constructor sets these pointers to null.
CLoginShell::~CLoginShell() {
  delete mUserNameLabel;
  delete mHostAddressLabel;
  delete mUserNameFrame;
  delete mHostAddressFrame;
  delete mLogo;
}

CHighlightBtnShell* CLoginShell::CreateNextButton(int) {
  CHighlightBtnShell* next = CreateStandardButton(STDBUTTON_LOGIN_NEXT, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
  next->SetButtonState(BUTTONSTATE_SELECTED);
  return next;
}

// The command doubles as the label's text id. Boxes that belong together are given the same group
// slot: LAN with direct IP, Join with Host.
CheckBoxShell* CLoginShell::AddBox(int command, const RECT& rect, bool selected, CButtonShell** group, int helpTextId) {
  const CRect box(rect);
  auto* label = new TextInfo(static_cast<DWORD>(command), box, kFontSize, kLeftLine, kWhite, CLR_NONE, true);
  auto* check = new CheckBoxShell(this, command, &box, selected ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL, group,
                                  label, kBoxBitmap, kBoxSelectedBitmap, 1.0f);
  check->SetSortOrder(static_cast<SortOrder>(kSortOrder));
  check->SetHelpTextId(helpTextId);
  AddControl(check);
  return check;
}

AnimatedText* CLoginShell::AddLabel(int textId, const RECT& rect) {
  auto* info = new TextInfo(static_cast<DWORD>(textId), CRect(rect), kFontSize, 38, kWhite, CLR_NONE, true);
  AnimatedText* label = NewTextElement(info, kSortOrder);
  StartAnimation(label);
  return label;
}

CEditTextShell* CLoginShell::AddField(const RECT& rect, int maxLength, int command, int helpTextId) {
  auto* info = new TextInfo("", CRect(rect), kFontSize, kLeftLine, kWhite, CLR_NONE, true);
  // The length limit is set on the text before the field is built around it.
  info->SetMaxLength(maxLength);
  info->SetTextColorOn(kBlack, kWhite);
  info->SetTextColorOff(kWhite, CLR_NONE);
  auto* field = new CEditTextShell(this, info, command);
  field->SetSortOrder(static_cast<SortOrder>(kSortOrder));
  field->SetHelpTextId(helpTextId);
  AddControl(field);
  return field;
}

void CLoginShell::Start() {
  // A second run would build every control again and overwrite the pointers to the first set.
  if (IsStarted()) return;
  Init(0);
  mLogo = NewTextModulePicture(kLogoBitmap, 100, 67, kSortOrder);
  AddAnimation(mLogo);

  mLanBox = AddBox(kLanMode, RECT{305, 173, 371, 189}, true, &mModeGroup, kLanHelp);
  mDirectIPBox = AddBox(kDirectIPMode, RECT{490, 173, 600, 189}, false, &mModeGroup, kDirectIPHelp);
  mUserNameLabel = AddLabel(kUserNameCommand, RECT{179, 213, 267, 225});
  mJoinBox = AddBox(kJoinCommand, RECT{304, 295, 425, 311}, true, &mJoinHostGroup, kJoinHelp);
  mHostBox = AddBox(kHostCommand, RECT{490, 295, 616, 311}, false, &mJoinHostGroup, kHostHelp);

  mHostAddressFrame = NewTextModulePicture(kFieldFrameBitmap, 276, 326, kSortOrder);
  AddAnimation(mHostAddressFrame);
  mHostAddressField = AddField(RECT{281, 326, 596, 354}, kMaxHostAddress, kHostAddressCommand, kAddressHelp);
  // Writes into the address field, so it has to follow the field's creation.
  LoadLastHostAddress();
  mHostAddressLabel = AddLabel(kHostAddressCommand, RECT{20, 335, 265, 347});

  mUserNameFrame = NewTextModulePicture(kFieldFrameBitmap, 276, 204, kSortOrder);
  AddAnimation(mUserNameFrame);
  mUserNameField = AddField(RECT{281, 204, 596, 232}, kMaxUserName, kUserNameCommand, kUserNameHelp);
  mUserNameField->SetSortOrder(static_cast<SortOrder>(kLabelSortOrder));
  mUserNameField->SetEditing(true);
  mUserNameField->SetAllSelected(true);
  mUserNameField->SetAllSelected(false);

  // Comes after all the controls, because it uses the address label and field and the Join and
  // Host boxes without checking them for null.
  SelectMode(kLanMode);
  LoadDefaultUser();
}

bool CLoginShell::Process() {
  if (mUserNameField) {
    mUserNameField->Enable();
    mUserNameLabel->Disable(false);
    // The state is compared with the controls' command ids. A mode's case may run on many passes;
    // SelectMode returns at once when the mode is unchanged.
    switch (GetState()) {
      case kLanMode:
        mUserNameField->SetHelpTextId(kUserNameLanHelp);
        SelectMode(kLanMode);
        break;
      case kDirectIPMode:
        mUserNameField->SetHelpTextId(kUserNameDirectIPHelp);
        SelectMode(kDirectIPMode);
        break;
      case kJoinCommand:
      case kHostCommand:
        // Join and Host affect the address field only in direct-IP mode; under LAN it stays
        // disabled.
        if (IsSelected(mDirectIPBox)) EnableAddressForJoin();
        break;
      case kHostAddressCommand: mHostAddress = FieldText(mHostAddressField); break;
      case kUserNameCommand: mUserName = FieldText(mUserNameField); break;
      default: break;
    }
  }
  return CFwdBkScreen::Process();
}

void CLoginShell::SelectMode(int mode) {
  if (mode == mMode) return;
  // Not the label's last word: SetAddressEnabled sets it again below, so in direct-IP mode with
  // Host selected it ends up disabled.
  mHostAddressLabel->Disable(mode != kDirectIPMode);
  mMode = mode;
  if (mode == kDirectIPMode) {
    mJoinBox->Enable();
    mHostBox->Enable();
    mHostAddressField->Show();
    EnableAddressForJoin();
  } else {
    SetAddressEnabled(false);
    mJoinBox->Disable();
    mHostBox->Disable();
  }
}

// Only a joining player needs an address; with Host selected the field is disabled.
void CLoginShell::EnableAddressForJoin() { SetAddressEnabled(IsSelected(mJoinBox)); }

void CLoginShell::SetAddressEnabled(bool enabled) {
  mHostAddressLabel->Disable(!enabled);
  if (enabled) {
    mHostAddressField->Enable();
  } else {
    // Editing ends first, so that a disabled field is not left in its editing state.
    mHostAddressField->SetEditing(false);
    mHostAddressField->Disable();
  }
}

// A box not created yet counts as not selected.
bool CLoginShell::IsSelected(const CheckBoxShell* box) const { return box && box->IsChecked(); }

CheckBoxShell* CLoginShell::GetBox(int command) const {
  switch (command) {
    case kLanMode: return mLanBox;
    case kDirectIPMode: return mDirectIPBox;
    case kJoinCommand: return mJoinBox;
    case kHostCommand: return mHostBox;
    default: return nullptr;
  }
}

std::string CLoginShell::FieldText(const CEditTextShell* field) {
  CString text;
  field->GetTextInfo()->GetText(text);
  return text.GetString();
}

bool CLoginShell::OnNext() {
  // Editing ends in both fields before their text is read.
  mUserNameField->SetEditing(false);
  mHostAddressField->SetEditing(false);
  // Blanks around the name are dropped, so "  Ann " becomes "Ann" and a name of blanks alone is
  // refused.
  CString name(FieldText(mUserNameField).c_str());
  name.TrimLeft();
  name.TrimRight();
  mUserName = name.GetString();
  if (mUserName.empty()) {
    CErrorCommand().Show(kNoNameText, kCaptionText, MB_OK);
    return false;
  }
  mHostAddress = FieldText(mHostAddressField);
  const bool directIP = IsSelected(mDirectIPBox);
  // Hosts and LAN players pass whatever the address field holds. A joining player's address is not
  // trimmed, so a blank in it fails the check.
  if (directIP && IsSelected(mJoinBox)) {
    if (mHostAddress.empty()) {
      CErrorCommand().Show(kNoAddressText, kCaptionText, MB_OK);
      return false;
    }
    if (!IsValidHostAddress(mHostAddress)) {
      CErrorCommand().Show(kBadAddressText, kCaptionText, MB_OK);
      return false;
    }
  }
  // Nothing is stored until all checks have passed; a refused entry leaves the registry and the
  // settings as they were.
  SaveDefaultUser();
  CGameSettings& settings = LiveGame();
  settings.Login(mUserName);
  settings.SuddenDeath(false);
  if (IsSelected(mLanBox)) {
    settings.GameType(PLAYGOLF_LAN);
  } else if (directIP) {
    settings.GameType(PLAYGOLF_DIRECT_IP);
    // A host stores an empty address, whatever was typed before Host was chosen. LAN play leaves
    // the stored addresses alone.
    if (IsSelected(mHostBox)) mHostAddress.clear();
    SaveHostAddresses();
  }
  SetExitCode(APPSHELL_CREATE_SESSION);
  return CFwdBkScreen::OnNext();
}

bool CLoginShell::OnBack() {
  // Stores the name as loaded or last copied by Process; the field is not read again, nor the name
  // trimmed here.
  SaveDefaultUser();
  SetExitCode(APPSHELL_MAIN_MENU);
  return CFwdBkScreen::OnBack();
}

// Accepts exactly four parts of one to three digits, each at most 255. "1.2.3" fails with three
// parts and "1..2.3" on its empty part, while "007" passes as 7.
bool CLoginShell::IsValidHostAddress(std::string_view address) {
  int parts = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = address.find('.', start);
    const std::string_view part = address.substr(start, dot == std::string_view::npos ? dot : dot - start);
    // The limit of three digits also keeps value at 999 or below, so the sum cannot overflow.
    if (part.empty() || part.size() > 3) return false;
    int value = 0;
    for (const char c : part) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    // After a trailing dot, start equals the length; the next part is then empty and the address
    // is refused.
    start = dot + 1;
  }
  return parts == 4;
}

// The stored values are outside input: a name counts only in its exact image
// (26 bytes, ended by a zero within them).
void CLoginShell::LoadDefaultUser() {
  char image[kUserImageBytes] = {};
  const DWORD got = RegEntry(HKEY_CURRENT_USER, kUsersKey).GetValue(kUserValue, image, sizeof image);
  // The search for a zero guarantees that building the string stops inside the image. A value of
  // any other size, or a missing one, gives an empty name.
  const bool whole = got == kUserImageBytes && std::memchr(image, 0, sizeof image) != nullptr;
  mUserName = whole ? std::string(image) : std::string();
  mUserNameField->SetText(mUserName.c_str());
}

void CLoginShell::SaveDefaultUser() const {
  // An empty name does not overwrite the one stored earlier.
  if (mUserName.empty()) return;
  char image[kUserImageBytes] = {};
  // The image starts as all zeros, so a shorter name is padded with them. kMaxUserName must stay
  // below kUserImageBytes, or a full-length name would lose the ending zero LoadDefaultUser
  // insists on.
  std::memcpy(image, mUserName.data(), std::min<std::size_t>(mUserName.size(), kMaxUserName));
  CreateRegEntry(HKEY_CURRENT_USER, kUsersKey).SetValue(kUserValue, image, sizeof image, REG_BINARY);
}

// Only an address that fits the field is shown.
void CLoginShell::LoadLastHostAddress() {
  char text[kLastAddressReadBytes] = {};
  const DWORD got = RegEntry(HKEY_CURRENT_USER, kNetworkKey).GetValue(kLastHostAddressValue, text, sizeof text);
  if (got == 0) return;
  // The search for the end stops at the bytes actually read, so a value stored without a zero is
  // handled too.
  const std::string address(text, strnlen(text, got));
  if (address.size() <= static_cast<std::size_t>(kMaxHostAddress)) mHostAddressField->SetText(address.c_str());
}

void CLoginShell::SaveHostAddresses() const {
  CreateRegEntry network(HKEY_CURRENT_USER, kNetworkKey);
  // The current address is written even when empty, but the last one only when there is an
  // address. Hosting once therefore does not lose the address offered at the next login.
  network.SetValue(kHostAddressValue, mHostAddress.data(), static_cast<DWORD>(mHostAddress.size()), REG_SZ);
  if (!mHostAddress.empty())
    network.SetValue(kLastHostAddressValue, mHostAddress.data(), static_cast<DWORD>(mHostAddress.size()), REG_SZ);
}
