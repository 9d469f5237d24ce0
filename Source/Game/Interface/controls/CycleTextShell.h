#pragma once
// A clickable text that cycles through up to 40 strings: a left click shows
// the next, a right click the previous (both wrap), and each notifies the
// command id. The text is lit while the pointer is over it.
#include "controls/TextShell.h"

class CycleTextShell : public CTextShell {
 public:
  static constexpr int kMaxStrings = 40;

  // The descriptor's text, when not empty, becomes the first string.
  CycleTextShell(CAnimatedDisplayShell* owner, TextInfo* info, int commandId);

  bool OnMouse(const ShellMouseEvent& event) override;

  // The new string's index, or -1 when 40 are held.
  int AddString(const char* text) override;
  int AddStringId(UINT textId);
  // Out of range changes nothing.
  void SetCurrent(int index);
  // Unless disabled: the next string, wrapping; notifies nothing.
  void CycleNext();
  int GetCurrentItemData() const { return GetItemData(mCurrent); }
  void Clear();

  int GetCount() const { return mCount; }
  int GetCurrent() const { return mCurrent; }
  const CString& GetStringAt(int index) const { return mStrings[index]; }

 private:
  // Shows the string current + step, wrapping at both ends.
  void Step(int step);

  CString mStrings[kMaxStrings];
  int mCount;
  int mCurrent;
  int mCommandId;
};
