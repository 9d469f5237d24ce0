#pragma once
// The pointer shown without adding to the display count: raised only while the count is below
// 0. A count of 0 or more shows it already, and raising it further would have to be unwound by
// every later hide (a shell open over the round keeps its own count).
#include "Win32/Cursor.h"

inline void ShowPointerIfHidden() {
  int count = ShowCursor(TRUE);
  while (count < 0) count = ShowCursor(TRUE);
  if (count > 0) ShowCursor(FALSE);
}
