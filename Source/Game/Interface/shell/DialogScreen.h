#pragma once
// The base of every menu screen, in-round screen and pop-up: a display that
// covers its parent, with a help line showing the help text of the control
// under the pointer, a list of standard controls through which Tab and the
// arrow keys move the focus (on a modal screen), optional modal registration,
// the shared screen commands (back, cancel, help, next) and the factory of the
// standard bottom buttons. Screens lay out in the 800x600 design space.
#include <vector>

#include "model/Commands/SoundCommand.h"
#include "shell/AnimatedDisplayShell.h"

class Animate;
class AnimatedText;
class CButtonShell;
class CHighlightBtnShell;
class TextInfo;

// Commands shared by all dialog screens; also the caption text ids of the
// standard buttons.
enum DialogCommand : int {
  DIALOG_BACK = 29000,
  DIALOG_CANCEL = 29001,
  DIALOG_HELP = 29002,
  DIALOG_NEXT = 29005,
};

enum StandardButtonKind : int {
  STDBUTTON_NEXT = 1,
  STDBUTTON_BACK = 2,
  STDBUTTON_SETUP_NEXT = 3,
  STDBUTTON_OK = 4,
  STDBUTTON_CANCEL = 5,
  STDBUTTON_LOGIN_NEXT = 6,
  STDBUTTON_LESSON_NEXT = 7,
  STDBUTTON_LARCHPROOF_NEXT = 8,
};

enum StandardButtonPosition : int {
  STDBUTTON_LEFT = 0,   // (560, 562)-(678, 589)
  STDBUTTON_RIGHT = 1,  // (679, 562)-(797, 589)
};

class CDialogScreen : public CAnimatedDisplayShell {
 public:
  // The sort order of the help line and of the screens' labels and panels.
  static constexpr int kLabelSortOrder = 12;
  // Where the per-user interface values live (HKEY_CURRENT_USER).
  static constexpr const char* kInterfaceKey = "Software\\Halvane\\Brackenfall\\Interface";

  // Switches the camera letterbox off.
  CDialogScreen(CShell* parent, const RECT& rect);
  ~CDialogScreen() override;

  // Ends; a modal screen gives the situation events back and tells the root
  // it closed.
  int End() override;
  // Handles the dialog commands (dropping the same ones queued behind), then
  // ticks the children.
  bool Process() override;
  bool OnSetCursor(const ShellMouseEvent& event) override;
  // The help line; everything else goes to the children.
  bool OnShellMessage(const ShellMessage& message) override;
  // The children first; then Tab and the arrows move the focus on a modal screen.
  bool OnKey(const ShellKeyEvent& event) override;
  // A screen always covers its parent.
  void OnParentRectChanged(const RECT& parentRect, const SIZE& size) override;
  UINT GetPriority() override { return mModal ? 49 : 100; }
  bool PreservesChildOrder() override { return true; }
  // Along the control list, wrapping.
  bool FocusNext() override;
  bool FocusPrevious() override;
  // A standard control that leaves the screen leaves the list and the selection.
  void OnControlEnded(CDisplayControl* control) override;

  // Covers the parent, registers as modal when asked, builds the help line,
  // starts the display and shows the background.
  virtual void BuildScreen(int backgroundId, bool modal);
  // True only when the stored value has exactly the size asked; otherwise the
  // buffer is left as it was.
  virtual bool ReadInterfaceValue(const char* name, void* buffer, DWORD size);
  virtual bool WriteInterfaceValue(const char* name, const void* data, DWORD size);
  // Closed forward, and the screen closes.
  virtual bool OnNext();
  // Closed back; the screen stays open (screens that go back close themselves).
  virtual bool OnBack();
  // Asks the session shell for help; false without a session.
  virtual bool OnHelp();
  // Closed back, and the screen closes.
  virtual bool OnCancel();

  // A standard bottom button, added as a dialog control; null for a kind
  // outside 1-8. The integer is not used.
  CHighlightBtnShell* CreateStandardButton(StandardButtonKind kind, int, InterfaceSounds sound,
                                           StandardButtonPosition position);
  // Appends to the control list, joins the selection group and shows it.
  void AddDialogControl(CButtonShell* control);

  bool IsClosedForward() const { return mClosedForward; }
  bool IsClosedBack() const { return mClosedBack; }
  bool IsModal() const { return mModal; }
  CButtonShell* GetSelectedControl() const { return mSelectedControl; }
  AnimatedText* GetHelpLine() const { return mHelpLine; }
  const std::vector<CButtonShell*>& GetDialogControls() const { return mControls; }

 protected:
  // A still picture of the bitmap module, and a text element, each owned by
  // the screen that makes it (the animator never deletes them).
  static Animate* NewPicture(int bitmapId, int x, int y, int sortOrder, float scale = 1.0f);
  static AnimatedText* NewTextElement(TextInfo* info, int sortOrder);

  bool mClosedForward;
  bool mClosedBack;
  // The selection group of the dialog controls: the one last highlighted.
  CButtonShell* mSelectedControl;
  AnimatedText* mHelpLine;
  CShell* mParentShell;
  // Not owned: the controls are children of the screen.
  std::vector<CButtonShell*> mControls;
  bool mModal;
  int mPendingHelpTextId;

 private:
  // Focuses the control one step along the list (wrapping at both ends).
  bool FocusStep(int step);
  // A modal screen keeps the kernel's situation events of kind 14 off while
  // it is up; they come back when the last one goes.
  void HoldSituationEvents();
  void ReleaseSituationEvents();

  bool mHoldsSituationEvents;
};
