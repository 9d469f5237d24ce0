#pragma once
// Laying text out with the library's font metric: lines broken as the DrawText format flags ask,
// tab stops, the characters that fit a width and the character nearest a point.
//
// Tab stops are column widths: the k-th tab of a line moves the pen to the k-th column, which
// starts at the sum of the first k stops (never back: a pen already past it stays where it is).
// Beyond the given stops each further column is eight spaces wide.
#include <string>
#include <string_view>
#include <vector>

#include "Animator/FontMetric.h"
#include "Win32/WinTypes.h"

namespace Anim {

using TabStops = std::vector<UINT>;

// One piece of a line between tabs, with its x from the line's start.
struct TextRun {
  int x = 0;
  int width = 0;
  std::string text;
};

// The x of every character boundary of a line (tabs expanded): one more entry than characters.
std::vector<int> PenPositions(const FontDesc& font, std::string_view line, const TabStops& stops);
int LineWidth(const FontDesc& font, std::string_view line, const TabStops& stops);
// The line cut at its tabs; empty pieces are left out. The line's width, when asked, from the same
// measuring.
std::vector<TextRun> SplitRuns(const FontDesc& font, std::string_view line, const TabStops& stops,
                               int* lineWidth = nullptr);

// The lines of a text: one line with DT_SINGLELINE (line breaks dropped); else a line per line
// break, and with DT_WORDBREAK words wrapped to the width (a word wider than the width stands on a
// line of its own; the spaces where a line breaks are dropped).
std::vector<std::string> BreakLines(const FontDesc& font, std::string_view text, UINT format, int width,
                                    const TabStops& stops);

// How many leading characters of a line fit in the width.
int FitCount(const FontDesc& font, std::string_view line, int width, const TabStops& stops);
// The character boundary nearest to x (from the line's start): 0 to the line's length.
int IndexAtX(const FontDesc& font, std::string_view line, int x, const TabStops& stops);

}  // namespace Anim
