#pragma once
// An animation that is its own frame: its animation part comes first and its frame part
// follows. Deleting it through either part deletes the whole element once; it never deletes
// itself as "its frame". A copy is its own frame too, not the source's.
#include "scene/frames/AnimFrame.h"
#include "scene/frames/Animate.h"

class Animation : public Animate, public AnimFrame {
 public:
  explicit Animation(SortOrder order = 0);
  Animation(const Animation& other);
  Animation& operator=(const Animation& other);
  ~Animation() override;

  // Fading the animation part fades the frame part: one level for the element.
  void Fade(float level) override;

  // Both parts name these; the frame part's answer is the element's.
  using Animate::SetFirstFrame;
  using AnimFrame::CFrame;
  using AnimFrame::CPos;
  using AnimFrame::IsGolfer;
  using AnimFrame::SetFirstFrame;
  using AnimFrame::SFrame;

 protected:
  void SelectFrame(WORD frame) override;
  void LoadFrame(WORD frame) override;
};
