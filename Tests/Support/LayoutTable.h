#pragma once
// Layout tables of screens drawn on a booted program: the program ticked as its main loop ticks it,
// a frame captured with its detailed draw record, and the record compared with a screen's table
// (pictures by id and place at their own size, controls by name and rectangle, texts by box, font
// size and colour).
#include <cstdint>
#include <vector>

#include "Support/BootedProgram.h"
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

// One tick of the program as the main loop runs it: the input goes to the windows, the frame clock
// moves on, then the root ticks.
bool Pass(BootedProgram& program);
bool Passes(BootedProgram& program, int count);

// The frame the next tick draws, with its detailed record.
bool Capture(BootedProgram& program, CapturedPicture& out);

// Inner lies within outer, give or take a pixel.
bool Inside(const LayoutCheck::Box& inner, const LayoutCheck::Box& outer);

// Each picture, control and text of the table is in the record where the table puts it (a
// failure of the test names each that is not).
void ExpectAsLaidOut(const LayoutCheck::ScreenRecord& record, const std::vector<PictureAt>& pictures,
                     const std::vector<ControlAt>& controls, const std::vector<TextAt>& texts);

}  // namespace Support
