#include "app/GolfApp.h"

#include <unistd.h>

#include "AppShell.h"
#include "Animator/GlobalClock.h"
#include "Language/Language.h"
#include "Sound/AudioOutput.h"
#include "Utils/Utils.h"
#include "Win32/Input.h"
#include "Win32/WinMain.h"
#include "app/MainFrame.h"
#include "model/Commands/GolfCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Display.h"
#include "model/GolfKernel.h"

CGolfApp gApp;

namespace {

constexpr DWORD kInactiveNoticeMs = 1000;
constexpr UINT kLostDeviceText = 25294;
constexpr UINT kLostDeviceCaption = 24000;

// When GM_APPINACTIVE last went to the root; none yet while gInactiveSent is false.
bool gInactiveSent = false;
DWORD gLastInactiveTick = 0;

HHOOK gAltTabHook = nullptr;
CAppShell* gpAltTabRoot = nullptr;

void SendToRoot(CAppShell* root, int id) {
  if (root) root->OnShellMessage(ShellMessage{0, id, 0, 0});
}

}  // namespace

CGolfApp::CGolfApp() = default;

CGolfApp::~CGolfApp() {
  if (&GetMessagePump() == this) SetMessagePump(nullptr);
}

void CGolfApp::ResetProcessState() {
  gInactiveSent = false;
  gLastInactiveTick = 0;
}

void CGolfApp::InstallPump() { SetMessagePump(this); }

bool CGolfApp::IsActive() const { return !mainFrame || mainFrame->IsActive(); }

int CGolfApp::Run() { return MessageLoop(); }

int CGolfApp::MessageLoop() {
  for (;;) {
    while (!HasPendingMessage()) {
      UpdateGlobalClock();
      if (!IsActive()) WaitWhileInactive();
      if (!appShell || !appShell->Tick()) return ExitInstance();
    }
    int quitCode = 0;
    if (!PumpMessage(quitCode)) return ExitInstance();
  }
}

bool CGolfApp::HasPendingMessage() { return CMessagePump::HasPendingMessage(); }

bool CGolfApp::PumpMessage(int& quitCode) {
  MSG msg;
  if (!GetMessageA(&msg, nullptr, 0, 0)) {
    quitCode = static_cast<int>(msg.wParam);
    return false;
  }
  const bool consumed = mainFrame && mainFrame->PreTranslateMessage(&msg);
  if (!consumed && msg.message != WM_IDLEKICK) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (!IsActive()) WaitWhileInactive();
  return true;
}

bool CGolfApp::WaitWhileInactive() {
  CAppShell* root = appShell.get();
  if (root) root->SetPaused(true);
  CSoundCommand().TurnOff();
  bool quit = false;
  int quitCode = 0;
  while (!IsActive()) {
    MSG msg;
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      // Leaving the wait keeps the quit: the loop shuts down once the root resumed.
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    DispatchMessageA(&msg);
    const DWORD now = GetAccurateTickCount();
    if (!gInactiveSent || now - gLastInactiveTick > kInactiveNoticeMs) {
      gInactiveSent = true;
      gLastInactiveTick = now;
      SendToRoot(root, GM_APPINACTIVE);
    }
  }
  if (root) root->SetPaused(false);
  CSoundCommand().TurnOn();
  SendToRoot(root, GM_APPACTIVATED);
  if (quit) PostQuitMessage(quitCode);
  if (gpDisplay && !gpDisplay->IsDeviceReady() && root && !root->inFrontEnd) {
    MB(kLostDeviceText, kLostDeviceCaption, 0);
    root->End();
    _exit(0);
  }
  return true;
}

int CGolfApp::ExitInstance() {
  RemoveAltTabHook();
  kernel.reset();
  command.reset();
  if (mainFrame) {
    appShell.reset();
    mainFrame->Close();
    mainFrame.reset();
  }
  AIL_shutdown();
  return 1;
}

LRESULT CALLBACK AltTabHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code >= 0 && lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg->wParam == VK_TAB && GetKeyState(VK_MENU) < 0) SendToRoot(gpAltTabRoot, GM_ALTTAB);
  }
  return CallNextHookEx(gAltTabHook, code, wParam, lParam);
}

void InstallAltTabHook(CAppShell* root) {
  RemoveAltTabHook();
  gpAltTabRoot = root;
  gAltTabHook = SetWindowsHookExA(WH_GETMESSAGE, AltTabHookProc, nullptr, GetCurrentThreadId());
}

void RemoveAltTabHook() {
  if (gAltTabHook) UnhookWindowsHookEx(gAltTabHook);
  gAltTabHook = nullptr;
  gpAltTabRoot = nullptr;
}

// Least form: the start-up sequence is not built yet; the program ends at once with the
// failed-start-up exit code.
int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
