#pragma once
// A drop-down list: a list box over a combo descriptor that shows its closed
// rectangle or, after a press, its expanded rectangle with a background
// picture behind it. While expanded it is the top modal shell, so the next
// press anywhere reaches it: a press on a line selects the line and notifies
// the command, and any press collapses it. A drop button picture covers the
// closed rectangle and highlights while the pointer is over the combo.
#include "controls/ListBoxShell.h"

class AnimatedButton;
class ComboBoxInfo;
class ShowAnimate;

// Commands that open the combo.
enum ComboBoxCommand : int {
  COMBOBOX_EXPAND = 1044,
  COMBOBOX_DROPBUTTON = 1045,
};

class ComboBoxShell : public CListBoxShell {
 public:
  // The expanded rectangle loses 10 pixels at its right, where its bar
  // stands without a gap. Screens pass button pictures such as 1531 and 1530
  // and background 1261.
  ComboBoxShell(CAnimatedDisplayShell* owner, ComboBoxInfo* info, int commandId, int buttonPictureA, int buttonPictureB,
                int backgroundBitmapId, CListBoxShell** selectionGroup, float scale);
  ~ComboBoxShell() override;

  // The button and the background leave the animator with the list.
  int End() override;
  // 1044 and 1045 expand an enabled combo.
  bool Process() override;
  // Losing the focus collapses it.
  void OnFocus(bool gained) override;
  // Disabling also collapses it, so no disabled combo keeps the input.
  void Disable() override;
  void Enable() override;
  void SetSortOrder(SortOrder order) override;
  // Closed: expands. Expanded: a press on a line selects and notifies, then
  // any press collapses.
  void SelectAt(const CPoint* point, UINT keyFlags) override;
  // The drop button highlights under the pointer.
  bool SetMouseOver(bool over) override;
  void Show() override;
  const char* GetControlKind() const override { return "combo"; }
  // Hiding collapses an expanded combo.
  void Hide() override;

  // Open: click sound, background, modal; closed: none of them. The list
  // follows the descriptor's rectangle.
  void Expand(bool on);
  bool IsExpanded() const;

  ComboBoxInfo* GetComboInfo() const { return mInfo; }
  AnimatedButton* GetDropButton() const { return mDropButton; }
  ShowAnimate* GetBackground() const { return mBackground; }

 private:
  ComboBoxInfo* mInfo;
  AnimatedButton* mDropButton;
  ShowAnimate* mBackground;
};
