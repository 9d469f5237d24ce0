#pragma once
// The frame library's font keeper. It has no fields: every instance speaks
// for the one set of font resources the library holds.
class FontManager {
 public:
  // Lets go of every font resource the library holds; the next text that
  // needs a font takes it up again.
  void ClearResources();
};
