/*
 * Gives the course designer's controls their ids and builds the buttons, sliders and texts behind
 * them in the current CFViewerShell. Constructing a CFControlInfo enters it in a registry, and its
 * slot there determines its id. Create then makes the widget and keeps it in mWidget, through
 * which Show and Hide reach it. OnChange turns a button into a change of hole or category, and a
 * slider's position into a level label. The viewer is fetched anew on each use, and without one
 * Create builds nothing.
 */
#include "designer/CFControlInfo.h"

#include <cmath>
#include <vector>

#include "Image/Image.h"
#include "controls/ButtonShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ScrollBarShell.h"
#include "designer/CFViewerShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr DWORD kTitleLit = kYellow;
constexpr int kTextSortOrder = 12;
constexpr int kButtonSortOrder = 12;
constexpr unsigned kLabelFormat = 33;
constexpr int kDefaultButtonFont = 8;
constexpr int kDefaultButtonFormat = 37;
constexpr int kHelpFontSize = 12;
constexpr unsigned kHelpFormat = kCentredLine;
const CRect kHelpRect(270, 283, 530, 316);

// The registry: entry i is the control of id kFirstCFControlId + i (null once it is gone).
std::vector<CFControlInfo*>& Registry() {
  // A static inside the function is constructed on first use, so even a control built during
  // program start finds the registry ready.
  static std::vector<CFControlInfo*> registry;
  return registry;
}

// Widened before the subtraction so that it cannot overflow an int. An id below the first would
// become a huge index, so FindRegisteredCFControl refuses it beforehand.
std::size_t IndexOf(int id) { return static_cast<std::size_t>(static_cast<long long>(id) - kFirstCFControlId); }

// A designer text as its controls lay them: kept by its control, drawn above the pictures.
AnimatedText* NewControlText(TextInfo* info, CFViewerShell& viewer) {
  auto* text = new AnimatedText(info);
  // The destructors of the slider classes delete these texts, so the animation system must not
  // delete them as well.
  text->AutoDelete(false);
  text->SetSortOrder(kTextSortOrder);
  viewer.StartAnimationAt(text, 0);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// The registry

CFControlInfo::CFControlInfo() : mId(0) {
  // The first control gets kFirstCFControlId, the third that id plus 2. Slots of deleted controls
  // are not reused, so the limit counts the controls made since the registry was last cleared.
  // Once it is full, a control keeps id 0 and is not registered.
  std::vector<CFControlInfo*>& registry = Registry();
  if (registry.size() >= static_cast<std::size_t>(kMaxCFControls)) return;
  mId = kFirstCFControlId + static_cast<int>(registry.size());
  registry.push_back(this);
}

// The comparison with this matters after ClearCFControlRegistry: numbering starts again, so an old
// control's id may belong to a newer one, whose entry must stay.
CFControlInfo::~CFControlInfo() {
  // A control deleted before the registry was emptied leaves no pointer to itself behind.
  if (FindRegisteredCFControl(mId) == this) Registry()[IndexOf(mId)] = nullptr;
}

bool IsRegisteredCFControl(int id) { return FindRegisteredCFControl(id) != nullptr; }

// Null for an id below the range, for one past the last slot and for a slot whose control was
// deleted.
CFControlInfo* FindRegisteredCFControl(int id) {
  if (id < kFirstCFControlId) return nullptr;
  const std::size_t index = IndexOf(id);
  return index < Registry().size() ? Registry()[index] : nullptr;
}

// Forgets the controls without deleting them. They keep their old ids, while the next control made
// gets the first id again.
void ClearCFControlRegistry() {
  Registry().clear();
  Registry().shrink_to_fit();
}

int CountRegisteredCFControls() {
  int count = 0;
  // The comparison adds 1 for a live control and 0 for an emptied slot, so the result can be below
  // the registry's size.
  for (CFControlInfo* control : Registry()) count += control != nullptr;
  return count;
}

void CFControlInfo::Show() {
  if (CFViewerShell* viewer = CFViewerShell::GetCurrentViewer()) viewer->ShowControl(mWidget);
}

void CFControlInfo::Hide() {
  if (CFViewerShell* viewer = CFViewerShell::GetCurrentViewer()) viewer->HideControl(mWidget);
}

// ---------------------------------------------------------------------------
// Buttons

void CFButtonInfo::Create(int textId, const CRect& rect, int normalBitmap, int highlightBitmap, int fontSize,
                          int format) {
  CFViewerShell* viewer = CFViewerShell::GetCurrentViewer();
  if (!viewer) return;
  mNormalBitmap = normalBitmap;
  mHighlightBitmap = highlightBitmap;
  mTextId = textId;
  // Position and size travel separately: a rect from 100, 50 to 180, 70 gives the corner 100, 50
  // and a local rectangle of 80 by 20.
  const CRect local(0, 0, rect.Width(), rect.Height());
  // Text id 0 means a button without words: the caption is empty and the format passed in is not
  // used.
  TextInfo* caption = textId != 0 ? new TextInfo(static_cast<DWORD>(textId), local, fontSize,
                                                 static_cast<unsigned>(format), kWhite, kWhite, true)
                                  : new TextInfo("", local, fontSize, 0, kWhite, CLR_NONE, true);
  auto* info = new ButtonInfo(nullptr, GetId(), rect.TopLeft(), local, static_cast<WORD>(normalBitmap),
                              static_cast<WORD>(highlightBitmap), 0, BUTTONSTATE_NORMAL);
  mButton = CreateButtonShell(info, caption);
  static_cast<AnimatedButton*>(mButton)->SetSortOrder(kButtonSortOrder);
  viewer->InsertControl(mButton, true);
  mWidget = mButton;
  // The base class must be named here: this class's own CreateDefault calls Create, and the two
  // would call each other without end.
  CFControlInfo::CreateDefault(textId, rect);
}

void CFButtonInfo::CreateDefault(int textId, const CRect& rect) {
  Create(textId, rect, kDefaultNormal, kDefaultHighlight, kDefaultButtonFont, kDefaultButtonFormat);
}

// Create leaves the kind of button to this method; CFRadioBtnInfo has its own version, which makes
// a radio button from the same info and caption.
CButtonShell* CFButtonInfo::CreateButtonShell(ButtonInfo* info, TextInfo* caption) {
  return new CHighlightBtnShell(CFViewerShell::GetCurrentViewer(), info, nullptr, caption, true, 1.0f, 0);
}

CButtonShell* CFRadioBtnInfo::CreateButtonShell(ButtonInfo* info, TextInfo* caption) {
  return new CRadioButtonShell(CFViewerShell::GetCurrentViewer(), info, nullptr, caption, 1.0f, 0);
}

void CFHoleBtnInfo::OnChange() {
  CFViewerShell* viewer = CFViewerShell::GetCurrentViewer();
  if (!viewer) return;
  viewer->ShowPleaseWait(CFViewerShell::kLoadingHoleText, 0);
  // The hole number comes from the button's picture: kFirstNormalBitmap gives hole 1, and the
  // picture 17 after it hole 18.
  viewer->GoToHole(GetNormalBitmap() - (kFirstNormalBitmap - 1));
}

void CFCategoryBtnInfo::OnChange() {
  CFViewerShell* viewer = CFViewerShell::GetCurrentViewer();
  if (!viewer) return;
  // The category comes from the caption: kFirstCaption is category 0, the next text id category 1.
  // The viewer is given the number even when it is out of range; only the choice of view below is
  // then skipped.
  const int category = GetTextId() - kFirstCaption;
  viewer->SetCategory(category);
  if (category < 0 || category >= CFViewerShell::kCategories) return;
  const int view = category == DESIGNER_ATMOSPHERE ? DESIGNER_VIEW_TIME_OF_DAY
                   : category == DESIGNER_TREES    ? DESIGNER_VIEW_TREE_KIND
                                                   : DESIGNER_VIEW_FAIRWAY;
  viewer->SetView(view, 0);
}

// ---------------------------------------------------------------------------
// Sliders

CFSliderInfo::~CFSliderInfo() {
  delete mTitle;
  delete mLevelLabel;
}

void CFSliderInfo::Create(int textId, const CRect& rect, int trackBitmap, int withTexts, int fontSize, int) {
  CFViewerShell* viewer = CFViewerShell::GetCurrentViewer();
  if (!viewer) return;
  // Title, level label and bar lie one below the other. A height of 45 gives 15 each; with 50 a
  // third is 16, and the label between them takes the remaining 18. Without texts the bar fills
  // the whole rect.
  const int third = (rect.bottom - rect.top) / 3;
  CRect bar = rect;
  if (withTexts) {
    mTitle = NewControlText(
        new TextInfo(static_cast<DWORD>(textId), CRect(rect.left, rect.top, rect.right, rect.top + third), fontSize + 1,
                     kSingleLine, kTitleLit, CLR_NONE, true),
        *viewer);
    mLevelLabel = NewControlText(new TextInfo("", CRect(rect.left, rect.top + third, rect.right, rect.bottom - third),
                                              fontSize, kLabelFormat, kWhite, kWhite, true),
                                 *viewer);
    bar.top = rect.bottom - third;
  }
  mScrollBar =
      new CScrollBarShell(viewer, viewer, &bar, SCROLLSTYLE_SLIDER, static_cast<WORD>(trackBitmap), nullptr, 0, 1.0f);
  // Sets the bar itself, not CFSliderInfo::SetPosition, so Create chooses no level and leaves the
  // label empty.
  mScrollBar->SetPosition(0.5f);
  viewer->InsertControl(mScrollBar, true);
  // Above the category panel, as the buttons are: at the bar's own order its thumb lay under it.
  mScrollBar->SetSortOrder(kButtonSortOrder);
  mWidget = mScrollBar;
  // Named with its class for the same reason as in the buttons: CFSliderInfo::CreateDefault would
  // call Create again.
  CFControlInfo::CreateDefault(textId, rect);
}

void CFSliderInfo::CreateDefault(int textId, const CRect& rect) {
  Create(textId, rect, kDefaultTrack, true, kDefaultFontSize, 0);
}

// Both ends count: 500 to 504 makes five levels with consecutive text ids. A last below the first
// leaves no levels, and OnChange then does nothing. Returns the slider so that calls can be
// chained.
CFSliderInfo* CFSliderInfo::SetLabelRange(int first, int last) {
  mLevelCount = last - first + 1;
  if (mLevelCount <= 0) {
    mLevelCount = 0;
    mFirstLabel = 0;
  } else {
    mFirstLabel = first;
  }
  return this;
}

void CFSliderInfo::OnChange() {
  if (mFirstLabel < 1 || mLevelCount < 1 || !mScrollBar) return;
  // Divides the travel into equal parts, one per level. With five levels, 0.5 gives 2.5 and so
  // level 2; the far end, 1.0, gives 5 and is brought back to 4 below.
  int level = static_cast<int>(std::floor(static_cast<float>(mLevelCount) * mScrollBar->GetPosition()));
  if (level >= mLevelCount) level = mLevelCount - 1;
  if (level < 0) level = 0;
  SetLevel(level);
}

void CFSliderInfo::SetLevel(int level) {
  // An unchanged level returns early, so small movements within one level do not set the text
  // again.
  if (level == mLevel || level >= mLevelCount) return;
  if (mLevelLabel) mLevelLabel->SetText(static_cast<DWORD>(mFirstLabel + level));
  mLevel = level;
}

void CFSliderInfo::OnFocus() {
  if (CFViewerShell* viewer = CFViewerShell::GetCurrentViewer()) viewer->SetView(mFocusView, mFocusTransition);
}

float CFSliderInfo::GetPosition() const { return mScrollBar ? mScrollBar->GetPosition() : 0.0f; }

void CFSliderInfo::SetPosition(float position) {
  if (mScrollBar) mScrollBar->SetPosition(position);
  // Called here so that the label also follows a position set by code.
  OnChange();
}

bool CFSliderInfo::IsDragging() { return mScrollBar && mScrollBar->IsDragging(); }

// The base class handles only the bar. The title and level label were started in the viewer as
// separate animations, so they have to be shown and hidden along with it.
void CFSliderInfo::Show() {
  CFControlInfo::Show();
  if (!CFViewerShell::GetCurrentViewer()) return;
  if (mLevelLabel) mLevelLabel->Show();
  if (mTitle) mTitle->Show();
}

void CFSliderInfo::Hide() {
  CFControlInfo::Hide();
  if (!CFViewerShell::GetCurrentViewer()) return;
  if (mLevelLabel) mLevelLabel->Hide();
  if (mTitle) mTitle->Hide();
}

CFSliderMessageInfo::~CFSliderMessageInfo() {
  delete mHelpPanel;
  delete mHelpText;
}

void CFSliderMessageInfo::Create(int textId, const CRect& rect, int trackBitmap, int withTexts, int fontSize,
                                 int unused) {
  // The slider comes first; the help panel and its text are then added and hidden until OnFocus
  // shows them.
  CFSliderInfo::Create(textId, rect, trackBitmap, withTexts, fontSize, unused);
  CFViewerShell* viewer = CFViewerShell::GetCurrentViewer();
  if (!viewer) return;
  mHelpPanel = new ShowAnimate(new SurfaceFrame(kHelpPanelBitmap, kHelpRect.TopLeft(), 1.0f, GetBmpInstance(), nullptr),
                               kTextSortOrder, ShowAnimate::kStill, 0);
  mHelpPanel->AutoDelete(false);
  viewer->StartAnimationAt(mHelpPanel, 0);
  mHelpPanel->Hide();
  mHelpText = NewControlText(new TextInfo("", kHelpRect, kHelpFontSize, kHelpFormat, kWhite, kWhite, true), *viewer);
  mHelpText->Hide();
}

void CFSliderMessageInfo::OnFocus() {
  CFSliderInfo::OnFocus();
  // Help text id 0 leaves the text as it is, which after Create is empty; the panel still appears.
  if (mHelpText && mHelpTextId != 0) mHelpText->SetText(static_cast<DWORD>(mHelpTextId));
  if (mHelpPanel) mHelpPanel->Show();
  if (mHelpText) mHelpText->Show();
}

// The help of these sliders shares one fixed rectangle, so it must go before another slider shows
// its own there.
void CFSliderMessageInfo::OnLoseFocus() {
  if (mHelpPanel) mHelpPanel->Hide();
  if (mHelpText) mHelpText->Hide();
}
