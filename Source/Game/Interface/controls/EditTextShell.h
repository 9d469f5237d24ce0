#pragma once
// One-line text entry. A click starts editing (the first one selects the
// whole text, so typing replaces it), typing and pasting go through the
// descriptor's filters and maximum length, and Enter, Escape or losing the
// focus end editing, which notifies the command id to the notify target. The
// screen then reads the text from the descriptor (the password field: from
// GetPassword).
#include "controls/TextShell.h"

class TextCursor;

class CEditTextShell : public CTextShell {
 public:
  // The descriptor starts unlit and scrolling (a text longer than the field
  // shows the part around the caret); the caret stands on the owner's
  // animator, switched off until editing starts.
  CEditTextShell(CAnimatedDisplayShell* owner, TextInfo* info, int commandId);
  ~CEditTextShell() override;

  // Ending a field that is editing notifies once.
  int End() override;
  // While editing every key is consumed except Enter and Escape, which end
  // editing and go on to the screen.
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  // The edit marker's blink, for a screen that registers a shell timer for
  // the field; answers false (drop the timer) once editing has ended.
  bool OnTimer(int timerId) override;
  void OnFocus(bool gained) override;
  const char* GetControlKind() const override { return "edit"; }
  // A hidden field stops editing, so no caret blinks where nothing shows.
  void Hide() override;
  // A typed character: the clipboard keys (Ctrl+C, Ctrl+X, Ctrl+V) or text.
  virtual void OnChar(char c);

  // Answers false when nothing changed. Starting a disabled field ends its editing instead, with the notice.
  bool SetEditing(bool on);
  bool IsEditing() const { return mEditing; }
  // The field that is editing now, the one typed text goes to; null when none is.
  static const CEditTextShell* EditingField();
  // Never selects an empty text.
  void SetAllSelected(bool on);
  bool IsAllSelected() const { return mAllSelected; }
  int GetCommandId() const { return mCommandId; }
  TextCursor* GetCaret() const { return mCaret; }

 protected:
  // A key pressed while editing, other than Enter and Escape.
  virtual void OnEditKeyDown(UINT key);
  // A character typed while editing.
  virtual void OnTypedChar(char c) { OnChar(c); }
  // Adds the text at the caret through the descriptor's filters and maximum
  // length. A selected text is replaced when at least one character is
  // taken, and left as it was otherwise.
  void Insert(const CString& text);
  // Empties the text and ends the selection.
  void ClearAll();

  static void HidePointer();
  static void ShowPointer();

 private:
  // Editing ends (caret, marker, selection, pointer) without telling the field's target.
  void StopEditing();
  // The same steps whether or not the field was editing.
  void EndEditingSteps();

  TextCursor* mCaret;
  int mCommandId;
  bool mEditing;
  bool mAllSelected;
};

// An edit field that shows one star per character and holds the typed text
// itself. The caret stays at the end: typing appends and Backspace or Delete
// removes the last character, with its star.
class CEditPasswordShell : public CEditTextShell {
 public:
  static constexpr char kStar = '*';

  CEditPasswordShell(CAnimatedDisplayShell* owner, TextInfo* info, int commandId);

  bool OnMouse(const ShellMouseEvent& event) override;

  void SetPassword(const char* text);
  const char* GetPassword() const { return mTyped.GetString(); }

 protected:
  void OnEditKeyDown(UINT key) override;
  // Control characters (the clipboard keys among them) are not typed here.
  void OnTypedChar(char c) override;

 private:
  // One more star, unless the maximum length refuses it; the filters judge
  // the typed character, not its star.
  bool AddStar();
  void CaretToEnd();

  CString mTyped;
};
