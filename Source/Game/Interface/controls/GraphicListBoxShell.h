#pragma once
// A list box with an on/off state per item, shown as one of two pictures on
// every visible row: in a column at the left of the text, or at the right
// edge, where a press can toggle the item (the player selection ticks its
// players this way). The list owns one picture pair per visible row and
// switches each row to the picture of the state of the line in view.
#include <vector>

#include "controls/ListBoxShell.h"

class ShowAnimate;

class CGraphicListBoxShell : public CListBoxShell {
 public:
  // The states start with room for this many items and grow by as many.
  static constexpr int kStateBlock = 100;

  // With pictures at the left the text moves right by the picture width.
  CGraphicListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int offPictureId,
                       int onPictureId, int pictureWidth, int lineHeight, int picturesAtRight, int trackBitmapId,
                       CListBoxShell** selectionGroup, float scale);
  ~CGraphicListBoxShell() override;

  // The row pictures leave the animator with the element.
  int End() override;
  // A press in the right-hand column may toggle the item under it.
  bool OnMouse(const ShellMouseEvent& event) override;
  // "" also drops the row pictures; the states stay for the items added next.
  void Clear(const char* text) override;
  // The pictures follow the element too.
  void UpdateScrollBar() override;
  void Show() override;
  void Hide() override;

  // Adds a line; its row gets its pictures when it opens a new visible row.
  // Answers the line index.
  int AddItem(const char* text);
  // False outside the items added since the last clear.
  bool SetItemOn(int item);
  bool SetItemOff(int item);
  void ToggleItem(int item);
  // -1 outside the states.
  int GetItemState(int item) const;
  // Every visible row shows the picture of its line's state.
  void RefreshPictures();
  void SetToggleByClick(bool toggle) { mToggleByClick = toggle; }
  // Answers whether the last press toggled, and forgets it.
  bool WasToggledByClick();

  int GetItemCount() const { return mItemCount; }
  int GetStateCapacity() const { return static_cast<int>(mStates.size()); }
  int GetVisibleLines() const { return mVisibleLines; }
  // The row's pictures (null before a line first reached the row).
  ShowAnimate* GetOnPicture(int row) const { return mOnPictures[static_cast<std::size_t>(row)]; }
  ShowAnimate* GetOffPicture(int row) const { return mOffPictures[static_cast<std::size_t>(row)]; }
  // -1 nothing, 0 the on picture, 1 the off picture.
  int GetShownPicture(int row) const { return mShown[static_cast<std::size_t>(row)]; }

 protected:
  void OnViewMoved() override { RefreshPictures(); }

 private:
  enum : int { kShowsNothing = -1, kShowsOn = 0, kShowsOff = 1 };

  bool IsItem(int item) const { return item >= 0 && item < mItemCount; }
  // The rows that have pictures.
  int RowsWithPictures() const;
  ShowAnimate* NewPicture(int bitmapId) const;
  void DeletePictures();
  // Shows the picture of the state on the row, hiding the other one.
  void ShowRow(int row, bool on);
  bool IsTogglingPress(const ShellMouseEvent& event) const;

  int mPicturesAtRight;
  int mItemCount;
  int mVisibleLines;
  int mOffPictureId;
  int mOnPictureId;
  int mToggleCommand;
  CPoint mNextPicturePosition;
  CPoint mPictureColumn;
  std::vector<ShowAnimate*> mOffPictures;
  std::vector<ShowAnimate*> mOnPictures;
  std::vector<int> mShown;
  std::vector<unsigned char> mStates;
  bool mToggleByClick;
  bool mToggledByClick;
  int mPictureScale;
};
