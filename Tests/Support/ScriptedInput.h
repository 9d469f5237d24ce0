#pragma once
// Delivers an input script's lines at once, dispatching what they produce (key
// and mouse state follow them); with `translate`, keys also make their
// characters as the main loop's TranslateMessage would.
#include <gtest/gtest.h>

#include <string>

#include "Host/InputScript.h"
#include "Win32/Windows.h"

namespace Support {

inline void DeliverScript(const std::string& text, bool translate) {
  ASSERT_FALSE(Platform::QueueInputScript(text));
  MSG msg;
  while (Platform::PendingInputLines() > 0 || PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) continue;
    if (msg.message == WM_QUIT) break;
    if (translate) TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace Support
