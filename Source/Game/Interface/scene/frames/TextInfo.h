#pragma once
// The frame library's text descriptor: what a text element draws and how. The widgets build one
// for every caption, label, edit field and list and hand it to the element that draws it
// (AnimatedText, AnimatedList, a button's caption); they change it and touch the element.
//
// Colours are COLORREF values (0x00BBGGRR); CLR_NONE (all bits set) is "no colour". A text has a
// pair of colours (normal, highlighted) for when it is lit (turned on) and a pair for when it is
// not; an unlit text without colours of its own uses the lit pair, and a pair without a highlight
// colour highlights in its normal colour. A disabled text draws at half opacity.
//
// Measuring uses the library's one font metric (Animator/FontMetric.h): the face a caller names is
// kept as asked and mapped to the face the library has.
#include <string>
#include <string_view>
#include <vector>

#include "Animator/FontMetric.h"
#include "Animator/TextLayout.h"
#include "Mfc/CArray.h"
#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "Win32/DrawTextFlags.h"
#include "Win32/WinTypes.h"
#include "model/settings/FlagHandler.h"

class TextInfo {
 public:
  // State flag: the text has been drawn at least once.
  static constexpr DWORD kDrawnFlag = 0x40;

  // A laid-out line and where it stands.
  struct Line {
    std::string text;
    CRect rect;
  };

  // `lit` is the lit state the text starts in (TurnOn).
  TextInfo(const char* text, CRect rect, int fontSize, unsigned format, DWORD colorOn, DWORD colorOff, bool lit);
  // The text of a text id (resolved by the text library; an id without text gives "").
  TextInfo(DWORD textId, CRect rect, int fontSize, unsigned format, DWORD colorOn, DWORD colorOff, bool lit);
  TextInfo(const TextInfo&) = default;
  TextInfo& operator=(const TextInfo&) = default;
  virtual ~TextInfo();

  // Replaces the text (null is ""); the cursor goes to its end.
  virtual void SetText(const char* text);
  // Draws the whole text: its lines, each through DrawLine.
  virtual void DrawTextA();
  // Appends the text on a line of its own and answers that line's index. Lists add a line and
  // select it when `select` is set.
  virtual int AddString(const char* text, bool select);
  int AddString(const char* text) { return AddString(text, false); }

  void SetFormat(unsigned flags) { mFormat = flags; }
  unsigned GetFormat() const { return mFormat; }
  // Callers pass the horizontal and the vertical centring flag; the text becomes one line.
  void CenterText(unsigned horizontal, unsigned vertical) { mFormat = horizontal | vertical | DT_SINGLELINE; }
  void SetTextColor(DWORD color) { mTextColor = color; }
  DWORD GetTextColor() const { return mTextColor; }
  void AddTabStop(unsigned x) { mTabStops.Add(x); }
  const CUIntArray& GetTabStops() const { return mTabStops; }
  CRect& GetRect() { return mRect; }
  const CRect& GetRect() const { return mRect; }
  CRect& GetCursorRect() { return mCursorRect; }
  bool HasDrawnOnce() const { return mState.GetFlag(kDrawnFlag); }

  // Copies the text into out and answers it.
  const char* GetText(CString& out) const;
  const CString& Text() const { return mText; }

  // Font size in pixels, the face asked for, bold and smoothing, and a character set (-1: any).
  void SetFont(int size, const char* face, bool bold, bool smooth, int charSet);
  int GetFontSize() const { return mFontSize; }
  const CString& GetRequestedFace() const { return mRequestedFace; }
  Anim::FontFace GetFace() const { return mFace; }
  bool IsBold() const { return mBold; }
  bool IsSmooth() const { return mSmooth; }
  int GetCharSet() const { return mCharSet; }
  int GetLineHeight() const { return Anim::LineHeight(Font()); }

  void SetTextColorOn(DWORD normal, DWORD highlighted);
  void SetTextColorOff(DWORD normal, DWORD highlighted);
  DWORD GetColorOn() const { return mColorOn[0]; }
  DWORD GetHighlightColorOn() const { return mColorOn[1]; }
  DWORD GetColorOff() const { return mColorOff[0]; }
  DWORD GetHighlightColorOff() const { return mColorOff[1]; }
  // The colour the text draws in now (CLR_NONE: it draws nothing).
  DWORD CurrentColor() const;
  // A shadow drawn first, offset by (dx, dy); a colour for the lit and one for the unlit state.
  void SetShadowColor(DWORD on, DWORD off, int dx, int dy);
  DWORD CurrentShadowColor() const;

  // Opacity from 0 (invisible) to 1.
  void SetFade(float level);
  float GetFade() const { return mFade; }

  // The longest text typing can make; 0 is no limit.
  void SetMaxLength(int length) { mMaxLength = length < 0 ? 0 : length; }
  int GetMaxLength() const { return mMaxLength; }

  // Moves the rectangle's top-left to (x, y), keeping its size.
  void Move(int x, int y);

  // Each answers whether the state changed.
  bool Disable(bool disabled);
  bool Highlight(bool highlighted);
  bool TurnOn(bool lit);
  bool IsDisabled() const { return mDisabled; }
  bool IsHighlighted() const { return mHighlighted; }
  bool IsLit() const { return mLit; }

  // Input filters for typing (Animator/TextInput.h).
  void NumbersOnly(bool on);
  void AlphaNumericOnly(bool on);
  void FileNamesOnly(bool on);
  void DirNamesOnly(bool on);
  DWORD GetFilters() const { return mFilters; }
  // Replaces the whole set (the bits of Animator/TextInput.h).
  void SetFilters(DWORD filters) { mFilters = filters; }

  // The cursor is a character index, 0 to the text's length; the cursor rectangle follows it.
  void CursorBack();
  void CursorForward();
  // Clamped to the text; a large index puts the cursor at the end.
  void SetCursorIndex(int index);
  // The character boundary nearest to the point (the text is one line).
  void SetCursorIndex(CPoint point);
  int GetCursorIndex() const { return mCursorIndex; }
  // With scrolling on, a text wider than its rectangle slides so the cursor stays inside, and only
  // the characters wholly inside the rectangle are drawn.
  void ScrollText(bool on);
  int GetScrollOffset() const { return mScrollX; }

  // Cuts the text in the buffer to the characters that fit in the width; answers how many remain.
  int ClampToPixWidth(char* buffer, int width) const;

  // Typing at the cursor. AddChar answers false, changing nothing, when the filters refuse the
  // character or the text is at its maximum length.
  bool AddChar(char c);
  // Removes the character before the cursor (false at the start).
  bool RemoveChar();
  // Removes the character after the cursor (false at the end).
  bool DeleteChar();

  // The lines as DrawTextA places them.
  std::vector<Line> LayoutLines() const;

 protected:
  // Draws one line into its rectangle in the text colour.
  virtual void DrawLine(char* line, CRect rect);
  // Draws `count` characters of text (-1: all) into the rectangle with the format's alignment and
  // answers the line height.
  int DrawTextA(const char* text, int count, RECT* rect, unsigned format);
  // Prepares a device context for drawing; the library draws through the renderer and needs none.
  void SetupDC(HDC dc);

  // The colour of a line drawn highlighted or not in the present lit state.
  DWORD ColorFor(bool highlighted) const;
  Anim::FontDesc Font() const;
  Anim::TabStops Stops() const;
  // Where a line of the given width starts.
  int LineOrigin(const RECT& rect, int width, unsigned format) const;
  // Where a line of the given height stands in a rectangle (a single line may be centred or at
  // the bottom).
  int LineTop(const RECT& rect, int height, unsigned format) const;
  void MarkDrawn() { mState.SetFlag(kDrawnFlag, true); }
  float Opacity() const;

  CRect mRect;
  unsigned mFormat = 0;
  DWORD mLineColor = 0;
  DWORD mTextColor = 0;
  FlagHandler mState;
  CUIntArray mTabStops;
  CRect mCursorRect;

 private:
  // A line measured: its width and its pieces between tabs.
  struct Measured {
    int width = 0;
    std::vector<Anim::TextRun> runs;
  };
  // The whole text's layout (its character boundaries, its lines and each line measured), kept from
  // draw to draw while what it is made of stays the same: a caption is drawn every frame.
  struct Laid {
    std::string text;
    Anim::FontDesc font;
    Anim::TabStops stops;
    unsigned format = 0;
    CRect rect;
    int height = 0;
    std::vector<int> pens;
    std::vector<Line> lines;
    std::vector<Measured> measured;
  };
  const Laid& LaidOut() const;
  bool LaidOutStill(std::string_view text, const Anim::FontDesc& font) const;
  std::vector<Line> BreakIntoLines(const Anim::FontDesc& font, const Anim::TabStops& stops) const;
  // The layout's measure of the line being drawn when it is that line (null: measure it).
  const Measured* MeasuredLine(std::string_view line) const;
  void UpdateCursor();

  CString mText;
  int mFontSize = 10;
  CString mRequestedFace;
  Anim::FontFace mFace = Anim::FontFace::Sans;
  bool mBold = false;
  bool mSmooth = false;
  int mCharSet = -1;
  DWORD mColorOn[2] = {CLR_NONE, CLR_NONE};
  DWORD mColorOff[2] = {CLR_NONE, CLR_NONE};
  DWORD mShadow[2] = {CLR_NONE, CLR_NONE};
  int mShadowX = 0;
  int mShadowY = 0;
  float mFade = 1.0f;
  int mMaxLength = 0;
  bool mDisabled = false;
  bool mHighlighted = false;
  bool mLit = true;
  DWORD mFilters = 0;
  // Where the lines being drawn were laid out (null: each line's own rectangle, as list rows are).
  const RECT* mDrawBox = nullptr;
  int mCursorIndex = 0;
  bool mScrolling = false;
  int mScrollX = 0;
  mutable Laid mLaid;
  mutable bool mLaidValid = false;
  // The line a draw hands to DrawLine, which may write into it (cells cut at their tabs), and its
  // index in the layout.
  std::string mDrawnLine;
  int mDrawingLine = -1;
};
