#include "online/CreateGameShell.h"

#include <algorithm>
#include <cstring>

#include "Engine/NameText.h"
#include "Host/ByteOrder.h"
#include "controls/ComboBoxShell.h"
#include "controls/EditTextShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "online/TextModulePicture.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"
#include "shell/Shell.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kBackground = 1507;
constexpr int kTitleText = 32140;
constexpr int kStripBitmap = 1018;
constexpr int kPanelBitmap = 2727;
constexpr int kPanelSortOrder = 11;
constexpr int kCaptionPoints = 14;
constexpr int kListPoints = 12;
constexpr int kLineOffset = 15;

// The first line the two visible lists share: no choice made.
constexpr int kAnyText = 32138;
constexpr int kObserversNo = 32135;
constexpr int kObserversYes = 32134;

struct Line {
  int textId;
  int value;
};
constexpr Line kDifficultyLines[] = {{kAnyText, -1}, {29286, 0}, {29287, 1}, {29288, 2}, {29289, 3}};
constexpr Line kControlLines[] = {{kAnyText, 0}, {29277, 512}, {29278, 256}, {29279, 1024}, {29280, 2048}};

void AddLines(ComboBoxShell* list, const Line* first, const Line* last) {
  for (const Line* line = first; line != last; ++line) {
    const int row = list->AddString(static_cast<DWORD>(line->textId));
    list->SetItemData(row, line->value);
  }
}

// The line holding the value; line 0 when none does.
void SelectValue(ComboBoxShell* list, int value) {
  const int line = list->FindItemData(value);
  list->SetSelection(line < 0 ? 0 : line, true);
}

}  // namespace

CCreateGameShell::CCreateGameShell()
    : CFwdBkScreen(GetRootShell(), kBackground, kTitleText, kStripBitmap, RECT{0, 0, 800, 600}),
      mGameName{},
      mPanelPicture(nullptr),
      mNameEdit(nullptr),
      mNameCaption(nullptr),
      mDifficultyCaption(nullptr),
      mControlCaption(nullptr),
      mObserversCaption(nullptr),
      mDifficultyList(nullptr),
      mControlList(nullptr),
      mObserversList(nullptr) {}

CCreateGameShell::~CCreateGameShell() {
  // The hidden observers list never joins the shell tree, which would delete it.
  if (mObserversList && !mObserversList->IsChild()) DeleteShell(mObserversList);
  delete mNameCaption;
  delete mDifficultyCaption;
  delete mControlCaption;
  delete mObserversCaption;
  delete mPanelPicture;
}

AnimatedText* CCreateGameShell::NewCaption(int textId, const RECT& rect, bool started) {
  auto* info = new TextInfo(static_cast<DWORD>(textId), CRect(rect), kCaptionPoints, 38, kWhite, CLR_NONE, true);
  AnimatedText* caption = NewTextElement(info, kLabelSortOrder);
  if (started) StartAnimation(caption);
  return caption;
}

ComboBoxShell* CCreateGameShell::NewList(int command, const RECT& closed, const RECT& open, bool shown) {
  auto* info = new ComboBoxInfo("", CRect(closed), CRect(open), kListPoints, 0, kWhite, kSelectedRed);
  info->SetLineOffset(kLineOffset);
  info->SetTextColorOff(kWhite, CLR_NONE);
  // The chosen line reads white on the red bar, as on the other set-up screens: red letters
  // would not read on the green face.
  info->SetTextColorOn(kWhite, kSelectedRed);
  auto* list = new ComboBoxShell(this, info, command, 1531, 1530, 1261, nullptr, 1.0f);
  if (shown) AddControl(list);
  return list;
}

void CCreateGameShell::Start() {
  if (IsStarted()) return;
  Init(0);
  mPanelPicture = static_cast<ShowAnimate*>(NewTextModulePicture(kPanelBitmap, 301, 189, kPanelSortOrder));
  AddAnimation(mPanelPicture);

  // A caption's 14-point line is taller than the 12 pixels its place gives it: its box grows
  // about the same middle, so the line stands where the place puts it, whole.
  mNameCaption = NewCaption(kNameCommand, RECT{196, 194, 294, 214}, true);
  mDifficultyCaption = NewCaption(kDifficultyCommand, RECT{156, 243, 295, 263}, true);
  mControlCaption = NewCaption(kControlCommand, RECT{148, 292, 295, 312}, true);
  // Observers are always allowed: the choice is kept but never shown.
  mObserversCaption = NewCaption(kObserversCommand, RECT{207, 381, 416, 405}, false);

  auto* name = new TextInfo("", CRect(304, 191, 533, 211), kCaptionPoints, kLeftLine, kWhite, CLR_NONE, true);
  name->SetMaxLength(kMaxName);
  name->SetTextColorOn(0, kWhite);
  name->SetTextColorOff(kWhite, CLR_NONE);
  mNameEdit = new CEditTextShell(this, name, kNameCommand);
  AddControl(mNameEdit);
  mNameEdit->SetEditing(true);
  mNameEdit->SetAllSelected(true);
  mNameEdit->SetAllSelected(false);
  SetFocus(mNameEdit);

  mDifficultyList = NewList(kDifficultyCommand, RECT{302, 238, 484, 266}, RECT{302, 238, 455, 412}, true);
  AddLines(mDifficultyList, std::begin(kDifficultyLines), std::end(kDifficultyLines));
  mDifficultyList->SetSelection(0, true);
  mControlList = NewList(kControlCommand, RECT{302, 287, 484, 315}, RECT{302, 287, 455, 461}, true);
  AddLines(mControlList, std::begin(kControlLines), std::end(kControlLines));
  mControlList->SetSelection(0, true);
  mObserversList = NewList(kObserversCommand, RECT{421, 381, 603, 409}, RECT{426, 385, 574, 555}, false);
  mObserversList->AddString(static_cast<DWORD>(kObserversNo));
  mObserversList->AddString(static_cast<DWORD>(kObserversYes));
  mObserversList->SetSelection(kDefaultObserversLine, true);

  PlayAnimations();
  LoadDefaults();
}

bool CCreateGameShell::OnKey(const ShellKeyEvent& event) {
  if (CFwdBkScreen::OnKey(event)) return true;
  if (mNameEdit) {
    mNameEdit->SetEditing(true);
    mNameEdit->OnKey(event);
  }
  return true;
}

CString CCreateGameShell::NameText() const {
  CString text;
  if (mNameEdit) mNameEdit->GetTextInfo()->GetText(text);
  return text;
}

int CCreateGameShell::DifficultyValue() { return mDifficultyList ? mDifficultyList->GetSelectedItemData() : -1; }
int CCreateGameShell::ControlValue() { return mControlList ? mControlList->GetSelectedItemData() : -1; }
int CCreateGameShell::ObserversLine() {
  return mObserversList ? mObserversList->AnimatedList::GetSelection(0) : kDefaultObserversLine;
}

bool CCreateGameShell::OnNext() {
  const CString name = NameText();
  // A name of blanks, or one with a character that shows nothing, names nothing the players can see.
  if (std::strspn(name.GetString(), " ") == static_cast<std::size_t>(name.GetLength()) ||
      !Engine::IsTypedNameText(name.GetString())) {
    CErrorCommand().Show(kNoNameText, kNoNameCaption, MB_OK);
    return false;
  }
  SaveDefaults();
  ApplyOptions();
  SetExitCode(APPSHELL_GAME_SETUP);
  return CFwdBkScreen::OnNext();
}

bool CCreateGameShell::OnBack() {
  if (ControlValue() != kUnsavedControlMethod || DifficultyValue() == 0) SaveDefaults();
  SetExitCode(APPSHELL_RETURN_TO_LOBBY);
  return CFwdBkScreen::OnBack();
}

// The name goes to the registry and to peers as typed; it is never a format.
void CCreateGameShell::SaveDefaults() {
  const CString name = NameText();
  if (name.IsEmpty()) return;
  mGameName.fill('\0');
  std::memcpy(mGameName.data(), name.GetString(), std::min<std::size_t>(name.GetLength(), kMaxName));
  CreateRegEntry(HKEY_CURRENT_USER, kUsersKey)
      .SetValue(kDefaultGameValue, mGameName.data(), kNameImageBytes, REG_BINARY);
  unsigned char options[kOptionsImageBytes];
  Platform::StoreLE<std::int32_t>(options, DifficultyValue());
  Platform::StoreLE<std::int32_t>(options + 4, ControlValue());
  Platform::StoreLE<std::int32_t>(options + 8, ObserversLine());
  WriteInterfaceValue(kDefaultGameValue, options, kOptionsImageBytes);
}

// The stored values are outside input: each counts only in its exact image,
// the name only with its zero, and an observers line other than 0 or 1
// reads as 1.
void CCreateGameShell::LoadDefaults() {
  char name[kNameImageBytes + 1] = {};
  const DWORD got = RegEntry(HKEY_CURRENT_USER, kUsersKey).GetValue(kDefaultGameValue, name, sizeof name);
  if (got == kNameImageBytes && std::memchr(name, 0, kNameImageBytes) != nullptr) {
    std::memcpy(mGameName.data(), name, kNameImageBytes);
    if (mNameEdit) mNameEdit->SetText(mGameName.data());
  }
  unsigned char options[kOptionsImageBytes] = {};
  if (!ReadInterfaceValue(kDefaultGameValue, options, kOptionsImageBytes)) return;
  if (mDifficultyList) SelectValue(mDifficultyList, Platform::LoadLE<std::int32_t>(options));
  if (mControlList) SelectValue(mControlList, Platform::LoadLE<std::int32_t>(options + 4));
  const int observers = Platform::LoadLE<std::int32_t>(options + 8);
  if (mObserversList) mObserversList->SetSelection(observers == 0 ? 0 : kDefaultObserversLine, true);
}

void CCreateGameShell::ApplyOptions() {
  NetworkCommand network;
  network.Select(0);
  CGameSettings& settings = LiveGame();
  settings.DifficultySetting(static_cast<DifficultyLevel>(DifficultyValue()));
  settings.ControlMethod(static_cast<DWORD>(ControlValue()));
  network.SetMultiplayerObservers(ObserversLine());
}
