#pragma once
// The frame library's button descriptor: the pictures, the rectangle and the state of a button,
// the id it reports and the module its pictures come from.
#include "Mfc/CRect.h"
#include "Win32/WinTypes.h"

// The states a button shows.
enum ButtonState : int {
  BUTTONSTATE_SELECTED = 0,  // pressed or highlighted
  BUTTONSTATE_NORMAL = 1,
  BUTTONSTATE_DISABLED = 2,
  BUTTONSTATE_DISABLED_SELECTED = 3,  // disabled while selected
};

// What the button constructor receives besides the module and the id; copied as one block.
class BaseButtonInfo {
 public:
  BaseButtonInfo() = default;
  BaseButtonInfo(const BaseButtonInfo&) = default;
  BaseButtonInfo& operator=(const BaseButtonInfo&) = default;

  ButtonState state = BUTTONSTATE_NORMAL;  // the initial state
  // The pictures (bitmap ids): normal, selected, and the disabled one (0: none).
  WORD bitmaps[3] = {0, 0, 0};
  CRect rect;       // the button's size: (0, 0, width, height) as callers build it
  CPoint position;  // where the button stands
};

class ButtonInfo : public BaseButtonInfo {
 public:
  ButtonInfo(HINSTANCE module, int id, CPoint position, CRect rect, WORD normal, WORD selected, WORD disabled,
             ButtonState state);
  ButtonInfo(const ButtonInfo& other) = default;
  ButtonInfo& operator=(const ButtonInfo& other) = default;
  virtual ~ButtonInfo();

  int id = 0;                  // what the button reports
  HINSTANCE module = nullptr;  // where its pictures come from
};
