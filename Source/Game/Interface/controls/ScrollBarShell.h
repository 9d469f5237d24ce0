#pragma once
// The toolkit's position control: a track and a thumb, and, when vertical, an
// up and a down arrow. Its position runs from 0 to 1, or is -1 when there is
// nothing to scroll (the bar is then hidden). Vertical bars scroll the lists;
// horizontal ones are the sliders of the option, creator and designer
// screens. The bar reports with the ScrollBarCommand ids and its notify
// target reads the position when they arrive.
#include <array>
#include <cstdint>

#include "controls/AnimatedControlShell.h"
#include "scene/frames/Animate.h"
#include "scene/frames/ButtonInfo.h"

class AnimatedButton;
class ShowAnimate;

// What the bar tells its notify target. The same numbers are the button ids
// of its pieces: up arrow 1034, down arrow 1036, thumb 1042.
enum ScrollBarCommand : int {
  SCROLLBAR_LINEUP = 1034,        // a press above the thumb, repeated while held
  SCROLLBAR_LINEDOWN = 1036,      // a press below the thumb, repeated while held
  SCROLLBAR_THUMBGRAB = 2110,     // the thumb was grabbed (a state slider: stepped)
  SCROLLBAR_THUMBMOVE = 1042,     // the thumb moved; a slow bar sends it at release
  SCROLLBAR_THUMBRELEASE = 1043,  // the thumb was let go
};

// Where Layout puts the bar against the rectangle it is given.
enum ScrollBarStyle : int {
  SCROLLSTYLE_VERTICAL = 0,  // at the rectangle's left, bar width wide, as tall
  SCROLLSTYLE_SLIDER = 1,    // the rectangle itself, horizontal
  SCROLLSTYLE_RIGHTOF = 2,   // beside the rectangle's right edge, the gap away
  SCROLLSTYLE_BELOW = 3,     // horizontal, its top bar width above the bottom
};

class CScrollBarShell : public CAnimatedControlShell {
 public:
  // The pieces' pictures: normal, then selected.
  static constexpr WORD kUpArrowBitmaps[2] = {1035, 1034};
  static constexpr WORD kDownArrowBitmaps[2] = {1037, 1036};
  static constexpr WORD kThumbBitmaps[2] = {1043, 1042};
  static constexpr WORD kSliderThumbBitmaps[2] = {2132, 2131};
  // A held press repeats first after this long, then at the interval.
  static constexpr DWORD kRepeatDelayMs = 500;
  static constexpr DWORD kRepeatIntervalMs = 100;

  // Built hidden with position -1. Linked bars (not owned, may be null with a
  // count of 0) are the sibling sliders of one screen: using one un-highlights
  // the others.
  CScrollBarShell(CAnimatedDisplayShell* owner, CShell* notifyTarget, const CRect* rect, ScrollBarStyle style,
                  WORD trackBitmapId, CScrollBarShell** linked, int linkedCount, float scale);
  ~CScrollBarShell() override;

  // The pieces leave the display before the bar leaves its parent.
  int End() override;
  // Runs the repeat of a held line press.
  bool Process() override;
  bool OnMouse(const ShellMouseEvent& event) override;
  void SetRect(const RECT& origin, const SIZE& size) override;
  // The pieces join the owner's animator as they stand.
  void AttachToDisplay() override;
  void ShowOnDisplay(int) override { ShowParts(); }
  void HideFromDisplay(int) override { HideParts(); }

  // Hiding ends a drag without a release command.
  virtual void HideParts();
  virtual void ShowParts();
  // Places the thumb; below 0 the position becomes -1 and the thumb has no
  // hit rectangle (its picture stays where it is).
  virtual void SetThumbPosition(float position);

  // Below 0 hides the bar; from -1 to 0 or more shows it again.
  void SetPosition(float position);
  // Places the bar against the rectangle by its style.
  void Layout(const CRect* rect);
  // The drawing layer of every piece.
  void SetSortOrder(SortOrder order);
  // out := the position; true when it differs from the one reported last time.
  bool HasPositionChanged(float* out);
  // The thumb and, on vertical bars, the arrows show the state.
  void SetPartsState(ButtonState state);
  // The position a point (in the parent's coordinates) stands for; 0 while
  // the track has no length.
  float PositionAtPoint(POINT point) const;
  float ClampedPositionAtPoint(POINT point) const;

  float GetPosition() const { return mPosition; }
  bool IsVertical() const { return mVertical; }
  bool IsDragging() const { return mDragging; }
  bool IsRepeating() const { return mRepeating; }
  bool IsSlow() const { return mSlow; }
  void SetSlow(bool slow) { mSlow = slow; }
  int GetGap() const { return mGap; }
  void SetGap(int gap) { mGap = gap; }
  ScrollBarStyle GetStyle() const { return mStyle; }
  int GetTrackLength() const { return mTrackLength; }
  const CRect& GetThumbRect() const { return mThumbRect; }
  AnimatedButton* GetThumb() const { return mThumb; }
  AnimatedButton* GetUpArrow() const { return mUpArrow; }
  AnimatedButton* GetDownArrow() const { return mDownArrow; }
  ShowAnimate* GetTrack() const { return mTrack; }

 protected:
  // Runs the command on the notify target without the click sound, ignoring
  // its answer.
  void RunSilently(int command);
  // The pieces in drawing order: track, arrows (vertical), thumb; absent ones are null.
  std::array<Animate*, 4> Pieces() const;

  int mArrowWidth;
  int mArrowHeight;
  int mThumbSize;
  int mBarWidth;
  int mSliderThumbHeight;
  int mSliderThumbWidth;
  AnimatedButton* mUpArrow;
  AnimatedButton* mDownArrow;
  AnimatedButton* mThumb;
  CPoint mUpArrowPosition;
  CPoint mDownArrowPosition;
  CPoint mTrackPosition;
  CRect mThumbRect;
  int mTrackLength;
  int mGrabOffset;
  int mLinkedCount;
  float mPosition;
  float mLastReported;
  bool mDragging;
  bool mVertical;
  bool mSlow;
  ScrollBarStyle mStyle;
  ShowAnimate* mTrack;
  CScrollBarShell** mLinked;
  int mGap;

 private:
  bool Press(POINT point);
  void DragTo(POINT point);
  void Release();
  // The pointer is over the bar and the thumb is not held.
  void HighlightAt(POINT point);
  // Every selected piece goes back to normal.
  void Unhighlight();
  void UnhighlightLinked();
  // Up or down, towards the point from the thumb.
  int LineCommandAt(POINT point) const;
  void RepeatLinePress();

  // A held line press: where it was and when the next repeat is due.
  bool mRepeating;
  POINT mRepeatPoint;
  std::uint64_t mRepeatDue;
};
