#include "controls/ComboBoxShell.h"

#include "Image/Image.h"
#include "controls/ScrollBarShell.h"
#include "scene/frames/AnimatedButton.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr SortOrder kBackgroundOrder = 11;
constexpr int kListGap = 20;
// The open list leaves this much of the expanded rectangle to its bar.
constexpr int kBarRoom = 10;

ComboBoxInfo* NarrowedExpandedRect(ComboBoxInfo* info) {
  CRect expanded = info->GetExpandedRect();
  expanded.right -= kBarRoom;
  info->SetExpandedRect(&expanded);
  return info;
}

void SetPictureOrder(CAnimatedDisplayShell* owner, Animate* picture, SortOrder order) {
  picture->SetSortOrder(order);
  if (owner && picture->InUse()) owner->SortAnimation(picture);
}

}  // namespace

ComboBoxShell::ComboBoxShell(CAnimatedDisplayShell* owner, ComboBoxInfo* info, int commandId, int buttonPictureA,
                             int buttonPictureB, int backgroundBitmapId, CListBoxShell** selectionGroup, float scale)
    : CListBoxShell(owner, NarrowedExpandedRect(info), commandId, 0, selectionGroup, scale, kListGap),
      mInfo(info),
      mDropButton(nullptr),
      mBackground(nullptr) {
  const CRect& rect = info->GetRect();
  mDropButton = new AnimatedButton(
      new ButtonInfo(GetBmpInstance(), COMBOBOX_DROPBUTTON, rect.TopLeft(), CRect(0, 0, rect.Width(), rect.Height()),
                     static_cast<WORD>(buttonPictureA), static_cast<WORD>(buttonPictureB), 0, BUTTONSTATE_NORMAL),
      nullptr, true, scale);
  mDropButton->AutoDelete(false);
  // The face stands in the list's layer, started before it: the chosen line reads over it.
  mDropButton->SetSortOrder(kControlSortOrder);
  mBackground = new ShowAnimate(
      new SurfaceFrame(static_cast<WORD>(backgroundBitmapId), rect.TopLeft(), scale, GetBmpInstance(), nullptr),
      kBackgroundOrder, ShowAnimate::kStill, 0);
  mBackground->AutoDelete(false);
  // The open list's bar stands right at its edge (laid out at the first expansion).
  if (mScrollBar) mScrollBar->SetGap(0);
}

ComboBoxShell::~ComboBoxShell() {
  delete mDropButton;
  delete mBackground;
}

int ComboBoxShell::End() {
  if (mOwner) {
    mOwner->RemoveAnimation(mDropButton);
    mOwner->RemoveAnimation(mBackground);
  }
  return CListBoxShell::End();
}

bool ComboBoxShell::IsExpanded() const { return mInfo->Expanded(); }

void ComboBoxShell::Expand(bool on) {
  if (on) {
    PlayClickSound();
    if (mOwner) {
      mOwner->StartAnimationAt(mBackground, 0);
      mBackground->Show();
      // The open list draws over the rest of the screen.
      mOwner->SortAnimation(mBackground);
      mOwner->SortAnimation(this);
    }
    PushModalShell(this);
  } else {
    mBackground->Hide();
    RemoveModalShell(this);
  }
  mInfo->Expand(on);
  SyncScrollBar();
  const CRect rect = mInfo->GetRect();
  CListBoxShell::SetRect(RECT{rect.left, rect.top, rect.right, rect.bottom}, SIZE{rect.Width(), rect.Height()});
}

bool ComboBoxShell::Process() {
  const int command = CShell::GetState();
  if (!mDisabled && (command == COMBOBOX_EXPAND || command == COMBOBOX_DROPBUTTON)) Expand(true);
  return CListBoxShell::Process();
}

void ComboBoxShell::OnFocus(bool gained) {
  if (!mDisabled && !gained && IsExpanded()) Expand(false);
  CListBoxShell::OnFocus(gained);
}

void ComboBoxShell::Disable() {
  if (mShown) {
    if (IsExpanded()) Expand(false);
    AnimatedText::Disable(true);
  }
  CListBoxShell::Disable();
}

void ComboBoxShell::Enable() {
  if (mShown) AnimatedText::Disable(false);
  CListBoxShell::Enable();
}

void ComboBoxShell::SetSortOrder(SortOrder order) {
  CListBoxShell::SetSortOrder(order);
  SetPictureOrder(mOwner, mDropButton, order);
  SetPictureOrder(mOwner, mBackground, order);
}

void ComboBoxShell::SelectAt(const CPoint* point, UINT keyFlags) {
  const bool expanded = IsExpanded();
  // The line is chosen in the open rectangle, but the command runs on a
  // closed combo: what it does (a message box, a new screen) must not find
  // the combo still holding the input.
  const bool selected = expanded && HitTest(*point) && mSelectable && Select(point->y, keyFlags);
  Expand(!expanded);
  if (selected) Notify(mCommandId);
}

bool ComboBoxShell::SetMouseOver(bool over) {
  if (!mDisabled) {
    const ButtonState state = over ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL;
    if (mDropButton->GetButtonState() != state) mDropButton->SetButtonState(state);
  }
  return CListBoxShell::SetMouseOver(over);
}

void ComboBoxShell::Show() {
  MarkShown();
  if (mOwner) mOwner->StartAnimationAt(mDropButton, 0);
  mDropButton->Show();
  CListBoxShell::Show();
}

void ComboBoxShell::Hide() {
  // Collapsed first: a hidden combo must not stay modal and take every press.
  if (IsExpanded()) Expand(false);
  MarkHidden();
  mDropButton->Hide();
  mBackground->Hide();
  CListBoxShell::Hide();
}
