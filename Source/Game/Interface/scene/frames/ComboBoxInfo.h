#pragma once
// The frame library's drop-down list descriptor: a list with a closed rectangle, where it shows its
// first selected line, and an expanded rectangle, where it shows its lines as a list. The
// rectangle of the text descriptor is the one of the present state.
#include "scene/frames/ListBoxInfo.h"

class ComboBoxInfo : public ListBoxInfo {
 public:
  ComboBoxInfo(const char* text, CRect rect, CRect expandedRect, int fontSize, unsigned format, DWORD colorOn,
               DWORD colorOff);
  ComboBoxInfo(const ComboBoxInfo&) = default;
  ComboBoxInfo& operator=(const ComboBoxInfo&) = default;
  ~ComboBoxInfo() override;

  void DrawTextA() override;
  // A closed combo has nothing to scroll: -1.
  float ScrollPos() override;

  // Switches to the expanded or the closed rectangle.
  void Expand(bool on);
  bool Expanded() const { return mExpanded; }
  CRect GetExpandedRect() const { return mExpanded ? mRect : mExpandedRect; }
  void SetExpandedRect(const CRect* rect);
  CRect GetClosedRect() const { return mExpanded ? mClosedRect : mRect; }
  // Where the closed face shows its line: inside the face, clear of its rim and drop arrow.
  CRect FaceTextRect() const;

 protected:
  // The open list's lines stand clear of the frame of the picture behind them.
  void DrawRow(int line, const CRect& row) override;

 private:
  CRect mClosedRect;
  CRect mExpandedRect;
  bool mExpanded = false;
};
