/*
 * Turns window messages into calls on the shell tree and on the running session. WindowProc sorts
 * them: mouse and key messages become shell events for InputTarget's shell, while accelerators
 * come back as WM_COMMAND and end as packets, posted root commands or a quit. The 100 ms timer
 * drives shell timers, the tool tip and a deferred quit. The root shell must be set before Create,
 * since WM_CREATE fails without one, and the accelerator table registered by then. Close drops the
 * root pointer, which is why handlers test it before use.
 */
#include "app/MainFrame.h"

#include <algorithm>
#include <cstring>

#include "AppShell.h"
#include "Language/Language.h"
#include "Mfc/CCriticalSection.h"
#include "SessionShell.h"
#include "Utils/Utils.h"
#include "Win32/Accelerators.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "Win32/Resources.h"
#include "Win32/Windowing.h"
#include "controls/EditTextShell.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/FontManager.h"
#include "model/kernel/NetworkPacket.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "round/InRoundPackets.h"
#include "round/RunningRound.h"
#include "shell/ShellRegistry.h"

// Set in the constructor, before a window exists, so that messages sent while the window is being
// created already reach the object.
CMainFrame* gpMainFrame = nullptr;

namespace {

// The one message PostUserMessage and SendUserMessage use; the session message id travels in
// wParam and its value in lParam.
constexpr UINT kUserMessage = WM_USER + 1;
constexpr DWORD kMainWindowStyle = 0x90000008;
constexpr int kTitleBufferSize = 100;
constexpr UINT kTimerIntervalMs = 100;
// Checked on the 100 ms timer, so a tip comes on the first tick more than 500 ms after the last
// movement.
constexpr DWORD kToolTipRestMs = 500;
constexpr UINT kKeyDropFlag = 0x1000;
constexpr UINT kMiddleButtonFlag = 0x10;
// One less than the size of mTypeAhead, whose eighth byte stays the terminating zero.
constexpr int kTypeAheadKeep = 7;
// This id and the next are session messages; the three after them are commands posted to the root.
constexpr int kSessionHighLatency = 1059;
constexpr int kSessionResync = 1064;
constexpr int kSaveGameCommand = 114;
constexpr int kOptionsCommand = 118;
constexpr int kLeaderboardCommand = 164;

// Accelerator ids the in-round tool bar answers to, as pairs (accelerator, tool-bar command).
struct CommandMapping {
  int accelerator;
  int command;
};
constexpr CommandMapping kToolBarMap[] = {
    {78, 28217},   {141, 28216},  {210, 28205},  {311, 28207},  {412, 28208},  {614, 28203},
    {715, 28220},  {725, 28202},  {826, 28201},  {7160, 28235}, {7161, 28236}, {7162, 28237},
    {7163, 28238}, {7164, 28239}, {7166, 28240}, {7167, 28241},
};
// The 'C' key's id. It stands for one of two buttons, whichever the tool bar holds at that moment,
// so it can't be a fixed pair in the table.
constexpr int kShortcutWithChoice = 585;
constexpr int kShortcutFirstChoice = 28218;
constexpr int kShortcutSecondChoice = 28219;

// Every key of an in-round command passes the shortcut's checks: the menu
// holds the command and a local human plays.
bool IsToolBarShortcut(int id) {
  return id == kShortcutWithChoice ||
         std::any_of(std::begin(kToolBarMap), std::end(kToolBarMap),
                     [id](const CommandMapping& mapping) { return mapping.accelerator == id; });
}

ShellMessage Message(int id, LPARAM param = 0) { return ShellMessage{0, id, 0, param}; }

}  // namespace

// Messages that come before a frame exists, or after its destructor has cleared the pointer, get
// the default handling.
LRESULT CALLBACK MainFrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (gpMainFrame) return gpMainFrame->WindowProc(window, message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

// Stores the table under the id LoadAccelerators asks for, so it has to run before Create. The
// modifiers must match exactly: plain 'S' doesn't save, Ctrl+S does. A new key needs an id that
// OnCommand handles, either in its switch or, for an in-round button, as a pair in kToolBarMap.
// The letters without a modifier are also ordinary typing, which OnToolBarShortcut sorts out.
void RegisterMainFrameAccelerators() {
  // Our keys for the commands the frame knows; 'C' is the one that still works over a modal shell.
  Platform::RegisterAcceleratorTable(kMainFrameAccelerators,
                                     {
                                         {FVIRTKEY | FCONTROL, 'S', MAINFRAME_SAVE_GAME},
                                         {FVIRTKEY | FCONTROL, 'A', MAINFRAME_ABORT_ROUND},
                                         {FVIRTKEY | FCONTROL, 'O', MAINFRAME_SHOW_OPTIONS},
                                         {FVIRTKEY | FALT, 'X', MAINFRAME_QUIT},
                                         {FVIRTKEY | FCONTROL, 'L', MAINFRAME_SHOW_LEADERBOARD},
                                         {FVIRTKEY | FCONTROL, 'M', MAINFRAME_UPDATE_REMOTE_MESSAGES},
                                         {FVIRTKEY | FCONTROL | FSHIFT, 'H', MAINFRAME_TOGGLE_HIGH_LATENCY},
                                         {FVIRTKEY | FCONTROL | FSHIFT, 'R', MAINFRAME_RESYNC_SESSION},
                                         {FVIRTKEY, 'C', static_cast<WORD>(kShortcutWithChoice)},
                                         {FVIRTKEY, 'G', 311},
                                         {FVIRTKEY, 'T', 412},
                                         {FVIRTKEY, 'N', 78},
                                         {FVIRTKEY, 'F', 141},
                                         {FVIRTKEY, 'V', 210},
                                         {FVIRTKEY, 'P', 614},
                                         {FVIRTKEY, 'U', 715},
                                         {FVIRTKEY, 'W', 725},
                                         {FVIRTKEY, 'Z', 826},
                                         {FVIRTKEY, VK_F1, 7160},
                                         {FVIRTKEY, VK_F2, 7161},
                                         {FVIRTKEY, VK_F3, 7162},
                                         {FVIRTKEY, VK_F4, 7163},
                                         {FVIRTKEY, VK_F5, 7164},
                                         {FVIRTKEY, VK_F7, 7166},
                                         {FVIRTKEY, VK_F8, 7167},
                                     });
}

CMainFrame::CMainFrame()
    : mActive(true),
      mAppShell(nullptr),
      mCursorX(0),
      mCursorY(0),
      mLastMoveTick(0),
      mQuitRequested(false),
      mTypeAhead{},
      mLastKey(0),
      mWindow(nullptr),
      mAccelerators(nullptr) {
  gpMainFrame = this;
}

CMainFrame::~CMainFrame() {
  DestroyAccelerators();
  // DestroyWindow sends WM_DESTROY before it returns, and OnDestroy must still be reached through
  // gpMainFrame to release the display; clearing the pointer first would skip that.
  if (mWindow) DestroyWindow(mWindow);
  // Another frame may have taken the pointer over since; it is left alone then.
  if (gpMainFrame == this) gpMainFrame = nullptr;
}

bool CMainFrame::Create(HINSTANCE textModule, UINT titleId, LPCSTR className) {
  char title[kTitleBufferSize] = {};
  LoadStringA(textModule, titleId, title, kTitleBufferSize);
  if (char* newline = std::strchr(title, '\n')) *newline = '\0';
  mTitle = title;
  // WM_CREATE runs inside this call. OnCreate answers -1 when no root shell is set, which makes
  // the creation fail and Create return false.
  const HWND window = CreateWindowExA(0, className, title, kMainWindowStyle, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                      GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
  if (!window) return false;
  mWindow = window;
  SetMainHWND(window);
  LoadAccelerators();
  // Started last, so the first tick finds the window handle and the accelerators in place.
  SetTimer(window, kMainFrameTimer, kTimerIntervalMs, nullptr);
  return true;
}

void CMainFrame::LoadAccelerators() {
  // Overwrites the handle, so a reload calls DestroyAccelerators first.
  mAccelerators = LoadAcceleratorsA(GetTxtInstance(), MAKEINTRESOURCEA(kMainFrameAccelerators));
}

void CMainFrame::DestroyAccelerators() {
  if (!mAccelerators) return;
  DestroyAcceleratorTable(mAccelerators);
  mAccelerators = nullptr;
}

bool CMainFrame::TranslateAccelerator(MSG* msg) { return TranslateAcceleratorA(mWindow, mAccelerators, msg) != 0; }

// Runs before a message is translated and dispatched. TranslateAccelerator sends WM_COMMAND
// straight into WindowProc, so the whole command is carried out before this returns.
bool CMainFrame::PreTranslateMessage(MSG* msg) {
  // Alt+Space would otherwise open the window's system menu.
  if (msg->message == WM_SYSCHAR && msg->wParam == ' ') return true;
  // Covers the key messages from WM_KEYDOWN (256) up to 264. While a modal shell is up they bypass
  // the table and go to that shell; the press of 'C' is the exception.
  const bool keyMessage = msg->message >= WM_KEYFIRST && msg->message <= 264;
  if (keyMessage && mAppShell && GetTopModalShell() && !(msg->message == WM_KEYDOWN && msg->wParam == 'C'))
    return false;
  // Lets HandOnKey find the message during the command. The pointer belongs to the caller, so it
  // is cleared as soon as the table is done.
  mTranslating = msg;
  const bool consumed = TranslateAccelerator(msg);
  mTranslating = nullptr;
  return consumed;
}

LRESULT CMainFrame::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Split once for several messages: for keys the low word is the repeat count and the high word
  // the flags; for WM_SETCURSOR the high word is the mouse message.
  const UINT repeat = LOWORD(static_cast<DWORD_PTR>(lParam));
  const UINT flags = HIWORD(static_cast<DWORD_PTR>(lParam));
  const UINT key = static_cast<UINT>(wParam);
  switch (message) {
    // CreateWindowExA hasn't returned the handle yet, and MakeTopmost in OnCreate needs it.
    case WM_CREATE: mWindow = window; return OnCreate();
    case WM_DESTROY: OnDestroy(); return 1;
    case WM_SIZE:
      OnSize(wParam, LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
      return 1;
    case WM_CLOSE: OnClose(); return 1;
    // Claims the background is erased, so Windows doesn't paint over the picture.
    case WM_ERASEBKGND: return 1;
    case WM_ACTIVATEAPP: mActive = wParam != 0; return 1;
    // The cast to SHORT keeps negative hit-test codes negative.
    case WM_SETCURSOR: return OnSetCursor(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))), flags);
    case WM_KEYDOWN: OnKeyDown(key, repeat, flags); return 1;
    case WM_KEYUP: OnKeyUp(key, repeat, flags); return 1;
    case WM_CHAR: OnChar(key, repeat, flags); return 1;
    // Returning here keeps the system keys from DefWindowProcA, so its own handling, such as
    // Alt+F4, doesn't happen.
    case WM_SYSKEYDOWN: OnSysKeyDown(key, repeat, flags); return 1;
    case WM_SYSKEYUP: OnSysKeyUp(key, repeat, flags); return 1;
    case WM_SYSCHAR: OnSysChar(key, repeat, flags); return 1;
    case WM_COMMAND: OnCommand(LOWORD(static_cast<DWORD_PTR>(wParam))); return 1;
    case WM_TIMER: OnTimer(wParam); return 1;
    case WM_MOUSEWHEEL: OnMouseWheel(wParam, lParam); return 1;
    case kUserMessage: OnUserMessage(wParam, lParam); return 1;
    default: break;
  }
  // Takes in moves and the left and right buttons; middle-button messages lie above this range and
  // get the default handling. The points arrive in client coordinates, while the shells start from
  // screen coordinates.
  if (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(window, &point);
    DispatchMouse(ShellMouseEvent{message, static_cast<UINT>(wParam), 0, point});
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int CMainFrame::OnCreate() {
  if (!mAppShell) return -1;
  MakeTopmost();
  if (CRenderSettings* settings = CSystemCommand().GetRenderSettings()) settings->LoadFromRegistry();
  mAppShell->SetRect(RECT{0, 0, 0, 0}, SIZE{800, 600});
  mAppShell->SetExitCode(-1);
  std::fill(std::begin(mTypeAhead), std::end(mTypeAhead), '\0');
  return 0;
}

void CMainFrame::OnDestroy() {
  // The shells end while the display still exists; it is released after them, under its lock, so
  // that code holding the lock has finished with it.
  if (mAppShell) mAppShell->End();
  CSingleLock lock(mDisplay.GetLock(), TRUE);
  mDisplay.Release();
}

void CMainFrame::OnSize(WPARAM type, int width, int height) {
  {
    CSingleLock lock(mDisplay.GetLock(), TRUE);
    if (mDisplay.IsFullScreenMode()) return;
  }
  // A minimised window reports a size of zero, which must not become the shells' layout.
  if (mAppShell && type != SIZE_MINIMIZED) mAppShell->SetRect(RECT{0, 0, 0, 0}, SIZE{width, height});
}

void CMainFrame::OnClose() {
  // Applies to WM_CLOSE; the quit accelerator and RequestQuit call Quit directly and pass this
  // check by.
  if (mAppShell && mAppShell->closeBlocked) return;
  Quit();
}

// With no modal shell the point stays in screen coordinates and the root is returned, null or not,
// so callers check mAppShell beforehand.
CShell* CMainFrame::InputTarget(POINT& point) const {
  CShell* modal = GetTopModalShell();
  if (!modal) return mAppShell;
  modal->ScreenToLocalPoint(point);
  modal->LocalToParentPoint(point);
  return modal;
}

bool CMainFrame::DispatchMouse(ShellMouseEvent event) {
  if (!mAppShell || mAppShell->IsPaused()) return false;
  // Comes first, so the root hears GM_MOUSEMOVED before the target gets the event.
  TrackCursor();
  CShell* target = InputTarget(event.point);
  CShellUseGuard guard(target);
  return target->OnMouse(event);
}

void CMainFrame::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  // The wheel's point is in screen coordinates already.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  DispatchMouse(ShellMouseEvent{WM_MOUSEWHEEL, GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point});
}

// Needs a root shell, which DispatchMouse has checked.
void CMainFrame::TrackCursor() {
  POINT point{};
  GetCursorPos(&point);
  // Windows also sends mouse messages without movement; comparing positions keeps those from
  // restarting the tool-tip wait.
  if (point.x == mCursorX && point.y == mCursorY) return;
  mCursorX = point.x;
  mCursorY = point.y;
  mLastMoveTick = GetAccurateTickCount();
  mAppShell->OnShellMessage(Message(GM_MOUSEMOVED));
}

// GetAsyncKeyState reports physical buttons, with the top bit (a negative value) meaning down.
// With swapped buttons the physical left one therefore counts as MK_RBUTTON. The swap setting is
// read once, at the first call.
UINT CMainFrame::GetMouseButtonState() {
  static const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
  UINT keys = 0;
  if (GetAsyncKeyState(VK_MBUTTON) < 0) keys |= kMiddleButtonFlag;
  if (GetAsyncKeyState(VK_LBUTTON) < 0) keys |= swapped ? MK_RBUTTON : MK_LBUTTON;
  if (GetAsyncKeyState(VK_RBUTTON) < 0) keys |= swapped ? MK_LBUTTON : MK_RBUTTON;
  return keys;
}

BOOL CMainFrame::OnSetCursor(int hitTest, UINT mouseMessage) {
  if (mAppShell && !mAppShell->IsPaused()) {
    ShellMouseEvent event{mouseMessage, GetMouseButtonState(), 0, POINT{}};
    GetCursorPos(&event.point);
    CShell* modal = GetTopModalShell();
    // A modal shell is asked even when the cursor is outside the client area; the root just inside
    // it. If the shell declines, or is paused, the arrow is set.
    if (modal || hitTest == HTCLIENT) {
      CShell* target = InputTarget(event.point);
      CShellUseGuard guard(target);
      if (target->OnSetCursor(event)) return TRUE;
    }
  }
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  return FALSE;
}

bool CMainFrame::DispatchKey(const ShellKeyEvent& event) {
  // The flag is tested in the high word of lParam, so it is bit 28 of the whole value. Unlike the
  // mouse path there is no pause test here: keys still reach a paused root.
  if ((event.flags & kKeyDropFlag) || !mAppShell) return false;
  CShell* modal = GetTopModalShell();
  CShell* target = modal ? modal : mAppShell;
  CShellUseGuard guard(target);
  return target->OnKey(event);
}

void CMainFrame::OnKeyDown(UINT key, UINT, UINT flags) {
  mLastKey = static_cast<char>(key);
  // These are virtual-key codes, not characters. The top-row digits equal '0' to '9', but F6 (117)
  // also falls in the range and is stored, which ends a run of digits.
  if (mLastKey >= 32 && mLastKey <= 122) {
    // Shifts the six newest keys up by one and drops the oldest, so index 0 is free for the new
    // key.
    std::memmove(mTypeAhead + 1, mTypeAhead, kTypeAheadKeep - 1);
    mTypeAhead[0] = mLastKey;
    mTypeAhead[kTypeAheadKeep] = '\0';
  }
  if (key == VK_F10 || key == VK_F12) return;
  DispatchKey(ShellKeyEvent{WM_KEYDOWN, flags, key});
}

void CMainFrame::OnKeyUp(UINT key, UINT, UINT flags) { DispatchKey(ShellKeyEvent{WM_KEYUP, flags, key}); }

void CMainFrame::OnChar(UINT character, UINT, UINT flags) { DispatchKey(ShellKeyEvent{WM_CHAR, flags, character}); }

void CMainFrame::OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_F10 || !mAppShell) return;
  // Without a modal shell just the Alt key itself gets through, when its repeat count is below 2.
  // System keys are passed on as plain WM_KEYDOWN, so shells needn't tell the two kinds apart.
  if (GetTopModalShell() || (key == VK_MENU && repeat < 2)) DispatchKey(ShellKeyEvent{WM_KEYDOWN, flags, key});
}

void CMainFrame::OnSysKeyUp(UINT key, UINT, UINT flags) {
  if (mAppShell && GetTopModalShell()) DispatchKey(ShellKeyEvent{WM_KEYUP, flags, key});
}

void CMainFrame::OnSysChar(UINT character, UINT, UINT flags) {
  if (mAppShell && GetTopModalShell()) DispatchKey(ShellKeyEvent{WM_CHAR, flags, character});
}

void CMainFrame::OnCommand(int id) {
  // Ids that are tool-bar commands already need no mapping and go out as packets. The range
  // includes MAINFRAME_MENU_QUIT (28286), which is thus sent to the session, not acted on here.
  if (id >= MAINFRAME_TOOLBAR_FIRST && id <= MAINFRAME_TOOLBAR_LAST) {
    SendToolBarCommand(id);
    return;
  }
  if (IsToolBarShortcut(id)) {
    OnToolBarShortcut(id);
    return;
  }
  switch (id) {
    case MAINFRAME_SAVE_GAME: PostRootCommandInRound(kSaveGameCommand); break;
    case MAINFRAME_ABORT_ROUND: OnAbortRound(); break;
    case MAINFRAME_SHOW_OPTIONS: PostRootCommandInRound(kOptionsCommand); break;
    case MAINFRAME_QUIT: Quit(); break;
    case MAINFRAME_SHOW_LEADERBOARD: PostRootCommandInRound(kLeaderboardCommand); break;
    case MAINFRAME_UPDATE_REMOTE_MESSAGES: OnUpdateRemoteMessages(); break;
    case MAINFRAME_TOGGLE_HIGH_LATENCY: OnToggleHighLatency(); break;
    // Queued, so it reaches the session through OnUserMessage after the accelerator has been dealt
    // with.
    case MAINFRAME_RESYNC_SESSION: PostUserMessage(kSessionResync, -1); break;
    default: break;
  }
}

void CMainFrame::PostRootCommandInRound(int command) {
  if (!mAppShell || mAppShell->inFrontEnd) return;
  if (mAppShell->FindCommand(command, false) < 0) mAppShell->PostCommand(command);
}

void CMainFrame::OnUpdateRemoteMessages() {
  if (GetInterfaceControl()) RemoteMessage::UpdateMessages(true);
}

void CMainFrame::OnToggleHighLatency() {
  CMachineSettings* settings = CSystemCommand().GetMachineSettings();
  if (!settings) return;
  // Flipped and saved before the session is told, because the message carries no value of its own.
  settings->HighLatency(!settings->HighLatency());
  settings->SaveToRegistry();
  if (mAppShell) mAppShell->SendToSession(kSessionHighLatency, 0);
}

void CMainFrame::OnTimer(UINT_PTR id) {
  if (!mAppShell) {
    // After Close there is nothing left to drive, so the timer ends itself.
    KillTimer(mWindow, id);
    return;
  }
  if (id == kMainFrameTimer) {
    const DWORD now = GetAccurateTickCount();
    TickShellTimers(now);
    CheckToolTip(now);
  }
  if (mQuitRequested) {
    // Cleared before the call: a tick arriving while Quit is still asking then doesn't start a
    // second quit, and a refusal isn't asked again on the next tick.
    mQuitRequested = false;
    Quit();
  }
}

void CMainFrame::CheckToolTip(DWORD now) {
  // Zero means no tip is waiting. The unsigned difference survives a wrap of the tick count: a
  // move at 0xFFFFFF38 and a now of 200 give 400, still too early. The root is tested again
  // because the shell timers have just run.
  if (!mAppShell || mLastMoveTick == 0 || now - mLastMoveTick <= kToolTipRestMs) return;
  // Leaves the tick standing, so the tip is tried again once the window is in front.
  if (GetForegroundWindow() != mWindow) return;
  POINT point{mCursorX, mCursorY};
  CShell* target = InputTarget(point);
  CString text;
  bool hasText = false;
  {
    CShellUseGuard guard(target);
    hasText = target->GetToolTipText(point, text) && !text.IsEmpty();
  }
  if (hasText) {
    // Zero-filled and copied at most one byte short, so the text stays terminated. It lives on the
    // stack: the pointer in the message is good just until OnShellMessage returns. The position is
    // the screen cursor, not the converted point.
    ToolTipRequest request{};
    const std::size_t length =
        std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), sizeof(request.text) - 1);
    std::memcpy(request.text, text.GetString(), length);
    request.x = mCursorX;
    request.y = mCursorY;
    mAppShell->OnShellMessage(Message(GM_TOOLTIPTEXT, reinterpret_cast<LPARAM>(&request)));
  }
  // One question per rest, whether or not there was a text; the next real movement starts the wait
  // again.
  mLastMoveTick = 0;
}

void CMainFrame::Quit() {
  // Brings the window up before the question is put, so the player can see it.
  if (!IsZoomed(mWindow)) ShowWindow(mWindow, SW_RESTORE);
  SetForegroundWindow(mWindow);
  if (!mAppShell) {
    Close();
    return;
  }
  // Kept in a local because Close sets mAppShell to null, and the root is still used below.
  CAppShell* root = mAppShell;
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  SessionShell* session = root->sessionShell;
  // No question without a session, while the root is paused, or once the game is over; the quit
  // then goes straight on.
  const bool ask = session && !root->IsPaused();
  const bool remoteNotice = session && settings && settings->IsRemoteGame() && session->flag == 0;
  if (ask && !(settings && settings->GameOver())) {
    const bool warnHandicap = settings && settings->WarnCalculatingHandicap();
    if (!CErrorCommand().ReallyQuit(warnHandicap, true, remoteNotice)) return;
  }
  root->OnShellMessage(Message(GM_QUITREQUESTED));
  // The quit message may have ended the session.
  session = root->sessionShell;
  // The flag is read again, since the quit message may have changed it along with the session.
  if (session && remoteNotice && session->flag == 0) session->OnQuit();
  root->End();
  // Reached just when the quit goes ahead; a refusal returns earlier and keeps the backup.
  if (settings) settings->RemoveBackup();
}

void CMainFrame::OnAbortRound() {
  if (!mAppShell || mAppShell->inFrontEnd) return;
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  // A finished game is left without asking. Missing settings count as not finished, so the
  // question comes, without the handicap warning.
  if (!(settings && settings->GameOver())) {
    const bool warnHandicap = settings && settings->WarnCalculatingHandicap();
    if (!CErrorCommand().ReallyQuit(warnHandicap, false, false)) return;
  }
  if (settings) settings->RemoveBackup();
  // The question's box may have closed the window meanwhile.
  if (mAppShell && mAppShell->FindCommand(APPSHELL_ROUND_OVER, false) < 0) mAppShell->PostCommand(APPSHELL_ROUND_OVER);
}

void CMainFrame::Close() {
  if (IsWindow(mWindow)) PostQuitMessage(0);
  // From here on input and commands find no root and do nothing, and OnDestroy won't end the root
  // a second time. The window itself lasts until the destructor.
  mAppShell = nullptr;
  FontManager().ClearResources();
}

void CMainFrame::EnableInput(bool enable) {
  if (enable) EnableWindow(mWindow, TRUE);
}

void CMainFrame::MakeTopmost() { SetWindowPos(mWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

void CMainFrame::OnUserMessage(WPARAM id, LPARAM param) {
  if (id == GM_HELP || !mAppShell) return;
  // Only numbers travel this way: the packet ids are refused by the integer form.
  mAppShell->SendToSession(static_cast<int>(id), param);
}

// The value waits in the queue, so a pointer passed here would have to stay valid until the
// message is handled.
BOOL CMainFrame::PostUserMessage(int id, LPARAM param) {
  return PostMessageA(mWindow, kUserMessage, static_cast<WPARAM>(id), param);
}

LRESULT CMainFrame::SendUserMessage(int id, LPARAM param) {
  return SendMessageA(mWindow, kUserMessage, static_cast<WPARAM>(id), param);
}

GameLevelShell* CMainFrame::GetLevelShell() const {
  if (!mAppShell || !mAppShell->sessionShell) return nullptr;
  return mAppShell->sessionShell->level;
}

InterfaceControlShell* CMainFrame::GetInterfaceControl() const { return LevelHud(GetLevelShell()); }

CPlayer* CMainFrame::GetCurrentPlayer() const {
  const InterfaceControlShell* hud = GetInterfaceControl();
  if (!hud) return nullptr;
  return CGameCommand(hud->GetGameIndex()).GetPlayer(hud->GetPlayerIndex());
}

CPlayer* CMainFrame::GetActivePlayer() const {
  const InterfaceControlShell* hud = GetInterfaceControl();
  if (!hud) return nullptr;
  return CGameCommand(hud->GetGameIndex()).GetPlayer(hud->GetActivePlayer());
}

// For example 'G' gives 311, which becomes 28207. 585 becomes 28218 if the tool bar has that
// button, else 28219, also when there is no tool bar. Ids without a pair come back unchanged.
int CMainFrame::MapToolBarCommand(int id) {
  if (id == kShortcutWithChoice)
    return gpMenuToolBar && gpMenuToolBar->FindButton(kShortcutFirstChoice) ? kShortcutFirstChoice
                                                                            : kShortcutSecondChoice;
  for (const CommandMapping& mapping : kToolBarMap)
    if (mapping.accelerator == id) return mapping.command;
  return id;
}

void CMainFrame::SendToolBarCommand(int commandId) {
  const InterfaceControlShell* hud = GetInterfaceControl();
  if (!hud || !mAppShell) return;
  mAppShell->SendToSession(GM_SENDPACKET,
                           BuildMenuCommandPacket(commandId, hud->GetGameIndex(), hud->GetPlayerIndex()));
}

void CMainFrame::OnToolBarShortcut(int id) {
  const int command = MapToolBarCommand(id);
  // A letter typed into a field being edited is the field's, not a shortcut.
  if (CEditTextShell::EditingField()) {
    // The table has already taken the key, so it must be sent on by hand or the letter would be
    // lost to the field.
    HandOnKey();
    return;
  }
  // The button's presence decides whether the command is available now. Without it, or when the
  // viewed player isn't a local human, the shortcut does nothing and its key stays consumed.
  CPlayer* player = gpMenuToolBar && gpMenuToolBar->FindButton(command) ? GetCurrentPlayer() : nullptr;
  if (!player || !player->IsLocalHuman()) return;
  CSoundCommand().Play(INTERFACESOUND_CLICK);
  SendToolBarCommand(command);
}

void CMainFrame::SendClubChange(int command) {
  const InterfaceControlShell* hud = GetInterfaceControl();
  if (!hud || !mAppShell) return;
  const int game = hud->GetGameIndex(), viewed = hud->GetPlayerIndex();
  if (command != kNextClubCommand && command != kPreviousClubCommand) {
    mAppShell->SendToSession(GM_SENDPACKET, BuildPlayerActionPacket(static_cast<DWORD>(command), game, viewed));
    return;
  }
  const CPlayer* player = GetCurrentPlayer();
  if (!player) return;
  // With a last club of 5, the next-club command sends 6 and the previous-club command 4. The
  // packet carries the resulting club, not the step.
  const std::int32_t club = player->GetLastClub() + (command == kNextClubCommand ? 1 : -1);
  mAppShell->SendToSession(GM_SENDPACKET, BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, club, game, viewed));
}

// Works just while PreTranslateMessage has the table looking at a key; a command from elsewhere
// finds null and nothing is sent.
void CMainFrame::HandOnKey() {
  if (!mTranslating) return;
  // Copied and cleared first, so a nested command can't hand the same key on twice.
  const MSG key = *mTranslating;
  mTranslating = nullptr;
  // Queues the WM_CHAR that gives the field its letter; the dispatch below delivers the key press
  // itself.
  TranslateMessage(&key);
  DispatchMessageA(&key);
}

// Typing 1 then 2 leaves "21" in the buffer, newest first. Reading from the far end gives 1, then
// 1 * 10 + 2 = 12. At most seven digits are taken, which fits an int.
int CMainFrame::ReadTypedNumber(int digits) {
  int count = 0;
  while (count < digits && count < kTypeAheadKeep && mTypeAhead[count] >= '0' && mTypeAhead[count] <= '9') ++count;
  if (count == 0) return -1;
  int value = 0;
  for (int i = count - 1; i >= 0; --i) value = value * 10 + (mTypeAhead[i] - '0');
  // Removes the digits used, so the next call doesn't read them again, and moves older keys to the
  // front; the freed bytes at the end become zero.
  std::memmove(mTypeAhead, mTypeAhead + count, sizeof(mTypeAhead) - static_cast<std::size_t>(count));
  std::fill(mTypeAhead + sizeof(mTypeAhead) - count, std::end(mTypeAhead), '\0');
  return value;
}

RECT CMainFrame::FullScreenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
