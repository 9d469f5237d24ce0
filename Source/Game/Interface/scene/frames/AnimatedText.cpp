/*
 * Joins a text descriptor to the TextFrame that draws it: edits go to the descriptor, and the
 * element is then touched so that it is drawn again. Overloads taking a text id look the string up
 * and go on to the overload taking characters. Copies share both descriptor and frame, so an edit
 * through one shows in the others.
 */
#include "scene/frames/AnimatedText.h"

#include "Language/Language.h"
#include "scene/frames/TextFrame.h"
#include "scene/frames/TextInfo.h"

// The descriptor must be a heap object with no other owner; the frame gets the same pointer.
AnimatedText::AnimatedText(TextInfo* text) : Animate(new TextFrame(text), 0), mText(text), mTextShare(text) {}

AnimatedText::AnimatedText(const AnimatedText& other)
    : Animate(other),
      mReservedText(other.mReservedText),
      mText(other.mText),
      mTextShare(other.mTextShare),
      mMarkerOn(other.mMarkerOn),
      mMarkerShown(other.mMarkerShown) {}

AnimatedText& AnimatedText::operator=(const AnimatedText& other) {
  if (this == &other) return *this;
  Animate::operator=(other);
  mReservedText = other.mReservedText;
  mText = other.mText;
  mTextShare = other.mTextShare;
  mMarkerOn = other.mMarkerOn;
  mMarkerShown = other.mMarkerShown;
  return *this;
}

void AnimatedText::Fade(float level) {
  if (mText != nullptr) mText->SetFade(level);
  Animate::Fade(level);
}

int AnimatedText::AddString(DWORD textId) {
  CString text;
  GetString(textId, text);
  // Calls the virtual overload, so an override of that one also receives texts added by id.
  return AddString(text.GetString());
}

int AnimatedText::AddString(const char* text) {
  if (mText == nullptr) return -1;
  const int line = mText->AddString(text);
  Touch(true);
  return line;
}

void AnimatedText::SetText(const char* text) {
  if (mText == nullptr) return;
  mText->SetText(text);
  Touch(true);
}

void AnimatedText::SetText(DWORD textId) {
  CString text;
  GetString(textId, text);
  SetText(text.GetString());
}

// Touches only when the descriptor reports a change, as the typing methods below do.
bool AnimatedText::Disable(bool disabled) {
  if (mText == nullptr || !mText->Disable(disabled)) return false;
  Touch(true);
  return true;
}

bool AnimatedText::AddChar(char c) {
  if (mText == nullptr || !mText->AddChar(c)) return false;
  Touch(true);
  return true;
}

bool AnimatedText::RemoveChar() {
  if (mText == nullptr || !mText->RemoveChar()) return false;
  Touch(true);
  return true;
}

bool AnimatedText::DeleteChar() {
  if (mText == nullptr || !mText->DeleteChar()) return false;
  Touch(true);
  return true;
}

void AnimatedText::SetEditMarker(bool on) {
  mMarkerOn = on;
  mMarkerShown = on;
  UpdateMarker();
}

// Changes only the blink half. While the marker is switched off, passing true draws nothing,
// although the query then answers true.
void AnimatedText::DrawEditMarker(bool shown) {
  mMarkerShown = shown;
  UpdateMarker();
}

// Does not drive the blink; a caller has to do so through DrawEditMarker.
bool AnimatedText::NextFrame(float) { return false; }

TextFrame* AnimatedText::GetTextFrame() const { return dynamic_cast<TextFrame*>(mFrame); }

void AnimatedText::UpdateMarker() {
  if (TextFrame* frame = GetTextFrame()) frame->SetMarker(mMarkerOn && mMarkerShown);
  Touch(true);
}
