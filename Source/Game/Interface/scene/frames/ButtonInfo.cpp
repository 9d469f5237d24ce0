/*
 * Fills a button's descriptor; the pictures are stored as normal, selected, disabled, which is not
 * the numbering of ButtonState.
 */
#include "scene/frames/ButtonInfo.h"

ButtonInfo::ButtonInfo(HINSTANCE instance, int buttonId, CPoint where, CRect size, WORD normal, WORD selected,
                       WORD disabled, ButtonState initial)
    : id(buttonId), module(instance) {
  state = initial;
  bitmaps[0] = normal;
  bitmaps[1] = selected;
  bitmaps[2] = disabled;
  rect = size;
  position = where;
}

ButtonInfo::~ButtonInfo() = default;
