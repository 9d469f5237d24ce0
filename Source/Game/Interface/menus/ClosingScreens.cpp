/*
 * Builds two menu screens from button tables and a closing splash that ends the program. On the
 * menus a button's caption id is also its command: AddButtons keeps the table, and Process looks
 * the command up there to find the exit code for the next screen. The splash turns keys and clicks
 * into a posted DIALOG_BACK and lets its Process decide by the clock when to close.
 */
#include "menus/ClosingScreens.h"

#include <cstdlib>

#include "Image/Image.h"
#include "Utils/Utils.h"
#include "Win32/Windows.h"
#include "controls/HighlightBtnShell.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kButtonHeight = 39;
constexpr int kCaptionPoints = 14;
constexpr int kCrossSellHelp = 20450;
constexpr int kCrossSellX = 485;
constexpr int kCreditsCaption = 29071;

const std::vector<MenuScreenButton> kInsideHvButtons = {
    {29070, 306, 229, APPSHELL_CROSS_SELL, 20073},
    {kCreditsCaption, 306, 297, APPSHELL_CREDITS, 20074},
};

// The six titles offered in the languages of set A.
const std::vector<MenuScreenButton> kSetA = {
    {29110, kCrossSellX, 140, APPSHELL_MOVIE_1280, kCrossSellHelp},
    {29112, kCrossSellX, 190, APPSHELL_MOVIE_1278, kCrossSellHelp},
    {29111, kCrossSellX, 240, APPSHELL_MOVIE_1277, kCrossSellHelp},
    {29114, kCrossSellX, 290, APPSHELL_MOVIE_1265, kCrossSellHelp},
    {29113, kCrossSellX, 340, APPSHELL_MOVIE_1265 + 4, kCrossSellHelp},
    {29115, kCrossSellX, 390, APPSHELL_MOVIE_1265 + 1, kCrossSellHelp},
};
// The three offered everywhere else.
const std::vector<MenuScreenButton> kSetB = {
    {29116, kCrossSellX, 165, APPSHELL_MOVIE_1265 + 2, kCrossSellHelp},
    {29117, kCrossSellX, 270, APPSHELL_MOVIE_1265 + 3, kCrossSellHelp},
    {29118, kCrossSellX, 375, APPSHELL_MOVIE_1270, kCrossSellHelp},
};

// US English, Canadian English, Mexican Spanish and the bare English primary language id.
constexpr long kSetALanguages[] = {0x409, 0x1009, 0x80A, 0x9};

}  // namespace

// ---------------------------------------------------------------------------

ClosingMenuScreen::ClosingMenuScreen(CShell* parent, int titleTextId)
    : CFwdBkScreen(parent, kBackground, titleTextId, kStripBitmap, RECT{0, 0, 800, 600}) {}

CHighlightBtnShell* ClosingMenuScreen::CreateBackButton(int) {
  return CreateStandardButton(STDBUTTON_CANCEL, 0, INTERFACESOUND_CANCEL, STDBUTTON_RIGHT);
}

void ClosingMenuScreen::AddButtons(const std::vector<MenuScreenButton>& buttons, ButtonFaces faces,
                                   bool dialogControls) {
  // The copy outlives the caller's list, which may be a temporary, because Process searches it on
  // later ticks.
  mButtons = buttons;
  for (const MenuScreenButton& entry : buttons) {
    const CRect rect(0, 0, faces.width, kButtonHeight);
    auto* caption =
        new TextInfo(static_cast<DWORD>(entry.caption), rect, kCaptionPoints, kCentredLine, kWhite, kNoColour, true);
    // The credits button keeps the caption's own highlight colour.
    if (entry.caption != kCreditsCaption) caption->SetTextColorOn(kWhite, kNoColour);
    // The caption id goes in as the button's id too, so the captions within one table must differ;
    // otherwise Process would find the first entry for both.
    auto* info = new ButtonInfo(GetBmpInstance(), entry.caption, CPoint(entry.x, entry.y), rect, faces.normal,
                                faces.lit, 0, BUTTONSTATE_NORMAL);
    auto* button = new CHighlightBtnShell(this, info, nullptr, caption, false, 1.0f, 0);
    button->SetHelpTextId(entry.help);
    if (dialogControls)
      AddDialogControl(button);
    else
      AddControl(button);
  }
}

bool ClosingMenuScreen::Process() {
  const int state = GetState();
  if (state == DIALOG_BACK) {
    CloseBack();
  } else {
    for (const MenuScreenButton& entry : mButtons) {
      if (entry.caption != state) continue;
      // The exit code goes in before OnNext so that it is in place when the base class leaves the
      // screen.
      SetExitCode(entry.exitCode);
      CFwdBkScreen::OnNext();
      break;
    }
  }
  return CFwdBkScreen::Process();
}

// ---------------------------------------------------------------------------

void CInsideHvShell::Start() {
  Init(1005);
  AddButtons(kInsideHvButtons, kInsideHvFaces, true);
  randomize();
}

// Reached from Process on DIALOG_BACK, while OnBack is a separate way out; both must name the main
// menu as the next screen.
void CInsideHvShell::CloseBack() {
  SetExitCode(APPSHELL_MAIN_MENU);
  CFwdBkScreen::OnCancel();
}

bool CInsideHvShell::OnBack() {
  SetExitCode(APPSHELL_MAIN_MENU);
  return CFwdBkScreen::OnBack();
}

// ---------------------------------------------------------------------------

long CrossSellShell::UserLanguage() {
  char text[16] = "";
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE, text, sizeof text);
  // The locale text is hexadecimal without a prefix: "0409" has to be read in base 16 to give
  // 0x409.
  return std::strtol(text, nullptr, 16);
}

// Only an exact id matches; British English, 0x809, shares the primary language of 0x409 but gets
// set B.
std::vector<MenuScreenButton> CrossSellShell::ButtonsForLanguage(long languageId) {
  for (long id : kSetALanguages)
    if (id == languageId) return kSetA;
  return kSetB;
}

void CrossSellShell::Start() {
  Init(1005);
  AddButtons(ButtonsForLanguage(UserLanguage()), kCrossSellFaces, false);
}

void CrossSellShell::CloseBack() {
  SetExitCode(APPSHELL_MAIN_MENU);
  // Goes straight to CDialogScreen, past the CFwdBkScreen handling that the other menu uses.
  CDialogScreen::OnCancel();
}

bool CrossSellShell::OnBack() {
  SetExitCode(APPSHELL_MAIN_MENU);
  return CDialogScreen::OnBack();
}

// ---------------------------------------------------------------------------

CDemoExitShell::CDemoExitShell(CShell* parent) : CDialogScreen(parent, RECT{0, 0, 800, 600}) {
  // ShowCursor moves a counter and returns its new value; the pointer is hidden only below 0, so
  // the loop runs until every earlier show is undone.
  while (ShowCursor(FALSE) >= 0) {
  }
}

void CDemoExitShell::Start() {
  BuildScreen(kBackground, true);
  POINT point{520, 180};
  // SetCursorPos takes screen coordinates, so the point is converted first. The pointer is moved
  // while still hidden and then appears in its new place.
  LocalToScreenPoint(point);
  SetCursorPos(point.x, point.y);
  // Counterpart of the constructor's loop: counts up until the pointer is visible again at 0.
  while (ShowCursor(TRUE) < 0) {
  }
  // Stamp 0 measures the minimum time and stamp 1 the automatic close; both start here.
  mClock.Stamp(0);
  mClock.Stamp(1);
  randomize();
}

bool CDemoExitShell::OnKey(const ShellKeyEvent& event) {
  if (event.message == WM_KEYDOWN) {
    // Only posts the request; Process holds it back until the minimum time is over.
    PostCommand(DIALOG_BACK);
    return true;
  }
  return CDialogScreen::OnKey(event);
}

bool CDemoExitShell::OnMouse(const ShellMouseEvent& event) {
  if (event.message == WM_LBUTTONDOWN || event.message == WM_LBUTTONDBLCLK) {
    PostCommand(DIALOG_BACK);
    return true;
  }
  return CDialogScreen::OnMouse(event);
}

bool CDemoExitShell::Process() {
  if (GetState() == DIALOG_BACK) {
    // A request in the first seconds waits until the splash has been seen.
    if (mClock.LastStamp(0) <= kMinimumTime) {
      // Posting again carries the request from tick to tick: a key pressed at 2000 ms closes the
      // splash once more than 5000 ms have passed.
      PostCommand(DIALOG_BACK);
      return true;
    }
    CloseProgram();
  } else if (mClock.LastStamp(1) > kCloseTime) {
    CloseProgram();
  }
  return CDialogScreen::Process();
}

// This way out closes at once, without the wait that Process applies to keys and clicks.
bool CDemoExitShell::OnBack() {
  CloseProgram();
  return true;
}

void CDemoExitShell::CloseProgram() {
  SetExitCode(SHELL_CLOSE);
  CDialogScreen::OnCancel();
}
