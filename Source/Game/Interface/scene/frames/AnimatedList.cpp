/*
 * Passes list calls on to the ListBoxInfo that AnimatedText holds as its text, and touches the
 * element after calls that may alter the view. Queries leave the touched flag alone. Without a
 * descriptor, changes do nothing and queries answer a neutral value.
 */
#include "scene/frames/AnimatedList.h"

#include "scene/frames/ListBoxInfo.h"

AnimatedList::AnimatedList(ListBoxInfo* list) : AnimatedText(list) {}

AnimatedList::~AnimatedList() = default;

// The unchecked cast relies on the constructor, which accepts nothing but a ListBoxInfo; a derived
// class must not point mText at another kind of text.
ListBoxInfo* AnimatedList::GetListInfo() const { return static_cast<ListBoxInfo*>(mText); }

int AnimatedList::GetSelection(int index) { return mText != nullptr ? GetListInfo()->GetSelectedLine(index) : -1; }

void AnimatedList::SetSelection(int line, bool only) {
  if (mText == nullptr) return;
  GetListInfo()->SetSelection(line, only);
  Touch(true);
}

int AnimatedList::TopLine(int line) {
  if (mText == nullptr) return 0;
  Touch(true);
  return GetListInfo()->TopLine(line);
}

int AnimatedList::LastLine(int line) {
  if (mText == nullptr) return 0;
  Touch(true);
  return GetListInfo()->LastLine(line);
}

int AnimatedList::GetTopLine() const { return mText != nullptr ? GetListInfo()->GetTopLine() : 0; }

// Without a list this and GetTopLine both answer 0, so a loop from top to last runs over no lines.
int AnimatedList::GetLastLine() const { return mText != nullptr ? GetListInfo()->GetLastLine() : 0; }

void AnimatedList::Scroll(int lines) {
  if (mText == nullptr) return;
  GetListInfo()->Scroll(lines);
  Touch(true);
}

float AnimatedList::ScrollPos() { return mText != nullptr ? GetListInfo()->ScrollPos() : -1.0f; }

void AnimatedList::SetScrollPos(float position) {
  if (mText == nullptr) return;
  GetListInfo()->SetScrollPos(position);
  Touch(true);
}

// A click that hits no line leaves the element untouched and causes no redraw.
bool AnimatedList::Select(int y, UINT keyFlags) {
  if (mText == nullptr || !GetListInfo()->Select(y, keyFlags)) return false;
  Touch(true);
  return true;
}

// The empty answer still points into the caller's string, so it is never null but lasts only as
// long as that string is left unchanged.
const char* AnimatedList::GetSelectedText(CString& out, int index) {
  if (mText == nullptr) {
    out.Empty();
    return out.GetString();
  }
  return GetListInfo()->GetSelectedText(out, index);
}

void AnimatedList::Highlight(int line) {
  if (mText == nullptr) return;
  GetListInfo()->Highlight(line);
  Touch(true);
}

int AnimatedList::GetLineOffSet() const { return mText != nullptr ? GetListInfo()->GetLineOffset() : 0; }

int AnimatedList::GetNumLines() const { return mText != nullptr ? GetListInfo()->GetNumLines() : 0; }
