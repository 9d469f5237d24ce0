#pragma once
// The results screens, the score card, the leaderboard, the skills board and the lesson boxes lay
// themselves out at the screen's scale: their pictures (panels, button faces, course logos) are
// made at that scale and drawn at their own size, so each is as sharp as the place it fills and
// exactly its truncated size.
#include "scene/SurfaceFrame.h"

class CachableTextureC;

template <class Element>
Element* MadeAtScale(Element* element) {
  if (element != nullptr)
    if (auto* frame = dynamic_cast<SurfaceFrame*>(element->GetFrame())) frame->MakePicturesAtScale();
  return element;
}

// The picture file (program path) made at its size times scale, each side truncated, into the
// holder; false (the holder left empty) when the file is no picture.
bool LoadFileAtScale(CachableTextureC& texture, const char* path, float scale);
