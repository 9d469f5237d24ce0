/*
 * Draws an on or off picture on each visible row of a list box and keeps one state per item.
 * Pictures belong to rows and states to items, so scrolling moves no picture: RefreshPictures
 * looks up the state of the line now standing on a row, and ShowRow swaps the pair where it
 * differs. mShown remembers what each row displays and has to change together with the pictures.
 * Lines have to come in through AddItem, since mItemCount decides how many rows own pictures.
 */
#include "controls/GraphicListBoxShell.h"

#include <algorithm>
#include <utility>

#include "Image/Image.h"
#include "Win32/Messages.h"
#include "controls/ScrollBarShell.h"
#include "model/math/SaturateCast.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

// Row pictures draw with the other overlay pictures.
constexpr SortOrder kPictureOrder = 11;
// The pictures stand this far below each row's top.
constexpr int kPictureDrop = 2;
constexpr int kListGap = 13;

}  // namespace

CGraphicListBoxShell::CGraphicListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId,
                                           int offPictureId, int onPictureId, int pictureWidth, int lineHeight,
                                           int picturesAtRight, int trackBitmapId, CListBoxShell** selectionGroup,
                                           float scale)
    : CListBoxShell(owner, info, commandId, trackBitmapId, selectionGroup, scale, kListGap),
      mPicturesAtRight(picturesAtRight),
      mItemCount(0),
      mVisibleLines(0),
      mOffPictureId(offPictureId),
      mOnPictureId(onPictureId),
      mToggleCommand(commandId),
      mStates(kStateBlock, 1),
      mToggleByClick(false),
      mToggledByClick(false),
      mPictureScale(TruncateToInt(static_cast<double>(scale))) {
  // The pictures stand at the rectangle as given; the text moves clear of a left column.
  const CRect r = info->GetRect();
  // r is a copy taken before this shift: with a left edge of 10 and a width of 20 the text starts
  // at 30 while the pictures stay at 10.
  if (!mPicturesAtRight) info->GetRect().left += pictureWidth;
  // Whole rows count: a height of 100 with lines of 16 gives 6. A line height of zero or less
  // gives no rows and so no pictures, and the division is not reached.
  mVisibleLines = lineHeight > 0 ? std::max(0, r.Height() / lineHeight) : 0;
  info->SetLineOffset(lineHeight);
  const auto rows = static_cast<std::size_t>(mVisibleLines);
  mOffPictures.assign(rows, nullptr);
  mOnPictures.assign(rows, nullptr);
  mShown.assign(rows, kShowsNothing);
  mPictureColumn =
      mPicturesAtRight ? CPoint(r.right - pictureWidth, r.top + kPictureDrop) : CPoint(r.left, r.top + kPictureDrop);
  mNextPicturePosition = mPictureColumn;
}

CGraphicListBoxShell::~CGraphicListBoxShell() { DeletePictures(); }

int CGraphicListBoxShell::RowsWithPictures() const { return std::min(mItemCount, mVisibleLines); }

ShowAnimate* CGraphicListBoxShell::NewPicture(int bitmapId) const {
  auto* picture = new ShowAnimate(new SurfaceFrame(static_cast<WORD>(bitmapId), mNextPicturePosition,
                                                   static_cast<float>(mPictureScale), GetBmpInstance(), nullptr),
                                  kPictureOrder, ShowAnimate::kStill, 0);
  // The list deletes its pictures in DeletePictures, so a picture must not delete itself as well.
  picture->AutoDelete(false);
  return picture;
}

void CGraphicListBoxShell::DeletePictures() {
  for (int row = 0; row < RowsWithPictures(); ++row) {
    const auto at = static_cast<std::size_t>(row);
    delete mOffPictures[at];
    delete mOnPictures[at];
    mOffPictures[at] = nullptr;
    mOnPictures[at] = nullptr;
    mShown[at] = kShowsNothing;
  }
}

int CGraphicListBoxShell::End() {
  for (int row = 0; row < RowsWithPictures(); ++row) {
    const auto at = static_cast<std::size_t>(row);
    if (mOwner) {
      mOwner->RemoveAnimation(mOnPictures[at]);
      mOwner->RemoveAnimation(mOffPictures[at]);
    }
    mShown[at] = kShowsNothing;
  }
  return CListBoxShell::End();
}

// ---------------------------------------------------------------------------
// Items and states

int CGraphicListBoxShell::AddItem(const char* text) {
  // Room is made before the item is counted, so its index is valid at once: the 101st item grows
  // the states from 100 to 200, the new ones on. Existing states keep their values, including
  // those set before a Clear.
  if (mItemCount >= static_cast<int>(mStates.size())) mStates.resize(mStates.size() + kStateBlock, 1);
  // Both pictures of a pair take the same position, which moves down one line after the second is
  // made. Items past the last visible row get none and use the pair of the row they scroll to.
  if (mItemCount < mVisibleLines) {
    const auto row = static_cast<std::size_t>(mItemCount);
    mOffPictures[row] = NewPicture(mOffPictureId);
    mOnPictures[row] = NewPicture(mOnPictureId);
    mNextPicturePosition.y += GetLineOffSet();
  }
  ++mItemCount;
  return AnimatedList::AddString(text);
}

bool CGraphicListBoxShell::SetItemOn(int item) {
  if (!IsItem(item)) return false;
  mStates[static_cast<std::size_t>(item)] = 1;
  return true;
}

bool CGraphicListBoxShell::SetItemOff(int item) {
  if (!IsItem(item)) return false;
  mStates[static_cast<std::size_t>(item)] = 0;
  return true;
}

void CGraphicListBoxShell::ToggleItem(int item) {
  if (!IsItem(item)) return;
  auto& state = mStates[static_cast<std::size_t>(item)];
  state = state == 1 ? 0 : 1;
}

int CGraphicListBoxShell::GetItemState(int item) const {
  // The bound is the capacity, not the item count: on a fresh list of 3 items, item 50 answers 1
  // from the initial fill and item 100 answers -1.
  if (item < 0 || item >= GetStateCapacity()) return -1;
  return mStates[static_cast<std::size_t>(item)];
}

bool CGraphicListBoxShell::WasToggledByClick() { return std::exchange(mToggledByClick, false); }

void CGraphicListBoxShell::Clear(const char* text) {
  if (!text || *text != '\0') return;
  // Has to run while mItemCount still holds the old count: with zero it would visit no row, and
  // the next AddItem would overwrite the pointers and leak the pictures.
  DeletePictures();
  mItemCount = 0;
  mNextPicturePosition = mPictureColumn;
  CListBoxShell::Clear(text);
}

// ---------------------------------------------------------------------------
// Pictures

void CGraphicListBoxShell::ShowRow(int row, bool on) {
  const auto at = static_cast<std::size_t>(row);
  const int wanted = on ? kShowsOn : kShowsOff;
  // Returning here keeps a refresh from restarting a picture the row already shows.
  if (mShown[at] == wanted) return;
  ShowAnimate* shown = on ? mOnPictures[at] : mOffPictures[at];
  ShowAnimate* other = on ? mOffPictures[at] : mOnPictures[at];
  if (mShown[at] != kShowsNothing && other) other->Hide();
  if (shown) {
    if (mOwner) mOwner->StartAnimationAt(shown, 0);
    shown->Show();
  }
  mShown[at] = wanted;
}

void CGraphicListBoxShell::RefreshPictures() {
  const int top = GetTopLine();
  const int last = std::min(GetLastLine(), top + RowsWithPictures());
  for (int line = top; line < last; ++line) ShowRow(line - top, GetItemState(line) == 1);
}

void CGraphicListBoxShell::Show() {
  CListBoxShell::Show();
  // By item index: on a scrolled list the next refresh puts the rows right.
  for (int row = 0; row < RowsWithPictures(); ++row) ShowRow(row, mStates[static_cast<std::size_t>(row)] == 1);
}

void CGraphicListBoxShell::Hide() {
  CListBoxShell::Hide();
  for (int row = 0; row < RowsWithPictures(); ++row) {
    const auto at = static_cast<std::size_t>(row);
    if (mShown[at] == kShowsOn) mOnPictures[at]->Hide();
    if (mShown[at] == kShowsOff) mOffPictures[at]->Hide();
    // Forgetting the picture lets the next Show start it again; otherwise ShowRow would find the
    // row up to date and leave it hidden.
    mShown[at] = kShowsNothing;
  }
}

// ---------------------------------------------------------------------------
// Scrolling

void CGraphicListBoxShell::UpdateScrollBar() {
  if (IsThumbHeld()) return;
  if (ListBoxInfo* info = GetListInfo(); info && info->HasDrawn()) {
    RefreshPictures();
    SyncScrollBar();
  }
}

// ---------------------------------------------------------------------------
// Input

bool CGraphicListBoxShell::IsTogglingPress(const ShellMouseEvent& event) const {
  return event.message == WM_LBUTTONDOWN && mPicturesAtRight && mToggleByClick && event.point.x > mPictureColumn.x;
}

bool CGraphicListBoxShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  if (CAnimatedControlShell::OnMouse(event) || (mScrollBar && mScrollBar->OnMouse(event))) return true;
  // A press in the column toggles the item under it; a press on no line toggles nothing.
  const int toggled = IsTogglingPress(event) ? GetListInfo()->LineAt(event.point.y) : -1;
  // The owner reads the flag from the selection's command already.
  if (toggled >= 0) mToggledByClick = true;
  // A double click in the column would select again: the list box never sees it.
  if (event.message == WM_LBUTTONDBLCLK && mPicturesAtRight && event.point.x >= mPictureColumn.x) return false;
  const bool answer = CListBoxShell::OnMouse(event);
  if (toggled < 0) return answer;
  // The state flips after the base has handled the press, so a command sent from there still sees
  // the old state, with the flag already set. The Notify below then reports the finished toggle.
  ToggleItem(toggled);
  RefreshPictures();
  Notify(mToggleCommand);
  return true;
}
