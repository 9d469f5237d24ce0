/*
 * Gives dialog screens their common frame: modal opening and closing, the standard buttons,
 * keyboard focus and a help line. BuildScreen fits the screen to its parent, takes the input if
 * modal and starts the display. Buttons then post DIALOG commands, which Process hands to OnNext,
 * OnBack, OnCancel or OnHelp, and the closed flags record the way out. Controls added through
 * AddDialogControl share one selection and form the focus order. End and the destructor both give
 * back the situation events, which are counted across all screens.
 */
#include "shell/DialogScreen.h"

#include <algorithm>
#include <cstring>

#include "Image/Image.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "Win32/WinMain.h"
#include "controls/AnimatedControlShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/SituationCommand.h"
#include "model/settings/RegEntry.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/RootServices.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

// The situation events the dialogs switch off while one is up.
constexpr int kDialogSituationEvents = 14;
// Modal screens holding those events off; they come back when the last goes.
int gSituationHolds = 0;

constexpr int kStandardButtonWidth = 118;
constexpr int kStandardButtonHeight = 27;
constexpr WORD kStandardButtonNormal = 1430;
constexpr WORD kStandardButtonHighlighted = 1429;

struct StandardButton {
  int command;
  int caption;
};

// By kind, 1 to 8.
constexpr StandardButton kStandardButtons[] = {
    {DIALOG_NEXT, 29005},   {DIALOG_BACK, 29000}, {DIALOG_NEXT, 32067}, {DIALOG_NEXT, 29004},
    {DIALOG_CANCEL, 29001}, {DIALOG_NEXT, 31729}, {DIALOG_NEXT, 29072}, {DIALOG_NEXT, 29018},
};

// Takes every queued copy of the command out of the queue.
void DropQueued(CShell& shell, int command) {
  // Each successful find also removes the entry, so the loop ends with -1 once no copy is left. A
  // command queued twice, as by a quick second click, then acts once.
  while (shell.FindCommand(command, true) != -1) {
  }
}

}  // namespace

CDialogScreen::CDialogScreen(CShell* parent, const RECT& rect)
    : CAnimatedDisplayShell(rect, 0),
      mClosedForward(false),
      mClosedBack(false),
      mSelectedControl(nullptr),
      mHelpLine(nullptr),
      mParentShell(parent),
      mModal(false),
      mPendingHelpTextId(0),
      mHoldsSituationEvents(false) {
  CCameraCommand().LetterBox(0.0f, 0.0f, TRANSITION_START_NOW);
}

CDialogScreen::~CDialogScreen() {
  // The controls tell the screen they leave while its list still exists.
  RemoveAllChildren();
  // Covers a screen deleted without End; after an End the flag is already clear and this does
  // nothing.
  ReleaseSituationEvents();
  // The help line has automatic deletion turned off in NewTextElement, so it is deleted here.
  delete mHelpLine;
}

// ---------------------------------------------------------------------------
// Building and ending

void CDialogScreen::BuildScreen(int backgroundId, bool modal) {
  mModal = modal;
  // Before the screen is placed in a parent's child list mParent can be null, so the parent given
  // to the constructor stands in.
  CShell* parent = mParent ? mParent : mParentShell;
  if (parent) {
    const RECT rect = *parent->GetRect();
    OnParentRectChanged(rect, SIZE{rect.right - rect.left, rect.bottom - rect.top});
  }
  if (modal) {
    PushModalShell(this);
    HoldSituationEvents();
    // ShowCursor adds one to a display counter and returns the new value, and the cursor shows
    // from 0 upwards. A counter of -3 therefore takes three calls.
    while (ShowCursor(TRUE) < 0) {
    }
    SendToRootShell(GM_MODALOPENED, 0);
  }
  if (!mHelpLine) {
    auto* info = new TextInfo("", CRect(100, 560, 565, 600), 10, kCentredLine, kWhite, CLR_NONE, true);
    info->SetTextColorOn(kWhite, CLR_NONE);
    info->SetFont(12, "Myriad Pro", false, true, -1);
    mHelpLine = NewTextElement(info, kLabelSortOrder);
  }
  // The base class is named so that a derived screen's own Start is not entered. It runs before
  // SetBackground because it creates the animated background, if there is a frame to wrap, and the
  // picture then goes to that.
  CAnimatedDisplayShell::Start();
  SetBackground(static_cast<WORD>(backgroundId), GetBackgroundFlags(), nullptr);
}

int CDialogScreen::End() {
  const int exitCode = CAnimatedDisplayShell::End();
  ReleaseSituationEvents();
  if (mModal) SendToRootShell(GM_MODALCLOSED, 0);
  return exitCode;
}

void CDialogScreen::HoldSituationEvents() {
  // The flag limits each screen to one hold, so the shared count stays equal to the number of
  // screens holding.
  if (mHoldsSituationEvents) return;
  mHoldsSituationEvents = true;
  ++gSituationHolds;
  SituationCommand().DisableEvents(kDialogSituationEvents);
}

void CDialogScreen::ReleaseSituationEvents() {
  if (!mHoldsSituationEvents) return;
  mHoldsSituationEvents = false;
  // With one dialog opened over another the count is 2; closing the upper one leaves 1 and the
  // events stay off, and closing the lower one reaches 0 and turns them on.
  if (--gSituationHolds == 0) SituationCommand().EnableEvents(kDialogSituationEvents);
}

void CDialogScreen::OnParentRectChanged(const RECT& parentRect, const SIZE& size) {
  CAnimatedDisplayShell::SetRect(parentRect, size);
}

// ---------------------------------------------------------------------------
// Commands

bool CDialogScreen::Process() {
  switch (GetState()) {
    case DIALOG_BACK:
      // The queue is emptied of the command before the handler runs, so anything the handler posts
      // itself is kept.
      DropQueued(*this, DIALOG_BACK);
      OnBack();
      break;
    case DIALOG_CANCEL:
      DropQueued(*this, DIALOG_CANCEL);
      OnCancel();
      break;
    case DIALOG_HELP:
      DropQueued(*this, DIALOG_HELP);
      OnHelp();
      break;
    case DIALOG_NEXT:
      DropQueued(*this, DIALOG_NEXT);
      OnNext();
      break;
    default: break;
  }
  return CAnimatedDisplayShell::Process();
}

bool CDialogScreen::OnNext() {
  mClosedForward = true;
  PostCommand(SHELL_CLOSE);
  return true;
}

bool CDialogScreen::OnBack() {
  // Records the answer but posts no SHELL_CLOSE, unlike OnCancel, which sets the same flag and
  // closes.
  mClosedBack = true;
  return true;
}

bool CDialogScreen::OnHelp() {
  CRootServices* root = GetRootServices();
  return root && root->SendToSession(GM_HELP, 0);
}

bool CDialogScreen::OnCancel() {
  mClosedBack = true;
  PostCommand(SHELL_CLOSE);
  return true;
}

// ---------------------------------------------------------------------------
// Input

bool CDialogScreen::OnSetCursor(const ShellMouseEvent&) {
  // Replaces the base version completely. That version is what records edges in mDragState, so a
  // dialog using this one picks up no edges to drag.
  SetCursor(LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(CAnimatedControlShell::kControlCursorId)));
  return true;
}

bool CDialogScreen::OnShellMessage(const ShellMessage& message) {
  // The help line exists only after BuildScreen; until then the messages go straight to the base
  // class.
  if (!mHelpLine) return CAnimatedDisplayShell::OnShellMessage(message);
  switch (message.id) {
    case GM_SHOWHELPTEXT:
      // A text already on show is not replaced; the new one waits until GM_RESTOREHELPTEXT.
      // Showing 5, then 6, keeps 5 on the line with 6 pending; the first restore shows 6 and the
      // second blanks the line. Only the latest waiting text is kept, and 0 stands for none.
      if (!mHelpLine->GetTextInfo()->Text().IsEmpty()) {
        mPendingHelpTextId = static_cast<int>(message.param);
      } else {
        mHelpLine->SetText(static_cast<DWORD>(message.param));
        StartAnimation(mHelpLine);
        mPendingHelpTextId = 0;
      }
      return true;
    case GM_RESTOREHELPTEXT:
      if (mPendingHelpTextId != 0) {
        mHelpLine->SetText(static_cast<DWORD>(mPendingHelpTextId));
        mPendingHelpTextId = 0;
      } else {
        mHelpLine->SetText("");
      }
      break;
    default: break;
  }
  return CAnimatedDisplayShell::OnShellMessage(message);
}

bool CDialogScreen::OnKey(const ShellKeyEvent& event) {
  // The base class gets the key first, so a control that uses the arrows or Tab itself keeps them
  // from moving the focus.
  if (CAnimatedDisplayShell::OnKey(event)) return true;
  if (!mModal || event.message != WM_KEYDOWN) return false;
  switch (static_cast<int>(event.key)) {
    // GetAsyncKeyState sets the top bit while the key is down, which makes the result negative.
    case VK_TAB: return GetAsyncKeyState(VK_SHIFT) < 0 ? FocusPrevious() : FocusNext();
    case VK_LEFT:
    case VK_UP: return FocusPrevious();
    case VK_RIGHT:
    case VK_DOWN: return FocusNext();
    default: return false;
  }
}

bool CDialogScreen::FocusNext() { return FocusStep(1); }

bool CDialogScreen::FocusPrevious() { return FocusStep(-1); }

bool CDialogScreen::FocusStep(int step) {
  if (mControls.empty()) return false;
  const auto count = static_cast<int>(mControls.size());
  const auto found = std::find(mControls.begin(), mControls.end(), mSelectedControl);
  // This start value serves both as the first choice when nothing is selected and as the wrap.
  // With three controls, a step forward from index 2 gives 3, which is out of range, so next stays
  // 0; a step back from 0 ends at 2.
  int next = step > 0 ? 0 : count - 1;
  if (mSelectedControl && found != mControls.end()) {
    const auto at = static_cast<int>(found - mControls.begin()) + step;
    if (at >= 0 && at < count) next = at;
  }
  return SetFocus(mControls[static_cast<std::size_t>(next)]) != nullptr;
}

// ---------------------------------------------------------------------------
// Pictures and controls

Animate* CDialogScreen::NewPicture(int bitmapId, int x, int y, int sortOrder, float scale) {
  auto* picture =
      new ShowAnimate(new SurfaceFrame(static_cast<WORD>(bitmapId), CPoint(x, y), scale, GetBmpInstance(), nullptr),
                      sortOrder, ShowAnimate::kStill, 0);
  // The caller owns the picture and has to delete it.
  picture->AutoDelete(false);
  return picture;
}

AnimatedText* CDialogScreen::NewTextElement(TextInfo* info, int sortOrder) {
  auto* text = new AnimatedText(info);
  text->AutoDelete(false);
  text->SetSortOrder(sortOrder);
  return text;
}

CHighlightBtnShell* CDialogScreen::CreateStandardButton(StandardButtonKind kind, int, InterfaceSounds sound,
                                                        StandardButtonPosition position) {
  // Also guards the table lookup below, which has entries for these kinds only.
  if (kind < STDBUTTON_NEXT || kind > STDBUTTON_LARCHPROOF_NEXT) return nullptr;
  const StandardButton& button = kStandardButtons[kind - STDBUTTON_NEXT];
  // The two places lie side by side: the left one spans 560 to 678 and the right one 679 to 797.
  const int left = position == STDBUTTON_LEFT ? 560 : 679;
  const CRect rect(left, 562, left + kStandardButtonWidth, 562 + kStandardButtonHeight);
  auto* caption = new TextInfo(static_cast<DWORD>(button.caption), rect, 12, kCentredLine, kWhite, CLR_NONE, true);
  auto* info = new ButtonInfo(GetBmpInstance(), button.command, rect.TopLeft(),
                              CRect(0, 0, kStandardButtonWidth, kStandardButtonHeight), kStandardButtonNormal,
                              kStandardButtonHighlighted, 0, BUTTONSTATE_NORMAL);
  auto* control = new CHighlightBtnShell(this, info, nullptr, caption, false, 1.0f, 0);
  control->SetClickSound(sound);
  AddDialogControl(control);
  return control;
}

void CDialogScreen::AddDialogControl(CButtonShell* control) {
  // The order of these calls is the order in which Tab and the arrow keys visit the controls.
  mControls.push_back(control);
  // All controls receive the address of the same member, so they share one selection that
  // FocusStep can read.
  control->SetGroup(&mSelectedControl);
  AddControl(control);
}

void CDialogScreen::OnControlEnded(CDisplayControl* control) {
  const auto found =
      std::find_if(mControls.begin(), mControls.end(), [control](CButtonShell* listed) { return listed == control; });
  // Controls added with AddControl alone are not in this list, so finding nothing is normal.
  if (found != mControls.end()) mControls.erase(found);
  // Without this the next focus step would compare against a control that has left the screen.
  if (mSelectedControl == control) mSelectedControl = nullptr;
}

// ---------------------------------------------------------------------------
// Interface values

bool CDialogScreen::ReadInterfaceValue(const char* name, void* buffer, DWORD size) {
  // One byte more than asked tells a longer value from one of the right size.
  std::vector<BYTE> value(static_cast<std::size_t>(size) + 1);
  // On a missing value or another length the caller's buffer is left untouched, so a default
  // placed there beforehand survives.
  if (RegEntry(HKEY_CURRENT_USER, kInterfaceKey).GetValue(name, value.data(), size + 1) != size) return false;
  std::memcpy(buffer, value.data(), size);
  return true;
}

bool CDialogScreen::WriteInterfaceValue(const char* name, const void* data, DWORD size) {
  // The length stored here is the one ReadInterfaceValue must ask for, since it accepts only an
  // exact match.
  return CreateRegEntry(HKEY_CURRENT_USER, kInterfaceKey).SetValue(name, data, size, REG_BINARY);
}
