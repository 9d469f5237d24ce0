/*
 * Shows the legal page and then the title page, each for a set time and with the cursor hidden. A
 * page keeps itself going by posting its phase command again on every Process until the time has
 * passed. Then it sets the exit code that names the next screen and closes forward.
 */
#include "menus/TitlePages.h"

#include <string>

#include "Utils/Utils.h"
#include "Win32/Windows.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/CachedProfileC.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kVersionPoints = 12;

// ShowCursor changes a counter and the cursor disappears only below zero. From a count of 2 the
// loop makes three calls, returning 1, 0 and -1.
void HideCursor() {
  while (ShowCursor(FALSE) >= 0) {
  }
}

void PlaceCursor(CShell& page) {
  POINT point = TitlePages::kCursorPoint;
  // SetCursorPos expects screen coordinates, so the page's point is converted in place first.
  page.LocalToScreenPoint(point);
  SetCursorPos(point.x, point.y);
}

// The unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 gives 32.
DWORD Since(DWORD start) { return GetAccurateTickCount() - start; }

}  // namespace

CString TitlePages::ReadVersion() {
  char install[MAX_PATH];
  const std::string path = std::string(GetInstallDir(install)) + "\\Bin\\Quillon.ini";
  CachedProfileC profile(path.c_str());
  char version[TitleShell::kVersionBuffer] = "";
  // A failed read leaves an empty string, so the title page then shows an empty version line.
  if (!profile.GetString("Quillon", "Version", version, sizeof version)) version[0] = '\0';
  return CString(version);
}

// ---------------------------------------------------------------------------

LegalShell::LegalShell(CShell* parent) : CDialogScreen(parent, RECT{0, 0, 800, 600}) { HideCursor(); }

LegalShell::~LegalShell() { delete mLegalPicture; }

void LegalShell::Start() {
  BuildScreen(kBackground, true);
  mLegalPicture = NewPicture(kLegalPicture, 0, 0, 11);
  mPhaseStart = GetAccurateTickCount();
  PostCommand(kBefore);
  PlaceCursor(*this);
}

// True means the phase goes on and its command has been posted again; without that, Process would
// find no phase to continue. A time exactly at the limit still waits.
bool LegalShell::Waiting(int phase, DWORD time) {
  if (Since(mPhaseStart) > time) return false;
  PostCommand(phase);
  return true;
}

// Runs through an empty stretch, the picture and another empty stretch. The clock restarts at each
// change, so every phase gets its full time.
bool LegalShell::Process() {
  switch (GetState()) {
    case kBefore:
      if (Waiting(kBefore, kEdgeTime)) break;
      StartAnimation(mLegalPicture);
      PostCommand(kShowing);
      mPhaseStart = GetAccurateTickCount();
      break;
    case kShowing:
      if (Waiting(kShowing, kShowTime)) break;
      RemoveAnimation(mLegalPicture);
      PostCommand(kAfter);
      mPhaseStart = GetAccurateTickCount();
      break;
    case kAfter:
      if (Waiting(kAfter, kEdgeTime)) break;
      SetExitCode(APPSHELL_TITLE);
      OnNext();
      break;
    default: break;
  }
  return CDialogScreen::Process();
}

// ---------------------------------------------------------------------------

TitleShell::TitleShell(CShell* parent) : CDialogScreen(parent, RECT{0, 0, 800, 600}) { HideCursor(); }

TitleShell::~TitleShell() { delete mVersionText; }

void TitleShell::Start() {
  BuildScreen(kBackground, true);
  // Taken before the version is read, so that work counts toward the time the title is shown.
  mTitleStart = GetAccurateTickCount();
  PostCommand(kWaiting);
  PlaceCursor(*this);
  const CString version = TitlePages::ReadVersion();
  auto* info = new TextInfo(version.GetString(), CRect(2, 555, 200, 572), kVersionPoints, DT_VCENTER | DT_SINGLELINE,
                            kWhite, kNoColour, true);
  info->SetTextColorOn(kWhite, kNoColour);
  info->SetFont(kVersionPoints, HUD_FONT_FACE, false, true, -1);
  mVersionText = NewTextElement(info, kLabelSortOrder);
  StartAnimation(mVersionText);
  CSystemCommand().InitUnivGolfer();
}

bool TitleShell::Process() {
  if (GetState() == kWaiting) {
    // There is only one phase here, so the start time is never reset.
    if (Since(mTitleStart) <= kShowTime) {
      PostCommand(kWaiting);
    } else {
      SetExitCode(APPSHELL_MAIN_MENU);
      OnNext();
    }
  }
  return CDialogScreen::Process();
}
