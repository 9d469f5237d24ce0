/*
 * Lists the files of one extension from the save folder, previews the selected one and deletes or
 * loads it. One class serves both saved games and saved shots, with a Kind supplying the texts,
 * places, extension and small differences. Selecting a line reads that file into previewSettings
 * and fills the info lines from it; the load button then goes through OnNext, which accepts only a
 * file previewed this way. The constructor builds everything, while Show and Hide only put it on
 * the owner or take it from view.
 */
#include "records/SavedTabs.h"

#include "Image/Image.h"
#include "Language/Language.h"
#include "Win32/Files.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseChecker.h"
#include "model/course/CourseInfoC.h"
#include "records/PageElements.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/DialogScreen.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kPanelBitmap = 12184;
constexpr int kTrackBitmap = 12161;
constexpr int kListGap = 20;
constexpr int kButtonNormal = 21091;
constexpr int kButtonHighlighted = 21090;
constexpr int kButtonWidth = 185;
constexpr int kButtonHeight = 27;
constexpr int kButtonTop = 500;
// Delete stands 5 pixels left of Load: 185 wide from 430 it would reach 5 pixels under Load's
// left edge, and a click there would be taken by both.
constexpr int kDeleteLeft = 420;
constexpr int kLoadLeft = 610;
constexpr int kLabelPoints = 10;
constexpr int kNoneText = 24103;

// An id of 0 gives an empty text without a lookup.
CString Text(int id) {
  CString text;
  if (id) GetString(static_cast<UINT>(id), text);
  return text;
}

AnimatedText* NewText(TextInfo* info) {
  info->SetTextColorOn(kWhite, CLR_NONE);
  return NewPageText(info);
}

bool IsRecordShot(const CString& name, const CString (&reserved)[2]) {
  return name == reserved[0] || name == reserved[1];
}

}  // namespace

// Passes the same last two arguments as the plain list box in SavedTab, so the two kinds of page
// differ here only in the class of their list.
CLineListBoxShell::CLineListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int trackBitmapId,
                                     CListBoxShell** selectionGroup)
    : CListBoxShell(owner, info, commandId, trackBitmapId, selectionGroup, 1.0f, kListGap) {}

const SavedTab::Kind SavedTab::kSavedGames = {
    26522, 26530, CRect(273, 162, 460, 412), 10, 20140, 26535, 20141, 26536, 20142, false, ".tsg", false, true};
const SavedTab::Kind SavedTab::kSavedShots = {
    26540, 26541, CRect(260, 156, 457, 412), 9, 20145, 26542, 20146, 26543, 20147, true, ".rpl", true, false};

// Creates every element and fills the list, but puts nothing on the owner; that waits for Show.
// The list class depends on the kind: pages that put record shots first use CLineListBoxShell.
SavedTab::SavedTab(CAnimatedDisplayShell* owner, const RECT& rect, const Kind& kind)
    : TabShell(owner, rect), mKind(kind), mTexts{} {
  mPanel = NewPagePicture(kPanelBitmap, 258, 150);
  mTexts[kListHeadingText] = NewText(new TextInfo(static_cast<DWORD>(kind.listHeading), CRect(272, 132, 379, 144), 12,
                                                  kLeftLine, kWhite, CLR_NONE, true));
  mTexts[kPanelHeadingText] = NewText(new TextInfo(static_cast<DWORD>(kind.panelHeading), CRect(589, 132, 700, 144), 12,
                                                   kCentredLine, kWhite, CLR_NONE, true));
  for (int line = 0; line < kInfoLines; ++line) {
    CString text;
    text.Format(static_cast<UINT>(kFirstInfoText + line), "");
    mTexts[kFirstLineText + line] = NewText(new TextInfo(
        text.GetString(), CRect(515, 180 + 25 * line, 783, 190 + 25 * line), 10, kLeftLine, kWhite, CLR_NONE, true));
  }

  auto* list = new ListBoxInfo("", kind.listRect, kind.listPoints, 0, kWhite, CLR_NONE, false);
  list->SetTextColorOn(kSelectedRed, CLR_NONE);
  list->SetTextColorOff(kWhite, CLR_NONE);
  if (kind.recordShotsFirst)
    mFileList = new CLineListBoxShell(owner, list, kListCommand, kTrackBitmap, nullptr);
  else
    mFileList = new CListBoxShell(owner, list, kListCommand, kTrackBitmap, nullptr, 1.0f, kListGap);
  mFileList->SetHelpTextId(kind.listHelp);

  mDeleteButton = NewButton(kind.deleteCommand, kind.deleteCommand, kDeleteLeft, kind.deleteHelp);
  mLoadButton = NewButton(kLoadCommand, kind.loadCaption, kLoadLeft, kind.loadHelp);
  FillFileList();
}

// The page owns its controls even after Show has handed them to the owner. Each is therefore
// removed there before it is deleted, or the owner would keep a pointer to freed memory.
SavedTab::~SavedTab() {
  for (AnimatedText* text : mTexts) delete text;
  for (CAnimatedControlShell* control :
       {static_cast<CAnimatedControlShell*>(mFileList), static_cast<CAnimatedControlShell*>(mDeleteButton),
        static_cast<CAnimatedControlShell*>(mLoadButton)}) {
    RemoveControl(control);
    delete control;
  }
  delete mPanel;
}

CHighlightBtnShell* SavedTab::NewButton(int command, int caption, int x, int help) {
  const CRect box(0, 0, kButtonWidth, kButtonHeight);
  auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(x, kButtonTop), box, kButtonNormal, kButtonHighlighted,
                              0, BUTTONSTATE_NORMAL);
  auto* label = new TextInfo(static_cast<DWORD>(caption), box, kLabelPoints, kCentredLine, kWhite, CLR_NONE, true);
  if (mKind.whiteLabels) {
    label->SetTextColorOn(kWhite, CLR_NONE);
    label->SetTextColorOff(kWhite, CLR_NONE);
  }
  auto* button = new CHighlightBtnShell(mOwner, info, nullptr, label, true, 1.0f, 0);
  button->SetHelpTextId(help);
  // A new button starts disabled, as no file is selected yet; Process enables it on the first
  // selection.
  button->DisableInState(BUTTONSTATE_NORMAL);
  return button;
}

// Handles the page's own commands and then runs the base class in every case. The result of OnNext
// is not needed, since a refused load simply leaves the page as it was.
bool SavedTab::Process() {
  const int command = GetState();
  if (command == kListCommand) {
    CString name;
    if (SelectedName(name)) {
      // Both buttons go on before the file is read, so a file that fails to read can still be
      // deleted; OnNext checks the preview itself before loading.
      EnableButtons(true);
      OnSelectFile();
    }
  } else if (command == mKind.deleteCommand) {
    DeleteSelectedFile();
  } else if (command == kLoadCommand) {
    OnNext();
  }
  return CGolfShell::Process();
}

// When the base class refuses, nothing is added, and Hide mirrors this. The panel is shown before
// the texts that stand on it.
bool SavedTab::Show() {
  if (!TabShell::Show()) return false;
  ShowAnimation(mPanel);
  for (AnimatedText* text : mTexts) ShowAnimation(text);
  AddControl(mFileList);
  AddControl(mDeleteButton);
  AddControl(mLoadButton);
  return true;
}

bool SavedTab::Hide() {
  if (!TabShell::Hide()) return false;
  HideAnimation(mPanel);
  for (AnimatedText* text : mTexts) HideAnimation(text);
  HideControl(mFileList);
  HideControl(mDeleteButton);
  HideControl(mLoadButton);
  return true;
}

// For record shots the names are walked twice, so the reserved ones lead while both groups keep
// the folder order. With R1 and R2 reserved, the names a, R2, b, R1 are listed as R2, R1, a, b.
// Lines are only appended, so a refill needs a cleared list.
void SavedTab::FillFileList() {
  const std::vector<CString> names = SaveFolderNames(mKind.extension);
  if (mKind.recordShotsFirst) {
    const CString reserved[2] = {Text(kRecordShotTexts[0]), Text(kRecordShotTexts[1])};
    for (const CString& name : names)
      if (IsRecordShot(name, reserved)) mFileList->AddString(name.GetString());
    for (const CString& name : names)
      if (!IsRecordShot(name, reserved)) mFileList->AddString(name.GetString());
  } else {
    for (const CString& name : names) mFileList->AddString(name.GetString());
  }
  // A freshly filled list has no selected line, which matches the disabled buttons.
  mFileList->SetSelection(-1, true);
}

// Leaves name untouched and gives false when there is no list descriptor or no selected line.
bool SavedTab::SelectedName(CString& name) const {
  const ListBoxInfo* list = mFileList->GetListInfo();
  const int line = list ? list->GetSelectedLine(0) : -1;
  if (line < 0) return false;
  name = list->GetLine(line);
  return true;
}

void SavedTab::OnSelectFile() {
  // The name as listed, blanks and all: it is the file's own name.
  CString name;
  const CString path = SelectedName(name) ? SaveFolderFile(name, mKind.extension) : CString();
  // The path is set before the read because LoadFromFile is given no name, and because the error
  // message in ShowFileInfo takes the path from here.
  previewSettings.SaveFile(path.GetString());
  const bool read = !path.IsEmpty() && previewSettings.LoadFromFile(nullptr, true);
  // A file that reads but holds no selected players is treated like one that failed to read.
  ShowFileInfo(read && previewSettings.GetSelectedPlayers()->GetSize() > 0 ? &previewSettings : nullptr);
}

// The text of the line's id is a format that takes the value, so an empty value leaves just the
// label.
void SavedTab::SetInfoLine(int line, const char* value) {
  CString text;
  text.Format(static_cast<UINT>(kFirstInfoText + line), value);
  mTexts[kFirstLineText + line]->SetText(text.GetString());
}

void SavedTab::BlankInfoLines(const char* courseValue) {
  SetInfoLine(0, courseValue);
  for (int line = 1; line < kInfoLines; ++line) SetInfoLine(line, "");
}

// Null means the file could not be used: the error is shown and the course line gets the none
// text.
void SavedTab::ShowFileInfo(CGameSettings* settings) {
  if (!settings) {
    CErrorCommand().LoadError(previewSettings.SaveFile());
    // Cleared only after the error message has used the path, so the preview no longer names the
    // unusable file.
    previewSettings.SaveFile("");
    BlankInfoLines(Text(kNoneText));
    return;
  }
  const CourseInfoC* course = settings->GetCourseInfo();
  SetInfoLine(0, course ? CString(TranslateCourseString(course->GetName())) : Text(kNoneText));
  CString hole;
  // A negative hole number stands for a choice described by a text id; other numbers get two
  // digits, so 7 becomes 07.
  if (settings->GetHoleNumber() < 0)
    hole = Text(settings->GetHoleString());
  else
    hole.Format("%02i", settings->GetHoleNumber());
  SetInfoLine(1, hole);
  SetInfoLine(2, Text(TypeOfPlayName(settings->TypeOfPlay())));
  CString players;
  // The cast makes the argument an int, as %d expects; a variable argument list would not convert
  // it.
  players.Format("%d", static_cast<int>(settings->GetSelectedPlayers()->GetSize()));
  SetInfoLine(3, players);
}

void SavedTab::EnableButtons(bool enabled) {
  for (CHighlightBtnShell* button : {mDeleteButton, mLoadButton}) {
    if (enabled)
      button->EnableInState(BUTTONSTATE_NORMAL);
    else
      button->DisableInState(BUTTONSTATE_NORMAL);
  }
}

// Does nothing without a selected line or a yes to the question. Only after the file is really
// gone are the list, buttons and info lines reset.
void SavedTab::DeleteSelectedFile() {
  CString name;
  if (!SelectedName(name)) return;
  if (CErrorCommand().Show(static_cast<DWORD>(kDeleteQuestion), static_cast<DWORD>(kCaption),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const CString path = SaveFolderFile(name, mKind.extension);
  // An empty path counts as a failure and never reaches DeleteFileA.
  if (path.IsEmpty() || !DeleteFileA(path.GetString())) {
    // The file is still there: the list and the panel still describe it.
    CErrorCommand().Show(static_cast<DWORD>(kDeleteFailed), static_cast<DWORD>(kCaption), MB_OK);
    return;
  }
  // FillFileList appends, so without this the old names would remain and appear twice.
  mFileList->Clear("");
  FillFileList();
  // The refilled list has no selection, so neither button has a file to act on.
  EnableButtons(false);
  BlankInfoLines("");
}

// Runs the checks that can refuse first, then flags the current game, loads, and closes the book.
// False means no load was completed, and the book stays open.
bool SavedTab::OnNext() {
  if (mFileList->GetLastLine() == 0) return false;
  // Only a file the preview read can be loaded; nothing of the kernel's
  // game changes before that is known.
  if (!HoldsPreviewedFile()) return false;
  CourseInfoC* course = previewSettings.GetCourseInfo();
  // A file without course information is refused in the same way as one whose course is not
  // installed, with an empty name in the message.
  if (!course || !CCourseChecker().CourseExists(*course)) {
    CErrorCommand().SelectAnotherCourse(course ? course->GetName() : "");
    return false;
  }
  CSystemCommand().DeleteUnivGolfer();
  if (gameSettings) {
    if (mKind.marksLoadedGame) gameSettings->SetLoadedGame(true);
    gameSettings->SetGameJustLoaded(true);
  }
  // The earlier test of gameSettings guards only the flags, so the pointer is tested again before
  // it is used below.
  if (!LoadStep() || !gameSettings) return false;
  gameSettings->RemoveBackup();
  // The loaded game takes over the path of the previewed file as its own save file.
  gameSettings->SaveFile(previewSettings.SaveFile());
  if (CShell* book = GetParent()) {
    // The exit code is set before the close is posted, so the book already knows where to lead
    // when it closes.
    book->SetExitCode(APPSHELL_LOAD_GAME);
    book->PostCommand(SHELL_CLOSE);
  }
  return true;
}
