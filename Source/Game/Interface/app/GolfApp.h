#pragma once
#include <string>
// The application object: it starts the program, owns the kernel, the command
// object, the main frame and the root shell, runs the main loop and shuts
// everything down. It is also the message pump every nested modal loop uses.
#include <memory>

#include "Mfc/CString.h"
#include "Win32/Messages.h"
#include "shell/MessagePump.h"

class CAppShell;
class CGolfCommand;
class CGolfKernel;
class CMainFrame;
class CMessageShell;

// The application base: the instance, the command line and the window class.
class BareBonesApp {
 public:
  virtual ~BareBonesApp() = default;
  // Registers the main window's class, "QL Wnd Class" (double clicks, the main
  // frame's window procedure, the arrow cursor), and keeps the instance and the
  // class name; answers whether the class was registered.
  virtual bool RegisterWindowClass(HINSTANCE instance);

  HINSTANCE instance = nullptr;
  CString commandLine;
  CString className;
};

class CGolfApp : public BareBonesApp, public CMessagePump {
 public:
  CGolfApp();
  ~CGolfApp() override;
  CGolfApp(const CGolfApp&) = delete;
  CGolfApp& operator=(const CGolfApp&) = delete;

  // Start-up from nothing to a shown main window with a started root that has
  // run the command line; false (the process ends with 0) at the first step
  // that fails, after its box where it has one.
  bool InitInstance();
  // The main loop inside the crash frame (see CrashFrame): a fatal signal
  // meanwhile writes the crash report for the main thread, then ends the process.
  int Run();
  // Ticks the root whenever no message waits, pumps one message otherwise, and shuts down when
  // the root's tick fails or WM_QUIT comes; answers ExitInstance's result.
  int MessageLoop();

  bool HasPendingMessage() override;
  // One message through the accelerator filter, translated and dispatched (never the idle
  // kick 0x36A); then the inactive wait when the window lost the focus. False for WM_QUIT.
  bool PumpMessage(int& quitCode) override;
  // While the window is inactive: the root paused, the sound off, messages dispatched as they
  // come and GM_APPINACTIVE to the root at most once a second. On return the root resumes, the
  // sound is on and the root hears GM_APPACTIVATED; a WM_QUIT met meanwhile is posted again. A
  // device lost in a round ends the process (code 0) after telling the player.
  bool WaitWhileInactive();
  // Ends the root's screens, then deletes the kernel, the command object, the root shell and the
  // main frame, in that order;
  // answers 1, the program's exit code.
  int ExitInstance();

  // Whether the main frame is active (no frame counts as active).
  bool IsActive() const;

  // Installs the pump for the nested loops too.
  void InstallPump();

  std::unique_ptr<CGolfKernel> kernel;
  std::unique_ptr<CGolfCommand> command;
  std::unique_ptr<CAppShell> appShell;
  std::unique_ptr<CMainFrame> mainFrame;
  // The kernel's message sink: it outlives the kernel and shut-down.
  std::unique_ptr<CMessageShell> messageSink;
  // The single-instance mutex, held until the process ends.
  HANDLE instanceMutex = nullptr;

  // Back to a fresh process: GM_APPINACTIVE has never been sent; the
  // application object holds nothing (the mutex is let go).
  static void ResetProcessState();
};

// Allocates and frees the start-up probe's block; false when it cannot be had.
bool ProbeFreeMemory();
// The first run's user data folder: the install folder's "Default Files"
// copied whole (into a temporary folder renamed into place, so a failed copy
// leaves nothing a later start takes for done), the career players' files,
// the user courses registered and the default profile chosen. Empty when the
// folder exists already or the copy succeeded; else why it cannot be used, for
// the player to mend.
std::string InitUserData();

// The profile the default files bring.
constexpr const char* kDefaultProfileName = "Guest";

// The one application object.
extern CGolfApp gApp;

// The idle kick of the class library: neither translated nor dispatched.
constexpr UINT WM_IDLEKICK = 0x36A;

// The keyboard hook of the user-interface thread: Alt+Tab becomes GM_ALTTAB to the root recorded
// at installation. Any message with the Tab key while Alt is down counts, so one Alt+Tab may
// report more than once; the one receiver only minimises the window.
LRESULT CALLBACK AltTabHookProc(int code, WPARAM wParam, LPARAM lParam);
// Installs the hook for the root; removing it forgets the root.
void InstallAltTabHook(CAppShell* root);
void RemoveAltTabHook();
