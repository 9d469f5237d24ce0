#pragma once
// A screen's layout as a table, compared with the draw record of the screen as the program drew
// it: pictures by bitmap id and place, drawn at their own size; controls by kind, id and
// rectangle; texts by box, font size and colour, inside their box; lists and combos that must
// show a text in the picture (a panel drawn after them would cover them while the record still
// lists them).
#include <cstdint>
#include <vector>

#include "Support/ScreenGallery.h"
#include "layoutcheck/DrawRecordFile.h"

namespace Support {

struct PictureAt {
  int id;
  int left;
  int top;
};

struct ControlAt {
  const char* name;  // "<kind> <id>" as the record names it
  LayoutCheck::Box area;
};

struct TextAt {
  LayoutCheck::Box box;
  int fontSize;
  std::uint32_t color;
};

struct LaidOut {
  std::vector<PictureAt> pictures;
  std::vector<ControlAt> controls;
  std::vector<TextAt> texts;
  // Lists and combos whose rows or faces must show a text in the picture, in one of these colours.
  std::vector<const char*> filled;
  std::vector<std::uint32_t> rowColors;
};

// One tick of the program as the main loop runs it (50 ms of the fake clock): the input goes to the
// windows, the frame clock moves on, then the root ticks. False once the program has ended.
bool Pass(BootedProgram& program);
bool Passes(BootedProgram& program, int count);
// The frame the next tick draws, with its detailed record.
bool Capture(BootedProgram& program, CapturedPicture& out);

// Adds a test failure for each way the captured screen differs from its layout.
void ExpectDrawnAsLaidOut(const CapturedPicture& captured, const LaidOut& layout);

}  // namespace Support
