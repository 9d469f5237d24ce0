/*
 * Lays out rows of text buttons as columns that grow upward from a bottom origin and puts them on
 * an owner display as its controls. Adding or removing a button takes every button off the owner,
 * changes and lays out the row, then attaches them all again, which leaves the bar hidden until
 * Show. The row vectors hold the buttons the bar must delete: one deleted elsewhere calls back to
 * leave its row, while one the bar destroys is released first. Each button remembers its distance
 * from the owner's bottom edge and moves when the owner's height changes.
 */
#include "hud/GolfToolBar.h"

#include <algorithm>

#include "Image/Image.h"
#include "hud/IndicatorShell.h"
#include "scene/frames/ButtonFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ScreenStyle.h"

GolfToolBar* gpMenuToolBar = nullptr;

namespace {

// Design sizes are multiplied by the bar's scale and lose their fraction: at a scale of 1.5 a
// button is 184 x 42 pixels with a font of 15.
constexpr float kDesignButtonWidth = 123.0f;
constexpr float kDesignButtonHeight = 28.0f;
constexpr float kDesignFontSize = 10.0f;
// Pixels between two columns, and between the last button and the bottom edge.
constexpr int kColumnGap = 5;
constexpr int kBottomGap = 2;

int HeightOf(const CShell* shell) {
  const RECT& rect = *const_cast<CShell*>(shell)->GetRect();
  return rect.bottom - rect.top;
}

}  // namespace

// ---------------------------------------------------------------------------
// Button

ToolBarButton::ToolBarButton(GolfToolBar* bar, CAnimatedDisplayShell* owner, int commandId, const CRect& rect,
                             CButtonShell** group, TextInfo* caption, WORD bitmap, WORD highlightBitmap)
    : CHighlightBtnShell(owner,
                         new ButtonInfo(GetBmpInstance(), commandId, CPoint(0, 0), rect, bitmap, highlightBitmap, 0,
                                        BUTTONSTATE_NORMAL),
                         group, caption, false, 1.0f, 0),
      mBar(bar),
      mAnchorX(0),
      mAnchorFromBottom(owner ? HeightOf(owner) : 0) {
  caption->SetFormat(kCentredLine);
  caption->SetTextColorOn(HUD_TEXT_WHITE, HUD_TEXT_WHITE);
  caption->SetTextColorOff(HUD_TEXT_WHITE, HUD_TEXT_WHITE);
}

// mBar is null when the bar itself destroys the button. Otherwise the row still holds this pointer
// and must drop it before the memory goes.
ToolBarButton::~ToolBarButton() {
  if (mBar) mBar->ForgetButton(this);
}

void ToolBarButton::Start() {
  CHighlightBtnShell::Start();
  if (mOwner) Reanchor(HeightOf(mOwner));
}

void ToolBarButton::OnParentRectChanged(const RECT& parentRect, const SIZE& size) {
  CHighlightBtnShell::OnParentRectChanged(parentRect, size);
  Reanchor(size.cy);
}

// y is kept as a distance from the owner's bottom: with an owner 600 high, y 570 is stored as 30,
// and when the height becomes 768 Reanchor puts the button at 738. x stays as given.
void ToolBarButton::Place(int x, int y) {
  mAnchorX = x;
  mAnchorFromBottom = (mOwner ? HeightOf(mOwner) : 0) - y;
  SetPosition(x, y);
}

void ToolBarButton::Reanchor(int ownerHeight) { SetPosition(mAnchorX, ownerHeight - mAnchorFromBottom); }

// ---------------------------------------------------------------------------
// Bar

GolfToolBar::GolfToolBar(CAnimatedDisplayShell* owner, CShell* target)
    : mOwner(owner), mTarget(target), mPage(0), mOriginX(0), mOriginBottom(owner ? HeightOf(owner) : 0) {
  // The screen width sets the scale of both width and height, once, when the bar is built.
  mScale = static_cast<float>(IndicatorShell::ScreenSize().cx) / IndicatorShell::kDesignWidth;
  mButtonWidth = static_cast<int>(kDesignButtonWidth * mScale);
  mButtonHeight = static_cast<int>(kDesignButtonHeight * mScale);
}

GolfToolBar::~GolfToolBar() {
  if (gpMenuToolBar == this) gpMenuToolBar = nullptr;
  for (auto& row : mRows) {
    // DestroyButton releases each button first, so the row does not change under the walk.
    for (ToolBarButton* button : row) DestroyButton(button);
    row.clear();
  }
}

bool GolfToolBar::AddButton(int commandId, int row, int position) {
  if (!IsRow(row) || FindButton(commandId)) return false;
  // AttachButtons inserts every button of the bar, so those already on the owner come off first or
  // they would be inserted twice.
  DetachButtons();
  auto& buttons = mRows[static_cast<std::size_t>(row)];
  const int count = static_cast<int>(buttons.size());
  // Appending moves every button up, as an insertion at the end would.
  const int index = position < 0 || position > count ? count : position;
  const CRect rect(0, 0, mButtonWidth, mButtonHeight);
  const int fontSize = static_cast<int>(kDesignFontSize * mScale);
  auto* caption =
      new TextInfo(static_cast<DWORD>(commandId), rect, fontSize, kSingleLine, HUD_TEXT_WHITE, CLR_NONE, true);
  caption->SetFont(fontSize, HUD_FONT_FACE, false, true, -1);
  // The row's buttons share one group slot that lives in the bar, which is why DestroyButton cuts
  // a button from it.
  auto* button = new ToolBarButton(this, mOwner, commandId, rect, &mRowGroup[static_cast<std::size_t>(row)], caption,
                                   kButtonBitmap, kHighlightBitmap);
  button->SetNotifyTarget(mTarget);
  // Its face is made at the bar's scale: drawn stretched, it would round to a pixel taller than
  // the rows it is laid out in.
  if (auto* face = dynamic_cast<ButtonFrame*>(button->GetFrame())) face->MakePicturesAtScale();
  button->ScaleAnim(mScale);
  buttons.insert(buttons.begin() + index, button);
  // Only the new button and those before it need placing. The ones after it keep their distance
  // from the end of the row, and so their height on the screen.
  LayoutRow(row, index);
  AttachButtons();
  return true;
}

ToolBarButton* GolfToolBar::FindButton(int commandId) const {
  for (const auto& row : mRows)
    for (auto it = row.rbegin(); it != row.rend(); ++it)
      if ((*it)->GetId() == commandId) return *it;
  return nullptr;
}

int GolfToolBar::GetButtonCount(int row) const {
  return IsRow(row) ? static_cast<int>(mRows[static_cast<std::size_t>(row)].size()) : 0;
}

ToolBarButton* GolfToolBar::GetButton(int row, int index) const {
  if (index < 0 || index >= GetButtonCount(row)) return nullptr;
  return mRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(index)];
}

int GolfToolBar::SetPage(int page) {
  if (page != kReadPage) mPage = page;
  return mPage;
}

// ---------------------------------------------------------------------------
// Removing

void GolfToolBar::RemoveButtons(int row, int commandId) {
  if (!IsRow(row)) return;
  DetachButtons();
  int clearFrom = row;
  auto& buttons = mRows[static_cast<std::size_t>(row)];
  // A negative id skips the search, so the whole row is cleared along with the deeper ones. The
  // same happens when the id is not found or was the row's last remaining button.
  if (commandId >= 0) {
    for (int b = static_cast<int>(buttons.size()) - 1; b >= 0; --b) {
      ToolBarButton* button = buttons[static_cast<std::size_t>(b)];
      if (button->GetId() != commandId) continue;
      buttons.erase(buttons.begin() + b);
      DestroyButton(button);
      // The row keeps its other buttons; only the deeper rows go.
      if (!buttons.empty()) {
        // Buttons before the removed one drop by one button height; those after it are already in
        // place.
        if (b > 0) LayoutRow(row, b - 1);
        clearFrom = row + 1;
      }
      break;
    }
  }
  // After a removal from row 2 this can be 3, which ClearRows ignores as no row.
  ClearRows(clearFrom);
  AttachButtons();
}

void GolfToolBar::ClearRows(int row) {
  if (!IsRow(row)) return;
  if (row == 0) mPage = 0;
  for (int r = row; r < kRows; ++r) {
    const auto i = static_cast<std::size_t>(r);
    mRowShown[i] = false;
    std::vector<ToolBarButton*> buttons;
    // The row is emptied before its buttons are destroyed, so a call back into the bar meanwhile
    // finds no pointer to a dying button.
    buttons.swap(mRows[i]);
    for (ToolBarButton* button : buttons) DestroyButton(button);
    mRowGroup[i] = nullptr;
  }
}

void GolfToolBar::DestroyButton(ToolBarButton* button) {
  // Without this the button's destructor would call ForgetButton and change a row that the caller
  // may be walking.
  button->ReleaseFromBar();
  // A deletion held back by a running call must not write into the bar's groups.
  button->SetGroup(nullptr);
  // The qualified call runs AnimatedButton's own Hide, whatever a derived class overrides. A
  // button still on the owner is then deleted through it; a detached one, as in RemoveButtons, is
  // deleted directly.
  button->AnimatedButton::Hide();
  if (mOwner && button->IsChild())
    mOwner->RemoveControl(button, true);
  else
    DeleteShell(button);
}

void GolfToolBar::ForgetButton(ToolBarButton* button) {
  for (auto& row : mRows) row.erase(std::remove(row.begin(), row.end(), button), row.end());
}

// ---------------------------------------------------------------------------
// Showing

void GolfToolBar::Show() {
  for (int r = kRows - 1; r >= 0; --r) {
    const auto i = static_cast<std::size_t>(r);
    // An empty row is not marked as shown, so IsShown stays false for a bar without buttons.
    if (mRowShown[i] || mRows[i].empty()) continue;
    mRowShown[i] = true;
    for (ToolBarButton* button : mRows[i]) {
      button->AnimatedButton::Show();
      button->EnableInState(BUTTONSTATE_NORMAL);
    }
  }
}

// Works on every row whatever mRowShown says, because AttachButtons relies on it to hide and
// disable buttons it has just inserted.
void GolfToolBar::Hide() {
  for (int r = kRows - 1; r >= 0; --r) {
    const auto i = static_cast<std::size_t>(r);
    mRowShown[i] = false;
    for (ToolBarButton* button : mRows[i]) {
      button->DisableInState(BUTTONSTATE_NORMAL);
      button->AnimatedButton::Hide();
    }
  }
}

bool GolfToolBar::IsShown() const {
  return std::any_of(mRowShown.begin(), mRowShown.end(), [](bool shown) { return shown; });
}

bool GolfToolBar::IsRowShown(int row) const { return IsRow(row) && mRowShown[static_cast<std::size_t>(row)]; }

bool GolfToolBar::HitTest(POINT point) const {
  if (!IsShown()) return false;
  for (int r = kRows - 1; r >= 0; --r) {
    const auto& row = mRows[static_cast<std::size_t>(r)];
    for (auto it = row.rbegin(); it != row.rend(); ++it)
      if ((*it)->HitTest(point)) return true;
  }
  return false;
}

void GolfToolBar::AttachButtons() {
  if (mOwner) ForEachButton([this](ToolBarButton* button) { mOwner->InsertControl(button, true); });
  Hide();
}

void GolfToolBar::DetachButtons() {
  if (mOwner) ForEachButton([this](ToolBarButton* button) { mOwner->RemoveControl(button, false); });
}

// ---------------------------------------------------------------------------
// Layout

void GolfToolBar::SetOrigin(int x, int bottom) {
  mOriginX = x;
  mOriginBottom = bottom;
  // An empty row passes -1 here, and LayoutRow then moves nothing.
  for (int r = 0; r < kRows; ++r) LayoutRow(r, GetButtonCount(r) - 1);
}

// Index 0 is the top of the column. With the origin at 0, 600 and buttons of 123 x 28, a row of
// three has its last button at y 570 and its first at 514; row 1 starts at x 128. The gaps are not
// scaled.
void GolfToolBar::LayoutRow(int row, int upTo) {
  const int count = GetButtonCount(row);
  const int x = row * (mButtonWidth + kColumnGap) + mOriginX;
  for (int i = std::min(count - 1, upTo); i >= 0; --i)
    mRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(i)]->Place(
        x, mOriginBottom - (count - i) * mButtonHeight - kBottomGap);
}
