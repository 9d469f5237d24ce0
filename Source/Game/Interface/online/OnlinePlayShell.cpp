/*
 * Drives the outside front end through a COM host, from opening its page to closing it again.
 * Start checks the page viewer's version and posts ONLINEPLAY_LAUNCH; Process then runs the step
 * that matches the current state. The front end answers through the automation object, whose Play
 * and Quit arrive in OnShellMessage and are posted as further states. OnPlay, OnLaunchFailed and
 * Quit all end in CloseFrontEnd, which undoes what Launch changed in the main window and the root
 * shell. mPageOpen is true only between a successful Launch and the close, and the exit code
 * decides where the root goes next.
 */
#include "online/OnlinePlayShell.h"

#include <cstring>

#include "Com/ComServer.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "Win32/Cursor.h"
#include "Win32/Registry.h"
#include "Win32/Windowing.h"
#include "app/MainFrame.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseManager.h"
#include "model/device/Direct3DDevice8.h"
#include "model/device/Display.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/GameSettings.h"
#include "shell/ScreenIds.h"
#include "shell/ShellRegistry.h"

namespace {

// Counts the closing zero, so a version text of up to 34 characters fits; a longer one fails the
// read and counts as version 0.
constexpr DWORD kBrowserVersionBytes = 35;

// Shared by every instance of the screen: the first launch fills them and later launches reuse
// them until ReleaseAuxiliaryComponents.
IUnknown* gAuxiliaryA = nullptr;
IUnknown* gAuxiliaryB = nullptr;

CCourseManager* Catalogue() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  return kernel ? kernel->CourseManager() : nullptr;
}

HWND MainWindow() { return gpMainFrame ? gpMainFrame->GetWindow() : nullptr; }

// A relative path inside the install folder: not rooted, no drive, no "..".
bool IsSafeRelativePath(const char* path) {
  if (!*path || path[0] == '\\' || path[0] == '/' || std::strchr(path, ':')) return false;
  const char* part = path;
  while (*part) {
    std::size_t length = std::strcspn(part, "\\/");
    // Only a part of exactly two dots is refused: "a\..\b" fails, while "a\..b" passes because
    // that part is three characters long.
    if (length == 2 && part[0] == '.' && part[1] == '.') return false;
    part += length;
    if (*part) ++part;
  }
  return true;
}

// A bounded text value; false when it is missing, not text or not terminated inside the buffer.
bool ReadText(HKEY root, const char* keyName, const char* valueName, char* buffer, DWORD size) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  // Goes in as the room in the buffer and comes back as the bytes stored, which bounds the search
  // for the zero below.
  DWORD got = size;
  const LONG read = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &got);
  RegCloseKey(key);
  // The registry does not promise that a REG_SZ value ends in a zero, so the type and size alone
  // are not enough to use the buffer as a C string.
  if (read != ERROR_SUCCESS || type != REG_SZ || got == 0 || got > size) return false;
  return std::memchr(buffer, '\0', got) != nullptr;
}

// The leading decimal number ("6.0", "5.50 beta"); 0 when there is none.
// Plain digits only: no sign, exponent, hex, infinity or NaN, whatever the locale.
double LeadingDecimal(const char* text) {
  // "5.50 beta" gives 5, then adds 5 * 0.1 and 0 * 0.01 and stops at the space with 5.5. "6.0.28"
  // stops at the second dot with exactly 6.0, which passes the test in Start.
  double value = 0.0;
  const char* at = text;
  while (*at >= '0' && *at <= '9') value = value * 10.0 + (*at++ - '0');
  if (*at == '.') {
    double unit = 0.1;
    for (++at; *at >= '0' && *at <= '9'; ++at, unit /= 10.0) value += (*at - '0') * unit;
  }
  return value;
}

// The caller owns the result and frees it with SysFreeString.
BSTR Text(const std::string& text) { return Platform::BstrFromAnsi(text.c_str()); }

}  // namespace

OnlinePlayShell::OnlinePlayShell() : CDialogScreen(GetRootShell(), RECT{0, 0, 800, 600}) {
  // CreateInstance returns the object with a reference count of zero, so the AddRef below is the
  // screen's own reference. If creation fails, mGame stays null and Launch takes its failure path.
  CComObject<QLGameInterface>::CreateInstance(&mGame);
  if (mGame) mGame->AddRef();
}

OnlinePlayShell::~OnlinePlayShell() {
  if (mGame) mGame->Release();
  if (CCourseManager* catalogue = Catalogue()) catalogue->FindAllCourses(true, true);
  // CloseFrontEnd leaves mHost null, so this releases a host only when the screen goes away
  // without that step.
  if (mHost) mHost->Release();
}

double OnlinePlayShell::ReadBrowserVersion() {
  const std::string key = std::string("SOFTWARE\\Microsoft\\") + Language::TextOrMark(27530);
  char version[kBrowserVersionBytes] = {};
  if (!ReadText(HKEY_LOCAL_MACHINE, key.c_str(), Language::TextOrMark(27531).c_str(), version, sizeof version))
    return 0.0;
  return LeadingDecimal(version);
}

bool OnlinePlayShell::NeedsComponentRegistration() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kNetworkKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return true;
  DWORD type = 0;
  // Starts at 1 so that only a stored DWORD of 0 counts as registered; a missing, mistyped or
  // wrongly sized value asks for registration.
  DWORD mark = 1;
  DWORD size = sizeof mark;
  const LONG read = RegQueryValueExA(key, "VUSKReg", nullptr, &type, reinterpret_cast<BYTE*>(&mark), &size);
  RegCloseKey(key);
  return read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof mark || mark != 0;
}

void OnlinePlayShell::MarkComponentsRegistered() {
  HKEY key = nullptr;
  if (RegCreateKeyA(HKEY_LOCAL_MACHINE, kNetworkKey, &key) != ERROR_SUCCESS) return;
  const DWORD mark = 0;
  RegSetValueExA(key, "VUSKReg", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&mark), sizeof mark);
  RegCloseKey(key);
}

std::string OnlinePlayShell::PagePath() {
  char install[MAX_PATH];
  GetInstallDir(install, sizeof install);
  // Holds a path of up to 127 characters and its zero. When the value is refused, the default path
  // overwrites whatever the read left here.
  char page[kPagePathBytes] = {};
  // A page outside the install folder is never opened.
  if (!ReadText(HKEY_LOCAL_MACHINE, kNetworkKey, "vuskURL", page, sizeof page) || !IsSafeRelativePath(page))
    std::strcpy(page, kDefaultPagePath);
  return std::string(install) + "\\" + page;
}

void OnlinePlayShell::ReleaseAuxiliaryComponents() {
  if (gAuxiliaryA) gAuxiliaryA->Release();
  if (gAuxiliaryB) gAuxiliaryB->Release();
  // Cleared so that a second call does nothing and no later launch takes a released pointer for a
  // live one.
  gAuxiliaryA = nullptr;
  gAuxiliaryB = nullptr;
}

void OnlinePlayShell::Start() {
  if (IsStarted()) return;
  CDialogScreen::Start();
  // The default way out; only OnPlay replaces it with another target.
  SetExitCode(APPSHELL_MAIN_MENU);
  // An unreadable version is 0 and is refused like 5.5. The screen then closes itself without ever
  // posting the launch.
  if (ReadBrowserVersion() < 6.0) {
    CErrorCommand().ShowError(27532, 27533);
    GetRootShell()->PostCommand(APPSHELL_START_ANIMATION);
    PostCommand(SHELL_CLOSE);
    return;
  }
  if (NeedsComponentRegistration()) MarkComponentsRegistered();
  PostCommand(ONLINEPLAY_LAUNCH);
  if (CCourseManager* catalogue = Catalogue()) catalogue->FindAllCourses(false, false);
}

bool OnlinePlayShell::Process() {
  switch (GetState()) {
    case ONLINEPLAY_LAUNCH: Launch(); break;
    case ONLINEPLAY_CLOSE: CloseFrontEnd(); break;
    case ONLINEPLAY_PLAY: OnPlay(); break;
    case ONLINEPLAY_LAUNCH_FAILED: OnLaunchFailed(); break;
    default:
      // A front end that went away while its page was up counts as its Quit.
      if (mPageOpen && !IsFrontEndConnected(mHost)) {
        // Cleared before posting, so the close is asked for once and not again on each following
        // pass.
        mPageOpen = false;
        PostCommand(ONLINEPLAY_CLOSE);
      }
      break;
  }
  return CDialogScreen::Process();
}

bool OnlinePlayShell::OnShellMessage(const ShellMessage& message) {
  switch (message.id) {
    // Posting leaves the work to Process, so the host is not closed and released from inside the
    // message its own call caused.
    case GM_AUTOMATIONPLAY: PostCommand(ONLINEPLAY_PLAY); break;
    case GM_AUTOMATIONQUIT: PostCommand(ONLINEPLAY_CLOSE); break;
    case GM_ALTTAB:
      if (HWND window = MainWindow()) ShowWindow(window, SW_MINIMIZE);
      break;
    default: break;
  }
  return CDialogScreen::OnShellMessage(message);
}

bool OnlinePlayShell::OnKey(const ShellKeyEvent& event) { return CDialogScreen::OnKey(event); }

// Fills held once and leaves it null on failure; Launch goes on without the component and the next
// launch tries again. The temporary IUnknown reference is dropped, and held keeps the one from
// QueryInterface.
void OnlinePlayShell::CreateAuxiliaryComponent(REFCLSID clsid, REFIID iid, IUnknown*& held) {
  if (held) return;
  IUnknown* unknown = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&unknown)))) return;
  if (SUCCEEDED(OleRun(unknown))) unknown->QueryInterface(iid, reinterpret_cast<void**>(&held));
  unknown->Release();
}

void OnlinePlayShell::FailLaunch() {
  if (mHost) mHost->Release();
  mHost = nullptr;
  PostCommand(ONLINEPLAY_LAUNCH_FAILED);
}

void OnlinePlayShell::Launch() {
  // Windows shows the cursor once its display count reaches 0: from -2 the calls return -1 and
  // then 0, which ends the loop.
  while (ShowCursor(TRUE) < 0) {
  }
  // CloseFrontEnd loads them again; the failure paths get there through ONLINEPLAY_LAUNCH_FAILED.
  if (gpMainFrame) gpMainFrame->DestroyAccelerators();
  const std::string pagePath = PagePath();
  RECT frame{0, 0, 0, 0};
  HWND window = MainWindow();
  if (window) GetWindowRect(window, &frame);

  RegisterFrontEndHostInterface();
  if (FAILED(CoCreateInstance(CLSID_QLFrontEndHost, nullptr, CLSCTX_ALL, IID_IQLFrontEndHost,
                              reinterpret_cast<void**>(&mHost)))) {
    mHost = nullptr;
    PostCommand(ONLINEPLAY_LAUNCH_FAILED);
    return;
  }
  CreateAuxiliaryComponent(CLSID_QLFrontEndAuxA, IID_IQLFrontEndAuxA, gAuxiliaryA);
  CreateAuxiliaryComponent(CLSID_QLFrontEndAuxB, IID_IQLFrontEndAuxB, gAuxiliaryB);

  IDispatch* dispatch = nullptr;
  if (!mGame || FAILED(mGame->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) return FailLaunch();
  // Attach can still use the pointer, because mGame's reference keeps the same object alive.
  dispatch->Release();
  if (FAILED(mHost->Attach(dispatch))) return FailLaunch();

  BSTR name = Text(kWindowName);
  BSTR path = Text(pagePath);
  const HRESULT opened =
      mHost->OpenPage(name, path, window, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
  SysFreeString(name);
  SysFreeString(path);
  // Compared with S_OK and not tested with FAILED, so a success code such as S_FALSE also counts
  // as a page that did not open.
  if (opened != S_OK) return FailLaunch();

  CDirect3DDevice8* device = gpDisplay ? gpDisplay->Get3DDevice8() : nullptr;
  if (!device || !device->IsUsingFrontBuffer()) CAnimationCommand().UpdateAnimations();
  mPageOpen = true;
  // The closing 1 sets the block; CloseFrontEnd sends the same message with 0 to lift it.
  GetRootShell()->OnShellMessage(ShellMessage{0, GM_BLOCKCLOSE, 0, 1});
  GetRootShell()->PostCommand(APPSHELL_STOP_ANIMATION);
}

void OnlinePlayShell::CloseFrontEnd() {
  mPageOpen = false;
  if (gpMainFrame) gpMainFrame->LoadAccelerators();
  // Null after a failed launch; the steps for the page are then skipped, but the accelerators, the
  // animation and the close block are still restored.
  if (mHost) {
    BSTR name = Text(kWindowName);
    mHost->ClosePage(name);
    SysFreeString(name);
    mHost->Shutdown();
    mHost->Release();
    mHost = nullptr;
  }
  GetRootShell()->PostCommand(APPSHELL_START_ANIMATION);
  PostCommand(SHELL_CLOSE);
  GetRootShell()->OnShellMessage(ShellMessage{0, GM_BLOCKCLOSE, 0, 0});
}

void OnlinePlayShell::OnPlay() {
  if (CGameSettings* settings = CSystemCommand().GetGameSettings()) settings->GameType(PLAYGOLF_INTERNET);
  // Must be set before CloseFrontEnd, which posts the close of this screen.
  SetExitCode(APPSHELL_CREATE_SESSION);
  CloseFrontEnd();
}

void OnlinePlayShell::OnLaunchFailed() {
  CErrorCommand().ShowError(27538, 27537);
  SetExitCode(APPSHELL_MAIN_MENU);
  CloseFrontEnd();
}
