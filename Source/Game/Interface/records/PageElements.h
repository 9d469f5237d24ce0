#pragma once
// The pictures and texts the record book's pages put on the book's display:
// made once by the page, shown and hidden with it, and deleted by it (never
// by the animator).
class AnimatedText;
class ShowAnimate;
class TextInfo;

// A still picture of the bitmap library at (x, y), scale 1, under the texts.
ShowAnimate* NewPagePicture(int bitmapId, int x, int y);
// A text over its descriptor, in the label layer.
AnimatedText* NewPageText(TextInfo* info);
