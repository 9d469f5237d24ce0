#pragma once
// The program's one window object: it owns the full-screen window with the
// display in it, the accelerator table and the 100 ms timer, and turns every
// window message the game uses into a call on the shell tree: to the top
// modal shell when one is up, else to the root.
#include "Mfc/CString.h"
#include "Win32/Messages.h"
#include "Win32/WinTypes.h"
#include "model/device/Display.h"
#include "shell/Shell.h"

class CAppShell;
class CPlayer;
class GameLevelShell;
class InterfaceControlShell;

// The window commands the frame acts on (accelerators and the in-round menu).
enum MainFrameCommand : int {
  MAINFRAME_TOOLBAR_FIRST = 28200,
  MAINFRAME_TOOLBAR_LAST = 28296,
  MAINFRAME_SAVE_GAME = 7104,
  MAINFRAME_ABORT_ROUND = 7105,
  MAINFRAME_SHOW_OPTIONS = 7106,
  MAINFRAME_QUIT = 7107,
  MAINFRAME_SHOW_LEADERBOARD = 7108,
  MAINFRAME_UPDATE_REMOTE_MESSAGES = 7052,
  MAINFRAME_TOGGLE_HIGH_LATENCY = 7060,
  MAINFRAME_RESYNC_SESSION = 7061,
  // The level shell's menu command that asks the frame to quit.
  MAINFRAME_MENU_QUIT = 28286,
};

// The main window's timer: shell timers, the tool-tip check and a pending quit.
constexpr UINT_PTR kMainFrameTimer = 1;
// The accelerator table's resource id in the text module.
constexpr int kMainFrameAccelerators = 129;

class CMainFrame {
 public:
  CMainFrame();
  virtual ~CMainFrame();
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  // Loads the title (its first line), creates the full-screen pop-up window of the class, loads
  // the accelerators and starts the timer. False when no window results.
  bool Create(HINSTANCE textModule, UINT titleId, LPCSTR className);
  void LoadAccelerators();
  void DestroyAccelerators();
  bool TranslateAccelerator(MSG* msg);
  // The accelerator filter of the main loop: true when the message was consumed.
  bool PreTranslateMessage(MSG* msg);
  virtual LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND GetWindow() const { return mWindow; }
  void SetWindow(HWND window) { mWindow = window; }
  // The root shell, not owned; null once Close has run.
  CAppShell* GetAppShell() const { return mAppShell; }
  void SetAppShell(CAppShell* shell) { mAppShell = shell; }
  CDisplay& GetDisplay() { return mDisplay; }
  bool IsActive() const { return mActive; }
  HACCEL GetAccelerators() const { return mAccelerators; }
  const CString& GetTitle() const { return mTitle; }
  // The last keys typed (32 to 122), newest first, zero-terminated.
  const char* GetTypeAhead() const { return mTypeAhead; }
  char GetLastKey() const { return mLastKey; }
  // The next timer tick quits (the in-round menu asks for it).
  void RequestQuit() { mQuitRequested = true; }
  bool IsQuitRequested() const { return mQuitRequested; }

  // With true the window takes input again; with false nothing changes.
  void EnableInput(bool enable);
  // Above every other window, without moving or sizing it.
  void MakeTopmost();
  // Asks (in a running session) whether to quit, then ends the root.
  void Quit();
  // Posts WM_QUIT while the window still exists, so the main loop stops, forgets the root shell
  // and lets the frame library's fonts go.
  void Close();

  // The session's level shell, null outside a session.
  GameLevelShell* GetLevelShell() const;
  // The level shell's HUD root, null outside a round.
  InterfaceControlShell* GetInterfaceControl() const;
  // The player the HUD shows, null without a HUD.
  CPlayer* GetCurrentPlayer() const;
  // The player of the HUD's active player, null without a HUD.
  CPlayer* GetActivePlayer() const;

  // The accelerator's tool-bar command.
  static int MapToolBarCommand(int id);
  // The in-round menu command as a menu packet to the session; only with a HUD.
  void SendToolBarCommand(int commandId);
  void SendMappedToolBarCommand(int id) { SendToolBarCommand(MapToolBarCommand(id)); }
  // An accelerator of the in-round menu: sent when the menu has that button, a local human
  // plays and no text field is editing. Otherwise the key it came from goes on as if no
  // accelerator had it, so a text field takes every letter typed into it.
  void OnToolBarShortcut(int id);
  // A club change of the viewed golfer as a player action to the session; only with a HUD. The
  // next-club and previous-club commands step from the current player's last club; any other
  // command is the action's sub-type itself, without a value.
  static constexpr int kNextClubCommand = 533;
  static constexpr int kPreviousClubCommand = 653;
  void SendClubChange(int command);

  // WM_USER+1 with the pair to the own window, queued or at once.
  BOOL PostUserMessage(int id, LPARAM param);
  LRESULT SendUserMessage(int id, LPARAM param);
  // The number typed last: up to `digits` leading digits of the type-ahead buffer, the newest
  // as units; those bytes are cleared. -1 when no digit leads.
  int ReadTypedNumber(int digits);
  static RECT FullScreenRect();

  // The mouse-button flags from the physical buttons.
  static UINT GetMouseButtonState();

 protected:
  int OnCreate();
  void OnDestroy();
  void OnSize(WPARAM type, int width, int height);
  void OnClose();
  BOOL OnSetCursor(int hitTest, UINT mouseMessage);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT character, UINT repeat, UINT flags);
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
  void OnSysChar(UINT character, UINT repeat, UINT flags);
  void OnCommand(int id);
  void OnTimer(UINT_PTR id);
  void OnMouseWheel(WPARAM wParam, LPARAM lParam);
  void OnUserMessage(WPARAM id, LPARAM param);
  void OnAbortRound();
  // Posts the root command outside the front end, unless it is queued already.
  void PostRootCommandInRound(int command);
  void OnUpdateRemoteMessages();
  void OnToggleHighLatency();

  bool DispatchMouse(ShellMouseEvent event);
  bool DispatchKey(const ShellKeyEvent& event);
  void TrackCursor();
  void CheckToolTip(DWORD now);

 private:
  // The shell input goes to, with the screen point turned into its parent's coordinates.
  CShell* InputTarget(POINT& point) const;
  // The key message the accelerator table is looking at, translated and dispatched as the
  // pump would have done had the table not taken it.
  void HandOnKey();

  bool mActive;
  CDisplay mDisplay;
  CAppShell* mAppShell;
  int mCursorX;
  int mCursorY;
  DWORD mLastMoveTick;
  bool mQuitRequested;
  char mTypeAhead[8];
  char mLastKey;
  HWND mWindow;
  HACCEL mAccelerators;
  const MSG* mTranslating = nullptr;
  CString mTitle;
};

// The main frame while one exists; its window class procedure reaches it here.
extern CMainFrame* gpMainFrame;

// The window procedure of the main window's class.
LRESULT CALLBACK MainFrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the program's accelerator table (resource 129 of the text module).
void RegisterMainFrameAccelerators();
