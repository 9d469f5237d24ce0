#pragma once
// The base of the button family: a control whose element is an animated
// button. It notifies the id of its descriptor when clicked (by convention
// the text id of its caption), shows the four button states, can belong to a
// selection group, toggle, and answer a hot key.
#include "controls/ElementControlShell.h"
#include "scene/frames/AnimatedButton.h"

class TextInfo;

class CButtonShell : public CElementControlShell<AnimatedButton> {
 public:
  // The button stands at the descriptor's position with the size of its
  // rectangle; the caption (may be null) covers that rectangle. A group is a
  // slot owned by the creator that names the group's selected button.
  CButtonShell(CAnimatedDisplayShell* owner, ButtonInfo* info, CButtonShell** group, TextInfo* caption,
               bool dimDisabled, float scale, int hotKey);
  // Leaves no group slot naming a deleted button.
  ~CButtonShell() override;

  // The hot key clicks on its key-up, when its key-down came while enabled.
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  // Moves the element with the control.
  void SetRect(const RECT& origin, const SIZE& size) override;
  void Disable() override { DisableInState(GetButtonState()); }
  void Enable() override { EnableInState(GetButtonState()); }
  void OnClicked() override { Notify(GetId()); }
  const char* GetControlKind() const override { return "button"; }
  int GetControlId() const override { return GetId(); }

  // Shows the state, kept consistent with the disabled flag (a disabled
  // button shows 2 or 3). Selecting deselects the group's previous button and
  // focuses this one on its owner.
  virtual void SetButtonState(ButtonState state);
  virtual void Click();

  void DisableInState(ButtonState state) { SetEnabledInState(true, state); }
  void EnableInState(ButtonState state) { SetEnabledInState(false, state); }
  void SetGroup(CButtonShell** group);
  void SetDoubleClickCommand(int command) { mDoubleClickCommand = command; }
  void SetToggle(bool on) { mToggle = on; }
  void SetIgnoreReselect(bool on) { mIgnoreReselect = on; }
  // An animated move of the element; the control is placed at once.
  void MoveTo(int x, int y, int z, DWORD time, const CPoint& start);
  void SetPosition(int x, int y);
  void SetLabelText(const char* text);
  TextInfo* GetLabel() const { return GetCaption(); }
  int GetHotKey() const { return mHotKey; }

 protected:
  bool mAlwaysToggle;
  CButtonShell** mGroup;
  bool mToggle;
  bool mIgnoreReselect;
  int mDoubleClickCommand;
  int mHotKey;
  bool mHotKeyDown;

 private:
  void SetEnabledInState(bool disabled, ButtonState state);
};

// A button of a selection group: clicking it selects it and notifies once;
// clicking it again notifies nothing.
class CRadioButtonShell : public CButtonShell {
 public:
  CRadioButtonShell(CAnimatedDisplayShell* owner, ButtonInfo* info, CButtonShell** group, TextInfo* caption,
                    float scale, int hotKey);

  bool IsChecked() const;
};
