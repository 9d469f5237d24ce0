/*
 * Lays out, draws and edits one text inside a rectangle. Changes to the text, font, position or
 * cursor end in UpdateCursor, which asks LaidOut for the character positions and derives the
 * scroll offset and caret rectangle from them. LaidOut keeps its last result and rebuilds it only
 * when one of its inputs differs, so drawing an unchanged text measures nothing again. A whole
 * draw walks the laid-out lines through DrawLine into the four-argument DrawTextA, with
 * mDrawingLine and mDrawBox telling that call which line and box it is working on.
 */
#include "scene/frames/TextInfo.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "Animator/DrawDispatch.h"
#include "Animator/TextInput.h"
#include "Language/Language.h"

namespace {

bool SetFlag(DWORD& set, DWORD bit, bool on) {
  const DWORD before = set;
  set = on ? (set | bit) : (set & ~bit);
  return set != before;
}

// The part of a run at x that lies wholly between left and right: its characters whose boxes
// the edges do not cut. False when none does.
bool WithinEdges(const Anim::FontDesc& font, Anim::TextRun& run, int x, int left, int right) {
  const std::vector<int> pens = Anim::PenPositions(font, run.text, {});
  std::size_t first = 0;
  while (first + 1 < pens.size() && x + pens[first] < left) ++first;
  std::size_t last = pens.size() - 1;
  while (last > first && x + pens[last] > right) --last;
  if (last <= first) return false;
  run.x += pens[first];
  run.width = pens[last] - pens[first];
  run.text = run.text.substr(first, last - first);
  return true;
}

}  // namespace

TextInfo::TextInfo(const char* text, CRect rect, int fontSize, unsigned format, DWORD colorOn, DWORD colorOff, bool lit)
    : mRect(rect), mFormat(format), mText(text), mFontSize(fontSize), mLit(lit) {
  mColorOn[0] = colorOn;
  mColorOff[0] = colorOff;
  mTextColor = CurrentColor();
  // The cursor starts after the last character. UpdateCursor comes last because it lays out the
  // text with the members set above.
  mCursorIndex = mText.GetLength();
  UpdateCursor();
}

// The loaded string is a temporary that lives until the delegated constructor returns, by which
// time mText has its own copy.
TextInfo::TextInfo(DWORD textId, CRect rect, int fontSize, unsigned format, DWORD colorOn, DWORD colorOff, bool lit)
    : TextInfo(LoadText(textId).GetString(), rect, fontSize, format, colorOn, colorOff, lit) {}

TextInfo::~TextInfo() = default;

void TextInfo::SetText(const char* text) {
  mText = text;
  mCursorIndex = mText.GetLength();
  UpdateCursor();
}

int TextInfo::AddString(const char* text, bool) {
  if (!mText.IsEmpty()) mText += '\n';
  mText += text;
  mCursorIndex = mText.GetLength();
  UpdateCursor();
  // The result is the number of line breaks, so it is the zero-based index of the last line:
  // adding "b" to "a" gives 1. Breaks inside the added text count too.
  int line = 0;
  for (int i = 0; i < mText.GetLength(); ++i)
    if (mText[i] == '\n') ++line;
  return line;
}

const char* TextInfo::GetText(CString& out) const {
  out = mText;
  return out.GetString();
}

void TextInfo::SetFont(int size, const char* face, bool bold, bool smooth, int charSet) {
  mFontSize = size;
  mRequestedFace = face;
  mFace = Anim::MapFontFace(face ? face : "", bold);
  mBold = bold;
  mSmooth = smooth;
  mCharSet = charSet;
  UpdateCursor();
}

void TextInfo::SetTextColorOn(DWORD normal, DWORD highlighted) {
  mColorOn[0] = normal;
  mColorOn[1] = highlighted;
}

void TextInfo::SetTextColorOff(DWORD normal, DWORD highlighted) {
  mColorOff[0] = normal;
  mColorOff[1] = highlighted;
}

DWORD TextInfo::CurrentColor() const { return ColorFor(mHighlighted); }

DWORD TextInfo::ColorFor(bool highlighted) const {
  // An unlit text without a normal off colour uses the on pair entirely, even if a highlighted off
  // colour was set. Within the chosen pair, a missing highlight colour falls back to the normal
  // one.
  const DWORD* pair = (mLit || mColorOff[0] == CLR_NONE) ? mColorOn : mColorOff;
  if (highlighted && pair[1] != CLR_NONE) return pair[1];
  return pair[0];
}

void TextInfo::SetShadowColor(DWORD on, DWORD off, int dx, int dy) {
  mShadow[0] = on;
  mShadow[1] = off;
  mShadowX = dx;
  mShadowY = dy;
}

DWORD TextInfo::CurrentShadowColor() const { return (mLit || mShadow[1] == CLR_NONE) ? mShadow[0] : mShadow[1]; }

void TextInfo::SetFade(float level) { mFade = Anim::ClampOpacity(level); }

void TextInfo::Move(int x, int y) {
  // Shifts by the difference, so the size is kept. The caret rectangle is in the same coordinates
  // as mRect and has to follow.
  mRect.OffsetRect(x - mRect.left, y - mRect.top);
  UpdateCursor();
}

bool TextInfo::Disable(bool disabled) { return std::exchange(mDisabled, disabled) != disabled; }

bool TextInfo::Highlight(bool highlighted) { return std::exchange(mHighlighted, highlighted) != highlighted; }

bool TextInfo::TurnOn(bool lit) { return std::exchange(mLit, lit) != lit; }

void TextInfo::NumbersOnly(bool on) { SetFlag(mFilters, Anim::kFilterNumbers, on); }
void TextInfo::AlphaNumericOnly(bool on) { SetFlag(mFilters, Anim::kFilterAlphaNumeric, on); }
void TextInfo::FileNamesOnly(bool on) { SetFlag(mFilters, Anim::kFilterFileName, on); }
void TextInfo::DirNamesOnly(bool on) { SetFlag(mFilters, Anim::kFilterDirName, on); }

void TextInfo::CursorBack() { SetCursorIndex(mCursorIndex - 1); }

void TextInfo::CursorForward() { SetCursorIndex(mCursorIndex + 1); }

void TextInfo::SetCursorIndex(int index) {
  // The clamp lets CursorBack and CursorForward step past either end without checking.
  mCursorIndex = std::clamp(index, 0, mText.GetLength());
  UpdateCursor();
}

void TextInfo::SetCursorIndex(CPoint point) {
  const Anim::FontDesc font = Font();
  const Anim::TabStops stops = Stops();
  const int width = Anim::LineWidth(font, mText.GetString(), stops);
  // The whole text is treated as one line and only the point's x is used. The origin includes
  // alignment and scrolling: with the rectangle's left at 100 and a scroll of 40, a point at 110
  // lies 50 pixels into the text.
  const int origin = LineOrigin(mRect, width, mFormat);
  SetCursorIndex(Anim::IndexAtX(font, mText.GetString(), point.x - origin, stops));
}

void TextInfo::ScrollText(bool on) {
  mScrolling = on;
  UpdateCursor();
}

int TextInfo::ClampToPixWidth(char* buffer, int width) const {
  if (buffer == nullptr) return 0;
  const int count = Anim::FitCount(Font(), buffer, width, Stops());
  // The cut is made in the caller's buffer, which must therefore be writable.
  buffer[count] = '\0';
  return count;
}

bool TextInfo::AddChar(char c) {
  if (!Anim::AcceptsChar(mFilters, c)) return false;
  // A maximum of 0 or less means no limit.
  if (mMaxLength > 0 && mText.GetLength() >= mMaxLength) return false;
  mText.Insert(mCursorIndex, c);
  ++mCursorIndex;
  UpdateCursor();
  return true;
}

bool TextInfo::RemoveChar() {
  if (mCursorIndex <= 0) return false;
  mText.Delete(mCursorIndex - 1);
  --mCursorIndex;
  UpdateCursor();
  return true;
}

bool TextInfo::DeleteChar() {
  if (mCursorIndex >= mText.GetLength()) return false;
  mText.Delete(mCursorIndex);
  UpdateCursor();
  return true;
}

bool TextInfo::LaidOutStill(std::string_view text, const Anim::FontDesc& font) const {
  // Everything the layout is computed from is compared here. An input added to LaidOut must be
  // added to this test as well, or a stale layout would be drawn. The stop counts are compared
  // before the loop, which relies on them being equal.
  if (!mLaidValid || mLaid.text != text || mLaid.font.size != font.size || mLaid.font.face != font.face ||
      mLaid.format != mFormat || mLaid.rect != mRect ||
      mLaid.stops.size() != static_cast<std::size_t>(mTabStops.GetSize()))
    return false;
  for (int i = 0; i < mTabStops.GetSize(); ++i)
    if (mLaid.stops[static_cast<std::size_t>(i)] != mTabStops[i]) return false;
  return true;
}

const TextInfo::Laid& TextInfo::LaidOut() const {
  const std::string_view text(mText.GetString(), static_cast<std::size_t>(mText.GetLength()));
  const Anim::FontDesc font = Font();
  if (LaidOutStill(text, font)) return mLaid;
  // The same object is refilled in place, so a reference returned earlier shows the new layout,
  // and its line and position elements may have moved. Callers must not change the text while
  // walking it.
  mLaid.text.assign(text);
  mLaid.font = font;
  mLaid.stops = Stops();
  mLaid.format = mFormat;
  mLaid.rect = mRect;
  mLaid.height = Anim::LineHeight(font);
  mLaid.pens = Anim::PenPositions(font, text, mLaid.stops);
  mLaid.lines = BreakIntoLines(font, mLaid.stops);
  // Runs parallel to the lines: entry i measures line i, which MeasuredLine depends on.
  mLaid.measured.resize(mLaid.lines.size());
  for (std::size_t i = 0; i < mLaid.lines.size(); ++i)
    mLaid.measured[i].runs = Anim::SplitRuns(font, mLaid.lines[i].text, mLaid.stops, &mLaid.measured[i].width);
  mLaidValid = true;
  return mLaid;
}

const TextInfo::Measured* TextInfo::MeasuredLine(std::string_view line) const {
  if (mDrawingLine < 0) return nullptr;
  const Laid& laid = LaidOut();
  const auto index = static_cast<std::size_t>(mDrawingLine);
  // DrawLine may have altered its buffer, so the stored measurement is used only if the text still
  // matches; otherwise the caller measures the line itself.
  if (index >= laid.lines.size() || laid.lines[index].text != line) return nullptr;
  return &laid.measured[index];
}

std::vector<TextInfo::Line> TextInfo::LayoutLines() const { return LaidOut().lines; }

std::vector<TextInfo::Line> TextInfo::BreakIntoLines(const Anim::FontDesc& font, const Anim::TabStops& stops) const {
  const int height = Anim::LineHeight(font);
  const std::vector<std::string> lines = Anim::BreakLines(font, mText.GetString(), mFormat, mRect.Width(), stops);
  const int block = height * static_cast<int>(lines.size());
  int top = mRect.top;
  // The lines are placed as one block. In a rectangle from 100 to 160, two lines of 20 make a
  // block of 40 and start at 110. A block taller than the rectangle gets a negative offset and
  // starts above it. DT_VCENTER wins if both flags are set.
  if (mFormat & DT_VCENTER)
    top += (mRect.Height() - block) / 2;
  else if (mFormat & DT_BOTTOM)
    top = mRect.bottom - block;
  std::vector<Line> out;
  for (const std::string& text : lines) {
    out.push_back(Line{text, CRect(mRect.left, top, mRect.right, top + height)});
    top += height;
  }
  return out;
}

void TextInfo::DrawTextA() {
  MarkDrawn();
  UpdateCursor();
  // Highlighting, lighting and the colour setters leave mTextColor alone; their effect is picked
  // up here.
  mTextColor = CurrentColor();
  // Every line of a whole text is laid out in the text's rectangle.
  mDrawBox = &mRect;
  // Each line is handed over in a buffer of the draw's own: DrawLine may write into it. The layout
  // is the one object throughout; a line's draw checks it is still the text's (MeasuredLine).
  const Laid& laid = LaidOut();
  for (std::size_t i = 0; i < laid.lines.size(); ++i) {
    const Line& line = laid.lines[i];
    const CRect rect = line.rect;
    mDrawnLine = line.text;
    mDrawingLine = static_cast<int>(i);
    DrawLine(mDrawnLine.data(), rect);
  }
  // Back to no current line, so that a later direct call measures its own text and is bounded by
  // its own rectangle.
  mDrawingLine = -1;
  mDrawBox = nullptr;
}

// The count of -1 takes the length from the terminator, so a line shortened in its buffer is drawn
// short.
void TextInfo::DrawLine(char* line, CRect rect) { DrawTextA(line, -1, &rect, mFormat); }

int TextInfo::DrawTextA(const char* text, int count, RECT* rect, unsigned format) {
  if (text == nullptr || rect == nullptr) return 0;
  const std::string_view line(text, count < 0 ? std::strlen(text) : static_cast<std::size_t>(count));
  const Measured* measured = MeasuredLine(line);
  // Declared out here because measured may point to it until the loop ends.
  Measured own;
  int height = 0;
  if (measured) {
    height = mLaid.height;
  } else {
    const Anim::FontDesc font = Font();
    height = Anim::LineHeight(font);
    own.runs = Anim::SplitRuns(font, line, Stops(), &own.width);
    measured = &own;
  }
  const std::vector<Anim::TextRun>& runs = measured->runs;
  const int origin = LineOrigin(*rect, measured->width, format);
  const int top = LineTop(*rect, height, format);

  const float opacity = Opacity();
  // A fully faded text draws nothing but still reports its line height.
  if (opacity <= 0.0f) return height;
  const DWORD shadow = CurrentShadowColor();
  // A scrolled text wider than its box shows only what stands inside the box.
  const RECT& box = mDrawBox ? *mDrawBox : *rect;
  const bool clipped = mScrolling && measured->width > box.right - box.left;
  // Each run is taken by value because WithinEdges trims it, and the runs may belong to the kept
  // layout.
  for (Anim::TextRun run : runs) {
    if (clipped && !WithinEdges(Font(), run, origin, box.left, box.right)) continue;
    const RECT area{origin + run.x, top, origin + run.x + run.width, top + height};
    // The shadow goes first so that the text covers it.
    if (shadow != CLR_NONE) {
      const RECT offset{area.left + mShadowX, area.top + mShadowY, area.right + mShadowX, area.bottom + mShadowY};
      Anim::DrawTextRun(offset, run.text, mFontSize, shadow, opacity);
    }
    if (mTextColor != CLR_NONE)
      Anim::DrawTextRun(area, run.text, mFontSize, mTextColor, opacity, mDrawBox ? mDrawBox : rect);
  }
  return height;
}

void TextInfo::SetupDC(HDC) {}

Anim::FontDesc TextInfo::Font() const { return Anim::FontDesc{mFontSize, mFace}; }

Anim::TabStops TextInfo::Stops() const {
  Anim::TabStops stops;
  for (int i = 0; i < mTabStops.GetSize(); ++i) stops.push_back(mTabStops[i]);
  return stops;
}

int TextInfo::LineOrigin(const RECT& rect, int width, unsigned format) const {
  const int room = rect.right - rect.left;
  // Scrolling overrides the alignment flags, but only for a text too wide for its room. Otherwise
  // a width of 40 centred between 100 and 200 starts at 130.
  if (mScrolling && width > room) return rect.left - mScrollX;
  if (format & DT_CENTER) return rect.left + (room - width) / 2;
  if (format & DT_RIGHT) return rect.right - width;
  return rect.left;
}

int TextInfo::LineTop(const RECT& rect, int height, unsigned format) const {
  // As in the Win32 text call, vertical alignment applies only to single-line text. A line from
  // the layout has a rectangle exactly one line high, so it gets no second offset here.
  if (!(format & DT_SINGLELINE)) return rect.top;
  if (format & DT_VCENTER) return rect.top + (rect.bottom - rect.top - height) / 2;
  if (format & DT_BOTTOM) return rect.bottom - height;
  return rect.top;
}

float TextInfo::Opacity() const { return mDisabled ? mFade * 0.5f : mFade; }

void TextInfo::UpdateCursor() {
  // Needed before the index is used on pens, whose last entry is the position after the final
  // character.
  mCursorIndex = std::clamp(mCursorIndex, 0, mText.GetLength());
  const Laid& laid = LaidOut();
  const int height = laid.height;
  const std::vector<int>& pens = laid.pens;
  const int width = pens.back();
  const int caret = pens[static_cast<std::size_t>(mCursorIndex)];
  const int room = std::max(1, mRect.Width());
  if (!mScrolling || width <= room) {
    mScrollX = 0;
  } else {
    // Scrolls just far enough to show the caret. With a room of 100 and a caret at 150, the offset
    // becomes 51 and the caret stands on pixel 99; moving back to 30 lowers the offset to 30. The
    // upper limit is one more than width minus room, which leaves a pixel for the caret after the
    // last character.
    if (caret - mScrollX > room - 1) mScrollX = caret - room + 1;
    if (caret < mScrollX) mScrollX = caret;
    mScrollX = std::clamp(mScrollX, 0, width - room + 1);
  }
  // The caret is a pixel wide: after a text that reaches the rectangle's right edge (right-aligned,
  // or as wide as the rectangle) it stands on the rectangle's last pixel, not beside the field.
  const int x = std::min(LineOrigin(mRect, width, mFormat) + caret, std::max(mRect.left, mRect.right - 1));
  const int top = LineTop(mRect, height, mFormat);
  mCursorRect = CRect(x, top, x + 1, top + height);
}
