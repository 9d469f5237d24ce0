#pragma once
// The base of every shell: a node of the one tree rooted at the root shell.
// A shell keeps a queue of integer commands; each tick its parent pops the
// next one into the state and calls Process, whose work is a switch on that
// state. Posting SHELL_CLOSE, or answering false from Process, asks the parent
// to end and delete the shell and to post its exit code to itself.
#include "Mfc/CArray.h"
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"

class CGolfShell;

// Command values every shell shares; all others are private to each shell class.
enum ShellCommand : int {
  SHELL_IDLE = 0,    // the state after popping an empty queue
  SHELL_CLOSE = -1,  // posting it closes the shell
};

// The ids of shell messages. Ids below 999 are network packet types whose
// parameter is the packet.
enum GameMessage : int {
  GM_CONSOLETOGGLE = 999,
  GM_NETGAMECREATED = 1029,
  GM_COURSESETTINGSDONE = 1030,
  GM_SENDPACKET = 1032,
  GM_PLAYERLEAVING = 1039,
  GM_CONNECTIONLOST = 1051,
  GM_CHATMESSAGE = 1065,
  GM_JOINREQUEST = 1069,
  GM_JOINEDGAME = 1070,
  GM_INVITATION = 1074,
  GM_LOBBYERROR = 1080,
  GM_SWINGSTARTED = 1081,
  GM_SHOWHELPTEXT = 1084,
  GM_RESTOREHELPTEXT = 1085,
  GM_SHOWHUD = 1086,
  GM_HIDEHUD = 1087,
  GM_HIDEHUDFORSWING = 1088,
  GM_JOINGAME = 1089,
  GM_ROUNDSTARTED = 1090,
  GM_HOLEFINISHED = 1091,
  GM_ROUNDFINISHED = 1092,
  GM_OVERHEADVIEWCHANGED = 1093,
  GM_TOOLTIPTEXT = 1095,
  GM_MOUSEMOVED = 1096,
  GM_MODALOPENED = 1099,
  GM_MODALCLOSED = 1100,
  GM_RENDERSETTINGSCHANGED = 1102,
  GM_LOGINFAILED = 1104,
  GM_QUITREQUESTED = 1105,
  GM_RECONNECT = 1106,
  GM_CAMERAREADY = 1107,
  GM_LOGGEDIN = 1108,
  GM_LOGINCANCEL = 1109,
  GM_LIECHANGED = 1110,
  GM_SESSIONERROR = 1111,
  GM_GOTOROOM = 1112,
  GM_TURNFINISHED = 1114,
  GM_SENDPLAYERLIST = 1115,
  GM_PLAYERLISTSRECEIVED = 1116,
  GM_STARTANIMATING = 1117,
  GM_STOPANIMATING = 1118,
  GM_AUTOMATIONPLAY = 1119,
  GM_AUTOMATIONQUIT = 1120,
  GM_MOUSEAIM = 1121,
  GM_GAMESTARTED = 1122,
  GM_HOLESETUP = 1123,
  GM_GAMECLOSED = 1124,
  GM_CAMERAOPTIONCHANGED = 1125,
  GM_CLOSESCOREBOARDS = 1126,
  GM_LOGINTIMEOUT = 1127,
  GM_AIMCHANGED = 1128,
  GM_ALTTAB = 1129,
  GM_TEEMOVEMODE = 1130,
  GM_HOLESTARTED = 1131,
  GM_STARTSPEEDTEST = 1132,
  GM_SPEEDTESTDONE = 1133,
  GM_CURSOROVERBALL = 1135,
  GM_BLOCKCLOSE = 1136,
  GM_LEADERBOARDUPDATE = 1137,
  GM_CAMERAON = 1138,
  GM_WAITDONE = 1139,
  GM_REFRESHDISPLAYS = 1140,
  GM_SHOTCLOCKEXPIRED = 1141,
  GM_APPACTIVATED = 1142,
  GM_APPINACTIVE = 1143,
  GM_HOLECONCEDED = 1144,
  GM_HELP = 57669,
};

// A mouse message as the main frame hands it on. The point is in the
// receiver's parent coordinates (screen coordinates at the root).
struct ShellMouseEvent {
  UINT message;  // WM_MOUSEMOVE .. WM_RBUTTONDBLCLK, WM_MOUSEWHEEL; for a cursor request the mouse message behind it
  UINT keys;     // MK_ button flags
  SHORT wheelDelta;  // 0 except for WM_MOUSEWHEEL
  POINT point;
};

// A key message: WM_KEYDOWN, WM_KEYUP or WM_CHAR (system keys arrive as the same three).
struct ShellKeyEvent {
  UINT message;
  UINT flags;  // the high word of the key message's LPARAM
  UINT key;    // the virtual-key code, or the character for WM_CHAR
};

// A message between shells; built on the stack as {0, id, 0, param}.
struct ShellMessage {
  int reserved0;
  int id;  // a GameMessage, or a network packet type below 999
  int reserved1;
  LPARAM param;  // a number, a text id, a flag or a pointer
};

// The parameter of GM_TOOLTIPTEXT.
struct ToolTipRequest {
  char text[256];  // zero-terminated
  int x;           // the cursor in screen coordinates
  int y;
};

class CShell {
 public:
  CShell();
  explicit CShell(const RECT& rect);
  virtual ~CShell();
  CShell(const CShell&) = delete;
  CShell& operator=(const CShell&) = delete;

  // Called when the shell joins its parent, and again by a start of an ancestor.
  virtual void Start();
  // OnEnd, leave the modal list and the timers, state := -1, no parent.
  virtual int End();
  virtual int GetExitCode();
  virtual void SetExitCode(int code);
  // state := code, then Process: how a shell acts on a command at once.
  virtual bool ExecuteCommand(int code);
  // The per-tick work; false asks the parent to remove the shell.
  virtual bool Process();
  // The input operations answer whether they set the cursor / consumed the input.
  virtual bool OnSetCursor(const ShellMouseEvent& event);
  virtual bool OnShellMessage(const ShellMessage& message);
  virtual bool OnKey(const ShellKeyEvent& event);
  virtual bool OnMouse(const ShellMouseEvent& event);
  virtual void SetContext(INT_PTR context);
  // Answers whether to keep the timer.
  virtual bool OnTimer(int timerId);
  virtual bool CanTakeFocus();
  // rect := the origin's top left with the size; the origin's right and bottom are ignored.
  virtual void SetRect(const RECT& origin, const SIZE& size);
  virtual void OnParentRectChanged(const RECT& parentRect, const SIZE& size);
  virtual void OnFocus(bool gained);
  virtual int GetState();
  // state := the head of the queue, removed (SHELL_IDLE when empty); answers the state.
  virtual int PopCommand();
  // The index of the first occurrence from the head, removed when asked; -1 when absent.
  virtual int FindCommand(int code, bool remove);
  // The head without removing it; 0 when the queue is empty.
  virtual int PeekCommand();
  // As FindCommand, searching from the tail.
  virtual int FindLastCommand(int code, bool remove);
  // Appends; SHELL_CLOSE instead leaves the registries, goes to the head and sets the state.
  virtual void PostCommand(int code);
  virtual void PostCommandFront(int code);
  virtual void ClearCommands();
  // Copies the rectangle without telling anyone.
  virtual void AssignRect(const RECT& rect);
  // The shell's own rectangle, in its parent's coordinates.
  virtual RECT* GetRect();
  virtual void OnEnd();
  // Orders siblings (compared unsigned); the base is the greatest possible.
  virtual UINT GetPriority();
  virtual int QueryAtPoint(POINT point, int fallback);
  virtual bool GetToolTipText(POINT point, CString& text);
  // True when the point (parent coordinates) hits this shell and it is the one asked for.
  virtual bool IsShellAtPoint(POINT point, CShell* shell);
  // Conversions between the parent's and this shell's coordinates, in place.
  virtual RECT& ParentToLocalRect(RECT& rect);
  virtual POINT& ParentToLocalPoint(POINT& point);
  virtual RECT& LocalToParentRect(RECT& rect);
  virtual POINT& LocalToParentPoint(POINT& point);
  // PtInRect of the rectangle: its right and bottom edges are outside.
  virtual bool HitTest(POINT point);

  // The same conversions through every ancestor up to the root.
  RECT& ScreenToLocalRect(RECT& rect);
  POINT& ScreenToLocalPoint(POINT& point);
  RECT& LocalToScreenRect(RECT& rect);
  POINT& LocalToScreenPoint(POINT& point);

  CShell* GetParent() const { return mParent; }
  INT_PTR GetContext() const { return mContext; }
  // A shell its caller owns (one built on the caller's stack): the tree ends
  // and detaches it like any child but never deletes it.
  void SetCallerOwned(bool owned) { mCallerOwned = owned; }
  bool IsCallerOwned() const { return mCallerOwned; }

 protected:
  INT_PTR mContext;
  CShell* mParent;
  RECT mRect;
  CUIntArray mCommands;
  int mState;
  int mExitCode;

 private:
  friend class CGolfShell;
  friend class CShellUseGuard;
  friend void DeleteShell(CShell* shell);

  // Calls into the shell still running; see CShellUseGuard.
  int mUseCount = 0;
  bool mDeletePending = false;
  bool mCallerOwned = false;
};

// Keeps a shell's memory alive while it is being called. A shell removed while
// a call into it is still running (a control whose click makes its screen
// remove it, a child whose End removes its siblings) is ended at once but
// deleted only when the last guard on it lets go. Every walk over a child list
// holds one on the child it calls; code that calls a shell outside the tree
// (the main frame with the top modal shell, the shell timers) holds one too.
class CShellUseGuard {
 public:
  explicit CShellUseGuard(CShell* shell);
  ~CShellUseGuard();
  CShellUseGuard(const CShellUseGuard&) = delete;
  CShellUseGuard& operator=(const CShellUseGuard&) = delete;

 private:
  CShell* mShell;
};

// Deletes the shell now, or when the last CShellUseGuard on it lets go.
// Deleting a shell that is already waiting for that does nothing more, nor
// does deleting a shell its caller owns.
void DeleteShell(CShell* shell);
