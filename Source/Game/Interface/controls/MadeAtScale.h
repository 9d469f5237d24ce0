#pragma once
// The parts of a screen laid out at the screen's scale (a 1024-wide layout shown on a smaller
// screen), made for the places that scale gives them rather than stretched as they are drawn.
#include "scene/frames/ShowAnimate.h"

class TextInfo;

// A still picture of the bitmap module at (x, y), made at the scale (each side truncated) and drawn
// at its own size; owned by the screen that makes it (the animator never deletes it).
ShowAnimate* NewPictureMadeAtScale(int bitmapId, int x, int y, int sortOrder, float scale);

// A box shorter than its font's line (a layout scaled down) grows about its middle to that line's
// height: a centred line stays where the layout puts it and no longer runs past its box.
void TallEnoughForItsLine(TextInfo& text);
