#pragma once
// The course designer's controls. Each slider or button of the designer is described by a small
// control object that owns one widget of the toolkit (a scroll bar or a button shell, a child of
// the viewer that the viewer deletes), knows its rectangle, texts and pictures, and reacts when
// the viewer tells it that its widget reported.
//
// Every control registers itself in one program-wide registry and gets a command id from a range
// kept for the designer: a designer button reports that id to the viewer, which looks it up in
// the registry. Ids of the range are far from every ordinary command (scroll-bar reports, text
// ids), so a report such as 1042 is never taken for a control. The viewer's destructor empties
// the registry.
#include "Mfc/CRect.h"

class AnimatedText;
class CAnimatedControlShell;
class CButtonShell;
class CScrollBarShell;
class ShowAnimate;
class ButtonInfo;
class TextInfo;

// The first id of the designer's controls; the registry hands them out in order.
constexpr int kFirstCFControlId = 0x43460000;
// As many controls as the registry holds until it is emptied (the designer builds about 50).
constexpr int kMaxCFControls = 4096;

class CFControlInfo {
 public:
  // Registers the control (with no room left its id is 0, which is never a control's).
  CFControlInfo();
  // Leaves its registry entry empty; the widget is the viewer's child and stays.
  virtual ~CFControlInfo();
  CFControlInfo(const CFControlInfo&) = delete;
  CFControlInfo& operator=(const CFControlInfo&) = delete;

  // The widget reported a change (a button: it was pressed).
  virtual void OnChange() = 0;
  // The slider's thumb was grabbed, or let go.
  virtual void OnFocus() {}
  virtual void OnLoseFocus() {}
  // Builds the widget on the current viewer: a button takes the normal and highlight pictures,
  // the font size and the format; a slider the track picture, whether it has a title and a
  // level label, and the font size (the last value is unused).
  virtual void Create(int textId, const CRect& rect, int a, int b, int c, int d) = 0;
  // Create with the control's usual pictures and font; the base records the rectangle.
  virtual void CreateDefault(int textId, const CRect& rect) {
    (void)textId;
    mRect = rect;
  }
  virtual void SetPosition(float) {}
  virtual bool IsDragging() { return false; }
  // Shows or hides the widget on the current viewer (nothing without one).
  virtual void Show();
  virtual void Hide();

  int GetId() const { return mId; }
  CAnimatedControlShell* GetWidget() const { return mWidget; }
  const CRect& GetRect() const { return mRect; }

 protected:
  CAnimatedControlShell* mWidget = nullptr;
  CRect mRect;

 private:
  int mId;
};

// Whether the id is that of a registered control, and that control (null when not).
bool IsRegisteredCFControl(int id);
CFControlInfo* FindRegisteredCFControl(int id);
// Empties the registry; the next control gets the first id again.
void ClearCFControlRegistry();
int CountRegisteredCFControls();

class CFButtonInfo : public CFControlInfo {
 public:
  void OnChange() override {}
  // Pictures, font size and format as the rows of the designer's layout give them.
  void Create(int textId, const CRect& rect, int normalBitmap, int highlightBitmap, int fontSize, int format) override;
  void CreateDefault(int textId, const CRect& rect) override;
  // The widget for the button's descriptor and caption (a highlight button).
  virtual CButtonShell* CreateButtonShell(ButtonInfo* info, TextInfo* caption);

  CButtonShell* GetButton() const { return mButton; }
  int GetNormalBitmap() const { return mNormalBitmap; }
  int GetHighlightBitmap() const { return mHighlightBitmap; }
  int GetTextId() const { return mTextId; }

  static constexpr int kDefaultNormal = 1430;
  static constexpr int kDefaultHighlight = 1429;

 protected:
  CButtonShell* mButton = nullptr;
  int mNormalBitmap = 0;
  int mHighlightBitmap = 0;
  int mTextId = 0;
};

// A button whose state the viewer sets itself (no group).
class CFRadioBtnInfo : public CFButtonInfo {
 public:
  CButtonShell* CreateButtonShell(ButtonInfo* info, TextInfo* caption) override;
};

// One of the 18 hole buttons (hole n shows pictures 3039 + n and 3019 + n): pressed, it loads its
// hole behind the please-wait box.
class CFHoleBtnInfo : public CFRadioBtnInfo {
 public:
  static constexpr int kFirstNormalBitmap = 3040;
  void OnChange() override;
};

// One of the four category buttons: pressed, it opens its category (caption text id less 32189)
// and moves the camera to the category's view.
class CFCategoryBtnInfo : public CFRadioBtnInfo {
 public:
  static constexpr int kFirstCaption = 32189;
  void OnChange() override;
};

class CFSliderInfo : public CFControlInfo {
 public:
  static constexpr int kDefaultTrack = 3063;
  static constexpr int kDefaultFontSize = 8;

  ~CFSliderInfo() override;
  // The level from the position: the whole part of count x position, held below the count.
  void OnChange() override;
  // The slider's view (the fairway's unless it says another), with a transition sound.
  void OnFocus() override;
  void Create(int textId, const CRect& rect, int trackBitmap, int withTexts, int fontSize, int unused) override;
  void CreateDefault(int textId, const CRect& rect) override;
  // Moves the thumb, then OnChange (so a loaded value is applied again).
  void SetPosition(float position) override;
  bool IsDragging() override;
  void Show() override;
  void Hide() override;
  // A level below the count that differs from the current one shows its label.
  virtual void SetLevel(int level);

  // The level labels are the texts first to last; an empty range leaves the slider without
  // labels (count 0, first 0). Answers the slider.
  CFSliderInfo* SetLabelRange(int first, int last);
  // The slider's position (0..1; 0 without a scroll bar).
  float GetPosition() const;

  CScrollBarShell* GetScrollBar() const { return mScrollBar; }
  AnimatedText* GetTitle() const { return mTitle; }
  AnimatedText* GetLevelLabel() const { return mLevelLabel; }
  int GetLevel() const { return mLevel; }
  int GetFirstLabel() const { return mFirstLabel; }
  int GetLevelCount() const { return mLevelCount; }

 protected:
  // The camera view the slider asks for when grabbed.
  void SetFocusView(int view, int transition) {
    mFocusView = view;
    mFocusTransition = transition;
  }

  CScrollBarShell* mScrollBar = nullptr;
  AnimatedText* mTitle = nullptr;
  AnimatedText* mLevelLabel = nullptr;
  int mLevel = -1;
  int mFirstLabel = -1;
  int mLevelCount = 0;
  int mFocusView = 1;
  int mFocusTransition = -1;
};

// A slider that explains itself in a help panel while its thumb is held.
class CFSliderMessageInfo : public CFSliderInfo {
 public:
  static constexpr int kHelpPanelBitmap = 3006;

  ~CFSliderMessageInfo() override;
  void OnFocus() override;
  void OnLoseFocus() override;
  void Create(int textId, const CRect& rect, int trackBitmap, int withTexts, int fontSize, int unused) override;

  ShowAnimate* GetHelpPanel() const { return mHelpPanel; }
  AnimatedText* GetHelpText() const { return mHelpText; }

 protected:
  // The text the help panel shows while the thumb is held.
  void SetHelpTextId(int textId) { mHelpTextId = textId; }

  ShowAnimate* mHelpPanel = nullptr;
  AnimatedText* mHelpText = nullptr;
  int mHelpTextId = 0;
};
