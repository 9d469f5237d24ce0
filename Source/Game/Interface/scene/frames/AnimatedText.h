#pragma once
// The element that shows a text descriptor (through a TextFrame). It owns the descriptor; a copy
// shows the same descriptor and shares its ownership, so the last of them deletes it. Every
// change made through the element asks for a redraw.
#include <memory>

#include "scene/frames/Animate.h"

class TextFrame;
class TextInfo;

class AnimatedText : public Animate {
 public:
  explicit AnimatedText(TextInfo* text);
  AnimatedText(const AnimatedText& other);
  AnimatedText& operator=(const AnimatedText& other);
  ~AnimatedText() override = default;

  // The text's fade level, then the frame's.
  void Fade(float level) override;
  // Adds the text of the id, or the text, as the descriptor adds it; answers the line index.
  virtual int AddString(DWORD textId);
  virtual int AddString(const char* text);

  TextInfo* GetTextInfo() const { return mText; }
  void SetText(const char* text);
  // The text of the id ("" when the id has none).
  void SetText(DWORD textId);
  // Answers whether the state changed.
  bool Disable(bool disabled);

  // Typing at the cursor. AddChar answers whether the character was taken: the descriptor's
  // filters and maximum length may refuse it, and then nothing changes.
  bool AddChar(char c);
  // Removes the character before the cursor; false at the start.
  bool RemoveChar();
  // Removes the character after the cursor; false at the end.
  bool DeleteChar();
  // The edit marker: switched on (shown at once) or off, and shown or hidden while it is on (the
  // blink); the query answers whether it is shown.
  void SetEditMarker(bool on);
  void DrawEditMarker(bool shown);
  bool DrawEditMarker() const { return mMarkerShown; }
  bool IsEditMarkerOn() const { return mMarkerOn; }

 protected:
  bool NextFrame(float t) override;
  TextFrame* GetTextFrame() const;

  DWORD mReservedText = 0;
  TextInfo* mText;

 private:
  void UpdateMarker();

  std::shared_ptr<TextInfo> mTextShare;
  bool mMarkerOn = false;
  bool mMarkerShown = false;
};
