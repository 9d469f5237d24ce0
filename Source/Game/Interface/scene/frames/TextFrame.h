#pragma once
// The frame of a text element: it draws a text descriptor (not owned) in the descriptor's
// rectangle.
#include "scene/frames/AnimFrame.h"

class TextInfo;

class TextFrame : public AnimFrame {
 public:
  explicit TextFrame(TextInfo* text);
  TextFrame(const TextFrame&) = default;
  TextFrame& operator=(const TextFrame&) = default;
  ~TextFrame() override;

  using AnimFrame::Move;
  // Moves the text's rectangle's top-left to the position (z is not used).
  bool Move(const APosition& position) override;
  // The text's top-left.
  APosition CPos() override;
  CRect& Draw(Animator* animator) override;
  // The text's fade level.
  void Fade(float level) override;

  TextInfo* GetTextInfo() const { return mText; }
  // The edit marker: a bar drawn at the text's cursor after the text.
  void SetMarker(bool shown) { mMarker = shown; }
  bool IsMarkerDrawn() const { return mMarker; }

 protected:
  void SelectFrame(WORD frame) override;
  void LoadFrame(WORD frame) override;

 private:
  TextInfo* mText;
  bool mMarker = false;
};
