/*
 * Shows a column of icon pictures beside a scrolling list of text. mLineIcons holds an icon id per
 * added line, while mIcons holds one picture per visible row; RefreshIcons joins the two through
 * the top line. Adding, showing and view changes end in that refresh, which does nothing until the
 * list is shown.
 */
#include "controls/IconListBoxShell.h"

#include <algorithm>

#include "Image/Image.h"
#include "Language/Language.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

constexpr SortOrder kIconOrder = 11;
constexpr int kListGap = 20;

}  // namespace

CIconListBoxShell::CIconListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int firstIconId,
                                     int lastIconId, int textOffset, int minimumLineHeight, int trackBitmapId,
                                     CListBoxShell** selectionGroup, float scale)
    : CListBoxShell(owner, info, commandId, trackBitmapId, selectionGroup, scale, kListGap),
      mIconX(0),
      mTextOffset(textOffset),
      mVisibleRows(0),
      mFirstIconId(firstIconId),
      mLastIconId(lastIconId) {
  // A reference into the descriptor: the icon column takes the old left edge before the text is
  // inset by the offset.
  CRect& r = info->GetRect();
  mIconX = r.left;
  r.left += textOffset;
  const int lineHeight = std::max(info->GetLineOffset(), minimumLineHeight);
  // Only whole rows count: a height of 205 with lines of 20 gives 10 rows. A line height of 0
  // gives none instead of dividing by zero.
  mVisibleRows = lineHeight > 0 ? std::max(0, r.Height() / lineHeight) : 0;
  info->SetLineOffset(lineHeight);
  mIcons.assign(static_cast<std::size_t>(mVisibleRows), nullptr);
}

CIconListBoxShell::~CIconListBoxShell() {
  for (ShowAnimate* icon : mIcons) delete icon;
}

void CIconListBoxShell::SetRect(const RECT& origin, const SIZE& size) {
  // Measured against the old mRect, so this must come before the base call places the list anew.
  const int dx = origin.left - mRect.left;
  const int dy = origin.top - mRect.top;
  CListBoxShell::SetRect(origin, size);
  if (ListBoxInfo* info = GetListInfo()) info->GetRect().left += mTextOffset;
  mIconX += dx;
  for (ShowAnimate* icon : mIcons) {
    if (!icon) continue;
    const APosition at = icon->CPos();
    icon->MoveAnim(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy, 0, 0, CPoint(0, 0));
  }
}

int CIconListBoxShell::LineIcon(int line) const {
  return line >= 0 && static_cast<std::size_t>(line) < mLineIcons.size() ? mLineIcons[static_cast<std::size_t>(line)]
                                                                         : 0;
}

int CIconListBoxShell::AddString(const char* text) { return AddStringWithIcon(text, 0); }

int CIconListBoxShell::AddStringIdWithIcon(int textId, int iconId) {
  CString text;
  GetString(static_cast<UINT>(textId), text);
  return AddStringWithIcon(text.GetString(), iconId);
}

int CIconListBoxShell::AddStringWithIcon(const char* text, int iconId) {
  // Read before the line is added, so the count is the new line's index. Row 3 of a list at top
  // 100 with lines of 20 gets its picture at y 160.
  const int row = GetNumLines();
  if (row < mVisibleRows) {
    const CRect& r = GetListInfo()->GetRect();
    const CPoint at(mIconX, r.top + GetLineOffSet() * row);
    auto*& icon = mIcons[static_cast<std::size_t>(row)];
    delete icon;
    icon = new ShowAnimate(new SurfaceFrame(static_cast<WORD>(mFirstIconId), at, 1.0f, GetBmpInstance(), nullptr),
                           kIconOrder, ShowAnimate::kStill, static_cast<WORD>(std::max(0, mLastIconId - mFirstIconId)));
    if (iconId != 0) icon->SwapAnim(static_cast<WORD>(iconId));
    // The list deletes its pictures itself, in Clear and the destructor.
    icon->AutoDelete(false);
  }
  // Stored before the base adds the text, so a refresh can already find the new line's icon.
  mLineIcons.push_back(iconId);
  const int line = CListBoxShell::AddString(text);
  if (mShown) RefreshIcons();
  return line;
}

void CIconListBoxShell::RefreshIcons() {
  if (!mShown || !mOwner) return;
  const int top = GetTopLine();
  const int last = std::min(GetLastLine(), top + mVisibleRows);
  for (int line = top; line < last; ++line) {
    ShowAnimate* icon = mIcons[static_cast<std::size_t>(line - top)];
    if (!icon) continue;
    if (const int iconId = LineIcon(line); iconId != 0) {
      mOwner->StartAnimationAt(icon, 0);
      icon->SwapAnim(static_cast<WORD>(iconId));
    } else {
      mOwner->RemoveAnimation(icon);
    }
  }
}

void CIconListBoxShell::Clear(const char* text) {
  if (!text || *text != '\0') return;
  // Slots are nulled, not removed, so row indices stay valid for the next lines.
  for (ShowAnimate*& icon : mIcons) {
    delete icon;
    icon = nullptr;
  }
  mLineIcons.clear();
  CListBoxShell::Clear(text);
}

void CIconListBoxShell::Show() {
  CListBoxShell::Show();
  RefreshIcons();
}

void CIconListBoxShell::Hide() {
  CListBoxShell::Hide();
  if (!mOwner) return;
  for (ShowAnimate* icon : mIcons)
    if (icon) mOwner->RemoveAnimation(icon);
}
