#pragma once
// A widget of the front end and the heads-up display: a plain shell in a
// display shell's child list (its owner) whose drawable element stands on the
// owner's animator. It turns input into integer commands for its notify
// target (the owner unless changed), plays the interface sounds, announces
// its help text to the tree while the pointer is over it, and reads and
// writes the clipboard.
#include <vector>

#include "model/Commands/SoundCommand.h"
#include "shell/DisplayControl.h"

class CAnimatedDisplayShell;

class CAnimatedControlShell : public CDisplayControl {
 public:
  // The pointer cursor of a shown control (a resource of the program).
  static constexpr int kControlCursorId = 11007;

  explicit CAnimatedControlShell(CAnimatedDisplayShell* owner);
  ~CAnimatedControlShell() override;

  // is child := true / false around the base operations.
  void Start() override;
  int End() override;
  // A shown control sets its own cursor.
  bool OnSetCursor(const ShellMouseEvent& event) override;
  // Hover help, then the base answer.
  bool OnMouse(const ShellMouseEvent& event) override;
  bool CanTakeFocus() override { return !mDisabled && mShown; }
  UINT GetPriority() override { return static_cast<UINT>(mPriority); }
  // Controls never give the main window a tool-tip text.
  bool GetToolTipText(POINT, CString&) override { return false; }

  // Element kinds put their element on the owner, show it or hide it.
  void AttachToDisplay() override {}
  void ShowOnDisplay(int) override {}
  void HideFromDisplay(int) override {}
  void Disable() override { SetDisabled(true); }
  void Enable() override { SetDisabled(false); }
  bool IsDisabled() const override { return mDisabled; }
  bool IsShown() const override { return mShown; }
  bool IsChild() const override { return mIsChild; }
  bool GetSavedDisabled() const override { return mSavedDisabled; }
  void SetSavedDisabled(bool disabled) override { mSavedDisabled = disabled; }

  virtual CAnimatedControlShell* SetNotifyTarget(CShell* target);
  // Announces the help text again (the text under the pointer changed).
  virtual void RefreshHover();
  virtual void MarkHidden();
  virtual void MarkShown() { mShown = true; }
  // The index of the first item-data entry equal to the value, or -1.
  virtual int FindItemData(int value);
  virtual bool QueryFlag() { return false; }
  // The reaction to a completed click; buttons notify their id.
  virtual void OnClicked() {}
  // Plays the click sound and, for a command other than 0, runs it on the
  // notify target; a target whose Process fails is closed.
  virtual void Notify(int command);
  virtual void PlayClickSound() { PlaySound(mClickSound); }
  // What the display's record calls the control and the id it tells it by.
  virtual const char* GetControlKind() const { return "control"; }
  virtual int GetControlId() const { return mTextId; }
  virtual void PlaySound(InterfaceSounds sound);

  // -1 switches the help text and the hover messages off.
  void SetHelpTextId(int textId) { mHelpTextId = textId; }
  int GetHelpTextId() const { return mHelpTextId; }
  void SetTextId(int textId) { mTextId = textId; }
  int GetTextId() const { return mTextId; }
  void SetClickSound(InterfaceSounds sound) { mClickSound = sound; }
  InterfaceSounds GetClickSound() const { return mClickSound; }
  // A negative index is ignored; past the end the data first grows with zeros.
  void SetItemData(int index, int value);
  // -1 outside the data.
  int GetItemData(int index) const;
  int GetItemDataCount() const { return static_cast<int>(mItemData.size()); }
  // Copies the clipboard's plain text into out; false, leaving out as it
  // was, when the clipboard holds no text or cannot be opened.
  bool GetClipboardText(CString& out);
  // Replaces the clipboard's contents with the text; false, leaving the
  // clipboard as it was, when that fails.
  bool SetClipboardText(const CString& text);

  CAnimatedDisplayShell* GetOwner() const { return mOwner; }
  CShell* GetNotifyTarget() const { return mNotifyTarget; }
  bool IsHovering() const { return mHovering; }

 protected:
  // Disabling ends the hover, so the help line does not keep the text of a
  // control that no longer answers the pointer.
  void SetDisabled(bool disabled);
  void ClearItemData() { mItemData.clear(); }

  CAnimatedDisplayShell* mOwner;
  CShell* mNotifyTarget;
  InterfaceSounds mClickSound;
  int mPriority;
  int mTextId;
  bool mDisabled;
  bool mSavedDisabled;
  bool mHovering;
  int mHelpTextId;
  bool mShown;
  bool mIsChild;
  std::vector<int> mItemData;

 private:
  // Restores the help line when this control was the one announced.
  void EndHover();
};
