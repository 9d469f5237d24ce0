/*
 * Builds the pop-up from one 800-wide grid and runs its commands. A derived Start calls
 * BuildLayout first, since the list and information lines exist only after it, then ShowFileInfo
 * and AddButtons. Selecting a file copies its name into the field and, by default, loads it into
 * the preview settings, whose file name then decides what LoadStep answers. Process dispatches the
 * commands through virtual methods, so derived pop-ups change what selecting and saving do while
 * the layout stays shared.
 */
#include "career/SaveRestoreShell.h"

#include "AppShell.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "SessionShell.h"
#include "Win32/Files.h"
#include "career/PopUpButton.h"
#include "career/SaveShotShell.h"
#include "controls/EditTextShell.h"
#include "controls/ListBoxShell.h"
#include "hud/IndicatorShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/course/Hole.h"
#include "model/players/Player.h"
#include "round/GameLevelShell.h"
#include "scene/frames/Animate.h"
#include "scene/frames/AnimatedList.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kPanelBitmap = 2001;
constexpr int kTrackBitmap = 2004;
constexpr int kButtonNormal = 1430;
constexpr int kButtonHighlighted = 1429;
constexpr int kPanelSortOrder = 11;
constexpr int kTextSortOrder = 12;
constexpr int kListGap = 20;
constexpr int kNameLength = 32;
constexpr int kTitleSaveGame = 29451;
constexpr int kInfoTitleGame = 29456;
constexpr int kInfoTitleShot = 29457;
constexpr int kNameLabel = 29455;
constexpr int kListLabel = 29452;
constexpr int kCancelCaption = 29468;
constexpr int kSaveCaption = 29469;
// Course, hole, type of play, players: each a format of one value.
constexpr int kFirstInfoLine = 29458;
constexpr int kNoneText = 24103;
constexpr int kInfoLineStep = 19;

CString Text(int id) {
  CString text;
  if (id) GetString(static_cast<UINT>(id), text);
  return text;
}

}  // namespace

// The scale is the screen width over 800, so a width of 1600 gives scale 2 and origin (200, 300).
// The origin is computed from the scale, so scale must stay declared before origin in the class.
SaveRestoreShell::SaveRestoreShell(CShell* parent, bool fromRecordBook)
    : CGameScreen(parent, RECT{0, 0, IndicatorShell::ScreenSize().cx, IndicatorShell::ScreenSize().cy}),
      mCaptions{},
      mInfoLines{},
      mPanel(nullptr),
      mNameField(nullptr),
      mFileList(nullptr),
      fromRecordBook(fromRecordBook),
      scale(static_cast<float>(IndicatorShell::ScreenSize().cx) / 800.0f),
      origin(static_cast<int>(100 * scale), static_cast<int>(150 * scale)),
      commandsEnabled(true) {}

// Start may never have run; the pointers are then still null and deleting them does nothing. The
// name field and the list were handed to AddControl and are not deleted here.
SaveRestoreShell::~SaveRestoreShell() {
  for (AnimatedText* text : mCaptions) delete text;
  for (AnimatedText* text : mInfoLines) delete text;
  delete mPanel;
}

bool SaveRestoreShell::Process() {
  // While a save has the commands disabled, select, save and cancel are ignored, but the dialog's
  // own processing goes on.
  if (commandsEnabled) {
    switch (GetState()) {
      case kSelectFileCommand: OnSelectFile(); break;
      case kSaveCommand: OnNext(); break;
      case kCancelCommand: OnCancel(); break;
      default: break;
    }
  }
  return CDialogScreen::Process();
}

bool SaveRestoreShell::OnNext() {
  // The close comes first and does not depend on the answer, which only tells whether the preview
  // names a file. The qualified call keeps an override of OnCancel from running.
  SaveRestoreShell::OnCancel();
  return LoadStep();
}

bool SaveRestoreShell::OnCancel() {
  if (gameSettings) gameSettings->SetInSaveShot(false);
  if (fromRecordBook) {
    // The exit code is set before the dialog closes; a record-book page leaves the HUD alone.
    SetExitCode(kRecordBookExit);
  } else if (InterfaceControlShell* hud = RunningHud()) {
    hud->ShowHud(0);
  }
  return CDialogScreen::OnCancel();
}

// Each link from the root shell to the HUD is checked, so a missing session or level gives null
// and callers must test the result.
InterfaceControlShell* SaveRestoreShell::RunningHud() {
  auto* root = dynamic_cast<CAppShell*>(GetRootShell());
  GameLevelShell* level = root && root->sessionShell ? root->sessionShell->level : nullptr;
  return level ? level->GetInterfaceControl() : nullptr;
}

CRect SaveRestoreShell::LayoutRect(int left, int top, int right, int bottom) const {
  // Each edge is scaled and truncated separately, then moved by the origin: at scale 1.28, left 19
  // becomes 24 and lands at 128 + 24 = 152.
  return CRect(origin.x + static_cast<int>(left * scale), origin.y + static_cast<int>(top * scale),
               origin.x + static_cast<int>(right * scale), origin.y + static_cast<int>(bottom * scale));
}

int SaveRestoreShell::FontSize(int size) const { return static_cast<int>(size * scale); }

AnimatedText* SaveRestoreShell::AddCaption(TextInfo* info) {
  AnimatedText* text = NewTextElement(info, kTextSortOrder);
  StartAnimation(text);
  return text;
}

void SaveRestoreShell::BuildLayout(int titleTextId) {
  commandsEnabled = true;
  Init(true, 0);
  if (InterfaceControlShell* hud = RunningHud()) hud->HideHud(0, true, true);

  // Laid out on the 800-wide grid: the panel and the buttons' faces are made at the screen's scale.
  mPanel = MadeAtScale(NewPicture(kPanelBitmap, origin.x, origin.y, kPanelSortOrder, scale));
  StartAnimation(mPanel);

  mCaptions[0] = AddCaption(new TextInfo(static_cast<DWORD>(titleTextId), LayoutRect(42, 0, 572, 40), FontSize(18), 38,
                                         kWhite, kWhite, true));
  mCaptions[1] = AddCaption(
      new TextInfo(static_cast<DWORD>(kNameLabel), LayoutRect(7, 70, 177, 80), FontSize(12), 38, kWhite, kWhite, true));
  auto* name = new TextInfo("", LayoutRect(182, 70, 372, 80), FontSize(10), kLeftLine, kWhite, kWhite, true);
  name->SetMaxLength(kNameLength);
  name->FileNamesOnly(true);
  mNameField = new CEditTextShell(this, name, 0);
  mNameField->SetSortOrder(kTextSortOrder);
  AddControl(mNameField);
  mCaptions[2] = AddCaption(new TextInfo(static_cast<DWORD>(kListLabel), LayoutRect(19, 90, 265, 103), FontSize(12),
                                         kLeftLine, kWhite, kWhite, true));
  // Only the save-game title 29451 selects the game heading 29456; another title gets the shot
  // heading 29457.
  const int infoTitle = titleTextId == kTitleSaveGame ? kInfoTitleGame : kInfoTitleShot;
  mCaptions[3] = AddCaption(new TextInfo(static_cast<DWORD>(infoTitle), LayoutRect(318, 120, 529, 133), FontSize(14),
                                         37, kWhite, kWhite, true));

  auto* list = new ListBoxInfo("", LayoutRect(19, 118, 246, 245), FontSize(10), 0, kWhite, CLR_NONE, false);
  list->SetTextColorOn(kWhite, kSelectedRed);
  mFileList = new CListBoxShell(this, list, kSelectFileCommand, kTrackBitmap, nullptr, scale, kListGap);
  mFileList->SetDoubleClickCommand(kSaveCommand);
  mFileList->SetSortOrder(kTextSortOrder);
  // A virtual call that adds to mFileList, so the list has to be created before it.
  FillFileList();
  AddControl(mFileList);

  CRect line = LayoutRect(315, 150, 540, 226);
  for (int i = 0; i < 4; ++i) {
    CString text;
    // The lines start as their formats with an empty value, text ids 29458 to 29461, each 19 grid
    // units lower: tops at 150, 169, 188 and 207.
    text.Format(static_cast<UINT>(kFirstInfoLine + i), "");
    mInfoLines[i] = AddCaption(new TextInfo(text, line, FontSize(10), 0, kWhite, kWhite, true));
    line.OffsetRect(0, static_cast<int>(kInfoLineStep * scale));
  }
  PlayAnimations();
}

void SaveRestoreShell::AddButtons(int top) {
  const int buttons[2][2] = {{kCancelCaption, kCancelCommand}, {kSaveCaption, kSaveCommand}};
  for (int i = 0; i < 2; ++i) {
    // The buttons are 118 units wide at a step of 120, so they span 370 to 488 and 490 to 608,
    // with a gap of 2.
    const CRect rect = LayoutRect(370 + 120 * i, top, 488 + 120 * i, top + 25);
    AddDialogControl(MadeAtScale(NewPopUpButton(this, buttons[i][1], buttons[i][0], rect, rect.Size(), FontSize(12),
                                                kButtonNormal, kButtonHighlighted, scale)));
  }
}

void SaveRestoreShell::ListSaveFolder(const char* extension, bool (*keep)(const CString& name)) {
  // A null filter keeps every name; otherwise only names for which it answers true are listed.
  for (const CString& name : SaveFolderNames(extension))
    if (!keep || keep(name)) mFileList->AddString(name.GetString());
}

void SaveRestoreShell::FillFileList() { ListSaveFolder(".tsg", nullptr); }

CString SaveRestoreShell::CopySelectionToName() {
  CString name;
  mFileList->GetSelectedText(name, 0);
  name.TrimLeft();
  name.TrimRight();
  mNameField->SetText(name.GetString());
  return name;
}

void SaveRestoreShell::PreviewFile(const CString& name, const char* extension) {
  char folder[MAX_PATH];
  CString path;
  if (GetProfileSaveDir(folder, sizeof folder)) path = CString(folder) + "\\" + name + extension;
  // The load below is given no path, so the preview's file name is set first. Without a save
  // folder the name is empty and no load is tried.
  previewSettings.SaveFile(path.GetString());
  const bool read = !path.IsEmpty() && previewSettings.LoadFromFile(nullptr, true);
  // A file that reads but holds no players counts as unusable, like one that fails to load.
  ShowFileInfo(read && previewSettings.GetSelectedPlayers()->GetSize() > 0 ? &previewSettings : nullptr);
}

void SaveRestoreShell::OnSelectFile() { PreviewFile(CopySelectionToName(), ".tsg"); }

void SaveRestoreShell::SetInfoLine(int line, const char* value) {
  CString text;
  text.Format(static_cast<UINT>(kFirstInfoLine + line), value);
  if (mInfoLines[line]) mInfoLines[line]->SetText(text.GetString());
}

void SaveRestoreShell::ShowFileInfo(CGameSettings* settings) {
  // Both ways out of this method must resume the animations paused here.
  PauseAnimations();
  if (!settings) {
    // The error message needs the file name, so it is shown before the name is cleared. Clearing
    // it makes LoadStep answer false, so an unusable file is not offered for loading.
    CErrorCommand().LoadError(previewSettings.SaveFile());
    previewSettings.SaveFile("");
    SetInfoLine(0, Text(kNoneText));
    for (int line = 1; line < 4; ++line) SetInfoLine(line, "");
    ResumeAnimations();
    return;
  }
  const CourseInfoC* course = settings->GetCourseInfo();
  SetInfoLine(0, course ? CString(TranslateCourseString(course->GetName())) : Text(kNoneText));

  // This writes to the settings being described: their hole number stays -1 unless a viewed
  // player's current hole replaces it below.
  settings->SetHoleNumber(-1);
  const InterfaceControlShell* hud = RunningHud();
  PlayerCommand viewed;
  // A player is looked up only with a running HUD and when both its indices are zero or more;
  // otherwise the hole text comes from the settings.
  const CPlayer* player = hud && hud->GetGameIndex() >= 0 && hud->GetPlayerIndex() >= 0 &&
                                  viewed.Select(hud->GetGameIndex(), hud->GetPlayerIndex())
                              ? viewed.GetPlayer()
                              : nullptr;
  const CHole* hole = player ? player->GetCurrentHole() : nullptr;
  if (hole) {
    CString number;
    // Hole numbers are padded to two digits, so hole 7 shows as "07".
    number.Format("%02i", static_cast<int>(hole->GetHoleNumber()));
    SetInfoLine(1, number);
    settings->SetHoleNumber(static_cast<int>(hole->GetHoleNumber()));
  } else {
    SetInfoLine(1, Text(settings->GetHoleString()));
  }

  SetInfoLine(2, Text(TypeOfPlayName(settings->TypeOfPlay())));
  CString players;
  players.Format("%d", static_cast<int>(settings->GetSelectedPlayers()->GetSize()));
  SetInfoLine(3, players);
  ResumeAnimations();
}

CString SaveRestoreShell::TakeName() {
  CString name = mNameField ? mNameField->GetTextInfo()->Text() : CString();
  name.TrimLeft();
  name.TrimRight();
  // The trimmed name goes back into the field, so the user sees the name that is used: " My game "
  // becomes "My game".
  if (mNameField) mNameField->SetText(name.GetString());
  return name;
}

std::vector<CString> SaveRestoreShell::ListedNames() {
  std::vector<CString> names;
  const ListBoxInfo* list = mFileList ? mFileList->GetListInfo() : nullptr;
  // Without a list the loop ends at once and the result is empty.
  for (int line = 0; list && line < list->GetNumLines(); ++line) names.push_back(list->GetLine(line));
  return names;
}

CString SaveRestoreShell::SavePath(const CString& name, const char* extension) {
  char folder[MAX_PATH];
  if (!GetProfileSaveDir(folder, sizeof folder)) return CString();
  CString path = CString(folder) + "\\" + name;
  // The comparison takes four characters, so the extension must be that long. With ".tsg", "Round"
  // becomes "Round.tsg", "Round.TSG" stays as typed and "Round.rpl" becomes "Round.rpl.tsg".
  if (path.Right(4).CompareNoCase(extension) != 0) path += extension;
  return path;
}
