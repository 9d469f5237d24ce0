#pragma once
// The parts of a screen laid out at the screen's scale (a 1024-wide layout shown on a smaller
// screen), made for the places that scale gives them rather than stretched as they are drawn.
class Animate;
class CButtonShell;
class CListBoxShell;
class TextInfo;

// A still picture of the bitmap module at (x, y), made at the scale (each side truncated) and drawn
// at its own size; owned by the screen that makes it (the animator never deletes it).
Animate* NewPictureMadeAtScale(int bitmapId, int x, int y, int sortOrder, float scale);

// From now on the button's faces are made at its scale and drawn at their own size.
void MakeFacesAtScale(CButtonShell& button);

// The same for the pictures of the list's scroll bar (its track, arrows and thumb), if it has one.
void MakeScrollBarAtScale(CListBoxShell& list);

// A box shorter than its font's line (a layout scaled down) grows about its middle to that line's
// height: a centred line stays where the layout puts it and no longer runs past its box.
void TallEnoughForItsLine(TextInfo& text);
