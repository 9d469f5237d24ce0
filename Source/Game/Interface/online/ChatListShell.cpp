/*
 * Shows chat lines in a list box, some of them highlighted, and holds the list to kMaxLines by
 * dropping the oldest. ChatTextInfo keeps one flag per line beside the base's lines, at the same
 * index, so whatever adds, drops or clears lines must do the same to the flags. CChatListShell
 * adds the scrolling: it follows new lines only while the view is at the bottom.
 */
#include "online/ChatListShell.h"

#include <algorithm>
#include <cstring>
#include <string>

ChatTextInfo::ChatTextInfo(const char* /*text*/, CRect rect, int size, unsigned flags, DWORD color, DWORD shadowColor)
    : ListBoxInfo("", rect, size, flags, color, shadowColor, false) {
  ClearLineFlags();
}

const char* ChatTextInfo::GetSelectedText(CString& out, int index) {
  std::string text = ListBoxInfo::GetSelectedText(out, index);
  // Takes the sender off: "Ann:  hello" is cut after the colon to "  hello", then its blanks go,
  // leaving "hello". Only the first separator counts, so a later one stays in the message.
  const std::size_t colon = text.find(":  ");
  if (colon != std::string::npos) text.erase(0, colon + 1);
  // For text of blanks alone the search gives npos, which min turns into the whole length, and the
  // result is empty.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  out = text.c_str();
  return out.GetString();
}

void ChatTextInfo::SetText(const char* text) {
  ListBoxInfo::SetText(text);
  mLineFlags.assign(static_cast<std::size_t>(GetNumLines()), false);
}

int ChatTextInfo::AddString(const char* text, bool select) {
  // AddLine relies on this flag being there when it writes to the index of the new line.
  mLineFlags.push_back(false);
  return ListBoxInfo::AddString(text, select);
}

void ChatTextInfo::AddLine(const char* text, bool highlighted) {
  const int line = AddString(text ? text : "", false);
  mLineFlags[static_cast<std::size_t>(line)] = highlighted;
}

void ChatTextInfo::DropFirstLines(int count) {
  count = std::min(count, GetNumLines());
  if (count < 1) return;
  mLines.erase(mLines.begin(), mLines.begin() + count);
  mLineFlags.erase(mLineFlags.begin(), mLineFlags.begin() + count);
  mNumLines = static_cast<int>(mLines.size());
  // A selected line keeps its selection; a dropped one loses it.
  std::vector<int> kept;
  for (int i = 0; GetSelectedLine(i) >= 0; ++i)
    if (GetSelectedLine(i) >= count) kept.push_back(GetSelectedLine(i) - count);
  mSelection.RemoveAll();
  for (int line : kept) mSelection.Add(static_cast<UINT>(line));
  TopLine(std::max(0, GetTopLine() - count));
  if (GetHighlightedLine() >= 0) Highlight(GetHighlightedLine() - count);
}

bool ChatTextInfo::IsLineHighlighted(int line) const {
  return line >= 0 && static_cast<std::size_t>(line) < mLineFlags.size() && mLineFlags[static_cast<std::size_t>(line)];
}

void ChatTextInfo::DrawRow(int line, const CRect& row) {
  // DrawLine is given only the text, so the row's index reaches it through this member; -1 means
  // no row and is never highlighted.
  mDrawingLine = line;
  ListBoxInfo::DrawRow(line, row);
  mDrawingLine = -1;
}

std::string ChatTextInfo::FittedTo(const std::string& text, int width, bool ellipsis) const {
  const Anim::FontDesc font = Font();
  if (Anim::LineWidth(font, text, {}) <= width) return text;
  const char* dots = ellipsis ? "..." : "";
  // The dots take their share first: in a width of 100 with dots of 12, the text gets 88.
  const int room = std::max(0, width - Anim::LineWidth(font, dots, {}));
  return text.substr(0, static_cast<std::size_t>(Anim::FitCount(font, text, room, {}))) + dots;
}

void ChatTextInfo::DrawLine(char* line, CRect rect) {
  const bool ellipsis = (mFormat & DT_END_ELLIPSIS) != 0;
  if ((mFormat & (DT_CENTER | DT_RIGHT)) == 0) rect.left += kEdgeGap;
  if ((mFormat & DT_RIGHT) != 0) rect.right -= kEdgeGap;
  const int right = rect.right;
  const bool tabbed = (mFormat & DT_CENTER) != 0 || ellipsis;
  const DWORD listColor = mTextColor;
  if (IsLineHighlighted(mDrawingLine)) mTextColor = kHighlightColor;

  const std::string text = line ? line : "";
  std::size_t start = 0;
  for (std::size_t column = 0;; ++column) {
    const std::size_t tab = text.find('\t', start);
    const std::string part = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    const bool hasWidth = column < mTabWidths.size();
    CRect area = rect;
    // Only centred or ellipsis text is held to its column: from a left of 10, a width of 80 ends a
    // centred column at 90. Other text, and columns beyond the known widths, may run to the row's
    // right edge.
    area.right = hasWidth && tabbed ? rect.left + mTabWidths[column] - (ellipsis ? kEdgeGap : 0) : right;
    // The shadow, when the text has one, is drawn first by the text's own drawing.
    const std::string shown = FittedTo(part, area.Width(), ellipsis);
    TextInfo::DrawTextA(shown.c_str(), -1, &area, mFormat);
    if (hasWidth) rect.left += mTabWidths[column];
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  // mTextColor belongs to the whole list; left changed, it would colour the following rows too.
  mTextColor = listColor;
}

CChatListShell::CChatListShell(CAnimatedDisplayShell* owner, ChatTextInfo* info, int commandId)
    : CListBoxShell(owner, info, commandId, kTrackBitmap, nullptr, 1.0f, 20), mChatInfo(info) {
  // In a lower rectangle the whole-number division would give a line height of 0.
  if (info->GetRect().Height() >= kVisibleLines) info->SetLineOffset(info->GetRect().Height() / kVisibleLines);
}

void CChatListShell::AddLine(const char* text, bool highlighted) {
  // Asked before the line is added, since the longer list would make a view at the bottom seem
  // scrolled up.
  const bool atBottom = GetTopLine() + kVisibleLines >= mChatInfo->GetLineCount();
  mChatInfo->AddLine(text, highlighted);
  Touch(true);
  if (mChatInfo->GetLineCount() > kMaxLines) DropOldestLines(mChatInfo->GetLineCount() - kMaxLines);
  if (atBottom) {
    TopLine(std::max(0, mChatInfo->GetLineCount() - kVisibleLines));
    SyncScrollBar();
  }
}

void CChatListShell::DropOldestLines(int count) {
  if (count < 1) return;
  mChatInfo->DropFirstLines(count);
  Touch(true);
  SyncScrollBar();
}

void CChatListShell::ClearLines() {
  Clear("");
  // Flags left behind would stand before those of new lines and put every highlight on the wrong
  // line.
  mChatInfo->ClearLineFlags();
}
